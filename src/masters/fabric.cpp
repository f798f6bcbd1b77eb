#include "masters/fabric.h"

#include "core/kit/inputs.h"
#include "core/kit/doc_tell.h"
#include "core/kit/dialogs.h"
#include "core/kit/combo_fill.h"
#include "core/kit/form_builder.h"
#include "core/kit/item_combo.h"
#include "core/kit/refusals.h"
#include "core/data/master_table.h"
#include "masters/master_list_store.h"

#include <QPushButton>
#include <QLabel>
#include <QLineEdit>

namespace {

const QStringList OCP_TEXTS = {"NO", "Yes(Only For costing Purpose)"};

// Chooses the last entry whose text, trimmed and upper-cased, equals `text`
// trimmed and upper-cased; false when none does.
bool choose_by_text(ItemCombo* box, const QString& text)
{
    const QString wanted = text.trimmed().toUpper();
    int found = -1;
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i).trimmed().toUpper() == wanted)
            found = i;
    if (found >= 0)
        box->setCurrentIndex(found);
    return found >= 0;
}

} // namespace

fabric::fabric() : MasterScreen("fabric", "Master", "&Add", "&Add")
{
    label_caption = make_label("label_caption", {}, fields_panel());

    auto* width = make_text_box("txt_width", 100, 0, fields_panel());  // as the width column holds

    auto* unit = named(new ItemCombo(ItemCombo::Mode::PickOnly, fields_panel()), "cmb_unit");
    unit->set_master("UOM");
    unit_ = &declare_master(unit);

    // Only a category of the group master is stored.
    auto* category = named(new ItemCombo(ItemCombo::Mode::Typing, fields_panel()), "cmb_grp");
    category->set_master("Category");
    category_ = &declare_master(category);

    auto* costing_only = named(new ItemCombo(ItemCombo::Mode::PickOnly, fields_panel()), "cmb_ocp");
    costing_only_ = &declare_fixed_list(costing_only);

    FormBuilder form(fields_panel());
    form.add_box(label_caption);
    form.add_box(name_->box());
    form.add("Width(Other Spec)", width);
    form.add("UOM", unit);
    form.add("Category", category);
    form.add("OCP (Only Cost Purpose)", costing_only);
    place_controls();
    width_ = &declare_text(width, {}, "Width(Other Spec)");
}

bool fabric::load()
{
    table_ = master_table(hand_over().name_table, {"fabric", "trim"});
    group_table_ = table_ == "trim" ? "trim_group" : "fabric_group";
    declare_name(table_ + ".name", "Name");
    declare_text(width_->box(), table_ + ".width", "Width(Other Spec)", {save_button});
    // The unit's and category's texts are stored beside the unit's id.
    for (auto [list, column] : {std::pair{unit_, "unit"}, std::pair{category_, "categ"}}) {
        list->set_column(table_ + "." + column);
        list->add_buttons({save_button});
    }

    for (int i = 0; i < OCP_TEXTS.size(); ++i)
        costing_only_->list()->add_item(OCP_TEXTS[i], i);
    costing_only_->list()->select_id(0);
    label_caption->setText(hand_over().name_caption);
    fill_list();
    return true;
}

void fabric::fill_list()
{
    const Rows units = unit_entries();
    if (units.empty()) {
        message_box("No Unit Master Defined", "Unit Master", Icon::Information);
        return;
    }
    // A refill keeps what the user chose (an add or update clears it itself).
    // A save reads the unit and the category chosen again from their masters.
    refill_keeping_choice(*unit_, [&] {
        fill_combo(*unit_, units);
        unit_->list()->set_entry_source({"unit"});
    });

    const Rows groups = group_entries(group_table_);
    if (groups.empty()) {
        message_box("No Group Defined", "Group Undefined", Icon::Information);
        return;
    }
    refill_keeping_choice(*category_, [&] {
        fill_combo(*category_, groups);
        category_->list()->set_entry_source({group_table_, {}, {}, {}, true});
    });

    // Every item of the master, kept as the server sent them: the grid turns
    // into text the values of the rows it shows.
    const auto ocp_text = [](const Row& r) {
        const qlonglong ocp = r.integer("ocp");
        return ocp >= 0 && ocp < OCP_TEXTS.size() ? OCP_TEXTS[int(ocp)] : QString();
    };
    show_list({{"Sno", 800, {}, CellFormat::Serial},
               {"ID", 800, "id"},
               {"Name", 4500, "name"},
               {"Unit", GridColumn::KEEP_WIDTH, "unit"},
               {"", 0, "unit_id"},
               {"Width", GridColumn::KEEP_WIDTH, "width"},
               {"Categ", 3500, "categ"},
               {"OCP", 3500, {}, CellFormat::Text, ocp_text}},
              item_list(table_));
}

Columns fabric::item_values() const
{
    Columns item = stored_columns(save_button, table_);
    item.push_back({"unit_id", unit_->chosen_id()});
    item.push_back({"ocp", costing_only_->current_id()});
    return item;
}

// An item is stored with a unit of the unit master (its id beside its name);
// a blank category is an item of no category.
bool fabric::refused_entry() const
{
    if (unit_->list()->count() == 0) {
        message_box("No Unit Master Defined", "Unit Master", Icon::Information);
        name_->box()->setFocus();
        return true;
    }
    return refused(refuse_unchosen(*unit_));
}

void fabric::add_record()
{
    if (refused_entry())
        return;
    if (insert_unless_duplicate(table_, item_values())) {
        fill_list();
        // The next item starts blank but for its costing flag.
        for (Field* f : {name_, width_, unit_, category_})
            f->clear();
    }
    name_->box()->setFocus();
}

int fabric::update_record(int id)
{
    if (refused_entry())
        return -1;
    return update_unless_duplicate(table_, id, item_values(), {}, edited_stamp());
}

// The stored item as it is: a unit or category no longer in its master
// leaves the unit unchosen and shows the category as stored, so Update asks
// for a listed one.
void fabric::load_record(const Row& record)
{
    name_->set_text(record.text("name"));
    width_->set_text(record.text("width"));
    if (!choose_by_text(unit_->list(), record.text("unit")))
        unit_->clear();
    if (!choose_by_text(category_->list(), record.text("categ"))) {
        category_->clear();
        category_->list()->setEditText(record.text("categ").trimmed());
    }
    costing_only_->list()->select_id(record.integer("ocp") == 1 ? 1 : 0);
}

void fabric::clear_after_update()
{
    // The width stays for the next item.
    for (Field* f : {name_, unit_, category_})
        f->clear();
}
