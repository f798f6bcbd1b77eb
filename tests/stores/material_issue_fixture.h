#pragma once
// Fixture of the material issue tests: job workers, order lines and bill of
// material lines written straight into the tables, the screens opened through
// their menu items, and the rendered challan read back.

#include "stores/material_issue.h"
#include "stores_fixture.h"

namespace issue_test {

using screen_test::choose;
using screen_test::entries;
using screen_test::grid_row;
using stores_test::insert_supplier;

// The controls of a material issue screen; `screen` is null when the screen
// did not open.
struct IssueControls : stores_test::EntryControls {
    explicit IssueControls(material_issue* opened = nullptr) : EntryControls(opened), screen(opened)
    {
        if (!screen)
            return;
        number_label = control<QLabel>(screen, "LINV_NO");
        worker_list = control<ItemCombo>(screen, "Combo1");
        cmb_item_type = control<ItemCombo>(screen, "cmb_item_type");
        lorder = control<QLabel>(screen, "lorder");
        odet = control<QLabel>(screen, "odet");
        l_bal = control<QLabel>(screen, "l_bal");
        delivery_date_label = control<QLabel>(screen, "Label10");
        mdate = control<DateBox>(screen, "mdate");
    }
    const IssueControls* operator->() const { return this; }

    material_issue* screen = nullptr;
    QLabel* number_label = nullptr;
    ItemCombo* worker_list = nullptr;
    ItemCombo* cmb_item_type = nullptr;
    QLabel* lorder = nullptr;
    QLabel* odet = nullptr;
    QLabel* l_bal = nullptr;
    QLabel* delivery_date_label = nullptr;
    DateBox* mdate = nullptr;
};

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

} // namespace issue_test

// The material issue tests: a stores test whose screens are the cutting and
// the embroidery issue, printed for a company that gives no state or GSTIN
// (its challan's address lines are checked as printed).
class MaterialIssueTest : public StoresTest {
protected:
    void SetUp() override
    {
        StoresTest::SetUp();
        db_exec("UPDATE company SET state = '', tin = '' WHERE code = 'KK'");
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

    // The rendered challan as words.
    QString printed_challan() const { return printed("stkout"); }
};
