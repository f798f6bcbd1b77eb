/*
 * Builds the "Style Selection" entry group: typing lists for job card, style and colour, a SizeRow
 * of pieces per size, and the average, gross and net weight boxes. Each is declared as a field
 * tied to an inv_det column, with Add as its target. load_style_choices refills the lists for a
 * buyer PO, and leaving the job card list loads its bomm_sku codes and weights. Any change to the
 * sizes or the average weight works the net and gross weights out again. Add only emits
 * add_clicked; the screen then reads ready_to_add, pieces, line_size and the fields.
 */
#include "billing/invoice_style_frame.h"

#include "billing/invoice_store.h"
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
#include "shared_store/master_lists.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// These placeholders head the lists; ready_to_add and keep_choice treat them as no choice.
const QString SELECT_JOB = "<Select Job>";
const QString SELECT_STYLE = "<Select Style>";

QLineEdit* weight_box(const QString& name, bool read_only)
{
    QLineEdit* box = make_text_box(name, 0, 80);
    box->setReadOnly(read_only);
    // Read-only weight boxes also refuse focus, so neither the keyboard nor a click stops on the
    // worked-out gross and net boxes.
    if (read_only)
        box->setFocusPolicy(Qt::NoFocus);
    return box;
}
// Chooses the entry of `text` again (no entry when none has it; a
// placeholder "<Select ...>" is no choice).
void keep_choice(ItemCombo* list, const QString& text)
{
    // Clearing first leaves nothing chosen when select_text finds no entry for `text`.
    list->setCurrentIndex(-1);
    if (!text.trimmed().isEmpty() && !text.startsWith("<Select "))
        list->select_text(text);
}
} // namespace

InvoiceStyleFrame::InvoiceStyleFrame(QWidget* parent) : QGroupBox("Style Selection", parent)
{
    setObjectName("style_frame");
    auto* job_label = make_label("Label8", "Job Card No");
    auto* job_list = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_job");
    auto* style_list = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_style");
    auto* colour_list = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_color");
    job_list->set_master("Job Card No");
    job_label->setBuddy(job_list);  // names the list in a refusal
    colour_list->set_master("Color");

    QStringList names;
    // The boxes are named s1_0 up to s1_(SIZE_COUNT - 1); s1_8 to s1_11 carry the MS, OS, x1 and
    // x2 captions.
    for (int i = 0; i < SIZE_COUNT; ++i)
        names << QString("s1_%1").arg(i);
    sizes = named(new SizeRow(SizeRow::standard_boxes(names, {{"s1_8", "MS", true},
                                                              {"s1_9", "OS", true},
                                                              {"s1_10", "x1", true},
                                                              {"s1_11", "x2", true}}),
                              "tqty"),
                  "s1");
    QLineEdit* avg_box = weight_box("txt_avg", false);
    QLineEdit* gross_box = weight_box("txt_gross", true);
    QLineEdit* net_box = weight_box("txt_net", true);
    empty_weight_label = make_label("lempty_wt", {});
    add_button = make_button("okk", "&Add");

    auto* lists = new QWidget;
    FormBuilder list_form(lists);
    list_form.layout()->setContentsMargins(0, 0, 0, 0);
    list_form.add_over(job_label, {job_list});
    list_form.add_over(make_label("Label9", "Style No"), {style_list});
    list_form.add_over(make_label("Label10", "Color"), {colour_list});
    auto* weights = new QWidget;
    FormBuilder weight_form(weights);
    weight_form.layout()->setContentsMargins(0, 0, 0, 0);
    weight_form.add_over(make_label("Label11", "Avg Wt"), {avg_box});
    weight_form.add_over(make_label("Label12", "Gross Wt"), {gross_box});
    weight_form.add_over(make_label("Label13", "Net Wt"), {net_box});
    weight_form.add_over(nullptr, {empty_weight_label, add_button});
    weight_form.close_bands();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lists);
    layout->addWidget(sizes);
    layout->addWidget(weights);

    // Pieces and average weight are the inputs of both worked-out weights, so a change to either
    // redoes them.
    connect(sizes, &SizeRow::changed, this, [this] { compute_carton_weights(); });
    connect(avg_box, &QLineEdit::textChanged, this, [this] { compute_carton_weights(); });
    job_card = &declare_master(job_list);
    colour = &declare_master(colour_list);
    style = &declare_text(style_list, "inv_det.sku", "Style No", {add_button});
    sizes->declare("inv_det", size_columns(), {add_button});
    avg_weight = &declare_number(avg_box, NumberKind::Weight, "Avg Wt", "inv_det.avg_wt", {add_button});
    gross_weight = &declare_number(gross_box, NumberKind::Weight, "Gross Wt", "inv_det.gross_wt", {add_button});
    net_weight = &declare_number(net_box, NumberKind::Weight, "Net Wt", "inv_det.net_wt", {add_button});

    keys_ = new EnterChain(this);
    // Enter moves style, colour, the sizes, then average weight. The job card list is not in the
    // chain; leaving it triggers load_bom_sizes instead.
    keys_->add(*style).add(*colour).add(sizes).add(*avg_weight);
    on_focus_out(*job_card, [this] { load_bom_sizes(); });
    connect(add_button, &QPushButton::clicked, this, &InvoiceStyleFrame::add_clicked);
}

