#include "quality/doc_master.h"

#include "core/app/globals.h"
#include "core/data/paths.h"
#include "core/app/screen_host.h"
#include "core/data/db.h"
#include "core/data/doc_save.h"
#include "shared_store/order_lines.h"
#include "core/kit/inputs.h"
#include "core/kit/number_box.h"
#include "core/kit/combo_fill.h"
#include "core/kit/date_box.h"
#include "core/kit/dialogs.h"
#include "core/kit/form_builder.h"
#include "core/kit/grid.h"
#include "core/kit/grid_fill.h"
#include "core/kit/guarded.h"
#include "core/kit/item_combo.h"
#include "core/kit/refusals.h"
#include "core/kit/numbers.h"
#include "quality/doc_store.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QStringList STATUSES = {"Send", "Approved", "Rejected", "Re send"};
constexpr int APPROVED = 1;
// Documents are registered under no brand.
const QString NO_BRAND = "N/A";

const QList<GridColumn>& document_columns()
{
    static const QList<GridColumn> columns = {
        {"Sno", 800, {}, CellFormat::Serial},
        {"Doc Id", 1200, "id"},
        {"Doc No", 1500, "doc_no"},
        {"Description", 4000, "doc_name"},
        {"Date", 1500, "st_date"},
        {"Creaed By", 1200, "created_by"},
        {"Verified By", 1100, "verified_by"},
        {"Group", 0, "grp_name"},
        {"Doc File Location", 1700, "doc_location"},
        {"Type", 0, "doc_type"},
        {"Last Rev. Date ", 0, "last_rev_date"},
        {"Total Revisions", 0, "tot_rev"},
        {"Buyer", GridColumn::KEEP_WIDTH, "buyer"},
        {"Brand", 0, "brand"},
        {"Job Card", GridColumn::KEEP_WIDTH, "track_code"},
        {"Status", GridColumn::KEEP_WIDTH, "status"},
    };
    return columns;
}

// Puts a stored value into a list: its entry when it has one, else (a list
// that takes typing) the text itself, else (a pick-only list) no entry:
// nothing of the document shown before stays.
void show_in_list(ItemCombo* combo, const QString& text)
{
    if (combo->select_text(text))
        return;
    combo->setCurrentIndex(-1);
    if (combo->isEditable())
        combo->setEditText(text);
}

} // namespace

