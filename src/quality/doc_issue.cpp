#include "quality/doc_issue.h"

#include "core/app/globals.h"
#include "core/kit/fields.h"
#include "core/kit/inputs.h"
#include "core/kit/combo_fill.h"
#include "core/kit/date_box.h"
#include "core/kit/dialogs.h"
#include "core/kit/form_builder.h"
#include "core/kit/grid.h"
#include "core/kit/grid_fill.h"
#include "core/kit/guarded.h"
#include "core/kit/item_combo.h"
#include "core/kit/number_box.h"
#include "core/kit/refusals.h"
#include "core/kit/register_screen.h"
#include "quality/doc_store.h"
#include "quality/quality_store.h"

#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The issue log shows at least this many rows (more when there are more issues).
constexpr int LOG_ROWS = 99;

const QList<GridColumn>& document_columns()
{
    static const QList<GridColumn> columns = [] {
        QList<GridColumn> c = first_document_columns("Rev(0) Date");
        c << GridColumn{"Group", 1000, "grp_name"} << GridColumn{"Doc File Location", 1700, "doc_location"}
          << GridColumn{"Type", 1000, "doc_type"} << GridColumn{"Last Rev. Date ", 1500, "last_rev_date"}
          << GridColumn{"Total Revisions", GridColumn::KEEP_WIDTH, "tot_rev"}
          << GridColumn{"Req Pend", 1500, "change_req"} << GridColumn{""} << GridColumn{""};
        return c;
    }();
    return columns;
}

const QList<GridColumn>& log_columns()
{
    static const QList<GridColumn> columns = {
        {"Sno", GridColumn::KEEP_WIDTH, {}, CellFormat::Serial},
        {"Date", GridColumn::KEEP_WIDTH, "issue_date"},
        {"Issued By", GridColumn::KEEP_WIDTH, "issuer_name"},
        {"RecByeved ", GridColumn::KEEP_WIDTH, "rec_name"},
        {"Department ", GridColumn::KEEP_WIDTH, "rec_department"},
        {"ID", GridColumn::KEEP_WIDTH, "id"},
    };
    return columns;
}

} // namespace

doc_issue::doc_issue()
    : DocumentListScreen("doc_issue", "Quality Document Issue Receive Module", "Label4", "Document Category")
{
    issue_panel = named(new QGroupBox("Document Issue Details"), "new_doc");
    QLineEdit* doc_no = make_text_box("txt_docno");
    doc_no->setEnabled(false);
    QLineEdit* description = make_text_box("txt_name");
    description->setEnabled(false);
    auto* issue_date = named(new DateBox, "txt_Date");
    QLineEdit* issued_by = make_text_box("txt_issue", 100);
    QLineEdit* received_by = make_text_box("txt_rec", 100);
    QLineEdit* department = make_text_box("txt_department", 100);
    save_button = make_button("Command5", "Save");
    cancel_button = make_button("Command6", "Cancel");
    issue_log = named(new Grid, "g2");
    FormBuilder form(issue_panel);
    form.add("Doc No", doc_no);
    form.add("Description", description);
    form.add("Issue Date", issue_date);
    form.add("Issued By", issued_by, 1);
    form.add("Received By", received_by, 1);
    form.add("Department", department, 1);
    doc_no_ = &declare_filter(doc_no);  // the chosen document's, shown
    description_ = &declare_filter(description);
    const QList<QAbstractButton*> save = {save_button};
    issue_date_ = &declare_date(issue_date, "Issue Date", save);
    issue_date_->set_column("doc_issue.issue_date");
    issued_by_ = &declare_text(issued_by, "doc_issue.issuer_name", "Issued By", save);
    received_by_ = &declare_text(received_by, "doc_issue.rec_name", "Received By", save);
    department_ = &declare_text(department, "doc_issue.rec_department", "Department", save);
    form.add_below(button_bar({save_button, cancel_button}, BarSide::Left));
    form.add_below(issue_log);
    frame_layout()->addWidget(issue_panel, 1);
    issue_panel->hide();

    connect(new_document_button, &QPushButton::clicked, this, [this] { issue_panel->show(); });
    connect(cancel_button, &QPushButton::clicked, this, [this] { issue_panel->hide(); });
    connect(save_button, &QPushButton::clicked, this, guarded([this] { save_issue(); }));
    connect(view_button, &QPushButton::clicked, this, guarded([this] { view_document(); }));
    connect(view()->grid(), &Grid::enter_pressed, this,
            [this](int row) { run_guarded([&] { choose_document(row); }); });
    connect(issue_log, &Grid::delete_pressed, this, [this](int row) { run_guarded([&] { delete_issue(row); }); });
}

