#pragma once
#include "core/app/screen.h"
#include "core/data/db.h"
#include "core/data/doc_number.h"
#include "core/data/doc_save.h"

#include <QList>

class DateBox;
class Grid;
class ItemCombo;
class JobCardPicker;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SizeRow;

// "Packing List" by single cartons: every line packs one carton, with its
// carton number, one size and the pieces typed for it. The header is that of
// the carton-range list (same tables, same number sequence); lists saved here
// carry style 1, and lists of carton ranges (style 2) are refused.
//
// A line keeps its pieces in its own size column, a carton count of 1 and its
// carton number as first and last carton (when the number is a number), so
// every reader that counts size x cartons counts it. The "S U M M A R Y"
// boxes show the pieces per size of the list as last listed.
class packing1 : public Screen {
    Q_OBJECT
public:
    packing1();

    bool load() override;
    void activate() override;

    // Top band
    QLabel* Label1;  // "Buyer Packing List"
    QLineEdit* tno;
    DateBox* tdate;
    ItemCombo* cmb_job;
    ItemCombo* Combo1;
    ItemCombo* shp_cmb;
    ItemCombo* cmb_border;
    QPushButton* Command6;  // "&Show"

    // Line entry frame
    QGroupBox* style_frame;
    QLineEdit* txt_cn;
    ItemCombo* cmb_style;
    ItemCombo* cmb_color;
    QComboBox* cmb_size;
    QLineEdit* tqty;
    QLineEdit* txt_avg;
    QLineEdit* txt_gross;
    QLineEdit* txt_net;
    QLineEdit* txt_Carton_size;
    QLabel* article;
    QLabel* detail;
    QLabel* lempty_wt;
    QPushButton* okk;  // "&Add"

    // Summary frame: pieces per size of the list, and the ordered pieces
    SizeRow* s1;  // s1_0 .. s1_11 (8 to 11 hidden)
    QList<QLabel*> ord;  // ord_0 .. ord_7

    Grid* g;

    // Bottom band
    QLineEdit* transport;
    QLineEdit* terms;
    QLineEdit* destination;
    QLineEdit* source;
    QLineEdit* no_cartons;
    QLineEdit* carton_size;
    QLineEdit* inv_no;
    QLineEdit* inv_Date;
    QComboBox* pack_format;
    QLineEdit* ASN;
    QLineEdit* dc_code;
    QLineEdit* dc_name;
    QLineEdit* party_date;
    QLineEdit* party_comp;
    QLineEdit* party_exp;

    QPushButton* Command1;  // "&Save"
    QPushButton* Command4;  // "&Print"
    QPushButton* Command2;  // "E&xit"

private:
    QWidget* build_top_band();
    QWidget* build_entry_frame();
    QWidget* build_summary();
    QWidget* build_bottom_band();
    void connect_events();

    // Opening and the lists
    void open_list();
    void load_bom_lists();
    void load_job_parties();
    void show_order_quantities();
    void leave_job_card();
    void show_job_card_values(const QString& colour = {});
    void leave_ship_to();
    void compute_line_weights();

    // Header and lines
    int shown_number() const;
    Columns header_columns() const;
    bool load_packing_header();
    void refresh_packing_grid();
    void lay_out_grid(const Rows& lines);
    void select_party(ItemCombo* list, int id, const QString& text);
    bool save();
    bool store_list();
    void start_new_list();
    void show_entry_frame();
    void add_line();
    void delete_line(int row);
    void print();

    DocNumber doc_;
    JobCardPicker* picker_;
    Rows bom_;  // the job card list's rows; position 0 is the placeholder
    int saved_tran_no_ = 0;  // the number the last Save stored the list under
    int saved_party_id_ = 0;
    int saved_ship_id_ = 0;
};

// Opens the single-carton packing list as the hidden menu entry
// "Packing List (Style 1)" would: a plain show of the one instance.
packing1* open_single_carton_packing_list();
