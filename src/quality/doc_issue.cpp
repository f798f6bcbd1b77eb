#include "quality/doc_issue.h"

#include "core/app/globals.h"
#include "core/data/db.h"
#include "core/data/doc_save.h"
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
#include "quality/doc_store.h"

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
    static const QList<GridColumn> columns = {
        {"Sno", 800, {}, CellFormat::Serial},
        {"Doc Id", 1200, "id"},
        {"Doc No", 1500, "doc_no"},
        {"Description", 4000, "doc_name"},
        {"Rev(0) Date", 1500, "st_date"},
        {"Creaed By", 1200, "created_by"},
        {"Verified By", 1100, "verified_by"},
        {"Group", 1000, "grp_name"},
        {"Doc File Location", 1700, "doc_location"},
        {"Type", 1000, "doc_type"},
        {"Last Rev. Date ", 1500, "last_rev_date"},
        {"Total Revisions", GridColumn::KEEP_WIDTH, "tot_rev"},
        {"Req Pend", 1500, "change_req"},
        {""},
        {""},
    };
    return columns;
}
constexpr int DOC_NO_COL = 2;
constexpr int NAME_COL = 3;
constexpr int TYPE_COL = 9;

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
    new_doc = named(new QGroupBox("Document Issue Details"), "new_doc");
    txt_docno = make_text_box("txt_docno");
    txt_docno->setEnabled(false);
    txt_name = make_text_box("txt_name");
    txt_name->setEnabled(false);
    txt_Date = named(new DateBox, "txt_Date");
    txt_issue = make_text_box("txt_issue", 100);
    txt_rec = make_text_box("txt_rec", 100);
    txt_department = make_text_box("txt_department", 100);
    save_button = make_button("Command5", "Save");
    cancel_button = make_button("Command6", "Cancel");
    issue_log = named(new Grid, "g2");
    FormBuilder form(new_doc);
    form.add("Doc No", txt_docno);
    form.add("Description", txt_name);
    form.add("Issue Date", txt_Date);
    form.add("Issued By", txt_issue, 1);
    form.add("Received By", txt_rec, 1);
    form.add("Department", txt_department, 1);
    declare_filter(txt_docno);  // the chosen document's, shown
    declare_filter(txt_name);
    declare_date(txt_Date, "Issue Date", {save_button});
    declare_text(txt_issue, "doc_issue.issuer_name", "Issued By", {save_button});
    declare_text(txt_rec, "doc_issue.rec_name", "Received By", {save_button});
    declare_text(txt_department, "doc_issue.rec_department", "Department", {save_button});
    form.add_below(button_bar({save_button, cancel_button}, BarSide::Left));
    form.add_below(issue_log);
    frame_layout()->addWidget(new_doc, 1);
    new_doc->hide();

    connect(show_button, &QPushButton::clicked, this, guarded([this] { show_documents(); }));
    connect(new_document_button, &QPushButton::clicked, this, [this] { new_doc->show(); });
    connect(cancel_button, &QPushButton::clicked, this, [this] { new_doc->hide(); });
    connect(save_button, &QPushButton::clicked, this, guarded([this] { save_issue(); }));
    connect(cmd_view, &QPushButton::clicked, this, guarded([this] { view_document(); }));
    connect(g, &Grid::enter_pressed, this, [this](int row) { run_guarded([&] { choose_document(row); }); });
    connect(issue_log, &Grid::delete_pressed, this, [this](int row) { run_guarded([&] { delete_issue(row); }); });
}

bool doc_issue::load()
{
    fill_combo_from(stk_type, "SELECT id, name FROM doc_group ORDER BY name", {}, "name", "id",
                    ComboEntry{"<All>", 0});
    return true;
}

void doc_issue::show_documents()
{
    QString sql = "SELECT id, doc_no, doc_name, st_date, created_by, verified_by, grp_name, doc_location, doc_type, "
                  "last_rev_date, tot_rev, change_req FROM doc_master WHERE id > 0";
    QVariantList values;
    // Only an entry chosen from the list filters; typed text does not.
    const int pos = stk_type->currentIndex();
    if (pos > 0 && stk_type->itemText(pos) == stk_type->current_text()) {
        sql += " AND UPPER(TRIM(grp_name)) = UPPER(TRIM(?))";
        values << stk_type->itemText(pos);
    }
    sql += " ORDER BY id";
    // Every document of the company, kept as the server sent them: the grid
    // turns into text the values of the rows it shows.
    auto rows = std::make_shared<const RowSet>(db_rows(sql, values));
    fill_grid_streamed(g, document_columns(), rows, {.empty_rows = 1, .empty_rows_when_none = 0});
    // Shown once it is filled: a list that appears first and then gets its
    // rows is painted twice.
    chg_frame->show();
    if (rows->count() == 0)
        message_box("No Record found", "Document Master", Icon::Information);
}

void doc_issue::choose_document(int row)
{
    chosen_doc_ = static_cast<int>(g->id_at(row));
    txt_docno->setText(g->text(row, DOC_NO_COL));
    txt_name->setText(g->text(row, NAME_COL));
    new_doc->show();
    fill_issue_log();
}

void doc_issue::fill_issue_log()
{
    const Rows rows = db_select("SELECT id, issue_date, issuer_name, rec_name, rec_department FROM doc_issue "
                                "WHERE doc_id = ? ORDER BY id",
                                {chosen_doc_});
    const int empty = std::max(0, LOG_ROWS - static_cast<int>(rows.size()));
    fill_grid(issue_log, log_columns(), rows, {.empty_rows = empty});
}

void doc_issue::save_issue()
{
    if (refused(refuse_unlisted_lists(this)) || numbers_refused(save_button))
        return;
    // An issue date typed wrong is refused by its box (numbers_refused); one left blank here.
    if (refused(refuse_blank(txt_Date)))
        return;
    if (chosen_doc_ <= 0) {
        message_box("Please choose a document", "Document Master", Icon::Information);
        return;
    }
    Columns issue = stored_columns(save_button, "doc_issue");
    issue.push_back({"doc_id", chosen_doc_});
    issue.push_back({"issue_date", txt_Date->text()});
    insert_row("doc_issue", issue);
    // The same document goes to the next receiver at once: the issuer, date
    // and department stay (a log entry, not a numbered document).
    txt_rec->clear();
    txt_rec->setFocus();
    fill_issue_log();
}

void doc_issue::delete_issue(int row)
{
    const qlonglong id = issue_log->id_at(row);
    if (!ask_delete("Are U sure want to Delete  this entry", "Confirm Deletion"))
        return;
    db_exec("DELETE FROM doc_issue WHERE id = ?", {id});
    fill_issue_log();
}

// Opens the current row's document; the chosen document stays as it is.
// Word and Excel documents lie in the "iso" folder of the document share,
// named by the document's id; the register's PDF and JPG documents are the
// copies in the document store.
void doc_issue::view_document()
{
    const int row = g->current_data_row();
    const int id = row > 0 ? static_cast<int>(g->id_at(row)) : 0;
    if (id <= 0)
        return;
    const QString type = g->text(row, TYPE_COL).toUpper();
    if (type == "WORD" || type == "EXCEL")
        open_document_and_tell(shared_document_path(id, type),
                               "Document Id " + QString::number(id) + ", " +
                                   (g_doc_share_dir.trimmed().isEmpty()
                                        ? QString("no document share folder is set")
                                        : "file " + QDir::toNativeSeparators(shared_document_path(id, type))));
    else
        view_document_record(id);
}
