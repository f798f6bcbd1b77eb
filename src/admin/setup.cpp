#include "admin/setup.h"

#include "core/data/db.h"
#include "core/data/identifier.h"
#include "core/kit/inputs.h"
#include "core/kit/dialogs.h"
#include "core/kit/form_builder.h"
#include "core/kit/guarded.h"
#include "core/print/staging.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The line tables that carry item_id, each with the master its id points into,
// in the order "Create Item Id" offers them.
struct ItemIdTable {
    const char* lines;
    const char* master;
};

const ItemIdTable CREATE_ORDER[] = {
    {"grey_po_det", "fabric"},   {"grey_rec_det", "fabric"},  {"grey_iss_det", "fabric"},
    {"trim_po_det", "trim"},     {"trim_iss_det", "trim"},    {"trim_rec_det", "trim"},
    {"dye_po_det", "fabric"},    {"dye_rec_det", "fabric"},   {"print_po_det", "fabric"},
    {"print_rec_det", "fabric"}, {"cut_iss_det", "fabric"},   {"grey_open_det", "fabric"},
};

// The same tables in the order "Update Item Id" fills them: the fabric lines first.
const ItemIdTable FILL_ORDER[] = {
    {"grey_po_det", "fabric"},   {"grey_rec_det", "fabric"}, {"grey_iss_det", "fabric"},
    {"dye_po_det", "fabric"},    {"dye_rec_det", "fabric"},  {"print_po_det", "fabric"},
    {"print_rec_det", "fabric"}, {"cut_iss_det", "fabric"},  {"grey_open_det", "fabric"},
    {"trim_po_det", "trim"},     {"trim_iss_det", "trim"},   {"trim_rec_det", "trim"},
};

} // namespace

setup::setup() : Screen("setup")
{
    setWindowTitle("Software Setup Parameters");

    query_box = named(new QPlainTextEdit, "mtext");
    query_box->setFixedHeight(90);
    run_query_button = make_button("Command1", "Update Query");
    prefix_caption = make_label("Label1", "Invoice Prefix");
    prefix = make_text_box("prefix", 20, 160);  // company.ser_Tax_no holds 20 characters
    save_prefix_button = make_button("Command8", "Update  ");
    widen_invoice_number_button = make_button("Command7", "Update June-29-2018");
    create_item_ids_button = make_button("Command4", "Create Item Id");
    fill_item_ids_button = make_button("Command5", "Update Item Id");
    carton_columns_button = make_button("Command6", "21/05");
    declare_filter(query_box);  // a statement to run, never stored
    declare_text(prefix, "company.ser_Tax_no", "Invoice Prefix", {save_prefix_button});

    auto* main = new QVBoxLayout(this);
    main->addWidget(query_box);
    auto* rows = new QGridLayout;
    rows->addWidget(run_query_button, 0, 0);
    rows->addWidget(prefix_caption, 1, 0);
    rows->addWidget(prefix, 2, 0);
    rows->addWidget(save_prefix_button, 2, 1);
    rows->addWidget(widen_invoice_number_button, 3, 0);
    rows->addWidget(create_item_ids_button, 4, 0);
    rows->addWidget(fill_item_ids_button, 4, 1);
    rows->addWidget(carton_columns_button, 5, 0);
    rows->setColumnStretch(2, 1);
    main->addLayout(rows);
    main->addStretch(1);

    connect(run_query_button, &QPushButton::clicked, this, guarded([this] { run_typed_statement(); }));
    connect(save_prefix_button, &QPushButton::clicked, this, guarded([this] { save_invoice_prefix(); }));
    connect(widen_invoice_number_button, &QPushButton::clicked, this, guarded([this] { widen_bill_invoice_number(); }));
    connect(create_item_ids_button, &QPushButton::clicked, this, guarded([this] { add_item_id_columns(); }));
    connect(fill_item_ids_button, &QPushButton::clicked, this, guarded([this] { fill_item_ids(); }));
    connect(carton_columns_button, &QPushButton::clicked, this, guarded([this] { add_carton_number_columns(); }));
}

bool setup::load()
{
    if (const std::optional<Row> r = db_first("SELECT ser_Tax_no FROM company"))
        prefix->setText(r->text("ser_Tax_no"));
    return true;
}

// The one place where a statement typed by the user runs: exactly one
// statement, after the question; its rows, if any, are not shown.
void setup::run_typed_statement()
{
    if (!ask_yes_no("Want to Execute This Query", "Confirm Updation"))
        return;
    db_exec_typed_statement(query_box->toPlainText());
}

// Every company gets the prefix, as typed.
void setup::save_invoice_prefix()
{
    db_exec("UPDATE company SET ser_Tax_no = ?", {prefix->text()});
    message_box("Done", "");
}

void setup::widen_bill_invoice_number()
{
    // This workstation's private copy of the staging table would take the
    // change instead of the shared table.
    drop_private_staging("bill");
    db_exec("ALTER TABLE bill"
            " CHANGE inv_no inv_no VARCHAR(25) CHARACTER SET latin1 COLLATE latin1_swedish_ci NOT NULL DEFAULT ''");
}

// A database that has the columns already refuses the first statement, so
// the staging table is left as it is.
void setup::add_carton_number_columns()
{
    const QString columns =
        " ADD tot_no INT(10) NOT NULL DEFAULT 0, ADD st_no INT(10) NOT NULL DEFAULT 0, ADD fin_no INT(10) NOT NULL "
        "DEFAULT 0";
    db_exec("ALTER TABLE pack_det" + columns);
    drop_private_staging("bill");
    db_exec("ALTER TABLE bill" + columns);
}

// Table by table after a question; a table that has the column already
// refuses it and the command stops there.
void setup::add_item_id_columns()
{
    for (const ItemIdTable& t : CREATE_ORDER) {
        message_box(t.lines, "");
        if (!ask_yes_no("Update Yes/No", "Confirm"))
            continue;
        const QString table = table_name(t.lines);
        db_exec("ALTER TABLE " + quoted_identifier(table) + " ADD item_id INT(10) NOT NULL DEFAULT 0, ADD KEY " +
                quoted_identifier(table + "_item_id") + " (item_id)");
    }
    message_box("Over", "");
}

// One statement per table: each line gets the id of the master row of its
// item's name (trimmed, any letter case); a line whose item matches none keeps its id.
void setup::fill_item_ids()
{
    Transaction tx;
    for (const ItemIdTable& t : FILL_ORDER)
        db_exec("UPDATE " + quoted_identifier(table_name(t.lines)) + " b JOIN " +
                quoted_identifier(table_name(t.master)) +
                " m ON UPPER(TRIM(m.name)) = UPPER(TRIM(b.item)) SET b.item_id = m.id");
    tx.commit();
    message_box("Over", "");
}
