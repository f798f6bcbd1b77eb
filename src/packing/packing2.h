#pragma once
#include "packing/packing_list_screen.h"

class QLabel;
class QPushButton;

// "Packing List": packing lists of carton ranges. The header names the bill-to
// and ship-to parties (despatch parties of the chosen job card), the buyer's
// PO, the invoice number and the transport and carton data; each line packs a
// run of cartons, numbered from a first to a last carton, alike. Lists saved
// here carry style 2; lists of single cartons (style 1) are refused.
//
// A list with lines has its job card, parties and PO locked. Lines are never
// edited: a wrong line is deleted (Delete key on the grid) and added again.
class packing2 : public PackingListScreen {
    Q_OBJECT
public:
    packing2();

    bool load() override;

    // Line entry frame (the size boxes sizes_ hold the pieces of one carton,
    // their total box the pieces per carton)
    QLabel* range_cartons_label_;  // the cartons of the range typed
    QLabel* range_pieces_label_;   // the pieces of the range typed

    // Bottom band
    QLabel* invoice_prefix_label_;
    QPushButton* parcel_address_button;  // Alt+R: Alt+A adds a line
    QPushButton* parcel_detail_button;
    QPushButton* excel_button;

private:
    Field* last_carton_ = nullptr;  // "Carton No To"; the first is carton_from_
    Decimal range_pieces_;           // as range_pieces_label_ shows them

    QWidget* build_entry_frame();
    void connect_events();

    // Opening and the lists
    void open_list();
    void leave_job_card() override;
    void leave_ship_to() override;
    void clear_own_entry_boxes() override;
    void recompute_range();

    // Header and lines
    bool carton_weights_known();
    void refresh_packing_grid() override;
    void lock_header(bool locked);
    bool store_list() override;
    void start_new_list(bool keep_carry_overs) override;
    void add_line() override;
    void delete_line(int row) override;

    // Prints
    void print(const QString& report);
    void convert_to_excel();

    int list_cartons_ = 0;
};
