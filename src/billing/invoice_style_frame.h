#pragma once
#include "core/data/decimal.h"

#include <QGroupBox>

class EnterChain;
class Field;
class QLabel;
class QLineEdit;
class QPushButton;
class SizeRow;

// "Style Selection": the entry frame of the invoice screen that adds a line by
// hand, for a job card and style of the invoice's buyer PO, with its pieces
// per size and the carton weights. The screen decides what Add stores.
class InvoiceStyleFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit InvoiceStyleFrame(QWidget* parent = nullptr);

    Field* job_card;        // "Job Card No"
    Field* style;           // "Style No"
    Field* colour;          // "Color"
    SizeRow* sizes;         // XS .. FS, and MS, OS, x1, x2 never shown
    Field* avg_weight;      // "Avg Wt"
    Field* gross_weight;    // "Gross Wt", worked out
    Field* net_weight;      // "Net Wt", worked out
    QLabel* empty_weight_label;  // empty carton weight of the job card
    QPushButton* add_button;     // "&Add"

    // The job card and style lists of the order lines of buyer PO `po_no`
    // (after "<Select Job>" / "<Select Style>"), the job card's article codes
    // (load_bom_sizes), and every colour. Nothing is chosen but what the user
    // chose before, where the lists still offer it.
    void load_style_choices(const QString& po_no);
    // Appends the job card's per-size article codes (two characters or more)
    // to the style list and takes its average piece and empty carton weights.
    void load_bom_sizes();

    // Whether a job card and a style are chosen (or typed) and pieces entered.
    bool ready_to_add() const;
    // The pieces of the entry: the sum of its shown size boxes.
    Decimal pieces() const;
    // The empty carton weight of the job card, as empty_weight_label shows it.
    const Decimal& empty_weight() const { return empty_weight_; }
    // Empties the sizes, the total and the weights; the lists keep their choice.
    void clear_entry();
    // The lists choose nothing.
    void clear_choices();
    // The size of the entered line: the captions of the sizes that hold
    // pieces, "M" for one size, "XS/M" for several.
    QString line_size() const;

signals:
    void add_clicked();

private:
    void compute_carton_weights();
    void show_empty_weight(const Decimal& weight);
    EnterChain* keys_;
    Decimal empty_weight_;
};
