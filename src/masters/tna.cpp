#include "masters/tna.h"

#include "core/kit/guarded.h"
#include "core/data/db.h"
#include "core/kit/dialogs.h"
#include "core/kit/grid.h"
#include "core/kit/combo_fill.h"
#include "core/kit/item_combo.h"
#include "core/kit/numbers.h"
#include "core/data/master_table.h"

#include <QFormLayout>
#include <QLineEdit>

tna::tna() : MasterScreen("tna", "TNA Steps", "&SAVE", "&Save")
{
    Combo1 = new ItemCombo(ItemCombo::Mode::PickOnly, main_frame);
    Combo1->setObjectName("Combo1");

    auto box = [this](const char* name) {
        auto* e = new QLineEdit(" ", main_frame);
        e->setObjectName(name);
        return e;
    };
    days = box("days");
    duration = box("duration");
    seq = box("seq");

    auto* fields = new QFormLayout;
    fields->addRow("Buyer Name", Combo1);
    fields->addRow("Process Name", my_name);
    fields->addRow("Start Days", days);
    fields->addRow("Duration", duration);
    fields->addRow("Seq", seq);
    place_controls(fields);

    connect(Combo1, &ItemCombo::picked, this, [this](int) { run_guarded([this] { fill_list(); }); });
}

bool tna::load()
{
    const Rows buyers =
        db_select("SELECT id, name, loc_name FROM buyer WHERE LENGTH(name) > 0 AND type = 0 ORDER BY name");
    if (buyers.empty()) {
        message_box("Please Enter Buyer Master", "Buyer Not Defined", Icon::Information);
        return true;  // stays open, with nothing to choose
    }
    fill_combo_with(Combo1, buyers, [](const Row& b) { return b.text("name") + " (" + b.text("loc_name") + ")"; });
    fill_list();
    return true;
}

QString tna::list_table() const
{
    return table_name("tna");
}

void tna::fill_list()
{
    Rows steps;
    if (Combo1->chosen_index() >= 0)
        steps = db_select("SELECT id, name, days, duration, seq, buyer_name FROM tna "
                          "WHERE buyer_id = ? ORDER BY seq, id",
                          {Combo1->current_id()});
    show_list({{"Sno", 800, {}, CellFormat::Serial},
               {"ID", 0, "id"},
               {"Process Name", 2500, "name"},
               {"Days", GridColumn::KEEP_WIDTH, "days"},
               {"duration", GridColumn::KEEP_WIDTH, "duration"},
               {"Seq", GridColumn::KEEP_WIDTH, "seq"},
               {"Buyer", GridColumn::KEEP_WIDTH, "buyer_name"},
               {""}},
              steps);
}

void tna::add_record()
{
    // Without a chosen buyer there is no plan to add the step to.
    if (Combo1->chosen_index() < 0) {
        message_box("Please Enter Buyer Master", "Buyer Not Defined", Icon::Information);
        my_name->setFocus();
        return;
    }
    const int buyer_id = Combo1->current_id();
    const QString name = my_name->text().trimmed();
    if (insert_unless_duplicate("tna", name,
                                "INSERT INTO tna (name, days, duration, seq, buyer_id, buyer_name) "
                                "VALUES (?,?,?,?,?,?)",
                                {name, typed_number(days->text()), typed_number(duration->text()), typed_number(seq->text()), buyer_id,
                                 Combo1->current_text()},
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
    return db_exec("UPDATE tna SET name = ?, days = ?, duration = ?, seq = ? WHERE id = ?",
                   {my_name->text(), typed_number(days->text()), typed_number(duration->text()), typed_number(seq->text()), id});
}

void tna::load_record(int row)
{
    my_name->setText(g->text(row, 2));
    days->setText(g->text(row, 3));
    duration->setText(g->text(row, 4));
    seq->setText(g->text(row, 5));
}

void tna::clear_after_update()
{
    my_name->clear();
    days->clear();
    duration->clear();
}
