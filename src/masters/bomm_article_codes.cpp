/*
 * Builds the article-code panel: a band, eight size boxes in rows of four, three carton-weight
 * boxes and an Update button, each box declared as a field tied to a bomm_sku column and to that
 * button. show_article_codes reads the job card's bomm_sku row into the boxes, or empties them all
 * when it has none. save_article_codes passes the columns declared against update_button to
 * store_article_codes with the caller's stamp, which that call replaces with the rows as written.
 * The button only re-emits update_clicked, so the saving happens wherever that signal is handled.
 */
#include "masters/bomm_article_codes.h"

#include "core/kit/inputs.h"
#include "core/kit/form_builder.h"
#include "core/kit/number_box.h"
#include "core/kit/numbers.h"
#include "core/data/sizes.h"
#include "masters/bomm_store.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A caption over its box.
QVBoxLayout* captioned(const QString& caption, QWidget* box)
{
    auto* cell = new QVBoxLayout;
    cell->addWidget(new QLabel(caption), 0, Qt::AlignHCenter);
    cell->addWidget(box);
    return cell;
}

} // namespace

BommArticleCodes::BommArticleCodes(QWidget* parent) : QWidget(parent)
{
    band = named(new QLabel("StyleWise  Sku Code (IF Applicable)"), "Label16");
    band->setStyleSheet("QLabel { color: white; background-color: rgb(0, 0, 128); padding: 2px; }");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(band);
    // Two rows of four sizes, each box wide enough for a 13-digit article code (an EAN) shown whole.
    QHBoxLayout* codes = nullptr;
    QLineEdit* code[SIZE_COUNT];
    for (int i = 0; i < SIZE_COUNT; ++i) {
        // A new row layout starts at sizes 0 and 4, so `codes` is set before its first use.
        if (i % 4 == 0)
            layout->addLayout(codes = new QHBoxLayout);
        code[i] = named(new QLineEdit, QString("code_%1").arg(i));
        // The width is the advance of thirteen '8' digits plus 14 pixels for the box's frame and
        // padding.
        code[i]->setFixedWidth(code[i]->fontMetrics().horizontalAdvance(QString(13, QChar('8'))) + 14);
        codes->addLayout(captioned(size_captions()[i], code[i]));
    }
    auto* avg_wt = named(new QLineEdit, "avg_wt");
    auto* carton_wt_empty = named(new QLineEdit, "carton_wt_empty");
    auto* carton_wt_packed = named(new QLineEdit, "carton_wt_packed");
    update_button = named(new QPushButton("Update"), "Command6");
    auto* weights = new QHBoxLayout;
    weights->addLayout(captioned("Avg Wt", avg_wt));
    weights->addLayout(captioned("Carton WT (Empty)", carton_wt_empty));
    weights->addLayout(captioned("Standart Carton  Wt (When Packed)", carton_wt_packed));
    weights->addWidget(update_button, 0, Qt::AlignBottom);
    layout->addLayout(weights);

    // Each box is listed with update_button so that stored_columns(update_button, "bomm_sku") in
    // save_article_codes gathers its column when saving.
    for (int i = 0; i < SIZE_COUNT; ++i)
        code_fields_[i] = &declare_text(code[i], "bomm_sku." + size_columns()[i], "Sku Code " + size_captions()[i],
                                        {update_button});
    weight_fields_[0] = &declare_number(avg_wt, NumberKind::Weight, "Avg Wt", "bomm_sku.avg_wt", {update_button});
    weight_fields_[1] = &declare_number(carton_wt_empty, NumberKind::Weight, "Carton WT (Empty)",
                                        "bomm_sku.carton_wt_empty", {update_button});
    weight_fields_[2] = &declare_number(carton_wt_packed, NumberKind::Weight, "Standart Carton Wt (When Packed)",
                                        "bomm_sku.carton_wt_packed", {update_button});
    connect(update_button, &QPushButton::clicked, this, &BommArticleCodes::update_clicked);
}

void BommArticleCodes::clear_codes()
{
    for (Field* f : code_fields_)
        f->clear();
}

void BommArticleCodes::clear_all()
{
    clear_codes();
    for (Field* f : weight_fields_)
        f->clear();
}

void BommArticleCodes::show_article_codes(const QString& job_card)
{
    // When several rows match the job card, article_codes returns the one with the highest id.
    const std::optional<Row> last = article_codes(job_card);
    if (!last) {
        // No row means a new job card, so the boxes of the previous one must not stay.
        clear_all();
        return;
    }
    for (Field* f : code_fields_)
        f->set_text(last->text(f->column_name()));
    // Weights are read as decimals and shown through format_quantity, while codes are shown as
    // their stored text.
    for (Field* f : weight_fields_)
        f->set_text(format_quantity(last->decimal(f->column_name())));
}

void BommArticleCodes::save_article_codes(const QString& style, const QString& job_card, RowStamp& loaded)
{
    // `loaded` is the stamp of the rows as shown; after the write it holds them as written, so a
    // second Update compares against this save.
    store_article_codes(style, job_card, stored_columns(update_button, "bomm_sku"), loaded);
}
