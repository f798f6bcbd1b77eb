#include "masters/sku_group.h"

#include "core/data/identifier.h"
#include "core/kit/inputs.h"
#include "core/kit/doc_tell.h"
#include "core/data/db.h"
#include "core/app/globals.h"
#include "core/kit/grid.h"
#include "core/data/master_table.h"

#include <QPushButton>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

const QStringList sku_group::tables = {"sup_group", "sku_group",  "brand",    "color",        "unit",
                                       "job_type",  "print_type", "ins_type", "fabric_group", "trim_group"};

sku_group::sku_group() : MasterScreen("sku_group", "SKU CATEGORY", "&SAVE", "&Save")
{
    label_caption = new QLabel(main_frame);
    label_caption->setObjectName("label_caption");

    auto* fields = new QFormLayout;
    fields->addRow(label_caption);
    fields->addRow(my_name);
    place_controls(fields);
}

bool sku_group::load()
{
    table_ = master_table(g_name_table, tables);
    declare_text(my_name, table_ + ".name", "Name", {save_button});
    label_caption->setText(g_name_caption);
    fill_list();
    return true;
}

void sku_group::fill_list()
{
    show_list({{"Sno", 800, {}, CellFormat::Serial}, {"ID", 800, "id"}, {"Name", 2500, "name"}},
              db_rows("SELECT id, name FROM " + quoted_identifier(table_) + " ORDER BY name"));
}

void sku_group::add_record()
{
    if (insert_unless_duplicate(table_, stored_columns(save_button, table_))) {
        fill_list();
        my_name->clear();
    }
    my_name->setFocus();
}

int sku_group::update_record(int id)
{
    return update_unless_duplicate(table_, id, stored_columns(save_button, table_));
}

void sku_group::load_record(int row)
{
    my_name->setText(g->text(row, 2));
}

void sku_group::clear_after_update()
{
    my_name->clear();
}
