#pragma once
#include "core/data/row_stamp.h"
#include "quality/document_list.h"

#include <QVector>

class Field;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Docuent Master": the quality documents of one job card, group by group.
// Lists them, registers a new document with a copy of its file in the
// document store (doc_store.h), edits a document's record and opens its file.
// Opened by the order dashboard through open_document_master for the job card
// in g_track_code and the group whose code its set names (doc_type).
class doc_master : public DocumentListScreen {
    Q_OBJECT
public:
    doc_master();

    bool load() override;

    // The job card and group code the screen was loaded for.
    const QString& loaded_track_code() const { return track_code_; }
    const QString& loaded_doc_type() const { return doc_type_; }

    QPushButton* issue_log_button;  // opens the issue log (doc_issue)

    QGroupBox* document_panel;
    QPushButton* browse_button;
    QLabel* path_label;  // the chosen file
    QLabel* inspection_label;
    QLabel* approval_date_label;
    QPushButton* save_button;  // "Save", or "Update" for a stored document
    QPushButton* cancel_button;

private:
    struct Group {
        int id = 0;
        QString name;
        QString code;
    };

    void show_documents() override;
    void new_document();
    void browse_document();
    void save_document();
    void start_blank_document();
    void forget_chosen_file();
    void edit_document(int row);
    void view_document();
    void show_approval_date();
    void show_file_name(const QString& name);
    void show_in_list(Field* list, const QString& text);
    void show_inspection_type(const QString& group_name);
    // The group a Save writes: the chosen list entry, else (editing) the record's own.
    Group group_to_save() const;
    Group chosen_group() const;

    // Whose document: the job card and its buyer, chosen by the user; the
    // brand, hidden, holds only "N/A".
    Field* buyer_ = nullptr;
    Field* job_card_ = nullptr;
    Field* brand_ = nullptr;
    // The document.
    Field* date_ = nullptr;
    Field* remark_ = nullptr;
    Field* type_ = nullptr;        // PDF or JPG
    Field* inspection_ = nullptr;  // shown for the inspection group only
    Field* doc_no_ = nullptr;      // hidden: "QC-<group code>-" for a new one
    // Who made and approved it, and when.
    Field* prepared_by_ = nullptr;
    Field* approved_by_ = nullptr;
    Field* status_ = nullptr;
    Field* approval_date_ = nullptr;  // shown for an approved document only
    QLineEdit* file_name_box_ = nullptr;  // read-only: the name of the document's file

    QString track_code_;
    QString doc_type_;
    QVector<QString> group_codes_;  // by list position of stk_type; position 0 has none
    bool editing_ = false;
    // A stored document was opened for editing since the last new one was
    // saved: the next new document keeps nothing of it.
    bool old_shown_ = false;
    int edit_id_ = 0;
    Group edit_group_;
    RowStamp edit_stamp_;     // the edited record as it was opened
    QString edit_file_name_;  // the edited record's stored name
    QString chosen_file_;     // file chosen with Browse, copied into the store at Save
    QString file_name_;       // what file_name_box_ shows
};

// Opens the register for one job card and document group code, as the order
// dashboard's document columns do: sets g_drilldown and g_track_code, then
// shows doc_master with the group in its set (doc_type), loading it afresh
// when it is open for another job card or group. Returns the screen (nullptr when it did not open).
Screen* open_document_master(const QString& track_code, const QString& doc_type);
