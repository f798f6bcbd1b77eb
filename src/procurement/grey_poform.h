#pragma once
#include "core/app/screen.h"
#include "core/data/decimal.h"
#include "core/data/doc_save.h"
#include "procurement/order_modes.h"

#include <QStringList>
#include <QVector>
#include <memory>

class DateBox;
class DocNumber;
class EnterChain;
class Field;
class Grid;
class ItemCombo;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The order and challan screen: fabric and accessories purchase orders,
// dyeing and printing job orders and the fabric and accessories issue
// challans, each on its own pair of header and line tables. The opener hands
// the mode code and the two tables over in g_doc_mode, g_master_table and
// g_detail_table; the screen takes them when it loads and keeps to them, so a
// later command for another screen cannot turn its statements to other tables.
//
// A document is built line by line: Add saves the header and inserts one line
// in one transaction. Items come from the chosen job card's bill of material
// (trim lines in the accessories modes, fabric lines in the others) with the
// quantity consumption x ordered pieces, or from the whole item master for a
// "BULK" purchase.
class grey_poform : public Screen {
    Q_OBJECT
public:
    grey_poform();
    ~grey_poform() override;

    bool load() override;
    void activate() override;
    bool may_close_for_new_mode() override;

    // Header
    QFrame* header_panel;
    QLabel* toplabel;
    QLabel* number_label;
    QLineEdit* tno;
    DateBox* tdate;
    QLabel* supplier_label;
    ItemCombo* supplier_list;
    QLabel* lbl_type;
    ItemCombo* cmb_order_type;

    // Line entry
    QGroupBox* style_frame;
    ItemCombo* cmb_style;
    ItemCombo* cmb_item;
    QFrame* oframe;
    QLineEdit* txt_unit;
    QLineEdit* qty;       // BOM Qty, computed
    QLineEdit* ext_perc;
    QLabel* tot_order;
    QLabel* ltot_qty;
    QLineEdit* tot_qty;
    QFrame* lframe;
    QLineEdit* lshort;
    QLabel* net_qty;
    QLineEdit* rate;
    QLineEdit* txt_amt;   // computed
    DateBox* mdate;
    QLineEdit* txt_remark;
    QPushButton* add_button;

    // Lines of the document and earlier lines of the job card
    Grid* g;
    QLabel* pissue;
    Grid* g2;

    QPushButton* save_button;
    QPushButton* print_button;
    QPushButton* exit_button;

private:
    QWidget* build_header();
    QWidget* build_line_entry();
    void connect_events();

    // Opening steps (load and Save); they stop after the message of an empty
    // list, false then.
    bool opening_steps();
    bool fill_order_types();

    // Header
    bool header_acceptable();
    Columns header_columns() const;
    int save_order_header(const Columns& line = {});
    void number_left();
    void load_order_header();
    int save();

    // Job card and items
    bool is_bulk() const;
    void apply_bulk_rule();
    bool unlisted_refused();
    // tell false: an empty item list is said nothing about (the opening).
    void job_card_settled();
    void job_card_chosen(bool tell = true);
    void fill_items_from_item_master(bool tell = true);
    void fill_items_from_bom(bool tell = true);
    void clear_items();
    void item_chosen();
    bool enter_on_item();
    void recalc_order_line();
    void recalc_order_net_qty();

    // Lines
    bool line_acceptable();
    void clear_line_entry();
    void add_line();
    Columns line_columns() const;
    void clear_net_quantity();
    QString line_unit() const;
    void start_next_document();  // the unit typed, else the chosen item's
    void fill_order_lines();
    void delete_line(int row);
    void fill_previous_issues();
    void clear_previous_issues();
    void print();

    int shown_number() const;

    // The mode, taken from the opener at load.
    QString doc_mode_;
    QString master_;
    QString detail_;
    OrderMode mode_info_;
    std::unique_ptr<DocNumber> number_;

    // The fields of the number box and the line boxes.
    Field* number_field_ = nullptr;
    Field* bom_qty_field_ = nullptr;
    Field* extra_field_ = nullptr;
    Field* order_qty_field_ = nullptr;
    Field* lshort_field_ = nullptr;
    Field* rate_field_ = nullptr;
    Field* amount_field_ = nullptr;
    Field* remark_field_ = nullptr;

    // Beside each entry of cmb_item: consumption per piece and unit.
    QVector<Decimal> consumption_;
    QStringList units_;
    Decimal pieces_;
    // The net quantity the label net_qty shows: what the line stores.
    Decimal net_shown_;
    // The user typed into the line boxes since the last Add.
    bool line_typed_ = false;
    QString figures_job_;  // the job card the line entry shows (its items, pieces and figures)

    EnterChain* chain_ = nullptr;
};
