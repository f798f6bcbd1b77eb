/*
 * A master screen keeping the time-and-action steps of each buyer. The buyer combo picks whose
 * steps the list shows and whose plan a new step joins, and the text boxes and group combo hold
 * one step. The constructor lays out and declares the fields, load fills both combos and then the
 * list, and picking a buyer refills the list. Adding stamps the chosen buyer's id and the group's
 * code on the stored columns, while updating keeps the step's own buyer.
 */
#include "masters/tna.h"

#include "core/kit/inputs.h"
#include "core/kit/doc_tell.h"
#include "core/kit/guarded.h"
#include "core/kit/dialogs.h"
#include "core/kit/combo_fill.h"
#include "core/kit/form_builder.h"
#include "core/kit/item_combo.h"
#include "core/kit/master_box.h"
#include "core/kit/number_box.h"
#include "core/kit/refusals.h"
#include "masters/master_list_store.h"

#include <QPushButton>
#include <QLineEdit>

tna::tna() : MasterScreen("tna", "TNA Steps", "&SAVE", "&Save")
{
    auto* buyer = named(new ItemCombo(ItemCombo::Mode::PickOnly, fields_panel()), "Combo1");
    auto* days = make_text_box("days", 0, 0, fields_panel());
    auto* duration = make_text_box("duration", 0, 0, fields_panel());
    auto* seq = make_text_box("seq", 0, 0, fields_panel());
    auto* group = named(new ItemCombo(ItemCombo::Mode::PickOnly, fields_panel()), "cmb_group");

    FormBuilder form(fields_panel());
    form.add("Buyer Name", buyer);
    form.add("Process Name", name_->box());
    form.add("Start Days", days);
    form.add("Duration", duration);
    form.add("Seq", seq);
    form.add("Document Group", group);
    place_controls();
    // Start days count from the order date and may lie before it.
    days_ = &declare_number(days, NumberKind::Quantity, "Start Days", "tna.days", {save_button}, Negative::Allowed);
    duration_ = &declare_number(duration, NumberKind::Quantity, "Duration", "tna.duration", {save_button});
    seq_ = &declare_number(seq, NumberKind::Quantity, "Seq", "tna.seq", {save_button});
    declare_name("tna.name", "Process Name");
    buyer->set_master("Buyer Name");
    buyer_ = &declare_master(buyer);
    // A step keeps the name of its buyer as the list shows it, beside the id.
    buyer_->set_column("tna.buyer_name");
    buyer_->add_buttons({save_button});
    group_ = &declare_master(group);

    // Picking another buyer shows that buyer's steps at once, with the refill run inside
    // run_guarded.
    connect(buyer, &ItemCombo::picked, this, [this](int) { run_guarded([this] { fill_list(); }); });
}

bool tna::load()
{
    // The main buyers matching what is typed, "name (location)".
    if (fill_master_box(*buyer_, step_buyers()) == 0) {
        message_box("Please Enter Buyer Master", "Buyer Not Defined", Icon::Information);
        return true;  // stays open, with nothing to choose
    }
    // The empty ComboEntry comes first, so index 0 means no group: chosen_group_code tests for an
    // index above 0, and every reset goes back to 0.
    fill_combo(*group_, step_document_groups(), "name", "id", ComboEntry{});
    fill_list();
    return true;
}

QString tna::list_table() const
{
    return "tna";
}

void tna::fill_list()
{
    RowSet steps;
    // With no buyer chosen, an empty RowSet still goes to show_list, so the grid keeps its columns
    // but has no rows.
    if (buyer_->list()->chosen_index() >= 0)
        steps = buyer_steps(buyer_->current_id());
    show_list({{"Sno", 800, {}, CellFormat::Serial},
               {"ID", 0, "id"},
               {"Process Name", 2500, "name"},
               {"Days", GridColumn::KEEP_WIDTH, "days", CellFormat::Plain},
               {"duration", GridColumn::KEEP_WIDTH, "duration", CellFormat::Plain},
               {"Seq", GridColumn::KEEP_WIDTH, "seq", CellFormat::Plain},
               {"Buyer", GridColumn::KEEP_WIDTH, "buyer_name"},
               {"Document Group", 2000, "grp_name"},
               {"", 0, "grp_id", CellFormat::Plain}},
              std::move(steps));
}

void tna::add_record()
{
    if (numbers_refused(save_button))
        return;
    // A step belongs to the plan of the buyer chosen.
    if (refused(refuse_unchosen(*buyer_)))
        return;
    const int buyer_id = buyer_->current_id();
    Columns step = stored_columns(save_button, "tna");
    step.push_back({"buyer_id", buyer_id});
    step.push_back({"type", chosen_group_code()});
    // The duplicate check is scoped to buyer_id, so two buyers may each have a step of the same
    // name; on a refusal nothing is cleared and the typed values stay.
    if (insert_unless_duplicate("tna", step, {{"buyer_id", buyer_id}})) {
        fill_list();
        // The duration stays for the next step.
        for (Field* f : {name_, days_, seq_})
            f->clear();
        group_->list()->setCurrentIndex(0);
    }
    name_->box()->setFocus();
}

// The step stays in the plan of its own buyer, whichever buyer is chosen now;
// its name is unique there, as for an add.
int tna::update_record(int id)
{
    Columns step = stored_columns(save_button, "tna");
    // buyer_name is dropped so that the name of the buyer chosen now is not written over the
    // step's own.
    std::erase_if(step, [](const auto& column) { return column.first == "buyer_name"; });
    step.push_back({"type", chosen_group_code()});
    // The buyer is read from the stored step, not from the combo.
    const std::optional<int> buyer_id = step_buyer(id);
    if (!buyer_id)
        return 0;  // deleted meanwhile
    return update_unless_duplicate("tna", id, step, {{"buyer_id", *buyer_id}}, edited_stamp());
}

QString tna::chosen_group_code() const
{
    // Entry 0 (no group) and -1 (nothing chosen) both give an empty code.
    return group_->list()->chosen_index() > 0 ? document_group_code(group_->current_id()) : QString();
}

void tna::load_record(const Row& record)
{
    name_->set_text(record.text("name"));
    days_->set_number(record.decimal("days"));
    duration_->set_number(record.decimal("duration"));
    seq_->set_number(record.decimal("seq"));
    // A grp_id with no entry in the combo falls back to entry 0, no group.
    if (!group_->list()->select_id(int(record.integer("grp_id"))))
        group_->list()->setCurrentIndex(0);
}

void tna::clear_after_update()
{
    // Unlike an add, which keeps duration, an update clears duration and keeps seq.
    for (Field* f : {name_, days_, duration_})
        f->clear();
    group_->list()->setCurrentIndex(0);
}