bool doc_issue::load()
{
    fill_combo(*group_, document_groups(), "name", "id", ComboEntry{"<All>", 0});
    return true;
}

void doc_issue::show_documents()
{
    // Only an entry chosen from the list filters; typed text does not.
    const ItemCombo* groups = group_->list();
    const int pos = groups->currentIndex();
    const QString group = pos > 0 && groups->itemText(pos) == group_->text() ? groups->itemText(pos) : QString();
    // Every document of the company, kept as the server sent them: the grid
    // turns into text the values of the rows it shows.
    view()->show_rows(document_columns(), all_documents(group), {.empty_rows = 1, .empty_rows_when_none = 0},
                      QString("Document Master"));
}

void doc_issue::choose_document(int row)
{
    const int id = static_cast<int>(view()->grid()->id_at(row));
    const std::optional<Row> document = id > 0 ? document_record(id) : std::nullopt;
    chosen_doc_ = document ? id : 0;
    doc_no_->set_text(document ? document->text("doc_no") : QString());
    description_->set_text(document ? document->text("doc_name") : QString());
    issue_panel->show();
    fill_issue_log();
}

void doc_issue::fill_issue_log()
{
    const Rows rows = document_issues(chosen_doc_);
    const int empty = std::max(0, LOG_ROWS - static_cast<int>(rows.size()));
    fill_grid(issue_log, log_columns(), rows, {.empty_rows = empty});
}

void doc_issue::save_issue()
{
    if (refused(refuse_unlisted_lists(this)) || numbers_refused(save_button))
        return;
    // An issue date typed wrong is refused by its box (numbers_refused); one left blank here.
    if (refused(refuse_blank(*issue_date_)))
        return;
    if (chosen_doc_ <= 0) {
        message_box("Please choose a document", "Document Master", Icon::Information);
        return;
    }
    insert_issue(chosen_doc_, stored_columns(save_button, "doc_issue"));
    // The same document goes to the next receiver at once: the issuer, date
    // and department stay (a log entry, not a numbered document).
    received_by_->clear();
    received_by_->box()->setFocus();
    fill_issue_log();
}

void doc_issue::delete_issue(int row)
{
    const qlonglong id = issue_log->id_at(row);
    if (!ask_delete("Are U sure want to Delete  this entry", "Confirm Deletion"))
        return;
    ::delete_issue(id);
    fill_issue_log();
}

// Opens the current row's document; the chosen document stays as it is.
// Word and Excel documents lie in the "iso" folder of the document share,
// named by the document's id; the register's PDF and JPG documents are the
// copies in the document store.
void doc_issue::view_document()
{
    const int row = view()->grid()->current_data_row();
    const int id = row > 0 ? static_cast<int>(view()->grid()->id_at(row)) : 0;
    const std::optional<Row> document = id > 0 ? document_record(id) : std::nullopt;
    if (!document)
        return;
    const QString type = document->text("doc_type").toUpper();
    if (type == "WORD" || type == "EXCEL")
        open_document_and_tell(shared_document_path(id, type),
                               "Document Id " + QString::number(id) + ", " +
                                   (g_doc_share_dir.trimmed().isEmpty()
                                        ? QString("no document share folder is set")
                                        : "file " + QDir::toNativeSeparators(shared_document_path(id, type))));
    else
        view_document_record(id);
}
