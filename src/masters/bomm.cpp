#include "masters/bomm.h"

#include "core/kit/columns.h"
#include "core/kit/inputs.h"
#include "core/kit/guarded.h"
#include "shared_store/order_lines.h"
#include "core/kit/dialogs.h"
#include "core/kit/focus_events.h"
#include "core/app/globals.h"
#include "core/kit/combo_fill.h"
#include "core/kit/form_builder.h"
#include "core/kit/grid.h"
#include "core/kit/grid_fill.h"
#include "core/kit/item_combo.h"
#include "core/kit/refusals.h"
#include "core/kit/job_card_picker.h"
#include "core/kit/master_box.h"
#include "core/data/sizes.h"
#include "core/kit/number_box.h"
#include "core/kit/numbers.h"
#include "masters/bomm_article_codes.h"
#include "masters/bomm_costing.h"
#include "masters/bomm_print.h"
#include "masters/bomm_size_plan.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The columns of a line grid: the lines, then their totals after one empty row.
const QList<GridColumn> LINE_COLUMNS = {
    {"Sno", 500, {}, CellFormat::Serial},   {"Item", 3100, "item"},
    {"Qty", 900, "qty", CellFormat::Number}, {"Unit", GridColumn::KEEP_WIDTH, "uom"},
    {"Rate", 1100, "rate", CellFormat::Rate}, {"Amt", 1100, "amt", CellFormat::Amount},
    {"", 0, "id"},
};
constexpr int QTY_COL = 2;
constexpr int UNIT_COL = 3;
constexpr int AMT_COL = 5;

QLabel* label(const QString& name, const QString& caption)
{
    return make_label(name, caption);
}

// A white caption on a dark orange band over an entry row.
QLabel* band(const QString& name, const QString& caption)
{
    QLabel* l = label(name, caption);
    l->setStyleSheet("QLabel { color: white; background-color: rgb(205, 102, 0); padding: 2px; }");
    return l;
}

// A figure the screen computes, on a shaded ground.
QLabel* shaded(const QString& name)
{
    QLabel* l = label(name, {});
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(110);
    l->setStyleSheet("QLabel { background-color: rgb(255, 255, 192); }");
    return l;
}

QLineEdit* text_box(const QString& name, int width = 80)
{
    return make_text_box(name, 0, width);
}

// A figure the screen computes, right of its row.
QWidget* figure_row(QLabel* figure)
{
    return side_by_side({nullptr, figure});
}

} // namespace

// What the fabric and the trim block are called and stored in: the object
// names of the band, the item list, the Qty, Rate and Amt boxes and their
// captions, the Add button, the grid and the unit label; the band's and Add's
// captions; the item master and the bomm columns.
struct bomm::LineNames {
    QString band, band_caption, items, qty, rate, amt, qty_caption, rate_caption, amt_caption, add, add_caption,
        grid, unit;
    QString item;
    BomLine kind;
};

