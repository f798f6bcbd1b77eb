#pragma once
#include <QHBoxLayout>
#include <QIcon>
#include <QList>
#include <QMap>
#include <QPushButton>
#include <QString>
#include <QStyle>
#include <QVector>

class QGridLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QWidget;

// Names a control (its objectName) and hands it back: named(new QLabel, "Label1").
template <class W>
W* named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

// A caption for a control that takes "&" as its access-key mark (a menu item,
// a button, a label with a buddy): an "&" before a blank or at the end is text,
// never an access key, and so it is doubled to show as one "&". "&&" and an
// access key before a letter stay as they are.
QString access_key_caption(const QString& caption);

// A label with its name and caption.
QLabel* make_label(const QString& name, const QString& caption, QWidget* parent = nullptr);
// The looks of a screen's title band.
enum class TitleBand {
    Navy,      // white bold caption on navy: the entry screens, registers and dashboards
    Steel,     // white caption on steel blue, larger: the stock screens
    NavyText,  // large bold navy caption on the screen's own background: the packing lists
};
// The title band across the top of a screen: a named label, its caption centred.
QLabel* make_title_band(const QString& name, const QString& caption, TitleBand look = TitleBand::Navy);
// A text box with its name; max_length 0 leaves the box's own limit, width 0 its own width.
QLineEdit* make_text_box(const QString& name, int max_length = 0, int width = 0, QWidget* parent = nullptr);
// A push button with its name and caption ("&" marks the access key; see access_key_caption).
QPushButton* make_button(const QString& name, const QString& caption, QWidget* parent = nullptr);
// Where a row of buttons stands in its line.
enum class BarSide { Left, Right };
// A row of a screen's buttons (Add, Save, Print, Exit ...), side by side in
// the order given and pushed to one side of the line; every screen builds its
// button rows with this.
//   main->addLayout(button_bar({save_button, print_button, exit_button}));
QHBoxLayout* button_bar(const QList<QPushButton*>& buttons, BarSide side = BarSide::Right);

// The style's picture of a standard kind for a control (the arrow of a date
// box, the Save and Exit pictures of a button). The style reads its picture
// files again for every call; they are read once per style and kept.
QIcon standard_icon(const QWidget* control, QStyle::StandardPixmap which);

// Lays out columns of caption-and-box rows, as entry panels show them:
//
//   FormBuilder form(Frame1);
//   form.add("Style No /SKU Code ", my_name);            // left column, row 0
//   form.add("Category", cmb_categ);                     // left column, row 1
//   form.add("Party Code(If Any)", pcode, 1);            // right column, row 0
//   form.add_below(buttons);                             // a row under every column
//
// Column k of the form takes grid columns 2k (captions) and 2k + 1 (boxes).
class FormBuilder {
public:
    // Puts a new grid layout on `panel`.
    explicit FormBuilder(QWidget* panel);
    // Adds to an existing grid layout.
    explicit FormBuilder(QGridLayout* layout);

    // A caption and its box on the next row of form column `column`; the
    // caption label (named label_name when given) is returned.
    QLabel* add(const QString& caption, QWidget* box, int column = 0, const QString& label_name = {});
    // A control in the box place of the next row of `column`, with no caption.
    void add_box(QWidget* box, int column = 0);
    // A control (or layout) across every column, under the lowest row so far.
    void add_below(QWidget* widget);
    void add_below(QLayout* layout);

    // Rows used so far in `column`.
    int rows(int column = 0) const;
    QGridLayout* layout() const { return layout_; }

    // A layout (a row of controls) across the caption and box places of the
    // next row of `column`.
    void add_row_layout(QLayout* layout, int column = 0);
    // A caption over its box in form column `column`, as panels that read
    // across show them: two rows of the column, the caption (kept to its own
    // height, at the foot of its row) then the box, each across both grid
    // columns of the form column. Without a caption the box takes both rows.
    // The caption label (named label_name when given) is returned, nullptr
    // without one.
    QLabel* add_over(const QString& caption, QWidget* box, int column = 0, const QString& label_name = {});
    // A band of captions above their boxes (a document's header row): the
    // caption (none when nullptr) on the band's first row across its boxes,
    // the boxes side by side under it, right of what the band holds so far.
    // A band is laid out by this alone, never mixed with add().
    void add_above(QWidget* caption, const QList<QWidget*>& boxes);
    // A caption and the controls after it, side by side, on the next row of
    // form column 0 (a totals block: caption, rate, amount); a nullptr leaves
    // its place empty. The caption label is returned.
    QLabel* add_row(const QString& caption, const QList<QWidget*>& controls);
    // A control in the grid column right after `neighbour`'s, on its row
    // (a button beside the box it acts on).
    void add_beside(QWidget* control, QWidget* neighbour);

private:
    int next_row(int column);
    int lowest_row() const;
    int width() const;

    QGridLayout* layout_;
    QWidget* panel_ = nullptr;
    QVector<int> rows_;

public:
    // Boxes side by side with their captions over them, as a line of entry
    // shows them (the stores screens' header and line frames): the caption in
    // row `top` and the box under it, in the next grid column of the band
    // that starts at row `top`; `under` (when given) below the box. A null
    // caption leaves its place empty (a button beside the boxes). Returns the
    // grid column used.
    //   form.add_over(qty_label, qty_box);
    //   form.add_over(nullptr, add_button);
    int add_over(QWidget* caption, QWidget* box, QWidget* under = nullptr, int top = 0);
    int add_over(QWidget* caption, QLayout* box, int top = 0);
    // The grid column after the widest band takes the spare width, so the
    // bands keep to the left.
    void close_bands();

private:
    int next_band_column(int top);
    QMap<int, int> band_columns_;  // the next free grid column of each band, by its top row
    int above_columns_ = 0;  // grid columns the band of add_above holds
};
