#include "quality/doc_master.h"

#include "core/app/globals.h"
#include "core/data/paths.h"
#include "core/app/screen_host.h"
#include "core/kit/inputs.h"
#include "core/kit/combo_fill.h"
#include "core/kit/date_box.h"
#include "core/kit/dialogs.h"
#include "core/kit/fields.h"
#include "core/kit/form_builder.h"
#include "core/kit/grid.h"
#include "core/kit/grid_fill.h"
#include "core/kit/guarded.h"
#include "core/kit/item_combo.h"
#include "core/kit/number_box.h"
#include "core/kit/refusals.h"
#include "core/kit/register_screen.h"
#include "core/kit/numbers.h"
#include "quality/doc_store.h"
#include "quality/quality_store.h"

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
// The buyers an order is made for (the main buyers), as the buyer list shows them.
const MasterSource ORDER_BUYERS{"buyer", {}, {}, 0};

const QList<GridColumn>& document_columns()
{
    static const QList<GridColumn> columns = [] {
        QList<GridColumn> c = first_document_columns("Date");
        c << GridColumn{"Group", 0, "grp_name"} << GridColumn{"Doc File Location", 1700, "doc_location"}
          << GridColumn{"Type", 0, "doc_type"} << GridColumn{"Last Rev. Date ", 0, "last_rev_date"}
          << GridColumn{"Total Revisions", 0, "tot_rev"} << GridColumn{"Buyer", GridColumn::KEEP_WIDTH, "buyer"}
          << GridColumn{"Brand", 0, "brand"} << GridColumn{"Job Card", GridColumn::KEEP_WIDTH, "track_code"}
          << GridColumn{"Status", GridColumn::KEEP_WIDTH, "status"};
        return c;
    }();
    return columns;
}

} // namespace

doc_master::doc_master() : DocumentListScreen("doc_master", "Docuent Master", "Label1", "Document Group")
{
    issue_log_button = make_button("cmd_issue", "Issue Log");
    add_list_button(issue_log_button);

    document_panel = named(new QGroupBox("New Document "), "new_doc");
    auto* buyer = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_buyer");
    size_combo_by_length(buyer, 30);
    auto* job_card = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_order");
    auto* brand = named(new ItemCombo, "cmb_brand");
    brand->hide();
    auto* date = named(new DateBox, "txt_Date");
    QLineEdit* remark = make_text_box("txt_name", 255);
    auto* type = named(new ItemCombo, "Combo2");
    browse_button = make_button("Command2", "Browse Document");
    file_name_box_ = make_text_box("txt_doc_name", 255);
    file_name_box_->setReadOnly(true);
    path_label = make_label("path1", "");
    auto* inspection = named(new ItemCombo, "cmb_ins");
    QLineEdit* prepared_by = make_text_box("txt_prep", 100);
    QLineEdit* doc_no = make_text_box("txt_docno", 50);
    doc_no->hide();
    QLineEdit* approved_by = make_text_box("txt_app", 100);
    auto* status = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_status");
    auto* approval_date = named(new DateBox, "txt_comp");
    save_button = make_button("Command5", "Save");
    cancel_button = make_button("Command6", "Cancel");

    FormBuilder form(document_panel);
    form.add("Buyer Name", buyer);
    form.add("Job Card", job_card);
    form.add("Start Date", date);
    form.add("Remark", remark);
    form.add("Document Type", type);
    auto* browse = new QHBoxLayout;
    browse->addWidget(browse_button);
    browse->addWidget(file_name_box_, 1);
    auto* browse_box = new QWidget;
    browse_box->setLayout(browse);
    browse->setContentsMargins(0, 0, 0, 0);
    form.add_box(browse_box);
    form.add_box(path_label);
    form.add("Prepared By", prepared_by, 1);
    form.add("Approved By", approved_by, 1);
    form.add("Status", status, 1);
    approval_date_label = form.add("Approval  Date", approval_date, 1, "lbl_comp");
    inspection_label = form.add("INSPECTION TYPE", inspection, 1, "lbl_ins");
    form.add_box(doc_no, 1);
    form.add_box(brand, 1);
    // What Save stores of the boxes; the group, the file, the job card and
    // the status's number are the screen's own.
    const QList<QAbstractButton*> save = {save_button};
    buyer->set_master("Buyer Name");
    job_card->set_master("Job Card");
    buyer_ = &declare_master(buyer);
    buyer_->set_column("doc_master.buyer");
    buyer_->add_buttons(save);
    job_card_ = &declare_master(job_card);
    brand_ = &declare_master(brand);
    date_ = &declare_date(date, "Start Date", save);
    date_->set_column("doc_master.st_date");
    remark_ = &declare_text(remark, "doc_master.doc_name", "Remark", save);
    type_ = &declare_fixed_list(type, {}, save);
    type_->set_column("doc_master.doc_type");
    inspection_ = &declare_master(inspection);
    inspection_->set_column("doc_master.ins_type");
    inspection_->add_buttons(save);
    prepared_by_ = &declare_text(prepared_by, "doc_master.created_by", "Prepared By", save);
    doc_no_ = &declare_text(doc_no, "doc_master.doc_no", "Doc No", save);
    approved_by_ = &declare_text(approved_by, "doc_master.verified_by", "Approved By", save);
    status_ = &declare_fixed_list(status, "Status", save);
    // Shown, and checked by the save, only for an approved document; stored always.
    approval_date_ = &declare_date(approval_date, "Approval Date", save);
    approval_date_->set_column("doc_master.comp_date");
    form.add_below(button_bar({save_button, cancel_button}, BarSide::Left));
    frame_layout()->addWidget(document_panel);

    document_panel->hide();
    inspection_label->hide();
    inspection->hide();
    approval_date_label->hide();
    approval_date->hide();

    connect(new_document_button, &QPushButton::clicked, this, guarded([this] { new_document(); }));
    connect(browse_button, &QPushButton::clicked, this, guarded([this] { browse_document(); }));
    connect(save_button, &QPushButton::clicked, this, guarded([this] { save_document(); }));
    connect(cancel_button, &QPushButton::clicked, this, [this] { document_panel->hide(); });
    connect(view_button, &QPushButton::clicked, this, guarded([this] { view_document(); }));
    connect(issue_log_button, &QPushButton::clicked, this, guarded([] { show_screen("doc_issue"); }));
    connect(status, &ItemCombo::picked, this, [this](int) { show_approval_date(); });
    connect(view()->grid(), &Grid::enter_pressed, this, [this](int row) { run_guarded([&] { edit_document(row); }); });
}