bomm::bomm() : Screen("bomm")
{
    setWindowTitle("SKU BILL OF MATERIAL");

    main_frame = named(new QFrame, "main_frame");
    auto* outer = new QHBoxLayout(this);
    outer->addStretch(1);
    outer->addWidget(main_frame);
    outer->addStretch(1);
    auto* main = new QVBoxLayout(main_frame);

    // The job card choice
    job_card_panel = named(new QFrame, "Frame1");
    job_card_panel->setFrameShape(QFrame::StyledPanel);
    job_card_label = label("Label11", "Job Card No");
    auto* job_card = named(new ItemCombo, "cmb_job");
    job_card->setMinimumWidth(180);
    style_label = label("Label1", "Style No. ");
    auto* style = named(new ItemCombo, "cmb_style");
    job_card->set_master("Job Card No");
    style->set_master("Style No");
    job_card_ = &declare_master(job_card);
    style_ = &declare_master(style);
    job_card_->set_column("bomm.track_code");
    style_->set_column("bomm.sku");
    style->setMinimumWidth(180);
    show_button = named(new QPushButton("&Show"), "Command4");
    auto* choice = new QHBoxLayout(job_card_panel);
    for (QWidget* w : std::initializer_list<QWidget*>{job_card_label, job_card, style_label, style, show_button})
        choice->addWidget(w);
    choice->addStretch(1);
    main->addWidget(job_card_panel);

    auto* body = new QHBoxLayout;
    main->addLayout(body, 1);
    auto* lines = new QVBoxLayout;
    body->addLayout(lines, 3);
    auto* side = new QVBoxLayout;
    body->addLayout(side, 2);

    // Fabric lines, the units of the chosen items, then trim lines
    add_line_block(fabric_lines,
                   {"Label2", "Fabric (Grey)", "cmb_grey", "qty1", "frate", "famt", "Label4", "Label7", "Label9",
                    "Command1", "&Add", "g1", "gunit", "Fabric", BomLine::Fabric},
                   lines);
    auto* units = new QHBoxLayout;
    lines->addLayout(units);
    add_line_block(trim_lines,
                   {"Label3", "Trims & Over Head Exp", "cmb_acc", "qty2", "trate", "tamt", "Label5", "Label8",
                    "Label10", "Command3", "A&dd", "g2", "tunit", "Trim", BomLine::Trim},
                   lines);
    units->addWidget(fabric_lines.unit);
    units->addWidget(trim_lines.unit);
    units->addStretch(1);

    // The order panel, the cost roll-up, the size plans and article codes
    order_label = label("Label13", "Order Detail");
    order_grid = named(new Grid, "ogrid");
    order_grid->setColumnCount(9);
    order_grid->set_data_rows(1);
    order_grid->setFixedHeight(3 * order_grid->verticalHeader()->defaultSectionSize() + 6);
    side->addWidget(order_label);
    side->addWidget(order_grid);
    side->addWidget(build_cost_panel());
    size_plan = new BommSizePlan(order_grid);
    side->addWidget(size_plan);
    article_codes = new BommArticleCodes;
    side->addWidget(article_codes);
    side->addStretch(1);

    print_button = named(new QPushButton("            &Print   "), "Command7");
    exit_button = named(new QPushButton("   E&xit"), "Command2");
    side->addLayout(button_bar({print_button, exit_button}));

    // Events
    job_cards_ = new JobCardPicker(*job_card_, *style_, this);
    // A line is stored under the job card and style as the style master holds them then.
    job_cards_->set_masters(job_card_source(MatchOn::JobCard), job_card_source(MatchOn::Style));
    connect(job_cards_, &JobCardPicker::job_chosen, this, [this] { size_plan->clear_grid(); });
    on_focus_out(*style_, [this] { show_bom(); });
    connect(show_button, &QPushButton::clicked, this, guarded([this] { show_chosen_bom(); }));
    for (LineBlock* block : {&fabric_lines, &trim_lines}) {
        // A line is stored under the style and job card chosen.
        for (Field* f : {style_, job_card_})
            f->add_buttons({block->add_button});
        connect(block->items->list(), &ItemCombo::picked, this, [this, block] { show_unit(*block); });
        for (Field* f : {block->quantity, block->rate})
            connect(f->widget<QLineEdit>(), &QLineEdit::textChanged, this, [this] { compute_line_amounts(); });
        connect(block->add_button, &QPushButton::clicked, this, guarded([this, block] { add_line(*block); }));
        connect(block->grid, &Grid::delete_pressed, this,
                [this, g = block->grid](int row) { run_guarded([=, this] { delete_line(g, row); }); });
    }
    // Only what the user types runs the roll-up; filling the boxes for another job card does not.
    // Each keystroke that makes a percentage stores the roll-up; one that makes
    // none stores nothing, and leaving the box with it says why.
    for (Field* f : {rejection_, overhead_, margin_}) {
        auto* e = f->widget<QLineEdit>();
        connect(e, &QLineEdit::textEdited, this, guarded([this, f] { roll_up_costs(f); }));
        on_focus_in(*f, [this] { edited_ = nullptr; });
        on_focus_out(*f, [f] { numbers_refused(QList<Field*>{f}); });
    }
    connect(size_plan, &BommSizePlan::add_clicked, this, guarded([this] { save_size_plan(); }));
    connect(article_codes, &BommArticleCodes::update_clicked, this, guarded([this] { save_article_codes(); }));
    connect(print_button, &QPushButton::clicked, this, guarded([this] { print(); }));
    connect(exit_button, &QPushButton::clicked, this, [this] { exit_screen(); });
}

