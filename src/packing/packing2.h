#pragma once
#include "packing/packing_list_screen.h"

class QLabel;
class QLineEdit;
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

    // Line entry frame (the size boxes s1 hold the pieces of one carton, their
    // total box is tqty)
    QLineEdit* txt_cn1;
    QLineEdit* txt_cn2;
    QLabel* tot_cartoon;
    QLabel* tot_qty;

    // Bottom band
    QLabel* l_prefix;
    QPushButton* parcel_address_button;  // Alt+R: Alt+A adds a line
    QPushButton* parcel_detail_button;
    QPushButton* excel_button;

private:
    QWidget* build_entry_frame();
    void connect_events();

    // Opening and the lists
    void open_list();
    void leave_job_card() override;
    void leave_ship_to() override;
    void clear_own_entry_boxes() override;
    void recompute_range();

    // Header and lines
    bool check_header();
    bool carton_weights_known();
    void refresh_packing_grid() override;
    void lock_header(bool locked);
    bool store_list() override;
    void start_new_list() override;
    void add_line() override;
    void delete_line(int row) override;

    // Prints
    void print(const QString& report);
    void convert_to_excel();

    int list_cartons_ = 0;
};
