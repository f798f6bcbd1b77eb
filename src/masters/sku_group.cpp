/*
 * One screen edits whichever of the ten id-and-name tables the opener's hand-over names. load
 * resolves that table through master_table against `tables`, binds the name field to its name
 * column, shows the caption and fills the list; the MasterScreen overrides then add, update, load
 * and clear records through duplicate-refusing store calls.
 */
#include "masters/sku_group.h"

#include "core/kit/inputs.h"
#include "core/kit/doc_tell.h"
#include "core/kit/form_builder.h"
#include "core/data/master_table.h"
#include "masters/master_list_store.h"

#include <QPushButton>
#include <QLabel>

const QStringList sku_group::tables = {"sup_group", "sku_group",  "brand",    "color",        "unit",
                                       "job_type",  "print_type", "ins_type", "fabric_group", "trim_group"};

sku_group::sku_group() : MasterScreen("sku_group", "SKU CATEGORY", "&SAVE", "&Save")
{
    label_caption = make_label("label_caption", {}, fields_panel());

    FormBuilder form(fields_panel());
    form.add_box(label_caption);
    form.add_box(name_->box());
    place_controls();
}

bool sku_group::load()
{
    table_ = master_table(hand_over().name_table, tables);
    declare_name(table_ + ".name", "Name");
    label_caption->setText(hand_over().name_caption);
    fill_list();
    return true;
}

void sku_group::fill_list()
{
    show_list({{"Sno", 800, {}, CellFormat::Serial}, {"ID", 800, "id"}, {"Name", 2500, "name"}}, name_list(table_));
}

void sku_group::add_record()
{
    // On a refused duplicate the typed name stays in the box for correction; focus returns to it
    // either way.
    if (insert_unless_duplicate(table_, stored_columns(save_button, table_))) {
        fill_list();
        name_->clear();
    }
    name_->box()->setFocus();
}

int sku_group::update_record(int id)
{
    return update_unless_duplicate(table_, id, stored_columns(save_button, table_), {}, edited_stamp());
}

void sku_group::load_record(const Row& record)
{
    name_->set_text(record.text("name"));
}

void sku_group::clear_after_update()
{
    name_->clear();
}
