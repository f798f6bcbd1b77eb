/*
 * Builds the "Other Specifications" panel: a checkbox that shows or hides its frame, a kind list,
 * a percentage box shown only for the extra-pieces kind, eight size boxes with Add, and a grid of
 * the stored rows. Typing a percentage fills each size box with that share of the ordered pieces
 * read from the order panel. show_size_plan redraws the grid from the job card's bomm_det rows and
 * adds a "Plan Qty." row under an extra-pieces row. save_size_plan replaces the row of the chosen
 * kind with the size boxes; Add itself only emits add_clicked.
 */
#include "masters/bomm_size_plan.h"

#include "core/kit/inputs.h"
#include "core/kit/grid.h"
#include "core/kit/grid_fill.h"
#include "core/kit/item_combo.h"
#include "core/kit/number_box.h"
#include "core/kit/numbers.h"
#include "core/kit/form_builder.h"
#include "core/data/sizes.h"
#include "masters/bomm_costing.h"
#include "masters/bomm_store.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Each kind's position is the bomm_seq stored on its rows, and EXTRA_KIND is index 3, so
// reordering this list changes what stored rows mean.
const QStringList BommSizePlan::KINDS = {"Size Ratio", "Carton Pack", "PPK", "Add Qty(Perc)"};

namespace {

// Column 0 holds the detail, columns 1 to 8 the sizes and column 9 the total, hence TOTAL_COL + 1
// columns.
constexpr int TOTAL_COL = 9;
// Row 0 holds the captions, so at least nine data rows sit under them.
constexpr int GRID_ROWS = 10;

} // namespace

BommSizePlan::BommSizePlan(const Grid* order_panel, QWidget* parent) : QWidget(parent), order_panel_(order_panel)
{
    specs_check = named(new QCheckBox("Other Specifications"), "Check1");
    spc_frame = named(new QFrame, "spc_frame");
    spc_frame->setFrameShape(QFrame::StyledPanel);
    spc_frame->setVisible(false);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(specs_check);
    outer->addWidget(spc_frame);

    kind_label = named(new QLabel("Specification Type"), "Label15");
    auto* kind = named(new ItemCombo, "cmb_spec");
    for (int i = 0; i < KINDS.size(); ++i)
        kind->add_item(KINDS[i], i);
    perc_label = named(new QLabel("Perc"), "l_perc");
    auto* perc = named(new QLineEdit, "t_perc");
    perc->setFixedWidth(60);
    auto* kind_row = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{kind_label, kind, perc_label, perc})
        kind_row->addWidget(w);
    kind_row->addStretch(1);

    // Each size's caption over its box, then Add.
    auto* sizes = new QHBoxLayout;
    QLineEdit* size_boxes[SIZE_COUNT];
    for (int i = 0; i < SIZE_COUNT; ++i) {
        auto* cell = new QVBoxLayout;
        cell->addWidget(new QLabel(size_captions()[i]), 0, Qt::AlignHCenter);
        size_boxes[i] = named(new QLineEdit, QString("s1_%1").arg(i));
        size_boxes[i]->setFixedWidth(50);
        cell->addWidget(size_boxes[i]);
        sizes->addLayout(cell);
    }
    add_button = named(new QPushButton("Add"), "Command5");
    sizes->addWidget(add_button, 0, Qt::AlignBottom);

    grid_label = named(new QLabel("Other Specifications"), "Label14");
    plan_grid = named(new Grid, "tgrid");
    plan_grid->setColumnCount(TOTAL_COL + 1);
    plan_grid->set_data_rows(GRID_ROWS - 1);

    auto* frame = new QVBoxLayout(spc_frame);
    frame->addLayout(kind_row);
    frame->addLayout(sizes);
    frame->addWidget(grid_label);
    frame->addWidget(plan_grid);

    // The percentage is spread over the sizes, which are stored; it is not.
    perc_ = &declare_number(perc, NumberKind::Percentage, "Perc", QString(), {add_button});
    for (int i = 0; i < SIZE_COUNT; ++i)
        size_fields_[i] = &declare_number(size_boxes[i], NumberKind::Size, "Size " + size_captions()[i],
                                          "bomm_det." + size_columns()[i], {add_button});
    kind_ = &declare_fixed_list(kind);
    connect(specs_check, &QCheckBox::toggled, spc_frame, &QWidget::setVisible);
    // The Perc box is shown or hidden each time a kind is picked.
    connect(kind, &ItemCombo::picked, this, [this] { show_percentage_box(); });
    connect(perc, &QLineEdit::textChanged, this, [this] { spread_extra_percentage(); });
    connect(add_button, &QPushButton::clicked, this, &BommSizePlan::add_clicked);
}

