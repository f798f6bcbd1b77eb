#pragma once
// Fixture of the material issue tests: job workers, order lines and bill of
// material lines written straight into the tables, the screens opened through
// their menu items, and the rendered challan read back.

#include "core/app/globals.h"
#include "core/app/screen_host.h"
#include "core/data/db.h"
#include "core/kit/date_box.h"
#include "core/kit/grid.h"
#include "core/kit/item_combo.h"
#include "core/kit/numbers.h"
#include "core/print/report.h"
#include "stores/material_issue.h"
#include "support/harness.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

namespace issue_test {

// The controls of a material issue screen, found by their names as a user
// finds them; `s->tno` reads as the box the user sees as "tno". `screen` is
// null when the screen did not open.
struct IssueControls {
    explicit IssueControls(material_issue* opened = nullptr) : screen(opened)
    {
        if (!screen)
            return;
        toplabel = control<QLabel>(screen, "toplabel");
        number_label = control<QLabel>(screen, "LINV_NO");
        tno = control<QLineEdit>(screen, "tno");
        tdate = control<DateBox>(screen, "tdate");
        worker_list = control<ItemCombo>(screen, "Combo1");
        cmb_style = control<ItemCombo>(screen, "cmb_style");
        cmb_item_type = control<ItemCombo>(screen, "cmb_item_type");
        cmb_item = control<ItemCombo>(screen, "cmb_item");
        lorder = control<QLabel>(screen, "lorder");
        odet = control<QLabel>(screen, "odet");
        qty = control<QLineEdit>(screen, "qty");
        txt_unit = control<QLineEdit>(screen, "txt_unit");
        l_bal = control<QLabel>(screen, "l_bal");
        rate = control<QLineEdit>(screen, "rate");
        txt_amt = control<QLineEdit>(screen, "txt_amt");
        delivery_date_label = control<QLabel>(screen, "Label10");
        mdate = control<DateBox>(screen, "mdate");
        txt_remark = control<QLineEdit>(screen, "txt_remark");
        okk = control<QPushButton>(screen, "okk");
        g = control<Grid>(screen, "g");
        save_button = control<QPushButton>(screen, "Command1");
        print_button = control<QPushButton>(screen, "Command4");
        exit_button = control<QPushButton>(screen, "Command2");
    }
    const IssueControls* operator->() const { return this; }

