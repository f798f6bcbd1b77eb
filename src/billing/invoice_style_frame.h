#pragma once
#include "core/data/decimal.h"

#include <QGroupBox>

class EnterChain;
class Field;
class ItemCombo;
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

    QLabel* job_label;
    ItemCombo* cmb_job;    // "Job Card No"
    QLabel* style_label;
    ItemCombo* cmb_style;  // "Style No"
    QLabel* color_label;
    ItemCombo* cmb_color;  // "Color"
    SizeRow* s1;           // XS .. FS, and MS, OS, x1, x2 never shown
    QLineEdit* tqty;       // "Tot Pc"
    QLabel* avg_label;
    QLineEdit* txt_avg;    // "Avg Wt"
    QLabel* gross_label;
    QLineEdit* txt_gross;  // "Gross Wt"
    QLabel* net_label;
    QLineEdit* txt_net;    // "Net Wt"
    QLabel* lempty_wt;     // empty carton weight of the job card
    QPushButton* okk;      // "&Add"

    Field* avg_field;
    Field* gross_field;
    Field* net_field;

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
    // The empty carton weight of the job card, as lempty_wt shows it.
    const Decimal& empty_weight() const { return empty_weight_; }
    // Empties the sizes, the total and the weights; the lists keep their choice.
    void clear_entry();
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
