#pragma once
#include "core/data/decimal.h"
#include "core/data/row_stamp.h"
#include "stores/stock_entry.h"

#include <QString>

class QHBoxLayout;
class QPushButton;

// The net quantity of a receipt line: the quantity received less the
// shrinkage percentage, then less the part the L-short percentage leaves out
// (an L-short of 0 or 100 takes nothing off). Exact, not rounded: the line
// stores it at its column's scale.
Decimal net_receipt_qty(const Decimal& received, const Decimal& lshort, const Decimal& shrinkage);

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
class goods_rcv : public StockEntry {
    Q_OBJECT
public:
    explicit goods_rcv(const HandOver& set);

    // The mode the screen was opened in.
    QString doc_mode() const { return doc_mode_; }
    bool misc_inward() const { return misc_; }

protected:
    bool tables_fit() const override;
    QString mode_caption() const override;
    bool fill_more_lists() override;
    bool item_note_ordered() const override { return true; }
    Columns header_columns() const override;
    std::optional<Refusal> header_refusal() const override;
    void blank_line_entry() override;
    void header_shown(const std::optional<Row>& header) override;

private:
    QWidget* build_line_frame();
    QHBoxLayout* build_correction_panel();
    void connect_events();
    QString order_stem() const;

    // The selection road. A supplier's job cards are listed when the supplier
    // changes; `tell`: a supplier without orders is told (the user chose it).
    void supplier_chosen(bool tell = true);
    void job_card_chosen();

    void recalc_net_qty();
    void copy_row_to_panel(int row);
    void update_remark();
    RowStamp line_stamp_;  // the line the correction panel shows, as it was read
    void print();

    // Whether the receipt's process is chosen from the process types (the
    // dyeing and printing receipts).
    bool process_listed() const;

    // Header: the process type (dyeing and printing), free text elsewhere.
    Field* type_ = nullptr;
    // What was received: quantity, L-short %, shrinkage % (the line's qty
    // holds the net quantity worked out from them).
    Field* received_ = nullptr;
    Field* lshort_ = nullptr;
    Field* shrinkage_ = nullptr;
    // The correction of a stored line.
    Field* new_remark_ = nullptr;
    Field* new_rate_ = nullptr;
    Field* bill_ = nullptr;
    QPushButton* update_remark_button_ = nullptr;

    QString doc_mode_;
    int jobs_supplier_ = 0;  // the supplier whose job cards the job card list shows (0: every job card)
    QString items_job_;  // the job card whose items the item list shows (empty: the item master)
    bool misc_ = false;
};
