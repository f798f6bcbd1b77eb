#include "masters/tna.h"

#include "core/kit/inputs.h"
#include "core/kit/doc_tell.h"
#include "core/kit/guarded.h"
#include "core/data/db.h"
#include "core/kit/dialogs.h"
#include "core/kit/grid.h"
#include "core/kit/combo_fill.h"
#include "core/kit/item_combo.h"
#include "core/kit/master_box.h"
#include "core/kit/number_box.h"
#include "core/kit/numbers.h"
#include "core/data/master_table.h"

#include <QPushButton>
#include <QFormLayout>
#include <QLineEdit>

tna::tna() : MasterScreen("tna", "TNA Steps", "&SAVE", "&Save")
{
    Combo1 = new ItemCombo(ItemCombo::Mode::PickOnly, main_frame);
    Combo1->setObjectName("Combo1");

    auto box = [this](const char* name) {
        auto* e = new QLineEdit(main_frame);
        e->setObjectName(name);
        return e;
    };
    days = box("days");
    duration = box("duration");
    seq = box("seq");
    cmb_group = new ItemCombo(ItemCombo::Mode::PickOnly, main_frame);
    cmb_group->setObjectName("cmb_group");

    auto* fields = new QFormLayout;
    fields->addRow("Buyer Name", Combo1);
    fields->addRow("Process Name", my_name);
    fields->addRow("Start Days", days);
    fields->addRow("Duration", duration);
    fields->addRow("Seq", seq);
    fields->addRow("Document Group", cmb_group);
    place_controls(fields);
    // Start days count from the order date and may lie before it.
    declare_number(days, NumberKind::Quantity, "Start Days", "tna.days", {Command3}, Negative::Allowed);
    declare_number(duration, NumberKind::Quantity, "Duration", "tna.duration", {Command3});
    declare_number(seq, NumberKind::Quantity, "Seq", "tna.seq", {Command3});
    declare_text(my_name, "tna.name", "Process Name", {Command3});
    declare_master(Combo1);
    declare_master(cmb_group);

    connect(Combo1, &ItemCombo::picked, this, [this](int) { run_guarded([this] { fill_list(); }); });
}

bool tna::load()
{
    // The main buyers matching what is typed, "name (location)".
    if (fill_master_box(Combo1, {"buyer", {}, "loc_name", 0}) == 0) {
        message_box("Please Enter Buyer Master", "Buyer Not Defined", Icon::Information);
        return true;  // stays open, with nothing to choose
    }
    fill_combo_from(cmb_group, "SELECT id, name FROM " + table_name("doc_group") + " ORDER BY name", {}, "name",
                    "id", ComboEntry{});
    fill_list();
    return true;
}

QString tna::list_table() const
{
    return table_name("tna");
}

void tna::fill_list()
{
    RowSet steps;
    if (Combo1->chosen_index() >= 0)
        steps = db_rows("SELECT t.id, t.name, t.days, t.duration, t.seq, t.buyer_name, "
                          "COALESCE(d.name, '') AS grp_name, COALESCE(d.id, 0) AS grp_id FROM " +
                              table_name("tna") + " t LEFT JOIN " + table_name("doc_group") +
                              " d ON d.code = TRIM(t.type) AND TRIM(t.type) <> '' "
                              "WHERE t.buyer_id = ? ORDER BY t.seq, t.id",
                          {Combo1->current_id()});
    show_list({{"Sno", 800, {}, CellFormat::Serial},
               {"ID", 0, "id"},
               {"Process Name", 2500, "name"},
               {"Days", GridColumn::KEEP_WIDTH, "days"},
               {"duration", GridColumn::KEEP_WIDTH, "duration"},
               {"Seq", GridColumn::KEEP_WIDTH, "seq"},
               {"Buyer", GridColumn::KEEP_WIDTH, "buyer_name"},
               {"Document Group", 2000, "grp_name"},
               {"", 0, "grp_id"}},
              std::move(steps));
}

void tna::add_record()
{
    if (numbers_refused(Command3))
        return;
    // Without a chosen buyer there is no plan to add the step to.
    if (Combo1->chosen_index() < 0) {
        message_box("Please Enter Buyer Master", "Buyer Not Defined", Icon::Information);
        my_name->setFocus();
        return;
    }
    const int buyer_id = Combo1->current_id();
    if (insert_unless_duplicate("tna",
                                {{"name", my_name->text()},
                                 {"days", stored_number(days)},
                                 {"duration", stored_number(duration)},
                                 {"seq", stored_number(seq)},
                                 {"buyer_id", buyer_id},
                                 {"buyer_name", Combo1->current_text()},
                                 {"type", chosen_group_code()}},
                                "buyer_id = ?", {buyer_id})) {
        fill_list();
        my_name->clear();
        days->clear();
        seq->clear();
    }
    my_name->setFocus();
}

int tna::update_record(int id)
{
    return update_row("tna", id,
                      {{"name", my_name->text()},
                       {"days", stored_number(days)},
                       {"duration", stored_number(duration)},
                       {"seq", stored_number(seq)},
                       {"type", chosen_group_code()}});
}

QString tna::chosen_group_code() const
{
    const int id = cmb_group->chosen_index() > 0 ? cmb_group->current_id() : 0;
    return id > 0 ? db_value("SELECT code FROM " + table_name("doc_group") + " WHERE id = ?", {id}).toString()
                  : QString();
}

void tna::load_record(int row)
{
    my_name->setText(g->text(row, 2));
    days->setText(g->text(row, 3));
    duration->setText(g->text(row, 4));
    seq->setText(g->text(row, 5));
    if (!cmb_group->select_id(g->text(row, 8).toInt()))
        cmb_group->setCurrentIndex(0);
}

void tna::clear_after_update()
{
    my_name->clear();
    days->clear();
    duration->clear();
    cmb_group->setCurrentIndex(0);
}
