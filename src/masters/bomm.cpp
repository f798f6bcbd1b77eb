#include "masters/bomm.h"

#include "core/kit/columns.h"
#include "core/kit/inputs.h"
#include "core/kit/guarded.h"
#include "core/data/db.h"
#include "core/data/doc_save.h"
#include "core/data/order_lines.h"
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
#include "core/kit/sizes.h"
#include "core/kit/number_box.h"
#include "core/kit/numbers.h"
#include "masters/bomm_article_codes.h"
#include "masters/bomm_costing.h"
#include "masters/bomm_print.h"
#include "masters/bomm_size_plan.h"

#include <QFrame>
#include <QGridLayout>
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
    {"Rate", 1100, "rate", CellFormat::Amount}, {"Amt", 1100, "amt", CellFormat::Amount},
    {"", 0, "id"},
};
constexpr int QTY_COL = 2;
constexpr int UNIT_COL = 3;
constexpr int LINE_ID_COL = 6;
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

// A stored decimal ("1.2500") as the user reads it ("1.25").
QString stored_number(const QString& decimal)
{
    return Decimal::from_stored(decimal).text();
}

} // namespace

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
    Frame1 = named(new QFrame, "Frame1");
    Frame1->setFrameShape(QFrame::StyledPanel);
    Label11 = label("Label11", "Job Card No");
    cmb_job = named(new ItemCombo, "cmb_job");
    cmb_job->setMinimumWidth(180);
    Label1 = label("Label1", "Style No. ");
    cmb_style = named(new ItemCombo, "cmb_style");
    cmb_job->set_master("Job Card No");
    cmb_style->set_master("Style No");
    cmb_style->setMinimumWidth(180);
    Command4 = named(new QPushButton("&Show"), "Command4");
    auto* choice = new QHBoxLayout(Frame1);
    for (QWidget* w : std::initializer_list<QWidget*>{Label11, cmb_job, Label1, cmb_style, Command4})
        choice->addWidget(w);
    choice->addStretch(1);
    main->addWidget(Frame1);

    auto* body = new QHBoxLayout;
    main->addLayout(body, 1);
    auto* lines = new QVBoxLayout;
    body->addLayout(lines, 3);
    auto* side = new QVBoxLayout;
    body->addLayout(side, 2);

    // Fabric lines, then trim lines
    cmb_grey = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_grey");
    qty1 = text_box("qty1");
    frate = text_box("frate");
    famt = text_box("famt", 110);
    g1 = named(new Grid, "g1");
    gunit = label("gunit", {});
    Label2 = band("Label2", "Fabric (Grey)");
    Label4 = label("Label4", "Qty");
    Label7 = label("Label7", "Rate");
    Label9 = label("Label9", "Amt");
    Command1 = named(new QPushButton("&Add"), "Command1");
    lines->addWidget(Label2);
    lines->addWidget(line_entry_row(fabric_kind(), Label4, Label7, Label9, Command1));
    lines->addWidget(g1, 1);

    cmb_acc = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_acc");
    qty2 = text_box("qty2");
    trate = text_box("trate");
    tamt = text_box("tamt", 110);
    g2 = named(new Grid, "g2");
    tunit = label("tunit", {});
    Label3 = band("Label3", "Trims & Over Head Exp");
    Label5 = label("Label5", "Qty");
    Label8 = label("Label8", "Rate");
    Label10 = label("Label10", "Amt");
    Command3 = named(new QPushButton("A&dd"), "Command3");

    auto* units = new QHBoxLayout;
    units->addWidget(gunit);
    units->addWidget(tunit);
    units->addStretch(1);
    lines->addLayout(units);
    lines->addWidget(Label3);
    lines->addWidget(line_entry_row(trim_kind(), Label5, Label8, Label10, Command3));
    lines->addWidget(g2, 1);

    // The order panel, the cost roll-up, the size plans and article codes
    Label13 = label("Label13", "Order Detail");
    ogrid = named(new Grid, "ogrid");
    ogrid->setColumnCount(9);
    ogrid->set_data_rows(1);
    ogrid->setFixedHeight(3 * ogrid->verticalHeader()->defaultSectionSize() + 6);
    side->addWidget(Label13);
    side->addWidget(ogrid);
    side->addWidget(build_cost_panel());
    size_plan = new BommSizePlan(ogrid);
    side->addWidget(size_plan);
    article_codes = new BommArticleCodes;
    side->addWidget(article_codes);
    side->addStretch(1);

    Command7 = named(new QPushButton("            &Print   "), "Command7");
    Command2 = named(new QPushButton("   E&xit"), "Command2");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command7);
    buttons->addWidget(Command2);
    side->addLayout(buttons);

    // Events
    job_cards_ = new JobCardPicker(cmb_job, cmb_style, this);
    connect(job_cards_, &JobCardPicker::job_chosen, this, [this] { size_plan->clear_grid(); });
    on_focus_out(cmb_style, [this] { show_bom(); });
    connect(Command4, &QPushButton::clicked, this, guarded([this] {
        size_plan->clear_grid();
        show_bom();
    }));
    connect(cmb_grey, &ItemCombo::picked, this, [this] { show_unit(fabric_kind()); });
    connect(cmb_acc, &ItemCombo::picked, this, [this] { show_unit(trim_kind()); });
    for (QLineEdit* e : {qty1, frate, qty2, trate})
        connect(e, &QLineEdit::textChanged, this, [this] { compute_line_amounts(); });
    declare_number(qty1, NumberKind::Quantity, "Qty", "bomm.grey_qty", {Command1});
    declare_number(frate, NumberKind::Rate, "Rate", "bomm.frate", {Command1});
    declare_number(famt, NumberKind::Money, "Amt", "bomm.famt", {Command1});
    declare_number(qty2, NumberKind::Quantity, "Qty", "bomm.trim_qty", {Command3});
    declare_number(trate, NumberKind::Rate, "Rate", "bomm.trate", {Command3});
    declare_number(tamt, NumberKind::Money, "Amt", "bomm.tamt", {Command3});
    cmb_grey->set_master("Fabric");
    cmb_acc->set_master("Trim");
    // The roll-up is stored as the user types: no button reads these. A
    // negative percentage takes its amount off the cost (a rebate, a loss
    // taken on the margin).
    declare_number(rp, NumberKind::Percentage, "Rejection", "bomm.rej_perc", {}, Negative::Allowed);
    declare_number(op, NumberKind::Percentage, "OverHeads", "bomm.overhead_perc", {}, Negative::Allowed);
    declare_number(mp, NumberKind::Percentage, "Margin", "bomm.margin", {}, Negative::Allowed);
    connect(Command1, &QPushButton::clicked, this, guarded([this] { add_line(fabric_kind()); }));
    connect(Command3, &QPushButton::clicked, this, guarded([this] { add_line(trim_kind()); }));
    for (Grid* g : {g1, g2})
        connect(g, &Grid::delete_pressed, this, [this, g](int row) { run_guarded([=, this] { delete_line(g, row); }); });
    // Only what the user types runs the roll-up; filling the boxes for another job card does not.
    // Each keystroke that makes a percentage stores the roll-up; one that makes
    // none stores nothing, and leaving the box with it says why.
    for (QLineEdit* e : {rp, op, mp}) {
        connect(e, &QLineEdit::textEdited, this, guarded([this, e] { roll_up_costs(e); }));
        on_focus_in(e, [this] { edited_box_ = nullptr; });
        on_focus_out(e, [e] { numbers_refused(QList<QLineEdit*>{e}); });
    }
    connect(size_plan, &BommSizePlan::add_clicked, this, guarded([this] { save_size_plan(); }));
    connect(article_codes, &BommArticleCodes::update_clicked, this, guarded([this] { save_article_codes(); }));
    connect(Command7, &QPushButton::clicked, this, guarded([this] { print(); }));
    connect(Command2, &QPushButton::clicked, this, [this] { exit_screen(); });
}

