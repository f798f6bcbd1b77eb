#pragma once
#include "quality/document_list.h"

class DateBox;
class Field;
class Grid;
class QGroupBox;
class QLineEdit;
class QPushButton;

// "Quality Document Issue Receive Module": the registered quality documents
// of every job card, by category; choosing one (Enter on its row) shows to
// whom it was handed (the issue log), records further issues and deletes
// single ones. View opens the document's file.
class doc_issue : public DocumentListScreen {
    Q_OBJECT
public:
    doc_issue();

    bool load() override;

    // The doc_master id whose issues the panel shows; 0 for none.
    int chosen_document() const { return chosen_doc_; }

    QGroupBox* new_doc;
    QLineEdit* txt_docno;
    QLineEdit* txt_name;
    DateBox* txt_Date;
    QLineEdit* txt_issue;
    QLineEdit* txt_rec;
    QLineEdit* txt_department;
    QPushButton* save_button;
    QPushButton* cancel_button;
    Grid* issue_log;

    // Lists the issues of the chosen document in issue_log.
    void fill_issue_log();

private:
    void show_documents();
    void choose_document(int row);
    void save_issue();
    void delete_issue(int row);
    void view_document();

    int chosen_doc_ = 0;
};
