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
#include "core/kit/refusals.h"
#include "core/data/master_table.h"

#include <QPushButton>
#include <QFormLayout>
#include <QLineEdit>

namespace {

// Where the list shows a step's name, figures and document group.
constexpr int NAME_COL = 2;
constexpr int DAYS_COL = 3;
constexpr int DURATION_COL = 4;
constexpr int SEQ_COL = 5;
constexpr int GROUP_ID_COL = 8;

} // namespace

tna::tna() : MasterScreen("tna", "TNA Steps", "&SAVE", "&Save")
{
    buyer_list = new ItemCombo(ItemCombo::Mode::PickOnly, main_frame);
    buyer_list->setObjectName("Combo1");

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
    fields->addRow("Buyer Name", buyer_list);
    fields->addRow("Process Name", my_name);
    fields->addRow("Start Days", days);
    fields->addRow("Duration", duration);
    fields->addRow("Seq", seq);
    fields->addRow("Document Group", cmb_group);
    place_controls(fields);
    // Start days count from the order date and may lie before it.
    declare_number(days, NumberKind::Quantity, "Start Days", "tna.days", {save_button}, Negative::Allowed);
    declare_number(duration, NumberKind::Quantity, "Duration", "tna.duration", {save_button});
    declare_number(seq, NumberKind::Quantity, "Seq", "tna.seq", {save_button});
    declare_text(my_name, "tna.name", "Process Name", {save_button});
    buyer_list->set_master("Buyer Name");
    declare_master(cmb_group);

    connect(buyer_list, &ItemCombo::picked, this, [this](int) { run_guarded([this] { fill_list(); }); });
}

bool tna::load()
{
    // The main buyers matching what is typed, "name (location)".
    if (fill_master_box(buyer_list, {"buyer", {}, "loc_name", 0}) == 0) {
        message_box("Please Enter Buyer Master", "Buyer Not Defined", Icon::Information);
        return true;  // stays open, with nothing to choose
    }
    fill_combo_from(cmb_group, "SELECT id, name FROM doc_group ORDER BY name", {}, "name", "id", ComboEntry{});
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
    if (buyer_list->chosen_index() >= 0)
        steps = db_rows("SELECT t.id, t.name, t.days, t.duration, t.seq, t.buyer_name, "
                          "COALESCE(d.name, '') AS grp_name, COALESCE(d.id, 0) AS grp_id FROM tna t "
                          "LEFT JOIN doc_group d ON d.code = TRIM(t.type) AND TRIM(t.type) <> '' "
                          "WHERE t.buyer_id = ? ORDER BY t.seq, t.id",
                          {buyer_list->current_id()});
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
    if (refused(refuse_unchosen(buyer_list)))
        return;
    const int buyer_id = buyer_list->current_id();
    Columns step = stored_columns(save_button, "tna");
    step.push_back({"buyer_id", buyer_id});
    step.push_back({"buyer_name", buyer_list->current_text()});
    step.push_back({"type", chosen_group_code()});
    if (insert_unless_duplicate("tna", step, "buyer_id = ?", {buyer_id})) {
        fill_list();
        // The duration stays for the next step.
        my_name->clear();
        days->clear();
        seq->clear();
        cmb_group->setCurrentIndex(0);
    }
    my_name->setFocus();
}

// The step stays in the plan of its own buyer, whichever buyer is chosen now;
// its name is unique there, as for an add.
int tna::update_record(int id)
{
    Columns step = stored_columns(save_button, "tna");
    step.push_back({"type", chosen_group_code()});
    const QVariant buyer_id = db_value("SELECT buyer_id FROM tna WHERE id = ?", {id});
    if (!buyer_id.isValid())
        return 0;  // deleted meanwhile
    return update_unless_duplicate("tna", id, step, "buyer_id = ?", {buyer_id});
}

QString tna::chosen_group_code() const
{
    const int id = cmb_group->chosen_index() > 0 ? cmb_group->current_id() : 0;
    return id > 0 ? db_value("SELECT code FROM doc_group WHERE id = ?", {id}).toString() : QString();
}

void tna::load_record(int row)
{
    my_name->setText(g->text(row, NAME_COL));
    days->setText(g->figure(row, DAYS_COL).text());
    duration->setText(g->figure(row, DURATION_COL).text());
    seq->setText(g->figure(row, SEQ_COL).text());
    if (!cmb_group->select_id(g->figure(row, GROUP_ID_COL).text().toInt()))
        cmb_group->setCurrentIndex(0);
}

void tna::clear_after_update()
{
    my_name->clear();
    days->clear();
    duration->clear();
    cmb_group->setCurrentIndex(0);
}