doc_master::doc_master() : DocumentListScreen("doc_master", "Docuent Master", "Label1", "Document Group")
{
    cmd_issue = make_button("cmd_issue", "Issue Log");
    add_list_button(cmd_issue);

    new_doc = named(new QGroupBox("New Document "), "new_doc");
    cmb_buyer = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_buyer");
    size_combo_by_length(cmb_buyer, 30);
    cmb_order = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_order");
    cmb_brand = named(new ItemCombo, "cmb_brand");
    cmb_brand->hide();
    txt_Date = named(new DateBox, "txt_Date");
    txt_name = make_text_box("txt_name", 255);
    type_list = named(new ItemCombo, "Combo2");
    browse_button = make_button("Command2", "Browse Document");
    txt_doc_name = make_text_box("txt_doc_name", 255);
    txt_doc_name->setReadOnly(true);
    path_label = make_label("path1", "");
    lbl_ins = make_label("lbl_ins", "INSPECTION TYPE");
    cmb_ins = named(new ItemCombo, "cmb_ins");
    txt_prep = make_text_box("txt_prep", 100);
    txt_docno = make_text_box("txt_docno", 50);
    txt_docno->hide();
    txt_app = make_text_box("txt_app", 100);
    cmb_status = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_status");
    lbl_comp = make_label("lbl_comp", "Approval  Date");
    txt_comp = named(new DateBox, "txt_comp");
    save_button = make_button("Command5", "Save");
    cancel_button = make_button("Command6", "Cancel");

    FormBuilder form(new_doc);
    form.add("Buyer Name", cmb_buyer);
    form.add("Job Card", cmb_order);
    form.add("Start Date", txt_Date);
    form.add("Remark", txt_name);
    form.add("Document Type", type_list);
    auto* browse = new QHBoxLayout;
    browse->addWidget(browse_button);
    browse->addWidget(txt_doc_name, 1);
    auto* browse_box = new QWidget;
    browse_box->setLayout(browse);
    browse->setContentsMargins(0, 0, 0, 0);
    form.add_box(browse_box);
    form.add_box(path_label);
    form.add("Prepared By", txt_prep, 1);
    form.add("Approved By", txt_app, 1);
    form.add("Status", cmb_status, 1);
    form.layout()->addWidget(lbl_comp, form.rows(1), 2);
    form.layout()->addWidget(txt_comp, form.rows(1), 3);
    form.layout()->addWidget(lbl_ins, form.rows(1) + 1, 2);
    form.layout()->addWidget(cmb_ins, form.rows(1) + 1, 3);
    form.layout()->addWidget(txt_docno, form.rows(1) + 2, 3);
    form.layout()->addWidget(cmb_brand, form.rows(1) + 2, 2);
    cmb_buyer->set_master("Buyer Name");
    cmb_order->set_master("Job Card");
    declare_master(cmb_buyer);
    declare_master(cmb_order);
    declare_master(cmb_brand);
    declare_date(txt_Date, "Start Date", {save_button});
    declare_text(txt_name, "doc_master.doc_name", "Remark", {save_button});
    declare_fixed_list(type_list);
    declare_master(cmb_ins);
    declare_text(txt_prep, "doc_master.created_by", "Prepared By", {save_button});
    declare_text(txt_docno, "doc_master.doc_no", "Doc No", {save_button});
    declare_text(txt_app, "doc_master.verified_by", "Approved By", {save_button});
    declare_fixed_list(cmb_status, "Status", {save_button});
    declare_date(txt_comp, "Approval Date");  // shown and checked by the save only for an approved document
    form.add_below(button_bar({save_button, cancel_button}, BarSide::Left));
    frame_layout()->addWidget(new_doc);

    new_doc->hide();
    lbl_ins->hide();
    cmb_ins->hide();
    lbl_comp->hide();
    txt_comp->hide();

    connect(show_button, &QPushButton::clicked, this, guarded([this] { show_documents(); }));
    connect(new_document_button, &QPushButton::clicked, this, guarded([this] { new_document(); }));
    connect(browse_button, &QPushButton::clicked, this, guarded([this] { browse_document(); }));
    connect(save_button, &QPushButton::clicked, this, guarded([this] { save_document(); }));
    connect(cancel_button, &QPushButton::clicked, this, [this] { new_doc->hide(); });
    connect(cmd_view, &QPushButton::clicked, this, guarded([this] { view_document(); }));
    connect(cmd_issue, &QPushButton::clicked, this, guarded([] { show_screen("doc_issue"); }));
    connect(cmb_status, &ItemCombo::picked, this, [this](int) { show_approval_date(); });
    connect(g, &Grid::enter_pressed, this, [this](int row) { run_guarded([&] { edit_document(row); }); });
}

bool doc_master::load()
{
    track_code_ = g_track_code;
    doc_type_ = g_doc_type;
    txt_Date->setText(today_text());

    // The job card once, with the buyer of its first order line; the user
    // chooses them for a document.
    const auto line = first_order_line(track_code_);
    if (!line) {
        message_box("No Job Card Available  ", QApplication::applicationName());
        return true;  // stays open with empty lists
    }
    cmb_order->add_item(line->text("track_code"));
    cmb_buyer->add_item(line->text("party"));
    cmb_order->setCurrentIndex(-1);
    cmb_buyer->setCurrentIndex(-1);

    cmb_brand->add_item(NO_BRAND);
    cmb_brand->setCurrentIndex(-1);
    for (const QString& type : document_types())
        type_list->add_item(type);
    for (const QString& status : STATUSES)
        cmb_status->add_item(status);
    start_blank_document();
    fill_combo_from(cmb_ins, "SELECT id, name FROM ins_type ORDER BY id");

    const Rows groups = db_select("SELECT id, name, code FROM doc_group ORDER BY name");
    stk_type->add_item("<All>");
    group_codes_ = {QString()};
    int wanted = -1;
    for (const Row& group : groups) {
        stk_type->add_item(group.text("name"), static_cast<int>(group.integer("id")));
        group_codes_ << group.text("code");
        if (group.text("code").trimmed().toUpper() == doc_type_.trimmed().toUpper())
            wanted = group_codes_.size() - 1;
    }
    stk_type->setCurrentIndex(wanted);
    show_documents();
    return true;
}