bool doc_master::load()
{
    track_code_ = g_track_code;
    doc_type_ = hand_over().doc_type;
    date_->set_text(today_text());

    // The job card once, with the buyer of its first order line; the user
    // chooses them for a document.
    const std::optional<JobCardBuyer> job = job_card_buyer(track_code_);
    if (!job) {
        message_box("No Job Card Available  ", windowTitle());
        return true;  // stays open with empty lists
    }
    // Each with its id in its master, so that a save reads it again there:
    // the job card as the records keep it, trimmed and upper-cased. A job
    // card the style master no longer holds is not offered.
    if (job->job_card_id > 0)
        job_card_->list()->add_item(job->job_card, job->job_card_id);
    job_card_->list()->set_entry_source(stored_job_card_source());
    buyer_->list()->add_item(job->buyer, job->buyer_id);
    buyer_->list()->set_entry_source(ORDER_BUYERS);
    job_card_->clear();
    buyer_->clear();

    brand_->list()->add_item(NO_BRAND);
    brand_->clear();
    for (const QString& type : document_types())
        type_->list()->add_item(type);
    for (const QString& status : STATUSES)
        status_->list()->add_item(status);
    start_blank_document();
    fill_combo(*inspection_, inspection_types());
    inspection_->list()->set_entry_source({"ins_type"});  // a save reads the type chosen again

    ItemCombo* groups = group_->list();
    groups->add_item("<All>");
    group_codes_ = {QString()};
    int wanted = -1;
    for (const Row& group : document_groups()) {
        groups->add_item(group.text("name"), static_cast<int>(group.integer("id")));
        group_codes_ << group.text("code");
        if (group.text("code").trimmed().toUpper() == doc_type_.trimmed().toUpper())
            wanted = group_codes_.size() - 1;
    }
    groups->setCurrentIndex(wanted);
    show_documents();
    return true;
}

