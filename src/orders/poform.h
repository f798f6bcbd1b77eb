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
class ItemCombo;
class JobCardPicker;
class DateBox;
class QLabel;
class QLineEdit;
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

    QLabel* toplabel;

    // Header
    QLineEdit* tno;
    DateBox* tdate;
    ItemCombo* buyer_list;
    QLineEdit* bno;
    DateBox* bdate;
    DateBox* party_comp;
    DateBox* party_exp;

    // Line entry
    ItemCombo* cmb_job;
    ItemCombo* cmb_style;
    QPushButton* style_master_button;
    QLabel* jcard;
    QLabel* descp;
    ItemCombo* cmb_color;
    QPushButton* color_master_button;
    SizeRow* s1;            // s1_0 .. s1_11, the last four hidden; total in tqty
    QLineEdit* tqty;
    QLineEdit* txt_avg;
    QLineEdit* txt_amt;
    QPushButton* add_button;

    Grid* g;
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

    JobCardPicker* picker_;  // cmb_job and cmb_style in step
    Field* number_field_ = nullptr;  // tno
    Field* date_field_ = nullptr;    // tdate
    Field* buyer_ref_ = nullptr;     // bno
    Field* po_date_ = nullptr;       // bdate
    Field* completion_ = nullptr;    // party_comp
    Field* expiry_ = nullptr;        // party_exp
    Field* price_ = nullptr;         // txt_avg
    Field* amount_ = nullptr;        // txt_amt
    DocNumber number_{"po_master"};
    // The user typed into tno since the program last wrote it: leaving the box
    // opens the order of that number.
    bool number_typed_ = false;
    // Parallel to the entries of cmb_style: description and colour of the style.
    QStringList style_details_;
    QStringList style_colors_;
    // The buyer (id, 0 for none) whose styles cmb_style lists.
    int styles_buyer_ = -1;
};