void doc_master::show_documents()
{
    chg_frame->show();
    QString sql = "SELECT id, doc_no, doc_name, st_date, created_by, verified_by, grp_name, doc_location, doc_type, "
                  "last_rev_date, tot_rev, buyer, brand, track_code, status FROM doc_master "
                  "WHERE track_key = UPPER(TRIM(?)) AND id > 0";
    QVariantList values = {track_code_};
    if (stk_type->chosen_index() > 0) {
        sql += " AND UPPER(TRIM(grp_name)) = UPPER(TRIM(?))";
        values << stk_type->current_text();
    }
    sql += " ORDER BY id";
    fill_grid(g, document_columns(), db_select(sql, values), {.empty_rows = 1});
}

doc_master::Group doc_master::chosen_group() const
{
    const int pos = stk_type->chosen_index();
    if (pos <= 0 || pos >= group_codes_.size())
        return {};
    return {stk_type->id_at(pos), stk_type->itemText(pos), group_codes_[pos]};
}

doc_master::Group doc_master::group_to_save() const
{
    const Group chosen = chosen_group();
    if (chosen.id != 0 || !editing_)
        return chosen;
    return edit_group_;
}

void doc_master::show_inspection_type(const QString& group_name)
{
    const bool inspection = group_name.trimmed().left(3).toUpper() == "INS";
    lbl_ins->setVisible(inspection);
    cmb_ins->setVisible(inspection);
}

void doc_master::show_approval_date()
{
    const bool approved = cmb_status->chosen_index() == APPROVED;
    lbl_comp->setVisible(approved);
    txt_comp->setVisible(approved);
}

void doc_master::new_document()
{
    show_inspection_type(stk_type->current_text());
    const Group group = chosen_group();
    if (group.id == 0) {
        message_box("Please Select Doc Type to Register New Document", "No document Category Selected",
                    Icon::Information);
        return;
    }
    start_blank_document();
    new_doc->show();
    txt_Date->setFocus();
    txt_docno->setText("QC-" + group.code + "-");
    save_button->setText("Save");
    editing_ = false;
    edit_id_ = 0;
}

// A new document starts from the opening values, whatever the last one
// (saved, or opened for editing) left: no job card, buyer or inspection type
// chosen, the document type and status at their defaults, today's date. Who
// prepares and approves is kept: a run of documents has the same clerk and
// approver (a register entry, not a numbered document). Its file is only
// ever one chosen for it through Browse: never the file of a record saved or
// edited before.
void doc_master::start_blank_document()
{
    forget_chosen_file();
    txt_Date->setText(today_text());
    for (QLineEdit* box : {txt_name, txt_docno, static_cast<QLineEdit*>(txt_comp)})
        box->clear();
    for (ItemCombo* list : {cmb_order, cmb_buyer, cmb_ins})
        list->setCurrentIndex(-1);
    type_list->setCurrentIndex(0);
    cmb_status->setCurrentIndex(0);
    show_approval_date();
}

void doc_master::forget_chosen_file()
{
    chosen_file_.clear();
    txt_doc_name->clear();
    path_label->clear();
}

