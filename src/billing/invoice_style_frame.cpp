#include "billing/invoice_style_frame.h"

#include "core/data/db.h"
#include "shared_store/order_lines.h"
#include "core/kit/combo_fill.h"
#include "core/kit/dialogs.h"
#include "core/kit/enter_chain.h"
#include "core/kit/focus_events.h"
#include "core/kit/form_builder.h"
#include "core/kit/columns.h"
#include "core/kit/fields.h"
#include "core/kit/inputs.h"
#include "core/kit/item_combo.h"
#include "core/kit/number_box.h"
#include "core/kit/numbers.h"
#include "core/kit/size_row.h"
#include "core/data/sizes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const QString SELECT_JOB = "<Select Job>";
const QString SELECT_STYLE = "<Select Style>";

QLineEdit* weight_box(const QString& name, bool read_only)
{
    QLineEdit* box = make_text_box(name, 0, 80);
    box->setReadOnly(read_only);
    if (read_only)
        box->setFocusPolicy(Qt::NoFocus);
    return box;
}
// Chooses the entry of `text` again (no entry when none has it; a
// placeholder "<Select ...>" is no choice).
void keep_choice(ItemCombo* list, const QString& text)
{
    list->setCurrentIndex(-1);
    if (!text.trimmed().isEmpty() && !text.startsWith("<Select "))
        list->select_text(text);
}
} // namespace

