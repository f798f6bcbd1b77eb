#pragma once
#include "core/app/screen.h"
#include "core/data/decimal.h"
#include "core/data/doc_save.h"
#include "procurement/order_modes.h"

#include <QStringList>
#include <QVector>
#include <memory>

class DocNumber;
class EnterChain;
class Field;
class Grid;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The order and challan screen: fabric and accessories purchase orders,
// dyeing and printing job orders and the fabric and accessories issue
// challans, each on its own pair of header and line tables. The opener hands
// the mode code and the two tables over in its set (doc_mode, master_table,
// detail_table); the screen is built on them and keeps to them, so a later
// command for another screen cannot turn its statements to other tables.
//
// A document is built line by line: Add saves the header and inserts one line
// in one transaction. Items come from the chosen job card's bill of material
// (trim lines in the accessories modes, fabric lines in the others) with the
// quantity consumption x ordered pieces, or from the whole item master for a
// "BULK" purchase.
class grey_poform : public Screen {
    Q_OBJECT
public:
    explicit grey_poform(const HandOver& set);
    ~grey_poform() override;

    bool load() override;
    void activate() override;
    bool may_close_for_new_mode() override;

    // Shown, never read back: the title, the captions the mode sets, the
    // worked-out figures, the line panel and its two frames, the grids.
    QLabel* title;
    QLabel* number_label;
    QLabel* type_caption;
    QGroupBox* style_frame;
    QFrame* quantities_frame;  // BOM Qty, Extra(%) and the suggested quantity
    QLabel* order_total;       // "Total Order <pieces>"
    QLabel* suggested_figure;  // the BOM quantity plus the extra percentage
    QFrame* lshort_frame;
    QLabel* net_figure;        // the net quantity after the L-short
    QPushButton* add_button;

    // Lines of the document and earlier lines of the job card
    Grid* lines_grid;
    QLabel* previous_caption;
    Grid* previous_grid;

    QPushButton* save_button;
    QPushButton* print_button;
    QPushButton* exit_button;

private:
    QWidget* build_header();
    QWidget* build_line_entry();
    void connect_events();
    QList<QLineEdit*> line_boxes() const;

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
    std::unique_ptr<DocNumber> doc_number_;

    // Header
    Field* number_ = nullptr;
    Field* date_ = nullptr;
    Field* supplier_ = nullptr;
    Field* order_type_ = nullptr;  // the order type or the job order's process
    // Line entry
    Field* job_card_ = nullptr;
    Field* item_ = nullptr;
    Field* unit_ = nullptr;
    Field* bom_qty_ = nullptr;     // worked out
    Field* extra_ = nullptr;
    Field* order_qty_ = nullptr;
    Field* lshort_ = nullptr;
    Field* rate_ = nullptr;
    Field* amount_ = nullptr;      // worked out
    Field* delivery_date_ = nullptr;
    Field* remark_ = nullptr;

    // Beside each entry of the item list: consumption per piece and unit.
    QVector<Decimal> consumption_;
    QStringList units_;
    Decimal pieces_;
    // The net quantity net_figure shows: what the line stores.
    Decimal net_shown_;
    // The user typed into the line boxes since the last Add.
    bool line_typed_ = false;
    QString figures_job_;  // the job card the line entry shows (its items, pieces and figures)

    EnterChain* chain_ = nullptr;
};