void doc_master::show_documents()
{
    const QString group = group_->list()->chosen_index() > 0 ? group_->text() : QString();
    view()->show_rows(document_columns(), job_card_documents(track_code_, group), {.empty_rows = 1});
}

doc_master::Group doc_master::chosen_group() const
{
    const ItemCombo* groups = group_->list();
    const int pos = groups->chosen_index();
    if (pos <= 0 || pos >= group_codes_.size())
        return {};
    return {groups->id_at(pos), groups->itemText(pos), group_codes_[pos]};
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
    inspection_label->setVisible(inspection);
    inspection_->box()->setVisible(inspection);
}

void doc_master::show_approval_date()
{
    const bool approved = status_->list()->chosen_index() == APPROVED;
    approval_date_label->setVisible(approved);
    approval_date_->box()->setVisible(approved);
}

void doc_master::show_file_name(const QString& name)
{
    file_name_ = name;
    file_name_box_->setText(name);
    path_label->setText(name);
}

// Puts a stored value into a list: its entry when it has one, else (a list
// that takes typing) the text itself, else (a pick-only list) no entry:
// nothing of the document shown before stays.
void doc_master::show_in_list(Field* list, const QString& text)
{
    if (list->list()->select_text(text))
        return;
    list->clear();
    list->set_text(text);
}

void doc_master::new_document()
{
    show_inspection_type(group_->text());
    const Group group = chosen_group();
    if (group.id == 0) {
        message_box("Please Select Doc Type to Register New Document", "No document Category Selected",
                    Icon::Information);
        return;
    }
    start_blank_document();
    document_panel->show();
    date_->box()->setFocus();
    doc_no_->set_text("QC-" + group.code + "-");
    save_button->setText("Save");
    editing_ = false;
    edit_id_ = 0;
}

// A new document starts from the opening values, whatever the last one
// (saved, or opened for editing) left: no job card, buyer or inspection type
// chosen, the document type and status at their defaults, today's date. Who
// prepares and approves is kept after a new document saved here: a run of
// documents has the same clerk and approver (a register entry, not a
// numbered document); after a stored document opened for editing they start
// empty. Its file is only ever one chosen for it through Browse: never the
// file of a record saved or edited before.
void doc_master::start_blank_document()
{
    forget_chosen_file();
    if (old_shown_) {
        prepared_by_->clear();
        approved_by_->clear();
        old_shown_ = false;
    }
    date_->set_text(today_text());
    for (Field* box : {remark_, doc_no_, approval_date_, job_card_, buyer_, inspection_})
        box->clear();
    type_->list()->setCurrentIndex(0);
    status_->list()->setCurrentIndex(0);
    show_approval_date();
}

void doc_master::forget_chosen_file()
{
    chosen_file_.clear();
    show_file_name({});
}

void doc_master::browse_document()
{
    const QString filter = type_->list()->chosen_index() == 0 ? "PDF (*.PDF *.pdf)"
                                                              : "Pictures (*.jpg *.gif *.PNG *.JPG *.GIF *.png)";
    const QString chosen = open_file_dialog("Select Image file", filter, "images");
    if (chosen.isEmpty())
        return;
    // The file is copied into the store at Save, under the document's id.
    chosen_file_ = chosen;
    show_file_name(cut_file_name(chosen, 30));
}

