#pragma once
#include "core/app/screen.h"
#include "core/data/doc_number.h"
#include "core/data/doc_save.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

class DateBox;
class Grid;
class ItemCombo;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The net quantity of a receipt line: the quantity received less the
// shrinkage percentage, then less the part the L-short percentage leaves out
// (an L-short of 0 or 100 takes nothing off). Double arithmetic, no rounding.
double net_receipt_qty(double received, double lshort, double shrinkage);

// "Goods Receive Module": goods received against the purchase and job-work
// orders, one line at a time, with the receipt challan. The menu command that
// opens it fixes its mode for as long as it is open: the receipt tables it
// writes, the orders it offers, its caption and its report. A command of
// another mode opens it afresh.
//
// The selection road of a line: a supplier, then the job cards of that
// supplier's order lines (in the misc inward mode: the fabric issue challans
// sent to it), then the items ordered for the chosen job card with their unit
// and ordered quantity.
class goods_rcv : public Screen {
    Q_OBJECT
public:
    goods_rcv();

    bool load() override;
    void activate() override;

    QLabel* toplabel;

    // Header
    QLabel* Label1;  // "Inward Entry No  Date"
    QLineEdit* tno;
    DateBox* tdate;
    QLabel* Label2;
    ItemCombo* Combo1;  // suppliers, each with its id
    QLabel* Label3;
    ItemCombo* cmb_order;  // process type (dyeing and printing), free text elsewhere

    // Line
    QLabel* Label4;
    ItemCombo* cmb_style;  // job cards
    QLabel* Label5;
    ItemCombo* cmb_item;
    QLabel* lorder;  // ordered quantity of the chosen item
    QLabel* Label6;
    QLineEdit* txt_unit;
    QFrame* lframe;
    QLabel* Label7;
    QLineEdit* mqty;  // quantity received
    QLabel* Label8;
    QLineEdit* lno;  // L-short %
    QLabel* Label9;
    QLineEdit* sperc;  // shrinkage %
    QLabel* Label10;
    QLineEdit* qty;  // net quantity
    QLabel* Label11;
    QLineEdit* rate;
    QLabel* Label12;
    QLineEdit* txt_amt;
    QLabel* Label13;
    QLineEdit* txt_remark;
    QPushButton* okk;

    Grid* g;

    // Correction of a stored line
    QLabel* Label14;
    QLineEdit* new_remark;
    QLabel* Label15;
    QLineEdit* new_Rate;
    QLabel* Label16;
    QLineEdit* txt_bill;
    QPushButton* Command3;  // "Update Remark"

    QPushButton* Command1;  // "&Save"
    QPushButton* Command4;  // "&Print"
    QPushButton* Command2;  // "E&xit"

    // The mode the screen was opened in.
    QString doc_mode() const { return doc_mode_; }
    QString master_table() const { return master_; }
    QString detail_table() const { return detail_; }
    bool misc_inward() const { return misc_; }

private:
    QChar mode_letter() const;
    QString mode_caption() const;
    QString order_stem() const;

    // Loading
    void load_lists();
    bool fill_suppliers();
    bool fill_job_cards();
    bool fill_items();
    bool fill_process_types();

    // The selection road
    void supplier_chosen();
    void job_card_chosen();
    void show_item();

    // Entry
    void recalc_net_qty();
    void recalc_receipt_amount();
    bool header_valid();
    int save_receipt_header(const Columns& line = {});
    void add_line();
    void save();
    void load_receipt_header();
    void fill_receipt_lines();
    void delete_line(int row);
    void copy_row_to_panel(int row);
    void update_remark();
    void print();

    int number() const;

    QString doc_mode_;
    QString master_;
    QString detail_;
    bool misc_ = false;
    std::optional<DocNumber> doc_;

    // Unit and ordered quantity of each entry of the item list.
    QStringList item_units_;
    QVector<double> item_ordered_;
};