bomm::LineKind bomm::fabric_kind()
{
    return {cmb_grey, qty1, frate, famt, g1, gunit, &grey_units_, "grey", "grey_qty", "frate", "famt"};
}

bomm::LineKind bomm::trim_kind()
{
    return {cmb_acc, qty2, trate, tamt, g2, tunit, &acc_units_, "trim", "trim_qty", "trate", "tamt"};
}

// The entry row of one kind of line: item, Qty, Rate, Amt and its Add button.
QWidget* bomm::line_entry_row(const LineKind& kind, QLabel* qty_label, QLabel* rate_label, QLabel* amt_label,
                              QPushButton* add)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    kind.items->setMinimumWidth(220);
    layout->addWidget(kind.items, 1);
    for (QWidget* w : std::initializer_list<QWidget*>{qty_label, kind.qty, rate_label, kind.rate, amt_label,
                                                     kind.amt, add})
        layout->addWidget(w);
    return row;
}

QWidget* bomm::build_cost_panel()
{
    Shape1 = named(new QFrame, "Shape1");
    Shape1->setFrameShape(QFrame::Box);
    auto* grid = new QGridLayout(Shape1);

    Label12 = label("Label12", "Production Cost");
    prod_cost = shaded("prod_cost");
    grid->addWidget(Label12, 0, 0);
    grid->addWidget(prod_cost, 0, 3);

    auto percentage_row = [&](int row, QLabel*& caption, const QString& caption_name, const QString& text,
                              QLineEdit*& box, const QString& box_name, QLabel*& percent,
                              const QString& percent_name, QLabel*& amount, const QString& amount_name) {
        caption = label(caption_name, text);
        box = text_box(box_name, 60);
        percent = label(percent_name, "%");
        amount = shaded(amount_name);
        grid->addWidget(caption, row, 0);
        grid->addWidget(box, row, 1);
        grid->addWidget(percent, row, 2);
        grid->addWidget(amount, row, 3);
    };
    percentage_row(1, Label18, "Label18", "Rejection", rp, "rp", Label17, "Label17", Rej, "Rej");
    percentage_row(2, Label20, "Label20", "OverHeads", op, "op", Label25, "Label25", overhead, "overhead");
    percentage_row(3, Label22, "Label22", "Margin", mp, "mp", Label26, "Label26", margin, "margin");

    Label24 = label("Label24", "Total Cost");
    total_cost = shaded("total_cost");
    grid->addWidget(Label24, 4, 0);
    grid->addWidget(total_cost, 4, 3);
    return Shape1;
}

