#pragma once
#include "core/app/screen.h"
#include "core/data/db.h"
#include "core/data/row_stamp.h"
#include "core/kit/grid_fill.h"

#include <memory>

class Field;
class FormBuilder;
class Grid;
class QFrame;
class QLayout;
class QPushButton;
class QWidget;

// The list masters (name master, item master, time-and-action steps) work one
// way: an entry panel `main_frame` centred above the list grid "g", the name
// box "my_name", the Save button and the Exit button.
//
// Save adds a record (the screen's add_record). A double-click on a listed
// record loads it (load_record) and turns Save into "&Update"; Save then updates
// that record by its id (update_record) with the tests of an add, reports
// "Updated" and returns to adding. The Delete key on the list deletes the record
// of the row after "Sure want to delete this entry".
class MasterScreen : public Screen {
    Q_OBJECT
public:
    QFrame* main_frame;
    QPushButton* save_button;
    QPushButton* exit_button;
    Grid* list_grid;

protected:
    // open_caption: Save's caption on opening; add_caption: its caption when
    // the screen returns to adding.
    MasterScreen(const QString& name, const QString& window_title, const QString& open_caption,
                 const QString& add_caption);

    // The panel the screen lays its boxes out on (FormBuilder), the name box
    // among them (name_->box()).
    QWidget* fields_panel() const { return fields_panel_; }
    // Lays out the screen once the boxes are on fields_panel(): the two
    // buttons under them, the list below the panel.
    void place_controls();
    // The name box stored in `column` ("table.name") by Save.
    void declare_name(const QString& column, const QString& caption);

    // The table the list shows; the Delete key deletes from it by id.
    virtual QString list_table() const = 0;
    // Refills the list (and whatever else the screen refreshes with it).
    virtual void fill_list() = 0;
    // Save in add mode.
    virtual void add_record() = 0;
    // Save in edit mode: writes the boxes onto record `id`; the rows it
    // matched, or -1 when it refused them (told) and wrote nothing: Update
    // refuses what Save refuses.
    virtual int update_record(int id) = 0;
    // Copies a listed record (as the list read it) into the boxes.
    virtual void load_record(const Row& record) = 0;
    // Empties the boxes after a successful update.
    virtual void clear_after_update() = 0;

    // Shows the records in the list: the columns, the records (kept as the
    // server sent them: db_rows), two empty rows after them (one empty row
    // when there is none). The records stay, one per list row, for load_record.
    void show_list(const QList<GridColumn>& columns, RowSet records);

    bool editing() const { return editing_; }
    int edited_id() const { return edited_id_; }
    // The edited record as it was opened: update_record hands it to the save,
    // which refuses it when another workstation changed the record since.
    const RowStamp& edited_stamp() const { return edited_stamp_; }

    Field* name_ = nullptr;

private:
    void save();
    void edit_row(int row);
    void delete_row(int row);
    void end_edit();
    // The widgets of `layout` that take the focus by Tab, in layout order.
    static void collect_focus_widgets(QLayout* layout, QList<QWidget*>& out);

    QWidget* fields_panel_;
    std::shared_ptr<const RowSet> records_;
    QString add_caption_;
    bool editing_ = false;
    int edited_id_ = 0;
    RowStamp edited_stamp_;
};
