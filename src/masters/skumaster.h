#pragma once
#include "core/data/doc_save.h"
#include "masters/style_screen.h"

class Field;
class QLabel;
class QPushButton;

// The style master: styles with their job card numbers and pictures. Double-click
// a grid row to edit it, Delete on a row to delete it.
class skumaster : public StyleScreen {
    Q_OBJECT
public:
    skumaster();

    // Refills the four lists, keeping what they show, and the grid; stops at
    // the first empty list.
    void refresh_style_master();
    // Adds a style, or updates the picked one in edit mode.
    void save();
    // Delete key on the grid.
    void delete_style_row(int row);
    // Copies a chosen picture into the style picture folder.
    void browse_image();

    QLabel* picture_file;  // the file name of the style's picture, as path1 keeps it
    QPushButton* browse_button;
    QPushButton* export_button;

protected:
    void refresh() override { refresh_style_master(); }
    void show_style(const Row& style) override;

private:
    void write(int id);
    void fill_grid();
    // The thirteen stored columns: those of the boxes and lists Save stores,
    // then the colour's id and the picture's file name.
    Columns entry_values() const;
    void tell_duplicate();
    void show_picture_file(const QString& name);
    // The boxes a written style leaves empty for the next one.
    void clear_for_next(const QList<Field*>& boxes);

    Field* name_ = nullptr;
    Field* category_ = nullptr;
    Field* buyer_ = nullptr;
    Field* brand_ = nullptr;
    Field* description_ = nullptr;
    Field* color_ = nullptr;
    Field* party_code_ = nullptr;
    Field* ean_code_ = nullptr;
    Field* hsn_code_ = nullptr;
    Field* gst_ = nullptr;
    Field* job_card_ = nullptr;
    QString picture_name_ = QString("");  // the picture's file name stored with the style
};
