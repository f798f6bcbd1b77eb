#include "admin/setup.h"

#include "admin/setup_store.h"
#include "core/kit/dialogs.h"
#include "core/kit/fields.h"
#include "core/kit/form_builder.h"
#include "core/kit/guarded.h"
#include "core/kit/inputs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

setup::setup() : Screen("setup")
{
    setWindowTitle("Software Setup Parameters");

    auto* query_box = named(new QPlainTextEdit, "mtext");
    query_box->setFixedHeight(90);
    run_query_button = make_button("Command1", "Update Query");
    auto* prefix_box = make_text_box("prefix", 20, 160);  // company.ser_Tax_no holds 20 characters
    save_prefix_button = make_button("Command8", "Update  ");
    widen_invoice_number_button = make_button("Command7", "Update June-29-2018");
    create_item_ids_button = make_button("Command4", "Create Item Id");
    fill_item_ids_button = make_button("Command5", "Update Item Id");
    carton_columns_button = make_button("Command6", "21/05");
    query_ = &declare_filter(query_box);  // a statement to run, never stored
    prefix_ = &declare_text(prefix_box, "company.ser_Tax_no", "Invoice Prefix", {save_prefix_button});

    auto* main = new QVBoxLayout(this);
    main->addWidget(query_box);
    auto* panel = new QWidget;
    FormBuilder form(panel);
    prefix_caption = make_label("Label1", "Invoice Prefix");
    // A band to each line, one under the other: the buttons of a line side by
    // side, the prefix's caption over its box.
    const QList<QPair<QLabel*, QList<QWidget*>>> lines = {
        {nullptr, {run_query_button}},
        {prefix_caption, {prefix_box, save_prefix_button}},
        {nullptr, {widen_invoice_number_button}},
        {nullptr, {create_item_ids_button, fill_item_ids_button}},
        {nullptr, {carton_columns_button}},
    };
    for (int k = 0; k < lines.size(); ++k)
        form.add_over(lines[k].first, lines[k].second, nullptr, 2 * k);
    form.close_bands();
    main->addWidget(panel);
    main->addStretch(1);

    connect(run_query_button, &QPushButton::clicked, this, guarded([this] { run_query(); }));
    connect(save_prefix_button, &QPushButton::clicked, this, guarded([this] { save_invoice_prefix(); }));
    // The repairs say nothing when they are done, but for the item ids' "Over".
    connect(widen_invoice_number_button, &QPushButton::clicked, this, guarded([] { widen_bill_invoice_number(); }));
    connect(create_item_ids_button, &QPushButton::clicked, this, guarded([this] { add_item_id_columns(); }));
    connect(fill_item_ids_button, &QPushButton::clicked, this, guarded([this] {
        fill_item_ids();
        message_box("Over", windowTitle());
    }));
    connect(carton_columns_button, &QPushButton::clicked, this, guarded([] { add_carton_number_columns(); }));
}

bool setup::load()
{
    // Stamped before it is read: a change in between refuses the Update.
    companies_ = company_rows_stamp();
    prefix_->set_text(stored_invoice_prefix());
    return true;
}

// The one place where a statement typed by the user runs: exactly one
// statement, after the question; its rows, if any, are not shown.
void setup::run_query()
{
    if (!ask_yes_no("Want to Execute This Query", "Confirm Updation"))
        return;
    run_typed_statement(query_->text());
}

// Every company gets the prefix, as typed.
void setup::save_invoice_prefix()
{
    store_invoice_prefix(stored_columns(save_prefix_button, "company"), companies_);
    message_box("Done", windowTitle());
}

// Table by table after a question; a table that has the column already
// refuses it and the command stops there.
void setup::add_item_id_columns()
{
    for (const QString& table : item_id_tables()) {
        message_box(table, windowTitle());
        if (!ask_yes_no("Update Yes/No", "Confirm"))
            continue;
        add_item_id_column(table);
    }
    message_box("Over", windowTitle());
}
