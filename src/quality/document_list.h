#pragma once
#include "core/app/screen.h"
#include "core/kit/grid_fill.h"

#include <QList>

class Field;
class Grid;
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
    QPushButton* show_button;
    QPushButton* exit_button;
    QGroupBox* documents_frame;
    Grid* documents_grid;
    QPushButton* new_document_button;
    QPushButton* view_button;

protected:
    // `group_caption` is the text over the group list, whose object name is
    // `group_label_name`. Exit closes the screen; the screen connects the rest.
    DocumentListScreen(const QString& name, const QString& title, const QString& group_label_name,
                       const QString& group_caption);

    // A button of the screen's own after View.
    void add_list_button(QPushButton* button);
    // The frame's layout: the grid, then the button row, then what the screen adds.
    QVBoxLayout* frame_layout() const { return frame_; }

    // The document groups ("stk_type"), a list of the master's entries that takes typing.
    Field* group_ = nullptr;

private:
    QVBoxLayout* frame_ = nullptr;
    QHBoxLayout* list_buttons_ = nullptr;
};

// The columns both document lists open with: Sno, Doc Id, Doc No,
// Description, the start date under `date_caption`, Creaed By and Verified
// By; each screen adds its own after them.
QList<GridColumn> first_document_columns(const QString& date_caption);