void doc_master::browse_document()
{
    const QString filter = type_list->chosen_index() == 0 ? "PDF (*.PDF *.pdf)"
                                                       : "Pictures (*.jpg *.gif *.PNG *.JPG *.GIF *.png)";
    const QString chosen = open_file_dialog("Select Image file", filter, "images");
    if (chosen.isEmpty())
        return;
    // The file is copied into the store at Save, under the document's id.
    chosen_file_ = chosen;
    const QString name = cut_file_name(chosen, 30);
    path_label->setText(name);
    txt_doc_name->setText(name);
}

void doc_master::save_document()
{
    if (refused(refuse_unlisted_lists(this)) || numbers_refused(save_button))
        return;
    if (cmb_status->chosen_index() == APPROVED && !txt_comp->is_valid()) {
        message_box("Completion Date Not Filled", QApplication::applicationName());
        return;
    }
    // A start date typed wrong is refused by its box (numbers_refused); one left blank here.
    if (refused(refuse_blank(txt_Date)))
        return;
    if (txt_doc_name->text().trimmed().isEmpty()) {
        message_box("Document Name is Must", "Document Name is Blank\r Please Enter Job Card Name If Okay",
                    Icon::Information);
        return;
    }
    const Group group = group_to_save();
    if (group.id == 0) {
        message_box("Please Select Doc Type to Register New Document", "No document Category Selected",
                    Icon::Information);
        return;
    }
    if (refused(refuse_blank(cmb_status)))
        return;
    // A document is the job card's, for its buyer: both chosen by the user.
    if (cmb_order->chosen_index() < 0) {
        refused(Refusal{"Choose the Job Card", "Invalid Job Card", cmb_order});
        return;
    }
    if (cmb_buyer->chosen_index() < 0) {
        refused(Refusal{"Choose the Buyer Name", "Invalid Buyer Name", cmb_buyer});
        return;
    }

    const QString job_card = cmb_order->current_text().trimmed().toUpper();
    const QString type = type_list->current_text();
    // The record names a file only once its copy lies in the store: a file
    // chosen now is copied under the row's id, and named with it.
    const QString file_name = chosen_file_.isEmpty() ? txt_doc_name->text() : editing_ ? edit_file_name_ : QString();
    // The boxes Save stores, then what the screen knows of the document.
    Columns values = stored_columns(save_button, "doc_master");
    const Columns more = {{"st_date", txt_Date->text()},
                          {"grp_name", group.name},
                          {"grp_id", group.id},
                          {"grp_code", group.code},
                          {"doc_file_name", file_name},
                          {"doc_type", type},
                          {"doc_location", file_name},
                          {"buyer", cmb_buyer->current_text()},
                          {"brand", NO_BRAND},
                          {"po_order", job_card},
                          {"track_code", job_card},
                          {"comp_date", txt_comp->text()},
                          {"status", cmb_status->itemText(cmb_status->chosen_index())},
                          {"status_id", cmb_status->chosen_index()},
                          {"ins_type", cmb_ins->current_text()}};
    values.insert(values.end(), more.begin(), more.end());
    QString refusal;
    if (!store_document_row(values, job_card, type, group.code, &refusal)) {
        // A record with its file or not at all: the panel keeps what was typed.
        message_box("Document file could not be copied: " + refusal + ". The document was not saved.", "Document",
                    Icon::Error);
        return;
    }
    forget_chosen_file();

    // The next document starts blank, but for who prepares and approves; its
    // date is typed afresh.
    start_blank_document();
    txt_Date->clear();
    save_button->setText("Save");
    editing_ = false;
    edit_id_ = 0;
    new_doc->hide();
    show_documents();
}