// ---------------------------------------------------------------- load

bool bomm::load()
{
    size_plan->reset();
    if (!fill_job_cards())
        return true;  // told "No Sku Found"; the screen stays open with empty lists
    if (!fill_items("fabric", fabric_kind()) || !fill_items("trim", trim_kind())) {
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
        : job_cards_->fill(db_select("SELECT id, name, track_code FROM sku WHERE CHAR_LENGTH(track_code) > 0 "
                                     "AND track_key = UPPER(TRIM(?)) ORDER BY track_code",
                                     {g_track_code}));
    if (cards == 0) {
        message_box("No Sku Found", "Sku Not Found", Icon::Information);
        return false;
    }
    return true;
}

// An item list with the unit of each item beside it: the first items of the
// master, then those matching what is typed (master_box.h). False when the
// master is empty.
bool bomm::fill_items(const QString& table, const LineKind& kind)
{
    QStringList* units = kind.units;
    const int listed = fill_master_box(kind.items, {table, "unit"}, [units](const Rows& rows) {
        units->clear();
        for (const Row& r : rows)
            units->append(r.text("unit"));
    });
    if (listed == 0)
        return false;
    show_unit(kind);
    return true;
}

void bomm::show_unit(const LineKind& kind)
{
    kind.unit->setText(kind.units->value(kind.items->chosen_index()));
}

// ---------------------------------------------------------------- show

// Lines, totals and production cost of the chosen job card, then its roll-up,
// ordered pieces, size plans and article codes.
void bomm::show_bom()
{
    shown_job_ = cmb_job->current_text();
    const Decimal amount = show_lines(fabric_kind()) + show_lines(trim_kind());
    prod_cost->setText(format_amount(amount));
    load_cost_percentages();
    edited_box_ = nullptr;
    roll_up_costs();
    show_order_panel();
    size_plan->show_size_plan(shown_job_);
    article_codes->show_article_codes(shown_job_);
}

// Fills one line grid: rows 1..n the lines, row n + 2 the totals. Returns the amount total.
Decimal bomm::show_lines(const LineKind& kind)
{
    const Rows rows = db_select("SELECT id, `" + kind.item_column + "` AS item, " + kind.qty_column + " AS qty, uom, " +
                                    kind.rate_column + " AS rate, " + kind.amt_column +
                                    " AS amt FROM bomm WHERE id > 0 AND track_key = UPPER(TRIM(?)) AND " +
                                    kind.qty_column + " <> 0 ORDER BY id",
                                {shown_job_});
    GridFillOptions options;
    options.empty_rows_when_none = 0;
    // Quantities of different units are totalled each on its own row.
    options.totals = GridTotals{.after_empty_rows = 1,
                                .summed_columns = {QTY_COL, AMT_COL},
                                .unit_source = "uom",
                                .unit_column = UNIT_COL};
    fill_grid(kind.grid, LINE_COLUMNS, rows, options);
    Decimal amt_total;
    for (const Row& r : rows)
        amt_total += Decimal::from_stored(r.text("amt"));
    return amt_total;
}

// The pieces ordered per size on all the order lines of the job card, and their total.
void bomm::show_order_panel()
{
    ogrid->clear_cells();
    const auto line = ordered_sizes(shown_job_);
    if (!line)
        return;
    QList<GridColumn> columns;
    for (int i = 0; i < SIZE_COUNT; ++i)
        columns.append({size_captions()[i], 800, size_columns()[i], CellFormat::Number});
    columns.append({"Total", 800, {}, CellFormat::Text,
                    [](const Row& r) { return plain_number_text(SizeQty::from_row(r).total()); }});
    fill_grid(ogrid, columns, Rows{*line});
}

// ---------------------------------------------------------------- cost roll-up

// The percentages stored on the shown job card's first line; the boxes keep
// what they show when it has no line.
void bomm::load_cost_percentages()
{
    const auto first = db_first("SELECT rej_perc, overhead_perc, margin FROM bomm "
                                "WHERE track_key = UPPER(TRIM(?)) ORDER BY id LIMIT 1",
                                {shown_job_});
    if (!first)
        return;
    rp->setText(stored_number(first->text("rej_perc")));
    op->setText(stored_number(first->text("overhead_perc")));
    mp->setText(stored_number(first->text("margin")));
}

// Shows the three amounts and the total and stores the roll-up on every line
// of the shown job card. While a box holds a percentage that is no number
// yet (or out of range), the percentages from before the typing in that box
// began are stored and shown instead: what the panel shows is always what is
// stored. `edited` is the box typed into; none for a roll-up of the boxes as
// the program filled them.
void bomm::roll_up_costs(QLineEdit* edited)
{
    if (edited != edited_box_) {
        edited_box_ = edited;
        kept_ = last_valid_;
    }
    const bool refused_box = number_refusal(rp) || number_refusal(op) || number_refusal(mp);
    if (!refused_box) {
        last_valid_ = {decimal_in(rp), decimal_in(op), decimal_in(mp)};
        if (!edited)
            kept_ = last_valid_;
    }
    const Percentages& p = refused_box ? kept_ : last_valid_;
    const CostRollUp c = compute_roll_up(Decimal::from_stored(prod_cost->text()), p.rejection, p.overhead, p.margin);
    Rej->setText(format_amount(c.rejection));
    overhead->setText(format_amount(c.overhead));
    margin->setText(format_amount(c.margin));
    total_cost->setText(format_amount(c.rounded_total));
    // A job card shown while a box is refused keeps what it has stored.
    if (shown_job_.trimmed().isEmpty() || (refused_box && !edited))
        return;
    db_exec("UPDATE bomm SET prod_cost = ?, rej_perc = ?, overhead_perc = ?, margin = ?, total_cost = ? "
            "WHERE track_key = UPPER(TRIM(?))",
            {c.production_cost.text(), p.rejection.text(), p.overhead.text(), p.margin.text(), c.total.text(),
             shown_job_});
}

// ---------------------------------------------------------------- lines

void bomm::compute_line_amounts()
{
    // Shown as the line stores it.
    famt->setText(worked_out_text([this] { return Decimal::from_stored(line_amount_text(qty1->text(), frate->text())); },
                                  "bomm.famt"));
    tamt->setText(worked_out_text([this] { return Decimal::from_stored(line_amount_text(qty2->text(), trate->text())); },
                                  "bomm.tamt"));
}

// Adds the entry row as a line of the chosen job card. A line without a job
// card, an item or a quantity is refused, naming the box.
void bomm::add_line(const LineKind& kind)
{
    if (refused(refuse_unlisted_lists(this)))
        return;
    if (numbers_refused(kind.qty == qty1 ? Command1 : Command3))
        return;
    const QString item = kind.items == cmb_grey ? "Fabric" : "Trim";
    if (cmb_job->chosen_index() < 0) {
        refused(Refusal{"Choose a Job Card No", "Invalid Job Card No", cmb_job});
        return;
    }
    if (kind.items->chosen_index() < 0) {
        refused(Refusal{"Choose a " + item, "Invalid " + item, kind.items});
        return;
    }
    if (number_in(kind.qty) == 0) {
        refused(Refusal{kind.qty->text().trimmed().isEmpty() ? "Qty is empty" : "Qty must be more than 0",
                        "Invalid Qty", kind.qty});
        return;
    }
    insert_row("bomm", {{"sku", cmb_style->current_text()},
                        {"track_code", cmb_job->current_text()},
                        {kind.item_column, kind.items->current_text()},
                        {"uom", kind.unit->text()},
                        {kind.qty_column, stored_number(kind.qty)},
                        {kind.rate_column, stored_number(kind.rate)},
                        {kind.amt_column, stored_number(kind.amt)}});
    kind.qty->clear();
    kind.items->setFocus();
    show_bom();
}

void bomm::delete_line(Grid* grid, int row)
{
    if (!ask_delete("Sure want to delete this entry", "Confirm Deletion"))
        return;
    db_exec("DELETE FROM bomm WHERE id = ?", {static_cast<qlonglong>(val(grid->text(row, LINE_ID_COL)))});
    show_bom();
}

// ---------------------------------------------------------------- size plans, codes, print

void bomm::save_size_plan()
{
    if (numbers_refused(size_plan->Command5) || cmb_job->chosen_index() < 0)
        return;
    size_plan->save_size_plan(cmb_style->current_text(), cmb_job->current_text());
    size_plan->clear_grid();
    show_bom();
}

void bomm::save_article_codes()
{
    if (numbers_refused(article_codes->Command6) || cmb_job->chosen_index() < 0)
        return;
    article_codes->save_article_codes(cmb_style->current_text(), cmb_job->current_text());
    article_codes->clear_codes();
    size_plan->clear_grid();
    show_bom();
}

void bomm::print()
{
    print_bill_of_material(cmb_job->current_text());
}
