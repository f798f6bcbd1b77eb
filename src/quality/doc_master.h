#pragma once
#include "quality/document_list.h"

#include <QVariant>
#include <QVector>

#include <utility>
#include <vector>

class DateBox;
class ItemCombo;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Docuent Master": the quality documents of one job card, group by group.
// Lists them, registers a new document with a copy of its file in the
// document store (doc_store.h), edits a document's record and opens its file.
// Opened by the order dashboard through open_document_master for the job card
// in g_track_code and the group whose code is in g_doc_type.
class doc_master : public DocumentListScreen {
    Q_OBJECT
public:
    doc_master();

    bool load() override;

    // The job card and group code the screen was loaded for.
    const QString& loaded_track_code() const { return track_code_; }
    const QString& loaded_doc_type() const { return doc_type_; }

    QPushButton* cmd_issue;  // opens the issue log (doc_issue)

    QGroupBox* new_doc;
    ItemCombo* cmb_buyer;
    ItemCombo* cmb_order;
    ItemCombo* cmb_brand;
    DateBox* txt_Date;
    QLineEdit* txt_name;
    ItemCombo* type_list;  // the document type
    QPushButton* browse_button;
    QLineEdit* txt_doc_name;
    QLabel* path_label;  // the chosen file
    QLabel* lbl_ins;
    ItemCombo* cmb_ins;
    QLineEdit* txt_prep;
    QLineEdit* txt_docno;
    QLineEdit* txt_app;
    ItemCombo* cmb_status;
    QLabel* lbl_comp;
    DateBox* txt_comp;
    QPushButton* save_button;  // "Save", or "Update" for a stored document
    QPushButton* cancel_button;

private:
    struct Group {
        int id = 0;
        QString name;
        QString code;
    };

    void show_documents();
    void new_document();
    void browse_document();
    void save_document();
    bool store_document_row(const std::vector<std::pair<QString, QVariant>>& values, const QString& job_card,
                            const QString& type, const QString& group_code, QString* refusal);
    void start_blank_document();
    void forget_chosen_file();
    void edit_document(int row);
    void view_document();
    void show_approval_date();
    void show_inspection_type(const QString& group_name);
    // The group a Save writes: the chosen list entry, else (editing) the record's own.
    Group group_to_save() const;
    Group chosen_group() const;

    QString track_code_;
    QString doc_type_;
    QVector<QString> group_codes_;  // by list position of stk_type; position 0 has none
    bool editing_ = false;
    int edit_id_ = 0;
    Group edit_group_;
    QString edit_file_name_;  // the edited record's stored name
    QString chosen_file_;     // file chosen with Browse, copied into the store at Save
};

// Opens the register for one job card and document group code, as the order
// dashboard's document columns do: sets g_drilldown, g_track_code and
// g_doc_type, then shows doc_master, loading it afresh when it is open for
// another job card or group. Returns the screen (nullptr when it did not open).
Screen* open_document_master(const QString& track_code, const QString& doc_type);