// The row and its file, which never part: the chosen file is read first; what
// earlier saves of this company left unfinished is settled (those old enough
// not to be another workstation's save under way), the copy is written and
// synced, and it takes its place, under a name of its own, before the row that
// names it is committed. The file the row named before stays until the row is
// known to name the new one. A copy that cannot be made or placed stores no
// row (false, with the reason in *refusal); a known failure takes the copy out
// again; a COMMIT whose answer was lost leaves both files for the next save to
// settle by what the row names.
bool doc_master::store_document_row(const Columns& values, const QString& job_card, const QString& type,
                                    const QString& group_code, QString* refusal)
{
    clear_unsettled_document_files();
    std::unique_ptr<PendingDocumentFile> copy;
    if (!chosen_file_.isEmpty()) {
        const std::optional<QByteArray> data = read_chosen_file(chosen_file_, refusal);
        if (!data)
            return false;
        copy = stage_document_file(*data, group_code, refusal);
        if (!copy)
            return false;
    }
    int id = edit_id_;
    try {
        Transaction t;
        std::optional<Row> before;
        if (editing_) {
            // The file the row names now, kept until the row names the new one.
            before = db_first("SELECT doc_location, doc_type FROM doc_master WHERE id = ?", {id});
            update_row("doc_master", id, values);
        } else {
            id = static_cast<int>(insert_row("doc_master", values));
        }
        t.names("Document Id " + QString::number(id) + " of job card " + job_card);
        if (copy) {
            if (!copy->name_for(chosen_file_, job_card, id, type, before ? before->text("doc_location") : QString(),
                                before ? before->text("doc_type") : QString(), refusal))
                return false;  // rolled back: no row without its file
            db_exec("UPDATE doc_master SET doc_file_name = ?, doc_location = ? WHERE id = ?",
                    {copy->stored_name(), copy->stored_name(), id});
            // A folder swapped meanwhile takes nothing, and the row is not stored.
            if (!copy->place(refusal))
                return false;
        }
        t.commit();
    } catch (const DbError& e) {
        // The server may have committed the row naming the copy: it stays.
        if (copy && e.fault == DbFault::OutcomeUnknown)
            copy->keep();
        throw;
    }
    if (copy)
        copy->committed();
    return true;
}

void doc_master::edit_document(int row)
{
    const int id = g->id_at(row);
    if (id <= 0)
        return;  // an empty row
    const std::optional<Row> record = db_first(
        "SELECT m.*, COALESCE(g.code, m.grp_code) AS group_code FROM doc_master m "
        "LEFT JOIN doc_group g ON g.id = m.grp_id WHERE m.id = ?",
        {id});
    if (!record)
        return;
    const Row& d = *record;
    edit_id_ = id;
    edit_group_ = {static_cast<int>(d.integer("grp_id")), d.text("grp_name"), d.text("group_code")};
    edit_file_name_ = d.text("doc_location");
    chosen_file_.clear();

    new_doc->show();
    txt_docno->setText(d.text("doc_no"));
    txt_doc_name->setText(edit_file_name_);
    path_label->setText(edit_file_name_);
    txt_name->setText(d.text("doc_name"));
    txt_Date->setText(d.text("st_date"));
    txt_prep->setText(d.text("created_by"));
    txt_app->setText(d.text("verified_by"));
    show_in_list(type_list, d.text("doc_type").trimmed().toUpper());
    show_in_list(cmb_order, d.text("track_code"));
    show_in_list(cmb_buyer, d.text("buyer"));
    show_in_list(cmb_status, d.text("status"));
    show_in_list(cmb_ins, d.text("ins_type"));
    txt_comp->setText(d.text("comp_date"));
    show_approval_date();
    show_inspection_type(edit_group_.name);
    save_button->setText("Update");
    editing_ = true;
}

void doc_master::view_document()
{
    const int id = g->id_at(g->current_data_row());
    if (id > 0)
        view_document_record(id);
}

Screen* open_document_master(const QString& track_code, const QString& doc_type)
{
    g_drilldown = true;
    g_track_code = track_code;
    g_doc_type = doc_type;
    if (auto* open = screen_as<doc_master>("doc_master")) {
        if (open->loaded_track_code() != track_code || open->loaded_doc_type() != doc_type)
            close_screen("doc_master");
    }
    return show_screen("doc_master");
}