InvoiceStyleFrame::InvoiceStyleFrame(QWidget* parent) : QGroupBox("Style Selection", parent)
{
    setObjectName("style_frame");
    job_label = make_label("Label8", "Job Card No");
    cmb_job = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_job");
    style_label = make_label("Label9", "Style No");
    cmb_style = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_style");
    color_label = make_label("Label10", "Color");
    cmb_color = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_color");
    cmb_job->set_master("Job Card No");
    job_label->setBuddy(cmb_job);  // names the list in a refusal
    cmb_color->set_master("Color");

    QStringList names;
    for (int i = 0; i < SIZE_COUNT; ++i)
        names << QString("s1_%1").arg(i);
    s1 = named(new SizeRow(SizeRow::standard_boxes(names, {{"s1_8", "MS", true},
                                                           {"s1_9", "OS", true},
                                                           {"s1_10", "x1", true},
                                                           {"s1_11", "x2", true}}),
                           "tqty"),
               "s1");
    tqty = s1->total_box();
    avg_label = make_label("Label11", "Avg Wt");
    txt_avg = weight_box("txt_avg", false);
    gross_label = make_label("Label12", "Gross Wt");
    txt_gross = weight_box("txt_gross", true);
    net_label = make_label("Label13", "Net Wt");
    txt_net = weight_box("txt_net", true);
    lempty_wt = make_label("lempty_wt", {});
    okk = make_button("okk", "&Add");

    auto* lists = new QGridLayout;
    lists->addWidget(job_label, 0, 0);
    lists->addWidget(cmb_job, 1, 0);
    lists->addWidget(style_label, 0, 1);
    lists->addWidget(cmb_style, 1, 1);
    lists->addWidget(color_label, 0, 2);
    lists->addWidget(cmb_color, 1, 2);
    auto* weights = new QGridLayout;
    weights->addWidget(avg_label, 0, 0);
    weights->addWidget(txt_avg, 1, 0);
    weights->addWidget(gross_label, 0, 1);
    weights->addWidget(txt_gross, 1, 1);
    weights->addWidget(net_label, 0, 2);
    weights->addWidget(txt_net, 1, 2);
    weights->addWidget(lempty_wt, 1, 3);
    weights->addWidget(okk, 1, 4);
    weights->setColumnStretch(5, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addWidget(s1);
    layout->addLayout(weights);

    keys_ = new EnterChain(this);
    keys_->add(cmb_style).add(cmb_color).add(s1).add(txt_avg);

    connect(s1, &SizeRow::changed, this, [this] { compute_carton_weights(); });
    connect(txt_avg, &QLineEdit::textChanged, this, [this] { compute_carton_weights(); });
    on_focus_out(cmb_job, [this] { load_bom_sizes(); });
    declare_text(cmb_style, "inv_det.sku", "Style No", {okk});
    s1->declare("inv_det", size_columns(), {okk});
    avg_field = &declare_number(txt_avg, NumberKind::Weight, "Avg Wt", "inv_det.avg_wt", {okk});
    gross_field = &declare_number(txt_gross, NumberKind::Weight, "Gross Wt", "inv_det.gross_wt", {okk});
    net_field = &declare_number(txt_net, NumberKind::Weight, "Net Wt", "inv_det.net_wt", {okk});
    connect(okk, &QPushButton::clicked, this, &InvoiceStyleFrame::add_clicked);
}

// Nothing is chosen for the user; what the user chose stays chosen when the
// refilled lists still offer it.
void InvoiceStyleFrame::load_style_choices(const QString& po_no)
{
    const QString job = cmb_job->current_text();
    const QString style = cmb_style->current_text();
    const QString colour = cmb_color->current_text();
    cmb_style->clear_items();
    cmb_job->clear_items();
    cmb_style->add_item(SELECT_STYLE);
    cmb_job->add_item(SELECT_JOB);
    const Rows lines = order_job_cards("UPPER(TRIM(m.party_no)) = UPPER(TRIM(?))", {po_no});
    for (const Row& line : lines) {
        cmb_style->add_item(line.text("sku"));
        cmb_job->add_item(line.text("track_code"));
    }
    keep_choice(cmb_job, job);
    // The job card's article codes join the styles before the style is chosen again.
    load_bom_sizes();
    keep_choice(cmb_style, style);

    cmb_color->clear_items();
    const Rows colours = db_select("SELECT id, name FROM color ORDER BY name");
    if (colours.empty()) {
        message_box("No Color Defined ", "");
        return;
    }
    fill_combo(cmb_color, colours);
    keep_choice(cmb_color, colour);
}

void InvoiceStyleFrame::load_bom_sizes()
{
    const Rows rows = db_select("SELECT " + size_column_list() + ", avg_wt, carton_wt_empty FROM bomm_sku "
                                "WHERE track_key = UPPER(TRIM(?)) ORDER BY id",
                                {cmb_job->current_text()});
    for (const Row& r : rows) {
        for (const QString& size : size_columns())
            if (r.text(size).trimmed().size() > 1)
                cmb_style->add_item(r.text(size));
        txt_avg->setText(r.decimal("avg_wt").text());
        show_empty_weight(r.decimal("carton_wt_empty"));
    }
}

bool InvoiceStyleFrame::ready_to_add() const
{
    const QString job = cmb_job->current_text().trimmed();
    const QString style = cmb_style->current_text().trimmed();
    return !pieces().is_zero() && !job.isEmpty() && job != SELECT_JOB && !style.isEmpty() && style != SELECT_STYLE;
}

Decimal InvoiceStyleFrame::pieces() const
{
    return Decimal::from_stored(s1->total_text());
}

void InvoiceStyleFrame::show_empty_weight(const Decimal& weight)
{
    empty_weight_ = weight;
    lempty_wt->setText(weight.text());
}

void InvoiceStyleFrame::clear_entry()
{
    s1->clear();
    empty_weight_ = Decimal();
    lempty_wt->clear();
    txt_avg->clear();
    // Emptying the boxes above worked the weights out again: empty them last.
    txt_gross->clear();
    txt_net->clear();
    tqty->clear();
}

QString InvoiceStyleFrame::line_size() const
{
    QStringList sizes;
    const QStringList pieces = s1->texts();
    for (int i = 0; i < SIZE_COUNT; ++i)
        if (Decimal::from_stored(pieces.value(i)) > Decimal())
            sizes << size_captions()[i];
    return sizes.join('/');
}

// The garments weigh pieces x average piece weight (never below 0); the
// line's carton adds one empty carton weight to that. No pieces, no weight.
void InvoiceStyleFrame::compute_carton_weights()
{
    const Decimal pieces = this->pieces();
    const Decimal none;
    // Worked out exactly and shown as the line stores them.
    const QString net = worked_out_text(
        [&] { return std::max(none, pieces * avg_field->number()); }, net_field->column());
    txt_net->setText(net);
    if (net.isEmpty()) {  // more digits than can be worked out: the boxes refuse them
        txt_gross->clear();
        return;
    }
    txt_gross->setText(worked_out_text(
        [&] {
            return pieces > none ? Decimal::from_stored(net) + std::max(none, empty_weight_) : none;
        },
        gross_field->column()));
}