void doc_master::save_document()
{
    if (refused(refuse_unlisted_lists(this)))
        return;
    // An approval date is told apart from the other boxes: an approved
    // document needs a real one.
    const int status = status_->list()->chosen_index();
    if (status == APPROVED && !is_valid_date(approval_date_->text())) {
        refused(Refusal{"Approval Date Not Filled", "Invalid Approval Date", approval_date_->box()});
        return;
    }
    if (numbers_refused(save_button))
        return;
    // A start date typed wrong is refused by its box (numbers_refused); one left blank here.
    if (refused(refuse_blank(*date_)))
        return;
    if (file_name_.trimmed().isEmpty()) {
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
    if (refused(refuse_blank(*status_)))
        return;
    // A document is the job card's, for its buyer: both chosen by the user.
    if (job_card_->list()->chosen_index() < 0) {
        refused(Refusal{"Choose the Job Card", "Invalid Job Card", job_card_->box()});
        return;
    }
    if (buyer_->list()->chosen_index() < 0) {
        refused(Refusal{"Choose the Buyer Name", "Invalid Buyer Name", buyer_->box()});
        return;
    }
    // The Type is the suffix of the stored file: an edit changes it only
    // with a new file of that type.
    if (editing_ && chosen_file_.isEmpty() &&
        type_->text().trimmed().toUpper() != edit_stamp_.text("doc_type").trimmed().toUpper()) {
        refused(Refusal{"The document's file is a " + edit_stamp_.text("doc_type").trimmed().toUpper() +
                            " file: choose its " + type_->text().trimmed().toUpper() +
                            " file with Browse Document to change its Type",
                        "Invalid Type", type_->box()});
        return;
    }

    const QString job_card = job_card_->text().trimmed().toUpper();
    // The job card as its master holds it when the record is stored.
    const QVariant stored_job_card = job_card_->value();
    // The record names a file only once its copy lies in the store: a file
    // chosen now is copied under the row's id, and named with it.
    const QString file_name = chosen_file_.isEmpty() ? file_name_ : editing_ ? edit_file_name_ : QString();
    // The boxes Save stores, then what the screen knows of the document.
    Columns values = stored_columns(save_button, "doc_master");
    const Columns more = {{"grp_name", group.name},
                          {"grp_id", group.id},
                          {"grp_code", group.code},
                          {"doc_file_name", file_name},
                          {"doc_location", file_name},
                          {"brand", NO_BRAND},
                          {"po_order", stored_job_card},
                          {"track_code", stored_job_card},
                          {"status", STATUSES.value(status)},
                          {"status_id", status}};
    values.insert(values.end(), more.begin(), more.end());
    QString refusal;
    if (save_document_record(values, editing_ ? edit_id_ : 0, chosen_file_, job_card, type_->text(), group.code,
                             &refusal, editing_ ? edit_stamp_ : RowStamp()) == 0) {
        // A record with its file or not at all: the panel keeps what was typed.
        message_box("Document file could not be copied: " + refusal + ". The document was not saved.", "Document",
                    Icon::Error);
        return;
    }
    forget_chosen_file();

    // The next document starts blank, but for who prepares and approves; its
    // date is typed afresh.
    start_blank_document();
    date_->clear();
    save_button->setText("Save");
    editing_ = false;
    edit_id_ = 0;
    document_panel->hide();
    show_documents();
}

void doc_master::edit_document(int row)
{
    const int id = view()->grid()->id_at(row);
    if (id <= 0)
        return;  // an empty row
    // Stamped before it is read: a change in between refuses the save rather
    // than being overwritten.
    RowStamp stamp = document_stamp(id);
    const std::optional<Row> record = document_record(id);
    if (!record)
        return;
    const Row& d = *record;
    edit_id_ = id;
    old_shown_ = true;
    edit_stamp_ = std::move(stamp);
    edit_group_ = {static_cast<int>(d.integer("grp_id")), d.text("grp_name"), d.text("group_code")};
    edit_file_name_ = d.text("doc_location");
    chosen_file_.clear();

    document_panel->show();
    doc_no_->set_text(d.text("doc_no"));
    show_file_name(edit_file_name_);
    remark_->set_text(d.text("doc_name"));
    date_->set_text(d.text("st_date"));
    prepared_by_->set_text(d.text("created_by"));
    approved_by_->set_text(d.text("verified_by"));
    show_in_list(type_, d.text("doc_type").trimmed().toUpper());
    show_in_list(job_card_, d.text("track_code"));
    show_in_list(buyer_, d.text("buyer"));
    show_in_list(status_, d.text("status"));
    show_in_list(inspection_, d.text("ins_type"));
    approval_date_->set_text(d.text("comp_date"));
    show_approval_date();
    show_inspection_type(edit_group_.name);
    save_button->setText("Update");
    editing_ = true;
}

void doc_master::view_document()
{
    const int id = view()->grid()->id_at(view()->grid()->current_data_row());
    if (id > 0)
        view_document_record(id);
}

Screen* open_document_master(const QString& track_code, const QString& doc_type)
{
    g_drilldown = true;
    g_track_code = track_code;
    if (auto* open = screen_as<doc_master>("doc_master")) {
        if (open->loaded_track_code() != track_code || open->loaded_doc_type() != doc_type)
            close_screen("doc_master");
    }
    return show_screen("doc_master", {.doc_type = doc_type});
}