    material_issue* screen = nullptr;
    QLabel* toplabel = nullptr;
    QLabel* number_label = nullptr;
    QLineEdit* tno = nullptr;
    DateBox* tdate = nullptr;
    ItemCombo* worker_list = nullptr;
    ItemCombo* cmb_style = nullptr;
    ItemCombo* cmb_item_type = nullptr;
    ItemCombo* cmb_item = nullptr;
    QLabel* lorder = nullptr;
    QLabel* odet = nullptr;
    QLineEdit* qty = nullptr;
    QLineEdit* txt_unit = nullptr;
    QLabel* l_bal = nullptr;
    QLineEdit* rate = nullptr;
    QLineEdit* txt_amt = nullptr;
    QLabel* delivery_date_label = nullptr;
    DateBox* mdate = nullptr;
    QLineEdit* txt_remark = nullptr;
    QPushButton* okk = nullptr;
    Grid* g = nullptr;
    QPushButton* save_button = nullptr;
    QPushButton* print_button = nullptr;
    QPushButton* exit_button = nullptr;
};

inline int insert_supplier(const QString& name, int group)
{
    return int(db_insert("INSERT INTO supplier (name, type, add1, city) VALUES (?, ?, '4 Loom Street', 'Tiruppur')",
                         {name, group}));
}

// An order line of a job card with its pieces (all in one size).
inline int insert_order_line(const QString& job, int pieces)
{
    if (db_value("SELECT COUNT(*) FROM po_master WHERE tran_no = 1").toInt() == 0)
        db_insert("INSERT INTO po_master (tran_no, party) VALUES (1, 'BUYER')");
    return int(db_insert("INSERT INTO po_det (tran_no, track_code, m, tot_pc) VALUES (1, ?, ?, ?)",
                         {job, pieces, pieces}));
}

inline int insert_fabric_line(const QString& job, const QString& fabric, const QString& consumption,
                              const QString& uom = "MTR")
{
    return int(db_insert("INSERT INTO bomm (sku, track_code, grey, grey_qty, uom) VALUES (?, ?, ?, ?, ?)",
                         {job, job, fabric, consumption, uom}));
}

inline int insert_trim_line(const QString& job, const QString& trim, const QString& consumption,
                            const QString& uom = "PCS")
{
    return int(db_insert("INSERT INTO bomm (sku, track_code, `trim`, trim_qty, uom) VALUES (?, ?, ?, ?, ?)",
                         {job, job, trim, consumption, uom}));
}

// An issue header and its lines written straight into a variant's tables.
inline void insert_issue(const QString& stem, int number, const QString& date, int worker, const QString& name)
{
    db_insert("INSERT INTO " + table_name(stem + "_master") + " (tran_no, tran_date, party, party_id) "
              "VALUES (?, ?, ?, ?)",
              {number, date, name, worker});
}

inline int insert_issue_line(const QString& stem, int number, const QString& job, const QString& item,
                             const QString& qty, const QString& rate = "0")
{
    return int(db_insert("INSERT INTO " + table_name(stem + "_det") +
                             " (tran_no, sku, track_code, item, qty, rate, amt) VALUES (?, ?, ?, ?, ?, ?, ?)",
                         {number, job, job, item, qty, rate,
                          (Decimal::from_stored(qty) * Decimal::from_stored(rate)).text()}));
}

inline QStringList entries(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Chooses entry `index` of a combo from its drop-down list, as a user does.
// Goes to the box, as a user does (a list read on demand is complete then),
// and takes entry `index` from its open list.
inline void choose_at(QComboBox* combo, int index)
{
    ASSERT_NE(combo, nullptr);
    focus_on(combo);
    ASSERT_LT(index, combo->count());
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    list->setCurrentIndex(list->model()->index(index, 0));
    press_key(list, Qt::Key_Return);
    ASSERT_EQ(combo->currentIndex(), index);
}

inline void choose(QComboBox* combo, const QString& text)
{
    ASSERT_NE(combo, nullptr);
    focus_on(combo);
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << "No entry " << text.toStdString() << " in " << combo->objectName().toStdString();
    choose_at(combo, index);
}

inline QStringList grid_row(const Grid* g, int row, int from, int to)
{
    QStringList cells;
    for (int c = from; c <= to; ++c)
        cells << g->text(row, c);
    return cells;
}

inline QString read_text_file(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "Cannot read " << path.toStdString();
        return {};
    }
    return QString::fromUtf8(f.readAll());
}

} // namespace issue_test

class MaterialIssueTest : public ErpTest {
protected:
    void SetUp() override
    {
        ErpTest::SetUp();
        ASSERT_TRUE(out.isValid());
        set_report_output_folder(out.path());
        // The set-up puts the shipped challan template at its fixed path.
        write_drive_file("c:\\zalvo\\bill\\stkout.rpt",
                         issue_test::read_text_file(source_dir() + "/reports/stkout.rpt").toUtf8());
        g_company_code = "KK";
        db_insert("INSERT INTO company (code, name, address1, city, active) "
                  "VALUES ('KK', 'Kelmora Knits', '14 Mill Road', 'Tiruppur', 1)");
    }
    void TearDown() override
    {
        set_report_output_folder({});
        ErpTest::TearDown();
    }

    issue_test::IssueControls open_cutting()
    {
        run_menu("mnucutiss");
        return issue_test::IssueControls(screen_as<material_issue>("cut_iss"));
    }
    issue_test::IssueControls open_embroidery()
    {
        run_menu("mnuembspecial");
        return issue_test::IssueControls(screen_as<material_issue>("emb_cut_iss"));
    }

    // Types a line's quantity and rate and clicks Add.
    void add(const issue_test::IssueControls& s, const QString& quantity, const QString& line_rate = {})
    {
        retype(s->qty, quantity);
        retype(s->rate, line_rate);
        click(s->okk);
    }

    // The rendered challan as words (tags dropped).
    QString printed_challan() const
    {
        QString text = issue_test::read_text_file(QDir(out.path()).filePath("stkout.html"));
        text.replace(QRegularExpression("<[^>]*>"), " ");
        text.replace("&nbsp;", " ");
        return text.simplified();
    }

    QTemporaryDir out;
};
