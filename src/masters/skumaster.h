#pragma once
#include "core/app/screen.h"
#include "core/data/doc_save.h"

class Grid;
class ItemCombo;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The style master: styles with their job card numbers and pictures. Double-click
// a grid row to edit it, Delete on a row to delete it.
class skumaster : public Screen {
    Q_OBJECT
public:
    skumaster();
    bool load() override;

    // Refills the four lists, keeping what they show, and the grid; stops at
    // the first empty list.
    void refresh_style_master();
    // Adds a style, or updates the picked one in edit mode.
    void save();
    // Double-click on the grid.
    void pick_style(int row);
    // Delete key on the grid.
    void delete_style(int row);
    // Copies a chosen picture into the style picture folder.
    void browse_image();

    QFrame* main_frame;
    QFrame* entry_panel;
    QLineEdit* my_name;
    ItemCombo* cmb_categ;
    ItemCombo* cmb_buyer;
    ItemCombo* cmb_brand;
    QLineEdit* desc;
    ItemCombo* cmb_color;
    QLineEdit* pcode;
    QLineEdit* eancode;
    QLineEdit* hsncode;
    QLineEdit* GSTP;
    QLineEdit* track_code;
    QLabel* picture_file;  // the file name of the style's picture
    QLabel* picture;
    QPushButton* browse_button;
    QLabel* sort_label;
    ItemCombo* cmb_sort;
    QPushButton* refresh_button;
    QPushButton* save_button;
    QPushButton* export_button;
    QPushButton* exit_button;
    Grid* g;

private:
    void insert_style();
    void update_style();
    void fill_grid();
    // The thirteen stored columns: those of the boxes Save stores, then the lists' and the picture's.
    Columns entry_values() const;
    // True (after telling the user) when another style has this job card number.
    bool refuse_taken_job_card(int own_id);
    void tell_duplicate();
    void set_new_mode();
    // The four lists with no entry chosen, for the next style.
    void clear_lists();

    int picked_id_ = 0;  // the style picked in the grid; 0 while none is
};