// Nothing is chosen for the user; what the user chose stays chosen when the
// refilled lists still offer it.
void InvoiceStyleFrame::load_style_choices(const QString& po_no)
{
    // The current texts are read before the lists are cleared, which would lose them.
    const QString job = job_card->text();
    const QString chosen_style = style->text();
    const QString chosen_colour = colour->text();
    style->list()->clear_items();
    job_card->list()->clear_items();
    style->list()->add_item(SELECT_STYLE);
    job_card->list()->add_item(SELECT_JOB);
    // Each job card line adds both its style and its job card, so the two lists are filled from
    // the same rows.
    const Rows lines = po_job_cards(po_no);
    for (const Row& line : lines) {
        style->list()->add_item(line.text("sku"));
        job_card->list()->add_item(line.text("track_code"));
    }
    keep_choice(job_card->list(), job);
    // The job card's article codes join the styles before the style is chosen again.
    load_bom_sizes();
    keep_choice(style->list(), chosen_style);

    colour->list()->clear_items();
    const Rows colours = colours_by_name();
    // With no colours the refill stops here, and the colour list stays empty.
    if (colours.empty()) {
        message_box("No Color Defined ", window()->windowTitle());
        return;
    }
    fill_combo(*colour, colours);
    colour->list()->set_entry_source({"color"});  // a line's save reads the colour chosen again
    keep_choice(colour->list(), chosen_colour);
}

void InvoiceStyleFrame::load_bom_sizes()
{
    // Every bomm_sku row of the job card adds its codes, and each row overwrites the two weights,
    // so the last row's weights remain.
    for (const Row& r : job_card_sizes(job_card->text())) {
        for (const QString& size : size_columns())
            if (r.text(size).trimmed().size() > 1)
                style->list()->add_item(r.text(size));
        avg_weight->set_number(r.decimal("avg_wt"));
        show_empty_weight(r.decimal("carton_wt_empty"));
    }
}

bool InvoiceStyleFrame::ready_to_add() const
{
    // The texts are compared trimmed, so a typed job card or style counts as chosen, and a blank
    // one does not.
    const QString job = job_card->text().trimmed();
    const QString chosen_style = style->text().trimmed();
    return !pieces().is_zero() && !job.isEmpty() && job != SELECT_JOB && !chosen_style.isEmpty() &&
           chosen_style != SELECT_STYLE;
}

Decimal InvoiceStyleFrame::pieces() const
{
    // No total from the size row counts as zero pieces, which keeps ready_to_add false.
    return sizes->total().value_or(Decimal());
}

void InvoiceStyleFrame::show_empty_weight(const Decimal& weight)
{
    // The stored value feeds the gross weight; the label only shows it.
    empty_weight_ = weight;
    empty_weight_label->setText(weight.text());
}

void InvoiceStyleFrame::clear_entry()
{
    sizes->clear();
    // Resetting the empty carton weight stops the next line's gross weight from adding the last
    // job card's carton.
    empty_weight_ = Decimal();
    empty_weight_label->clear();
    avg_weight->clear();
    // Emptying the boxes above worked the weights out again: empty them last.
    gross_weight->clear();
    net_weight->clear();
    sizes->total_box()->clear();
}

void InvoiceStyleFrame::clear_choices()
{
    // Index -1 selects no entry in each of the three lists.
    for (Field* list : {job_card, style, colour})
        list->list()->setCurrentIndex(-1);
}

QString InvoiceStyleFrame::line_size() const
{
    QStringList names;
    // Only sizes holding more than zero pieces are named. XS 5, S 0, M 3 gives "XS/M"; a missing
    // or blank box counts as zero.
    const QStringList pieces = sizes->texts();
    for (int i = 0; i < SIZE_COUNT; ++i)
        if (Decimal::from_stored(pieces.value(i)) > Decimal())
            names << size_captions()[i];
    return names.join('/');
}

// The garments weigh pieces x average piece weight (never below 0); the
// line's carton adds one empty carton weight to that. No pieces, no weight.
void InvoiceStyleFrame::compute_carton_weights()
{
    // Example: 24 pieces at 0.25 average gives a net weight of 6; with an empty carton weight of
    // 1.5 the gross is 7.5. A negative product clamps the net to 0.
    const Decimal pieces = this->pieces();
    const Decimal none;
    // Worked out exactly and shown as the line stores them.
    const QString net = worked_out_text(
        [&] { return std::max(none, pieces * avg_weight->number()); }, net_weight->column());
    net_weight->set_text(net);
    if (net.isEmpty()) {  // more digits than can be worked out: the boxes refuse them
        gross_weight->clear();
        return;
    }
    gross_weight->set_text(worked_out_text(
        [&] {
            // With zero pieces the gross is 0, not the carton alone; a negative empty carton
            // weight adds nothing.
            return pieces > none ? Decimal::from_stored(net) + std::max(none, empty_weight_) : none;
        },
        gross_weight->column()));
}
