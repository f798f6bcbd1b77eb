#pragma once
// Shared fixture of the stores tests: masters and orders written straight into
// the tables, screens opened through their menu items, acting on controls as a
// user does, and the rendered challan read back.

#include "core/app/globals.h"
#include "core/app/screen_host.h"
#include "core/data/db.h"
#include "core/kit/date_box.h"
#include "core/kit/grid.h"
#include "core/kit/item_combo.h"
#include "core/kit/numbers.h"
#include "core/print/report.h"
#include "support/harness.h"
#include "support/row_texts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace stores_test {

inline int insert_supplier(const QString& name, int type = 0, const QString& city = "Tiruppur")
{
    return int(db_insert("INSERT INTO supplier (name, type, add1, city, gstin) VALUES (?, ?, '12 Mill Street', ?, "
                         "'33AAFCS1111A1Z5')",
                         {name, type, city}));
}

inline int insert_item(const QString& table, const QString& name, const QString& unit, const QString& width = {})
{
    if (table == "fabric")
        return int(db_insert("INSERT INTO fabric (name, unit, width) VALUES (?, ?, ?)", {name, unit, width}));
    return int(db_insert("INSERT INTO `trim` (name, unit) VALUES (?, ?)", {name, unit}));
}

inline int insert_style(const QString& name, const QString& track_code, const QString& detail = {})
{
    return int(db_insert("INSERT INTO sku (name, track_code, detail) VALUES (?, ?, ?)", {name, track_code, detail}));
}

// An order or challan header of the family (grey_po, trim_po, grey_iss, ...).
inline void insert_order(const QString& stem, int tran_no, int party_id, const QString& party)
{
    db_insert("INSERT INTO " + table_name(stem + "_master") +
                  " (tran_no, tran_date, party, party_id) VALUES (?, '01/12/2026', ?, ?)",
              {tran_no, party, party_id});
}

// An order line: job card, item, unit and the quantity ordered (tot_qty; the
// issue challans keep it in qty as well).
inline int insert_order_line(const QString& stem, int tran_no, const QString& job, const QString& item,
                             const QString& unit, const QString& ordered)
{
    return int(db_insert("INSERT INTO " + table_name(stem + "_det") +
                             " (tran_no, sku, track_code, item, unit, qty, tot_qty) VALUES (?, ?, ?, ?, ?, ?, ?)",
                         {tran_no, job, job, item, unit, ordered, ordered}));
}

// The entries of a combo box, in list order.
inline QStringList entries(const QComboBox* combo)
{
    QStringList texts;
    if (combo)
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
    return texts;
}

// Puts the focus on a control as a user's click does: a list left open by a
// combo box closes first.
inline void move_to(QWidget* w)
{
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->hide();
    focus_on(w);
}

// Chooses an entry of a combo from its drop-down list, as a user does.
inline void choose(QComboBox* combo, const QString& text)
{
    ASSERT_NE(combo, nullptr);
    move_to(combo);  // leaving the last box may refill this list
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << "No entry " << text.toStdString() << " in " << combo->objectName().toStdString();
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    list->setCurrentIndex(list->model()->index(index, 0));
    press_key(list, Qt::Key_Return);
    ASSERT_EQ(combo->currentIndex(), index);
}

// Makes another window of the program the active one, as a user's click does.
inline void switch_to(QWidget* window)
{
    QApplication::setActiveWindow(window);
    QCoreApplication::processEvents();
}

// One row of a grid, columns `from`..`to`.
inline QStringList grid_row(const Grid* g, int row, int from, int to)
{
    QStringList cells;
    for (int c = from; c <= to; ++c)
        cells << g->text(row, c);
    return cells;
}

