#pragma once
#include "core/app/screen.h"
#include "core/data/db.h"
#include "core/data/row_stamp.h"
#include "core/kit/grid_fill.h"

#include <QStyle>

#include <memory>

class Field;
class Grid;
class ItemCombo;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;

// What the style master (skumaster) and the piece-rate screen (skurate)
// share: the frame `main_frame` holding the entry panel "Frame1", the picture
// box, the sort list "cmb_sort" with its Refresh button, Save and Exit, and
// the grid "g" of every style in the sort order. A double-click on a listed
// style picks it: the screen shows its record (show_style) and Save turns
// into "&Update"; after the update the screen returns to no style picked.
class StyleScreen : public Screen {
    Q_OBJECT
public:
    bool load() override;

    QFrame* main_frame;
    QFrame* entry_panel;
    QLabel* picture;
    QLabel* sort_label;
    QPushButton* refresh_button;
    QPushButton* save_button;
    QPushButton* exit_button;
    Grid* style_grid;

protected:
    // save_caption: Save's caption while no style is picked.
    StyleScreen(const QString& name, const QString& window_title, const QString& save_caption);

    // Refills what the screen lists (Refresh, and after every write).
    virtual void refresh() = 0;
    // Shows the picked style's record (as the grid read it) in the boxes.
    virtual void show_style(const Row& style) = 0;

    // Fills the grid with every style in the order the sort list names: the
    // columns of sku that `columns` show (their sources, in their order),
    // then two empty rows; one empty row when there is no style. The records
    // stay, one per grid row, for show_style.
    void fill_styles(const QList<GridColumn>& columns);
    // After an update of the picked style that changed `changed` rows:
    // "Updated", or "Entry no longer exists" when it was gone; the list
    // refilled, and no style picked any more.
    void end_update(bool changed);
    // Back to no style picked: Save's caption as after an update.
    void leave_picked();
    int picked_id() const { return picked_id_; }
    // The picked style as it was opened, for its update to compare with.
    const RowStamp& picked_stamp() const { return picked_stamp_; }
    // An update refused because another workstation changed the style since
    // it was picked: told, the list read again, no style picked.
    void tell_changed(const RecordChanged& e);

    // A button of a style screen with its name, caption and the style's
    // picture of `picture` (Save, Export, Exit).
    QPushButton* picture_button(const QString& name, const QString& caption, QWidget* parent,
                                QStyle::StandardPixmap picture);
    // Places the screen: `main_frame` centred at the top, then `under` (when
    // given) at the left, then the style grid taking the rest.
    void place_screen(QWidget* under = nullptr);
    // Tab walks the controls in this order; the first that takes typing has
    // the focus as the screen opens (not the Sort By list, made before them).
    void chain_tabs(const QList<QWidget*>& order);

    // Picks the style of grid row `row` (a double-click, or the screen's own key).
    void pick(int row);

    Field* sort_ = nullptr;

private:
    std::shared_ptr<const RowSet> styles_;
    int picked_id_ = 0;  // the style picked in the grid; 0 while none is
    RowStamp picked_stamp_;
};
