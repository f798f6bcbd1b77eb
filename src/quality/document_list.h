#pragma once
#include "core/app/screen.h"

class Grid;
class ItemCombo;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// What the document master and the issue log show alike: the document group
// list with Show and Exit, and under it the frame " Document L" (hidden until
// Show) with the documents grid and the buttons New Document and View. Each
// screen adds its own buttons to that row and its own panel to the frame.
class DocumentListScreen : public Screen {
    Q_OBJECT
public:
    QLabel* group_label;
    ItemCombo* stk_type;  // the document groups
    QPushButton* show_button;
    QPushButton* exit_button;
    QGroupBox* chg_frame;
    Grid* g;  // the documents
    QPushButton* new_document_button;
    QPushButton* cmd_view;

protected:
    // `group_caption` is the text over the group list, whose object name is
    // `group_label_name`. Exit closes the screen; the screen connects the rest.
    DocumentListScreen(const QString& name, const QString& title, const QString& group_label_name,
                       const QString& group_caption);

    // A button of the screen's own after View.
    void add_list_button(QPushButton* button);
    // The frame's layout: the grid, then the button row, then what the screen adds.
    QVBoxLayout* frame_layout() const { return frame_; }

private:
    QVBoxLayout* frame_ = nullptr;
    QHBoxLayout* list_buttons_ = nullptr;
};
