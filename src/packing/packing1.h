#pragma once
#include "packing/packing_list_screen.h"

class QLabel;

// "Packing List" by single cartons: every line packs one carton, with its
// carton number, one size and the pieces typed for it. The header is that of
// the carton-range list (same tables, same number sequence); lists saved here
// carry style 1, and lists of carton ranges (style 2) are refused.
//
// A line keeps its pieces in its own size column, a carton count of 1 and its
// carton number as first and last carton (when the number is a number), so
// every reader that counts size x cartons counts it. The "S U M M A R Y"
// boxes show the pieces per size of the list as last listed.
class packing1 : public PackingListScreen {
    Q_OBJECT
public:
    packing1();

    bool load() override;

    // Line entry frame (the pieces of the carton in pieces_; the summary's
    // size boxes sizes_ show the pieces per size of the list)
    QLabel* article;
    QLabel* detail;

private:
    Field* size_ = nullptr;    // "Size", one of the size captions
    Field* pieces_ = nullptr;  // "Pcs", the pieces of the carton
    // The article code and description of the chosen job card, as shown.
    QString article_;
    QString detail_;

    QWidget* build_entry_frame();
    QWidget* build_summary();
    void connect_events();

    // Opening and the lists
    void open_list();
    void leave_job_card() override;
    void show_job_card_values(const QString& colour = {});
    void leave_ship_to() override;
    void clear_own_entry_boxes() override;
    void compute_line_weights();

    // Header and lines
    bool load_packing_header();
    void refresh_packing_grid() override;
    void lay_out_grid(const Rows& lines);
    bool store_list() override;
    void start_new_list(bool keep_carry_overs) override;
    void add_line() override;
    void delete_line(int row) override;
    void print();
};

// Opens the single-carton packing list as the hidden menu entry
// "Packing List (Style 1)" would: a plain show of the one instance.
packing1* open_single_carton_packing_list();