// Builds one kind of line into `lines`: its band, its entry row (item, Qty,
// Rate, Amt and Add) and its grid; its unit label is placed by the caller.
void bomm::add_line_block(LineBlock& block, const LineNames& names, QVBoxLayout* lines)
{
    block.item = names.item;
    block.kind = names.kind;
    auto* items = named(new ItemCombo(ItemCombo::Mode::Typing), names.items);
    QLineEdit* qty = text_box(names.qty);
    QLineEdit* rate = text_box(names.rate);
    QLineEdit* amt = text_box(names.amt, 110);
    block.grid = named(new Grid, names.grid);
    block.unit = label(names.unit, {});
    block.band = band(names.band, names.band_caption);
    QLabel* qty_caption = label(names.qty_caption, "Qty");
    QLabel* rate_caption = label(names.rate_caption, "Rate");
    QLabel* amt_caption = label(names.amt_caption, "Amt");
    block.add_button = named(new QPushButton(names.add_caption), names.add);

    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    items->setMinimumWidth(220);
    layout->addWidget(items, 1);
    for (QWidget* w : std::initializer_list<QWidget*>{qty_caption, qty, rate_caption, rate, amt_caption, amt,
                                                     block.add_button})
        layout->addWidget(w);
    lines->addWidget(block.band);
    lines->addWidget(row);
    lines->addWidget(block.grid, 1);

    const BomLineColumns& columns = bom_line_columns(names.kind);
    block.quantity = &declare_number(qty, NumberKind::Quantity, "Qty", "bomm." + columns.quantity, {block.add_button});
    block.rate = &declare_number(rate, NumberKind::Rate, "Rate", "bomm." + columns.rate, {block.add_button});
    block.amount = &declare_number(amt, NumberKind::Money, "Amt", "bomm." + columns.amount, {block.add_button});
    // The item's name is stored with the line.
    items->set_master(names.item);
    block.items = &declare_master(items);
    block.items->set_column("bomm." + columns.item);
    block.items->add_buttons({block.add_button});
}

QWidget* bomm::build_cost_panel()
{
    cost_panel = named(new QFrame, "Shape1");
    cost_panel->setFrameShape(QFrame::Box);
    FormBuilder form(cost_panel);

    prod_cost = shaded("prod_cost");
    form.add("Production Cost", figure_row(prod_cost), 0, "Label12");

    // A percentage box, its "%" and the amount it makes.
    auto percentage_row = [&](const QString& caption_name, const QString& caption, const QString& column,
                              const QString& box_name, const QString& percent_name, QLabel*& amount,
                              const QString& amount_name) {
        QLineEdit* box = text_box(box_name, 60);
        amount = shaded(amount_name);
        form.add(caption, side_by_side({box, label(percent_name, "%"), nullptr, amount}), 0, caption_name);
        // The roll-up is stored as the user types: no button reads these. A
        // negative percentage takes its amount off the cost (a rebate, a loss
        // taken on the margin).
        return &declare_number(box, NumberKind::Percentage, caption, "bomm." + column, {}, Negative::Allowed);
    };
    rejection_ = percentage_row("Label18", "Rejection", "rej_perc", "rp", "Label17", rejection_amount, "Rej");
    overhead_ = percentage_row("Label20", "OverHeads", "overhead_perc", "op", "Label25", overhead, "overhead");
    margin_ = percentage_row("Label22", "Margin", "margin", "mp", "Label26", margin, "margin");

    total_cost = shaded("total_cost");
    form.add("Total Cost", figure_row(total_cost), 0, "Label24");
    return cost_panel;
}

// ---------------------------------------------------------------- load

bool bomm::load()
{
    size_plan->reset();
    if (!fill_job_cards())
        return true;  // told "No Sku Found"; the screen stays open with empty lists
    if (!fill_items(fabric_lines) || !fill_items(trim_lines)) {
        message_box("Please Enter Fabric and Trim Master", "Item Not Defined", Icon::Information);
        return false;
    }
    if (!g_track_code.isEmpty())
        show_bom();
    return true;
}

// The style and job card lists, one entry per style row with a job card:
// the matches of what the user types; only the handed-over job card when
// there is one.
bool bomm::fill_job_cards()
{
    const int cards = g_track_code.isEmpty()
        ? job_cards_->fill_matching()
        : job_cards_->fill(job_card_styles(g_track_code));
    if (cards == 0) {
        message_box("No Sku Found", "Sku Not Found", Icon::Information);
        return false;
    }
    // The job card handed over is the one shown; else the user picks one.
    if (!g_track_code.isEmpty())
        job_cards_->select_index(0);
    return true;
}

// An item list with the unit of each item beside it: the first items of the
// master, then those matching what is typed (master_box.h). False when the
// master is empty.
bool bomm::fill_items(LineBlock& block)
{
    QStringList* units = &block.units;
    const int listed = fill_master_box(*block.items, bom_items(block.kind), [units](const Rows& rows) {
        units->clear();
        for (const Row& r : rows)
            units->append(r.text("unit"));
    });
    if (listed == 0)
        return false;
    show_unit(block);
    return true;
}

