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
#include "support/read_back.h"
#include "support/screen_moves.h"
#include "support/row_texts.h"
#include "support/captured_prints.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

namespace stores_test {

using screen_test::entries;
using screen_test::grid_row;
using screen_test::switch_to;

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

// Puts the focus on a control as a user's click does: a list left open by a
// combo box closes first.
inline void move_to(QWidget* w)
{
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->hide();
    focus_on(w);
}

// Chooses an entry of a combo from its drop-down list, as a user does, after
// moving to it (leaving the last box may refill this list).
inline void choose(QComboBox* combo, const QString& text)
{
    ASSERT_NE(combo, nullptr);
    move_to(combo);
    screen_test::choose(combo, text);
}

// The controls every stores entry screen has (the stock entries and the
// material issue), found by their names as a user finds them; `s->tno` reads
// as the box the user sees as "tno".
struct EntryControls {
    explicit EntryControls(QWidget* screen)
    {
        if (!screen)
            return;
        toplabel = control<QLabel>(screen, "toplabel");
        tno = control<QLineEdit>(screen, "tno");
        tdate = control<DateBox>(screen, "tdate");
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
    }

    QLabel* toplabel = nullptr;
    QLineEdit* tno = nullptr;
    DateBox* tdate = nullptr;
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
};

// The controls of a stock entry screen (the opening stock, the goods issue
// and the goods receipt). The goods receipt's own boxes are null on the other
// screens. `screen` is null when the screen did not open.
template <class S>
struct StockControls : EntryControls {
    explicit StockControls(S* opened = nullptr) : EntryControls(opened), screen(opened)
    {
        if (!screen)
            return;
        party_list = control<ItemCombo>(screen, "Combo1");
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
    ItemCombo* party_list = nullptr;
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

// A text file's contents; a test failure (and empty text) when it cannot be read.
inline QString read_text_file(const QString& path)
{
    return QString::fromUtf8(read_bytes(path));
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
        out.start();
        install_shipped_templates();
        g_company_code = "KK";
        db_insert("INSERT INTO company (code, name, address1, city, state, tin, active) "
                  "VALUES ('KK', 'Kelmora Knits', '14 Mill Road', 'Tiruppur', 'Tamil Nadu', '33AAACK1234F1Z5', 1)");
    }

    // The rendered print <base>.html, as words.
    QString printed(const QString& base) const
    {
        return stores_test::html_words(stores_test::read_text_file(out.file(base + ".html")));
    }
    bool was_printed(const QString& base) const { return QFile::exists(out.file(base + ".html")); }

    CapturedPrints out;
};
