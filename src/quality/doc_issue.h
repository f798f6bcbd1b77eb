#pragma once
#include "quality/document_list.h"

class Field;
class Grid;
class QGroupBox;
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

    QGroupBox* issue_panel;
    QPushButton* save_button;
    QPushButton* cancel_button;
    Grid* issue_log;

    // Lists the issues of the chosen document in issue_log.
    void fill_issue_log();

private:
    void show_documents() override;
    void choose_document(int row);
    void save_issue();
    void delete_issue(int row);
    void view_document();

    // The chosen document's number and description, shown.
    Field* doc_no_ = nullptr;
    Field* description_ = nullptr;
    // What Save records of an issue.
    Field* issue_date_ = nullptr;
    Field* issued_by_ = nullptr;
    Field* received_by_ = nullptr;
    Field* department_ = nullptr;

    int chosen_doc_ = 0;
};