// The controls of a stock entry screen (the opening stock, the goods issue
// and the goods receipt), found by their names as a user finds them; `s->tno`
// reads as the box the user sees as "tno". The goods receipt's own boxes are
// null on the other screens. `screen` is null when the screen did not open.
template <class S>
struct StockControls {
    explicit StockControls(S* opened = nullptr) : screen(opened)
    {
        if (!screen)
            return;
        tno = control<QLineEdit>(screen, "tno");
        tdate = control<DateBox>(screen, "tdate");
        party_list = control<ItemCombo>(screen, "Combo1");
        cmb_style = control<ItemCombo>(screen, "cmb_style");
        cmb_item = control<ItemCombo>(screen, "cmb_item");
        qty = control<QLineEdit>(screen, "qty");
        txt_unit = control<QLineEdit>(screen, "txt_unit");
        rate = control<QLineEdit>(screen, "rate");
        txt_amt = control<QLineEdit>(screen, "txt_amt");
        txt_remark = control<QLineEdit>(screen, "txt_remark");
        okk = control<QPushButton>(screen, "okk");
        g = control<Grid>(screen, "g");
        save_button = control<QPushButton>(screen, "Command1");
        print_button = control<QPushButton>(screen, "Command4");
        exit_button = control<QPushButton>(screen, "Command2");
        toplabel = control<QLabel>(screen, "toplabel");
        number_label = control<QLabel>(screen, "Label1");
        l_width = screen->template findChild<QLabel*>("l_width");
        lorder = screen->template findChild<QLabel*>("lorder");
        cmb_order = screen->template findChild<ItemCombo*>("cmb_order");
        received_frame = screen->template findChild<QFrame*>("lframe");
        mqty = screen->template findChild<QLineEdit*>("mqty");
        lno = screen->template findChild<QLineEdit*>("lno");
        sperc = screen->template findChild<QLineEdit*>("sperc");
        new_remark = screen->template findChild<QLineEdit*>("new_remark");
        new_Rate = screen->template findChild<QLineEdit*>("new_Rate");
        txt_bill = screen->template findChild<QLineEdit*>("txt_bill");
        update_remark_button = screen->template findChild<QPushButton*>("Command3");
    }
    const StockControls* operator->() const { return this; }

    S* screen = nullptr;
    QLineEdit* tno = nullptr;
    DateBox* tdate = nullptr;
    ItemCombo* party_list = nullptr;
    ItemCombo* cmb_style = nullptr;
    ItemCombo* cmb_item = nullptr;
    QLineEdit* qty = nullptr;
    QLineEdit* txt_unit = nullptr;
    QLineEdit* rate = nullptr;
    QLineEdit* txt_amt = nullptr;
    QLineEdit* txt_remark = nullptr;
    QPushButton* okk = nullptr;
    Grid* g = nullptr;
    QPushButton* save_button = nullptr;
    QPushButton* print_button = nullptr;
    QPushButton* exit_button = nullptr;
    QLabel* toplabel = nullptr;
    QLabel* number_label = nullptr;
    QLabel* l_width = nullptr;
    QLabel* lorder = nullptr;
    ItemCombo* cmb_order = nullptr;
    QFrame* received_frame = nullptr;
    QLineEdit* mqty = nullptr;
    QLineEdit* lno = nullptr;
    QLineEdit* sperc = nullptr;
    QLineEdit* new_remark = nullptr;
    QLineEdit* new_Rate = nullptr;
    QLineEdit* txt_bill = nullptr;
    QPushButton* update_remark_button = nullptr;
};

inline QString read_text_file(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "Cannot read " << path.toStdString();
        return {};
    }
    return QString::fromUtf8(f.readAll());
}

// The words of a rendered HTML page: tags dropped, blank runs made single.
inline QString html_words(const QString& html)
{
    QString text = html;
    text.replace(QRegularExpression("<[^>]*>"), " ");
    text.replace("&nbsp;", " ");
    text.replace("&amp;", "&");
    return text.simplified();
}

} // namespace stores_test

// Every stores test: a company to print for, and rendered prints captured in a
// folder of their own. The report folder and the fixed bill folder hold the
// shipped templates.
class StoresTest : public ErpTest {
protected:
    void SetUp() override
    {
        ErpTest::SetUp();
        ASSERT_TRUE(out.isValid());
        set_report_output_folder(out.path());
        g_report_dir = "D:\\rep";
        for (const QString& base : QDir(source_dir() + "/reports").entryList({"*.rpt"})) {
            const QByteArray bytes = stores_test::read_text_file(source_dir() + "/reports/" + base).toUtf8();
            write_drive_file("D:\\rep\\" + base, bytes);
            write_drive_file("c:\\zalvo\\bill\\" + base, bytes);
        }
        g_company_code = "KK";
        db_insert("INSERT INTO company (code, name, address1, city, state, tin, active) "
                  "VALUES ('KK', 'Kelmora Knits', '14 Mill Road', 'Tiruppur', 'Tamil Nadu', '33AAACK1234F1Z5', 1)");
    }
    void TearDown() override
    {
        set_report_output_folder({});
        ErpTest::TearDown();
    }

    // The rendered print <base>.html, as words.
    QString printed(const QString& base) const
    {
        return stores_test::html_words(stores_test::read_text_file(QDir(out.path()).filePath(base + ".html")));
    }
    bool was_printed(const QString& base) const { return QFile::exists(QDir(out.path()).filePath(base + ".html")); }

    QTemporaryDir out;
};