void BommSizePlan::reset()
{
    kind_->list()->setCurrentIndex(0);
    // Called directly so the Perc box matches the first kind, which hides it.
    show_percentage_box();
    for (Field* size : size_fields_)
        size->clear();
}

void BommSizePlan::clear_grid()
{
    plan_grid->clear_cells();
}

void BommSizePlan::show_percentage_box()
{
    const bool extra = kind_->list()->chosen_index() == EXTRA_KIND;
    perc_label->setVisible(extra);
    perc_->box()->setVisible(extra);
}

Decimal BommSizePlan::ordered(int size) const
{
    // Row 1 of the order panel holds the ordered pieces, with size index i in column i.
    return order_panel_->figure(1, size);
}

// Proposes the extra pieces of each size as the percentage of its ordered pieces.
void BommSizePlan::spread_extra_percentage()
{
    const Decimal perc = perc_->number();
    for (int i = 0; i < SIZE_COUNT; ++i)
        size_fields_[i]->set_number(percentage_amount(perc, ordered(i)));
}

void BommSizePlan::show_size_plan(const QString& job_card)
{
    clear_grid();
    // With no rows the grid stays empty, without captions either.
    const Rows rows = size_plan_rows(job_card);
    if (rows.empty())
        return;
    plan_grid->set_captions(QStringList{"Detail"} + size_captions() + QStringList{"Tot"});
    // Each row, and a plan row after the extra pieces, in the rows that follow the captions.
    plan_grid->set_data_rows(qMax(GRID_ROWS - 1, static_cast<int>(rows.size()) * 2));

    // Writes the sizes of a grid row and their total.
    const auto show_sizes = [this](int r, const QList<Decimal>& sizes) {
        Decimal total;
        for (int c = 1; c <= SIZE_COUNT; ++c) {
            plan_grid->set_figure(r, c, sizes[c - 1], CellFormat::Plain);
            total += sizes[c - 1];
        }
        // The total is the sum of columns 1 to 8, written in column 9.
        plan_grid->set_figure(r, TOTAL_COL, total, CellFormat::Plain);
    };
    int r = 1;
    for (const Row& row : rows) {
        const int kind = static_cast<int>(row.integer("bomm_seq"));
        QList<Decimal> sizes;
        for (const QString& size : size_columns())
            sizes << row.decimal(size);
        plan_grid->set_row_id(r, row.integer("id"));
        // A bomm_seq outside KINDS shows an empty detail, since QStringList::value returns an
        // empty string out of range.
        plan_grid->set_text(r, 0, KINDS.value(kind));
        show_sizes(r, sizes);
        ++r;
        if (kind == EXTRA_KIND) {
            for (int i = 0; i < SIZE_COUNT; ++i)
                sizes[i] += ordered(i);
            plan_grid->set_text(r, 0, "Plan Qty.");
            show_sizes(r, sizes);
            ++r;
        }
    }
    // Widths are in twips: 1500 for the detail and 700 for each size and the total.
    plan_grid->set_width_twips(0, 1500);
    for (int c = 1; c <= TOTAL_COL; ++c)
        plan_grid->set_width_twips(c, 700);
}

void BommSizePlan::save_size_plan(const QString& style, const QString& job_card, RowStamp& loaded)
{
    const int kind = kind_->list()->chosen_index();
    // With no kind chosen there is no bomm_seq to store under, so nothing is saved.
    if (kind < 0)
        return;
    replace_size_plan(style, job_card, kind, kind_->text(), stored_columns(add_button, "bomm_det"), loaded);
    // The boxes are emptied only after replace_size_plan has returned, ready for the next kind.
    for (Field* size : size_fields_)
        size->clear();
}