void bomm::show_unit(const LineBlock& block)
{
    block.unit->setText(block.units.value(block.items->list()->chosen_index()));
}

// ---------------------------------------------------------------- show

void bomm::show_chosen_bom()
{
    size_plan->clear_grid();
    std::optional<Refusal> refusal = refuse_unlisted_among({job_card_, style_});
    if (!refusal)
        refusal = refuse_unchosen(*job_card_);
    if (refusal) {
        clear_bom();
        refused(refusal);
        return;
    }
    show_bom();
}

void bomm::clear_bom()
{
    shown_job_.clear();
    shown_style_.clear();
    shown_stamps_ = {};
    for (LineBlock* block : {&fabric_lines, &trim_lines})
        fill_grid(block->grid, LINE_COLUMNS, {}, {.empty_rows_when_none = 0});
    production_cost_ = Decimal();
    for (QLabel* figure : {prod_cost, rejection_amount, overhead, margin, total_cost})
        figure->clear();
    for (Field* f : {rejection_, overhead_, margin_})
        f->clear();
    order_grid->clear_cells();
    size_plan->clear_grid();
    article_codes->clear_all();
}

// Lines, totals and production cost of the chosen job card, then its roll-up,
// ordered pieces, size plans and article codes. With no job card of the list
// chosen nothing is shown.
void bomm::show_bom()
{
    if (job_card_->list()->chosen_index() < 0) {
        clear_bom();
        return;
    }
    // Another job card starts with an empty entry row: nothing typed for
    // one job card's lines is offered for another's.
    if (job_card_->text() != shown_job_)
        for (LineBlock* block : {&fabric_lines, &trim_lines}) {
            block->items->clear();
            show_unit(*block);
            block->quantity->clear();
            block->rate->clear();
        }
    shown_job_ = job_card_->text();
    shown_style_ = style_->text();
    // Stamped before it is read: a change in between makes the next save
    // refused, never overwritten.
    shown_stamps_ = bom_stamps(shown_job_);
    const Decimal amount = show_lines(fabric_lines) + show_lines(trim_lines);
    // The roll-up works on the cost as shown.
    production_cost_ = amount.rounded(2);
    prod_cost->setText(format_amount(amount));
    load_cost_percentages();
    edited_ = nullptr;
    roll_up_costs();
    show_order_panel();
    size_plan->show_size_plan(shown_job_);
    article_codes->show_article_codes(shown_job_);
}

// Fills one line grid: rows 1..n the lines, row n + 2 the totals. Returns the amount total.
Decimal bomm::show_lines(const LineBlock& block)
{
    const Rows rows = bom_lines(block.kind, shown_job_);
    GridFillOptions options;
    options.empty_rows_when_none = 0;
    // Quantities of different units are totalled each on its own row.
    options.totals = GridTotals{.after_empty_rows = 1,
                                .summed_columns = {QTY_COL, AMT_COL},
                                .unit_source = "uom",
                                .unit_column = UNIT_COL};
    fill_grid(block.grid, LINE_COLUMNS, rows, options);
    Decimal amt_total;
    for (const Row& r : rows)
        amt_total += r.decimal("amt");
    return amt_total;
}

// The pieces ordered per size on all the order lines of the job card, and their total.
void bomm::show_order_panel()
{
    order_grid->clear_cells();
    const auto line = ordered_sizes(shown_job_);
    if (!line)
        return;
    QList<GridColumn> columns;
    for (int i = 0; i < SIZE_COUNT; ++i)
        columns.append({size_captions()[i], 800, size_columns()[i], CellFormat::Number});
    columns.append({"Total", 800, {}, CellFormat::Plain, [](const Row& r) {
                        Decimal total;
                        for (const QString& size : size_columns())
                            total += r.decimal(size);
                        return total.text();
                    }});
    fill_grid(order_grid, columns, Rows{*line});
}

// ---------------------------------------------------------------- cost roll-up

// The percentages stored on the shown job card's first line; blank boxes
// when it has no line (it has no percentages of its own yet).
void bomm::load_cost_percentages()
{
    const std::optional<CostPercentages> stored = stored_percentages(shown_job_);
    if (!stored) {
        for (Field* f : {rejection_, overhead_, margin_})
            f->clear();
        return;
    }
    rejection_->set_number(stored->rejection);
    overhead_->set_number(stored->overhead);
    margin_->set_number(stored->margin);
}

