#include "masters/bomm_size_plan.h"

#include "core/data/db.h"
#include "core/kit/inputs.h"
#include "core/kit/grid.h"
#include "core/kit/grid_fill.h"
#include "core/kit/item_combo.h"
#include "core/kit/number_box.h"
#include "core/kit/numbers.h"
#include "core/kit/form_builder.h"
#include "core/data/sizes.h"
#include "masters/bomm_costing.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

const QStringList BommSizePlan::KINDS = {"Size Ratio", "Carton Pack", "PPK", "Add Qty(Perc)"};

namespace {

constexpr int TOTAL_COL = 9;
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
    cmb_spec = named(new ItemCombo, "cmb_spec");
    for (int i = 0; i < KINDS.size(); ++i)
        cmb_spec->add_item(KINDS[i], i);
    l_perc = named(new QLabel("Perc"), "l_perc");
    t_perc = named(new QLineEdit, "t_perc");
    t_perc->setFixedWidth(60);
    auto* kind_row = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{kind_label, cmb_spec, l_perc, t_perc})
        kind_row->addWidget(w);
    kind_row->addStretch(1);

    auto* sizes = new QGridLayout;
    for (int i = 0; i < SIZE_COUNT; ++i) {
        sizes->addWidget(new QLabel(size_captions()[i]), 0, i, Qt::AlignHCenter);
        size_boxes[i] = named(new QLineEdit, QString("s1_%1").arg(i));
        size_boxes[i]->setFixedWidth(50);
        sizes->addWidget(size_boxes[i], 1, i);
    }
    add_button = named(new QPushButton("Add"), "Command5");
    sizes->addWidget(add_button, 1, 8);

    grid_label = named(new QLabel("Other Specifications"), "Label14");
    tgrid = named(new Grid, "tgrid");
    tgrid->setColumnCount(TOTAL_COL + 1);
    tgrid->set_data_rows(GRID_ROWS - 1);

    auto* frame = new QVBoxLayout(spc_frame);
    frame->addLayout(kind_row);
    frame->addLayout(sizes);
    frame->addWidget(grid_label);
    frame->addWidget(tgrid);

    connect(specs_check, &QCheckBox::toggled, spc_frame, &QWidget::setVisible);
    connect(cmb_spec, &ItemCombo::picked, this, [this] { show_percentage_box(); });
    connect(t_perc, &QLineEdit::textChanged, this, [this] { spread_extra_percentage(); });
    // The percentage is spread over the sizes, which are stored; it is not.
    perc_field_ = &declare_number(t_perc, NumberKind::Percentage, "Perc", QString(), {add_button});
    for (int i = 0; i < SIZE_COUNT; ++i)
        size_fields_[i] = &declare_number(size_boxes[i], NumberKind::Size, "Size " + size_captions()[i],
                                          "bomm_det." + size_columns()[i], {add_button});
    declare_fixed_list(cmb_spec);
    connect(add_button, &QPushButton::clicked, this, &BommSizePlan::add_clicked);
}

void BommSizePlan::reset()
{
    cmb_spec->setCurrentIndex(0);
    show_percentage_box();
    for (QLineEdit* box : size_boxes)
        box->clear();
}

void BommSizePlan::clear_grid()
{
    tgrid->clear_cells();
}

void BommSizePlan::show_percentage_box()
{
    const bool extra = cmb_spec->chosen_index() == EXTRA_KIND;
    l_perc->setVisible(extra);
    t_perc->setVisible(extra);
}

Decimal BommSizePlan::ordered(int size) const
{
    return order_panel_->figure(1, size);
}

// Proposes the extra pieces of each size as the percentage of its ordered pieces.
void BommSizePlan::spread_extra_percentage()
{
    const Decimal perc = perc_field_->number();
    for (int i = 0; i < SIZE_COUNT; ++i)
        size_boxes[i]->setText(percentage_amount(perc, ordered(i)).text());
}

void BommSizePlan::show_size_plan(const QString& job_card)
{
    clear_grid();
    const Rows rows = db_select("SELECT id, bomm_seq, " + size_column_list() + " FROM bomm_det "
                                "WHERE track_key = UPPER(TRIM(?)) ORDER BY bomm_seq, id",
                                {job_card});
    if (rows.empty())
        return;
    tgrid->set_captions(QStringList{"Detail"} + size_captions() + QStringList{"Tot"});
    // Each row, and a plan row after the extra pieces, in the rows that follow the captions.
    tgrid->set_data_rows(qMax(GRID_ROWS - 1, static_cast<int>(rows.size()) * 2));

    // Writes the sizes of a grid row and their total.
    const auto show_sizes = [this](int r, const QList<Decimal>& sizes) {
        Decimal total;
        for (int c = 1; c <= SIZE_COUNT; ++c) {
            tgrid->set_figure(r, c, sizes[c - 1], CellFormat::Plain);
            total += sizes[c - 1];
        }
        tgrid->set_figure(r, TOTAL_COL, total, CellFormat::Plain);
    };
    int r = 1;
    for (const Row& row : rows) {
        const int kind = static_cast<int>(row.integer("bomm_seq"));
        QList<Decimal> sizes;
        for (const QString& size : size_columns())
            sizes << row.decimal(size);
        tgrid->set_row_id(r, row.integer("id"));
        tgrid->set_text(r, 0, KINDS.value(kind));
        show_sizes(r, sizes);
        ++r;
        if (kind == EXTRA_KIND) {
            for (int i = 0; i < SIZE_COUNT; ++i)
                sizes[i] += ordered(i);
            tgrid->set_text(r, 0, "Plan Qty.");
            show_sizes(r, sizes);
            ++r;
        }
    }
    tgrid->set_width_twips(0, 1500);
    for (int c = 1; c <= TOTAL_COL; ++c)
        tgrid->set_width_twips(c, 700);
}

void BommSizePlan::save_size_plan(const QString& style, const QString& job_card)
{
    const int kind = cmb_spec->chosen_index();
    if (kind < 0)
        return;
    QVariantList values = {style, job_card, kind};
    for (const Field* size : size_fields_)
        values << size->value();

    // The row of this kind stored under the style and job card as the lists show
    // them is replaced. The lock keeps two workstations saving at once from
    // deadlocking on the rows' gap locks.
    NamedLock lock(company_lock_name("bomm_det"));
    Transaction t;
    t.names("The size plan \"" + cmb_spec->current_text().trimmed() + "\" of job card " + job_card.trimmed());
    db_exec("DELETE FROM bomm_det WHERE sku = ? AND track_code = ? AND bomm_seq = ?", {style, job_card, kind});
    db_insert("INSERT INTO bomm_det (sku, track_code, bomm_seq, xs, s, m, l, xl, xxl, xxxl, fs) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              values);
    t.commit();
    for (QLineEdit* box : size_boxes)
        box->clear();
}
