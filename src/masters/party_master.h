#pragma once
#include "core/app/screen.h"
#include "core/data/row_stamp.h"

#include <QList>
#include <QPair>
#include <QString>
#include <array>
#include <optional>

class Field;
class FormBuilder;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

// What the buyer master (buyer) and the supplier master (Ledger) share: the
// 22 boxes Text1_0..Text1_21 (column_fields_) holding the columns at positions
// 2 to 23 of the party table (party_store.h), the type list "cmb_type", Save /
// Exit / View All, the focus highlight, and the hand-over of a party.
//
// Hand-over: an opener (a menu command or a list) shows the screen with a set
// naming its caption (title) and the party (party_id). The screen takes the
// party only when it differs from the one it shows: a record id loads that
// record for editing, 0 while a record is shown empties the boxes for a new
// party. Coming back from another window of the program takes no hand-over
// at all, so typed text and the chosen type stay. Save updates the record the
// screen loaded.
class party_master : public Screen {
    Q_OBJECT
public:
    ~party_master() override;
    bool load() override;
    void activate() override;

protected:
    party_master(const QString& name, const QString& design_caption, const QString& table,
                 const QString& list_screen);

    // Refills the type list from its table; `editing_id` is the record shown
    // (0 for a new party). False when the screen cannot be used (the user was told).
    virtual bool fill_type_list(int editing_id) = 0;

    // A text box limited to max_length characters (0: no limit), holding one
    // blank as every box of these screens does when first opened.
    QLineEdit* new_box(const QString& name, int max_length = 50);
    // A box saved and loaded beside the column boxes (the buyer's loc_name).
    Field* keep_in_column(const QString& column, QLineEdit* box);
    // The box of the party column at position k + 2.
    QWidget* column_box(int k) const;
    // Adds a captioned field to column 0 or 1 of the "Details" panel; its
    // widgets stacked, or side by side. Tab order follows the order of fields.
    void add_field(int column, const QString& caption, const QList<QWidget*>& widgets,
                   bool side_by_side = false);
    // The city, PIN, state, state code, contact and mobile numbers (the boxes
    // of columns 6 to 11) on the next rows of column 0.
    void add_place_and_phones();
    // Puts the buttons under the panel and sets the tab order.
    void finish_layout(const QList<QPushButton*>& buttons);

    // The type of the party: the main buyer of a despatch location, the
    // supplier's group.
    Field* type_ = nullptr;
    QPushButton* save_button = nullptr;
    QPushButton* exit_button = nullptr;
    QPushButton* view_all_button = nullptr;  // opens the list of the parties

private:
    // The field of one of the screen's boxes; nullptr for a box of no field.
    Field* own_field(const QWidget* box) const;
    void take_hand_over(std::optional<int>& keep_type);
    void show_record(int id, std::optional<int>& keep_type);
    void clear_boxes();
    void save();
    void highlight(int k);

    QString table_;
    QString list_screen_;
    std::array<Field*, 22> column_fields_{};
    QList<QPair<QString, Field*>> extra_fields_;
    QFrame* main_frame_ = nullptr;
    QGroupBox* details_ = nullptr;
    FormBuilder* forms_[2] = {nullptr, nullptr};  // the panel's two columns of fields
    QList<QWidget*> tab_chain_;
    int shown_id_ = 0;         // the record being edited; 0 in new-record mode
    RowStamp shown_stamp_;     // that record as it was opened
};
