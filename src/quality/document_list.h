#pragma once
#include "core/app/screen.h"
#include "core/kit/grid_fill.h"

#include <QList>

class Field;
class QPushButton;
class QVBoxLayout;
class RegisterScreen;

// What the document master and the issue log show alike, laid out by the
// kit's register screen: the document group list ("stk_type") with Show and
// Exit, and under it the frame " Document L" (hidden until Show) with the
// documents grid and the buttons New Document and View. Each screen adds its
// own buttons to that row and its own panel to the frame.
class DocumentListScreen : public Screen {
    Q_OBJECT
public:
    // The group list, Show and Exit, the frame and its grid.
    RegisterScreen* view() const { return view_; }
    QPushButton* new_document_button;
    QPushButton* view_button;

protected:
    // `group_caption` is the text over the group list, whose object name is
    // `group_label_name`. Show runs show_documents; Exit closes the screen;
    // the screen connects the rest.
    DocumentListScreen(const QString& name, const QString& title, const QString& group_label_name,
                       const QString& group_caption);

    // Lists the documents of the chosen group.
    virtual void show_documents() = 0;
    // A button of the screen's own after View.
    void add_list_button(QPushButton* button);
    // The frame's layout: the grid, then the button row, then what the screen adds.
    QVBoxLayout* frame_layout() const;

    // The document groups, a list of the master's entries that takes typing.
    Field* group_ = nullptr;

private:
    RegisterScreen* view_ = nullptr;
};

// The columns both document lists open with: Sno, Doc Id, Doc No,
// Description, the start date under `date_caption`, Creaed By and Verified
// By; each screen adds its own after them.
QList<GridColumn> first_document_columns(const QString& date_caption);
