#pragma once
#include "core/data/db.h"
#include "core/kit/form_builder.h"
#include "core/kit/grid_fill.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class Field;
class Grid;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// One box of a register's filter row, or the place of its Show and Exit
// buttons. Every box is declared a filter (it stores nothing); the register
// reads it through its Field (RegisterScreen::filter).
struct RegisterFilter {
    enum class Kind {
        List,        // a list the user only picks from (a sort order, a master's groups)
        TypedList,   // a list that also takes typed text, refused by Show when it is no entry
        Period,      // two date boxes, from and to, under one caption
        Hidden,      // a hidden text box an opener writes (the tables a register lists)
        Buttons,     // where Show and Exit stand in the row (after the boxes when not given)
    };
    Kind kind;
    // The box's object name (a period's "from" box).
    QString name = {};
    // The caption over the box and the object name of its label.
    QString caption = {};
    QString label_name = {};
    // A list's width in characters (0: the kit's default); a period box's in pixels.
    int width = 0;
    // The name refusals give a typed list's text that is no entry (ItemCombo::set_master);
    // empty for none.
    QString master = {};
    // A period's "to" box.
    QString to_name = {};
    // Laid out but never shown, caption and boxes: a value only the register
    // itself reads (the period a print's heading names).
    bool hidden = false;
};

// What a register shows above and around its grid.
struct RegisterLayout {
    QString window_title;
    // The title band's object name, caption and looks; no band when the name is empty.
    QString title_name = "Label1";
    QString title = {};
    TitleBand title_look = TitleBand::Navy;
    QList<RegisterFilter> filters;
    // The frame round the grid ("chg_frame", hidden until the first Show): a
    // group box with this caption, or a plain panel when it is empty.
    QString frame_caption = {};
    // The Excel button under the grid; none when the name is empty.
    QString excel_name = {};
    QString excel_caption = "Export to Excel";
    BarSide excel_side = BarSide::Left;
    // Show and Exit on a row of their own under the filter row, on the left
    // (add_row_button puts a register's own buttons there), instead of in
    // the filter row; a Buttons entry of the filters is then not used.
    bool buttons_row = false;
    // Each caption on the left of its box, in the box's row, instead of over it.
    bool captions_beside = false;
    // The grid's least width in pixels: the frame then stands on the left as
    // wide as its grid instead of across the screen (0: across).
    int grid_width = 0;
};

// The one register screen of the kit: a screen that lists rows of its
// subsystem's store in a grid, narrowed by a row of filters. It lays the
// screen out as every register shows it:
//
//   title band
//   caption   caption   caption                 (the filters, declared as filters)
//   [box   ]  [box   ]  [from][to]  Show  Exit
//   chg_frame: grid "g", the Excel button, what the register adds
//
// The screen passes itself (the widget the register is laid on) and keeps the
// fields of its filters; Show runs `show`, guarded; Exit runs `exit`. The
// register's query is a store function that returns the rows: show_rows fills
// the grid with them by the columns' sources and says when nothing is found.
// A Show that fills nothing (a filter refused, a failed statement) leaves
// nothing behind: the rows of the last Show were not those of the filters now
// chosen, so the frame is emptied and hidden as before the first Show.
//
//   RegisterScreen view(this, layout, [this] { show_lines(); }, [this] { exit_screen(); });
//   party_ = view.filter("cmb_party");
//   view.show_rows(columns, read_orders(party_->current_id()), {.empty_rows = 2}, "Material Issue");
class RegisterScreen : public QObject {
    Q_OBJECT
public:
    RegisterScreen(QWidget* screen, const RegisterLayout& layout, const std::function<void()>& show,
                   const std::function<void()>& exit);

    // The field of the filter box of this object name (a period's from or to
    // box); the register keeps it. Throws for a name it did not lay out.
    Field* filter(const QString& name) const;

    QLabel* title_band() const { return title_band_; }
    Grid* grid() const { return grid_; }
    // The frame round the grid and what the register adds to it.
    QWidget* frame() const { return frame_; }
    QVBoxLayout* frame_layout() const { return frame_layout_; }
    // A button of the register's own in the row under the grid, after the
    // Excel button (the row stands on the Excel button's side).
    void add_grid_button(QPushButton* button);
    QPushButton* show_button() const { return show_button_; }
    QPushButton* exit_button() const { return exit_button_; }
    // nullptr when the register has no Excel button.
    QPushButton* excel_button() const { return excel_button_; }

    // Shows the frame and fills the grid with the rows by the columns. With
    // no row, tells "No Record found" under `nothing_title` (when it is
    // given) and returns false.
    bool show_rows(const QList<GridColumn>& columns, std::shared_ptr<const RowSet> rows,
                   const GridFillOptions& options = {}, const std::optional<QString>& nothing_title = {});
    bool show_rows(const QList<GridColumn>& columns, const Rows& rows, const GridFillOptions& options = {},
                   const std::optional<QString>& nothing_title = {});
    // An empty grid: the captions and widths of the columns, the frame shown.
    void show_captions(const QList<GridColumn>& columns);

    // A button of the register's own in the row of Show and Exit, before
    // Exit; the layout must put the buttons on a row of their own.
    void add_row_button(QPushButton* button);

    // Runs the register's Show as its button does (an opener that shows the
    // register at once calls it): what the last Show filled is emptied first,
    // and the frame is hidden unless this Show fills it again.
    void run_show();

private:
    // Empties the grid and hides the frame.
    void clear_shown();

    std::function<void()> show_;
    bool filled_ = false;  // show_rows or show_captions ran during this Show
    QMap<QString, Field*> filters_;
    BarSide grid_buttons_side_ = BarSide::Left;
    QLabel* title_band_ = nullptr;
    Grid* grid_ = nullptr;
    QWidget* frame_ = nullptr;
    QVBoxLayout* frame_layout_ = nullptr;
    QHBoxLayout* grid_buttons_ = nullptr;
    QPushButton* show_button_ = nullptr;
    QPushButton* exit_button_ = nullptr;
    QPushButton* excel_button_ = nullptr;
    QHBoxLayout* buttons_row_ = nullptr;  // Show and Exit when they stand on a row of their own
};
