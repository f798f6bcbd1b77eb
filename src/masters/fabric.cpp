#include "masters/fabric.h"

#include "core/data/identifier.h"
#include "core/kit/inputs.h"
#include "core/kit/doc_tell.h"
#include "core/data/db.h"
#include "core/kit/dialogs.h"
#include "core/app/globals.h"
#include "core/kit/grid.h"
#include "core/kit/combo_fill.h"
#include "core/kit/item_combo.h"
#include "core/data/master_table.h"

#include <QPushButton>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

const QStringList OCP_TEXTS = {"NO", "Yes(Only For costing Purpose)"};

// Where the list shows an item's name, unit, width, category and OCP text.
constexpr int NAME_COL = 2;
constexpr int UNIT_COL = 3;
constexpr int WIDTH_COL = 5;
constexpr int CATEGORY_COL = 6;
constexpr int OCP_COL = 7;

// Chooses the last entry whose text, trimmed and upper-cased, equals `text`
// trimmed and upper-cased; the choice stays as it was when none does.
void choose_by_text(ItemCombo* box, const QString& text)
{
    const QString wanted = text.trimmed().toUpper();
    int found = -1;
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i).trimmed().toUpper() == wanted)
            found = i;
    if (found >= 0)
        box->select_id(box->id_at(found));
}

} // namespace

fabric::fabric() : MasterScreen("fabric", "Master", "&Add", "&Add")
{
    label_caption = new QLabel(main_frame);
    label_caption->setObjectName("label_caption");

    txt_width = new QLineEdit(main_frame);
    txt_width->setObjectName("txt_width");
    txt_width->setMaxLength(100);  // as the width column holds

    cmb_unit = new ItemCombo(ItemCombo::Mode::PickOnly, main_frame);
    cmb_unit->setObjectName("cmb_unit");

    // Only a category of the group master is stored.
    cmb_grp = new ItemCombo(ItemCombo::Mode::Typing, main_frame);
    cmb_grp->setObjectName("cmb_grp");
    cmb_grp->set_master("Category");

    cmb_ocp = new ItemCombo(ItemCombo::Mode::PickOnly, main_frame);
    cmb_ocp->setObjectName("cmb_ocp");

    auto* fields = new QFormLayout;
    fields->addRow(label_caption);
    fields->addRow(my_name);
    fields->addRow("Width(Other Spec)", txt_width);
    fields->addRow("UOM", cmb_unit);
    fields->addRow("Category", cmb_grp);
    fields->addRow("OCP (Only Cost Purpose)", cmb_ocp);
    place_controls(fields);
}

bool fabric::load()
{
    table_ = master_table(g_name_table, {"fabric", "trim"});
    group_table_ = table_ == "trim" ? "trim_group" : "fabric_group";
    declare_text(my_name, table_ + ".name", "Name", {save_button});
    declare_text(txt_width, table_ + ".width", "Width(Other Spec)", {save_button});
    declare_master(cmb_unit);
    declare_fixed_list(cmb_ocp);

    for (int i = 0; i < OCP_TEXTS.size(); ++i)
        cmb_ocp->add_item(OCP_TEXTS[i], i);
    cmb_ocp->select_id(0);
    label_caption->setText(g_name_caption);
    fill_list();
    return true;
}

void fabric::fill_list()
{
    const Rows units = db_select("SELECT id, name FROM unit ORDER BY name");
    if (units.empty()) {
        message_box("No Unit Master Defined", "Unit Master", Icon::Information);
        return;
    }
    fill_combo(cmb_unit, units);

    const Rows groups =
        db_select("SELECT id, TRIM(name) AS name FROM " + quoted_identifier(group_table_) + " ORDER BY TRIM(name)");
    if (groups.empty()) {
        message_box("No Group Defined", "Group Undefined", Icon::Information);
        return;
    }
    fill_combo(cmb_grp, groups);

    // Every item of the master, kept as the server sent them: the grid turns
    // into text the values of the rows it shows.
    RowSet items = db_rows("SELECT id, name, unit, unit_id, width, categ, ocp FROM " + quoted_identifier(table_) +
                                           " ORDER BY TRIM(name)");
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
              std::move(items));
}

Columns fabric::item_values() const
{
    Columns item = stored_columns(save_button, table_);
    item.push_back({"unit", cmb_unit->current_text()});
    item.push_back({"unit_id", cmb_unit->current_id()});
    item.push_back({"categ", cmb_grp->current_text()});
    item.push_back({"ocp", cmb_ocp->current_id()});
    return item;
}

void fabric::add_record()
{
    // Without a unit entry there is no unit id to store.
    if (cmb_unit->chosen_index() < 0) {
        message_box("No Unit Master Defined", "Unit Master", Icon::Information);
        my_name->setFocus();
        return;
    }
    if (insert_unless_duplicate(table_, item_values())) {
        fill_list();
        my_name->clear();
        txt_width->clear();
    }
    my_name->setFocus();
}

int fabric::update_record(int id)
{
    return update_row(table_, id, item_values());
}

void fabric::load_record(int row)
{
    my_name->setText(g->text(row, NAME_COL));
    txt_width->setText(g->text(row, WIDTH_COL));
    choose_by_text(cmb_unit, g->text(row, UNIT_COL));
    choose_by_text(cmb_grp, g->text(row, CATEGORY_COL));
    cmb_ocp->select_id(g->text(row, OCP_COL) == OCP_TEXTS[1] ? 1 : 0);
}

void fabric::clear_after_update()
{
    my_name->clear();
}
