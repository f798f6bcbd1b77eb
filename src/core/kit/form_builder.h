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
// Controls side by side in one widget without margins, to stand in one box
// place of a form (a number and its date, a box and its button); a nullptr
// takes the spare width there.
//   form.add("Invoice No", side_by_side({prefix_label, number_box, nullptr}), 1);
QWidget* side_by_side(const QList<QWidget*>& controls);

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
//
// Panels that read across put each caption over its box instead, in bands
// (add_over; a builder lays out either columns or bands):
//
//   FormBuilder band(Frame2);
//   band.add_over(make_label("Label4", "Item Name"), {item_box});
//   band.add_over(make_label("LINV_NO", "Issue No && Date"), {number_box, date_box});
//   band.add_over(nullptr, {add_button});                // on the line of the boxes
//   band.close_bands();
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
    // A band of captions over their boxes, as panels that read across show
    // them (a document's header, a line of entry, a register's filters): the
    // caption on row `top` across its boxes, the boxes side by side on the
    // row under it, `under` (when given) on the row under the boxes, at their
    // left; all in the next grid columns of the band that starts at row `top`.
    // A caption keeps its own size, at the foot of its row. A null caption
    // leaves its place empty (a button on the line of the boxes). A control
    // that shows its own captions over its own boxes (a row of size boxes) is
    // given alone, with no boxes: it takes the caption and box rows both.
    // Returns the first grid column used.
    //   form.add_over(make_label("Label5", "Qty"), {qty_box});
    //   form.add_over(number_label, {number_box, date_box});        // one caption over two boxes
    //   form.add_over(make_label("Label6", "Unit"), {unit_box}, width_note);
    //   form.add_over(sizes);                                        // captions of its own
    //   form.add_over(nullptr, {add_button});
    //   form.add_over(make_label("Label10", "Rate"), {rate_box}, nullptr, 3);  // a second band, from row 3
    //   form.close_bands();
    // A band is laid out by this alone, never mixed with add() in one builder.
    int add_over(QWidget* caption, const QList<QWidget*>& boxes = {}, QWidget* under = nullptr, int top = 0);
    // The grid column after the last one used takes the spare width, so the
    // bands (and what stands beside them) keep to the left.
    void close_bands();

private:
    QMap<int, int> band_columns_;  // the next free grid column of each band, by its top row
};