// Shows the three amounts and the total and stores the roll-up on every line
// of the shown job card. While a box holds a percentage that is no number
// yet (or out of range), the percentages from before the typing in that box
// began are stored and shown instead: what the panel shows is always what is
// stored. `edited` is the box typed into; none for a roll-up of the boxes as
// the program filled them.
void bomm::roll_up_costs(const Field* edited)
{
    if (edited != edited_) {
        edited_ = edited;
        kept_ = last_valid_;
    }
    const bool refused_box = rejection_->refusal() || overhead_->refusal() || margin_->refusal();
    if (!refused_box) {
        last_valid_ = {rejection_->number(), overhead_->number(), margin_->number()};
        if (!edited)
            kept_ = last_valid_;
    }
    const CostPercentages& p = refused_box ? kept_ : last_valid_;
    const CostRollUp c = compute_roll_up(production_cost_, p.rejection, p.overhead, p.margin);
    rejection_amount->setText(format_amount(c.rejection));
    overhead->setText(format_amount(c.overhead));
    margin->setText(format_amount(c.margin));
    total_cost->setText(format_amount(c.rounded_total));
    // A job card shown while a box is refused keeps what it has stored.
    if (shown_job_.trimmed().isEmpty() || (refused_box && !edited))
        return;
    store_roll_up(shown_job_, c, p, shown_stamps_.lines);
}

// ---------------------------------------------------------------- lines

// The amounts of the two entry rows, shown as the lines store them.
void bomm::compute_line_amounts()
{
    for (const LineBlock* block : {&fabric_lines, &trim_lines}) {
        const Field* qty = block->quantity;
        const Field* rate = block->rate;
        show_worked_out(*block->amount, [&] { return line_amount(qty->number(), rate->number()); });
    }
}

// Adds the entry row as a line of the chosen job card. A line without a job
// card, an item or a quantity is refused, naming the box.
void bomm::add_line(const LineBlock& block)
{
    if (refused(refuse_unlisted_lists(this)))
        return;
    if (numbers_refused(block.add_button))
        return;
    if (refused(refuse_unchosen(*job_card_)) || refused(refuse_unchosen(*block.items)))
        return;
    if (block.quantity->number().is_zero()) {
        refused(Refusal{block.quantity->text().trimmed().isEmpty() ? "Qty is empty" : "Qty must be more than 0",
                        "Invalid Qty", block.quantity->box()});
        return;
    }
    // The line belongs to the style and job card chosen; its unit is the item's.
    Columns line = stored_columns(block.add_button, "bomm");
    line.push_back({"uom", block.units.value(block.items->list()->chosen_index())});
    add_bom_line(line);
    // The next line is of an item the user picks; its rate stays.
    block.quantity->clear();
    block.items->clear();
    show_unit(block);
    block.items->box()->setFocus();
    show_bom();
}

void bomm::delete_line(Grid* grid, int row)
{
    if (!ask_delete("Sure want to delete this entry", "Confirm Deletion"))
        return;
    delete_bom_line(grid->id_at(row));
    show_bom();
}

// ---------------------------------------------------------------- size plans, codes, print

// The size plans and article codes shown are the shown job card's: they are
// stored only under it, and only while it is the job card chosen.
bool bomm::refused_unshown_job()
{
    if (refused(refuse_unchosen(*job_card_)))
        return true;
    if (shown_job_.isEmpty() || job_card_->text() != shown_job_)
        return refused(Refusal{"Press Show to see Job Card No " + job_card_->text().trimmed() + " first",
                               "Invalid Job Card No", show_button});
    return false;
}

void bomm::save_size_plan()
{
    if (numbers_refused(size_plan->add_button) || refused_unshown_job())
        return;
    size_plan->save_size_plan(shown_style_, shown_job_, shown_stamps_.size_plan);
    size_plan->clear_grid();
    show_bom();
}

void bomm::save_article_codes()
{
    if (numbers_refused(article_codes->update_button) || refused_unshown_job())
        return;
    article_codes->save_article_codes(shown_style_, shown_job_, shown_stamps_.codes);
    article_codes->clear_codes();
    size_plan->clear_grid();
    show_bom();
}

void bomm::print()
{
    if (refused(refuse_unchosen(*job_card_)))
        return;
    print_bill_of_material(job_card_->text());
}
