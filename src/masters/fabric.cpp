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
#include "core/kit/refusals.h"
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
    label_caption = new QLabel(main_frame);
    label_caption->setObjectName("label_caption");

    txt_width = new QLineEdit(main_frame);
    txt_width->setObjectName("txt_width");
    txt_width->setMaxLength(100);  // as the width column holds

    cmb_unit = new ItemCombo(ItemCombo::Mode::PickOnly, main_frame);
    cmb_unit->setObjectName("cmb_unit");
    cmb_unit->set_master("UOM");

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
    // A refill keeps what the user chose (an add or update clears it itself).
    refill_keeping_choice(cmb_unit, [&] { fill_combo(cmb_unit, units); });

    const Rows groups =
        db_select("SELECT id, TRIM(name) AS name FROM " + quoted_identifier(group_table_) + " ORDER BY TRIM(name)");
    if (groups.empty()) {
        message_box("No Group Defined", "Group Undefined", Icon::Information);
        return;
    }
    refill_keeping_choice(cmb_grp, [&] { fill_combo(cmb_grp, groups); });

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

// An item is stored with a unit of the unit master (its id beside its name);
// a blank category is an item of no category.
bool fabric::refused_entry() const
{
    if (cmb_unit->count() == 0) {
        message_box("No Unit Master Defined", "Unit Master", Icon::Information);
        my_name->setFocus();
        return true;
    }
    return refused(refuse_unchosen(cmb_unit));
}

void fabric::add_record()
{
    if (refused_entry())
        return;
    if (insert_unless_duplicate(table_, item_values())) {
        fill_list();
        // The next item starts blank but for its costing flag.
        my_name->clear();
        txt_width->clear();
        cmb_unit->setCurrentIndex(-1);
        cmb_grp->setCurrentIndex(-1);
    }
    my_name->setFocus();
}

int fabric::update_record(int id)
{
    if (refused_entry())
        return -1;
    return update_unless_duplicate(table_, id, item_values());
}

// The stored item as it is: a unit or category no longer in its master
// leaves the unit unchosen and shows the category as stored, so Update asks
// for a listed one.
void fabric::load_record(int row)
{
    my_name->setText(g->text(row, NAME_COL));
    txt_width->setText(g->text(row, WIDTH_COL));
    if (!choose_by_text(cmb_unit, g->text(row, UNIT_COL)))
        cmb_unit->setCurrentIndex(-1);
    if (!choose_by_text(cmb_grp, g->text(row, CATEGORY_COL))) {
        cmb_grp->setCurrentIndex(-1);
        cmb_grp->setEditText(g->text(row, CATEGORY_COL).trimmed());
    }
    cmb_ocp->select_id(g->text(row, OCP_COL) == OCP_TEXTS[1] ? 1 : 0);
}

void fabric::clear_after_update()
{
    // The width stays for the next item.
    my_name->clear();
    cmb_unit->setCurrentIndex(-1);
    cmb_grp->setCurrentIndex(-1);
}
