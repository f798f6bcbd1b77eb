#pragma once
#include "core/app/screen.h"
#include "core/data/decimal.h"
#include "core/data/doc_number.h"
#include "core/kit/combo_fill.h"
#include "core/kit/refusals.h"

#include <optional>

#include <QStringList>

class Field;
class Grid;
class JobCardPicker;
class QLabel;
class QPushButton;
class SizeRow;

// "Buyer Purchase Order": a buyer's order typed as a header (number, date,
// buyer, the buyer's PO number and dates) and lines of a style and colour with
// pieces per size and a price. Each line carries the style's job card, by
// which every later document finds the order.
//
// Add saves the header and inserts the line in one step; Save settles the
// header and starts the next order; leaving the number box shows the order of
// that number. A new order takes its number at its first save.
class poform : public Screen {
    Q_OBJECT
public:
    poform();

    bool load() override;
    void activate() override;

    // Shown, never read back: the title, the chosen style's job card and
    // description, the grid of the order's lines.
    QLabel* title;
    QLabel* job_card_label;
    QLabel* description_label;
    SizeRow* sizes;  // s1_0 .. s1_11, the last four hidden; total in tqty
    QPushButton* new_style_button;
    QPushButton* new_colour_button;
    QPushButton* add_button;

    Grid* lines_grid;
    QPushButton* save_button;
    QPushButton* exit_button;

private:
    QWidget* build_header();
    QWidget* build_line_entry();

    void start_new_order();
    void buyer_settled();
    void refill_styles();
    void refill_colours();
    Rows buyer_styles(const QString& typed, MatchOn on);
    void style_chosen(int k);
    void compute_amount();
    Decimal pieces() const;

    bool header_complete();
    std::optional<Refusal> line_refusal();
    void add_line();
    void save();
    bool save_order(bool with_line);
    void clear_line_boxes();
    void clear_line_entry();

    void open_typed_number();
    void open_number();
    void fill_order_lines();
    void load_order_header();
    void delete_line(int row);

    int order_number() const;
    void set_number(int number);

    JobCardPicker* picker_;  // the job card and style lists in step
    // Header
    Field* number_ = nullptr;
    Field* date_ = nullptr;
    Field* buyer_ = nullptr;
    Field* buyer_ref_ = nullptr;
    Field* po_date_ = nullptr;
    Field* completion_ = nullptr;
    Field* expiry_ = nullptr;
    // Line
    Field* job_card_ = nullptr;
    Field* style_ = nullptr;
    Field* colour_ = nullptr;
    Field* price_ = nullptr;
    Field* amount_ = nullptr;
    DocNumber doc_number_{"po_master"};
    // The user typed into the number box since the program last wrote it: leaving the box
    // opens the order of that number.
    bool number_typed_ = false;
    // Parallel to the entries of the style list: description and colour of the style.
    QStringList style_details_;
    QStringList style_colors_;
    // The buyer (id, 0 for none) whose styles the style list lists.
    int styles_buyer_ = -1;
};
