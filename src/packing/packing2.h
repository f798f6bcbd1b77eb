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

// "Packing List": packing lists of carton ranges. The header names the bill-to
// and ship-to parties (despatch parties of the chosen job card), the buyer's
// PO, the invoice number and the transport and carton data; each line packs a
// run of cartons, numbered from a first to a last carton, alike. Lists saved
// here carry style 2; lists of single cartons (style 1) are refused.
//
// A list with lines has its job card, parties and PO locked. Lines are never
// edited: a wrong line is deleted (Delete key on the grid) and added again.
class packing2 : public Screen {
    Q_OBJECT
public:
    packing2();

    bool load() override;
    void activate() override;

    // Top band
    QLabel* Label1;  // "Buyer Packing List"
    QLabel* Label2;
    QLineEdit* tno;
    DateBox* tdate;
    QLabel* Label3;
    ItemCombo* cmb_job;
    QLabel* Label4;
    ItemCombo* Combo1;
    QLabel* Label5;
    ItemCombo* shp_cmb;
    QLabel* Label6;
    ItemCombo* cmb_border;
    QPushButton* Command6;  // "&Show"

    // Line entry frame
    QGroupBox* style_frame;
    QLineEdit* txt_cn1;
    QLineEdit* txt_cn2;
    QLabel* tot_cartoon;
    QLineEdit* txt_Carton_size;
    ItemCombo* cmb_style;
    ItemCombo* cmb_color;
    SizeRow* s1;  // s1_0 .. s1_11 (8 to 11 hidden); its total box is tqty
    QLineEdit* tqty;
    QLabel* tot_qty;
    QList<QLabel*> ord;  // ord_0 .. ord_7, the ordered pieces XS .. FS
    QLineEdit* txt_avg;
    QLabel* lempty_wt;
    QLineEdit* txt_net;
    QLineEdit* txt_gross;
    QPushButton* okk;  // "&Add"

    Grid* g;

    // Bottom band
    QLineEdit* transport;
    QLineEdit* terms;
    QLineEdit* destination;
    QLineEdit* source;
    QLineEdit* no_cartons;
    QLineEdit* carton_size;
    QLabel* l_prefix;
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
    QPushButton* Command4;  // "&Print Pack List"
    QPushButton* Command3;  // "&Print Parcel Address"
    QPushButton* Command5;  // "&Print Parcel Detail"
    QPushButton* Command7;  // "&Convert to Excel"
    QPushButton* Command2;  // "E&xit"

private:
    QWidget* build_top_band();
    QWidget* build_entry_frame();
    QWidget* build_bottom_band();
    void connect_events();

    // Opening and the lists
    void open_list();
    void load_bom_lists();
    void load_job_parties();
    void show_order_quantities();
    void leave_job_card();
    void leave_ship_to();
    void recompute_range();

    // Header and lines
    int shown_number() const;
    bool check_header();
    Columns header_columns() const;
    void refresh_packing_grid();
    void load_packing_header(const Row& header);
    void select_party(ItemCombo* list, int id, const QString& text);
    void lock_header(bool locked);
    bool save();
    bool store_list();
    void start_new_list();
    void show_entry_frame();
    void add_line();
    void delete_line(int row);

    // Prints
    bool stage_list();
    void print(const QString& report);
    void convert_to_excel();

    DocNumber doc_;
    JobCardPicker* picker_;
    Rows bom_;  // the job card list's rows; position 0 is the placeholder
    int list_cartons_ = 0;
    int saved_tran_no_ = 0;  // the number the last Save stored the list under
    int saved_party_id_ = 0;
    int saved_ship_id_ = 0;
};
