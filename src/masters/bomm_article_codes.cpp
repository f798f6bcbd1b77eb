#include "masters/bomm_article_codes.h"

#include "core/data/db.h"
#include "core/kit/inputs.h"
#include "core/kit/form_builder.h"
#include "core/kit/number_box.h"
#include "core/kit/numbers.h"
#include "core/data/sizes.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>


BommArticleCodes::BommArticleCodes(QWidget* parent) : QWidget(parent)
{
    band = named(new QLabel("StyleWise  Sku Code (IF Applicable)"), "Label16");
    band->setStyleSheet("QLabel { color: white; background-color: rgb(0, 0, 128); padding: 2px; }");
    auto* boxes = new QGridLayout;
    // Two rows of four sizes, each box wide enough for a 13-digit article code (an EAN) shown whole.
    for (int i = 0; i < SIZE_COUNT; ++i) {
        const int row = 2 * (i / 4);
        boxes->addWidget(new QLabel(size_captions()[i]), row, i % 4, Qt::AlignHCenter);
        code[i] = named(new QLineEdit, QString("code_%1").arg(i));
        code[i]->setFixedWidth(code[i]->fontMetrics().horizontalAdvance(QString(13, QChar('8'))) + 14);
        boxes->addWidget(code[i], row + 1, i % 4);
    }
    avg_wt = named(new QLineEdit, "avg_wt");
    carton_wt_empty = named(new QLineEdit, "carton_wt_empty");
    carton_wt_packed = named(new QLineEdit, "carton_wt_packed");
    update_button = named(new QPushButton("Update"), "Command6");
    auto* weights = new QGridLayout;
    weights->addWidget(new QLabel("Avg Wt"), 0, 0);
    weights->addWidget(avg_wt, 1, 0);
    weights->addWidget(new QLabel("Carton WT (Empty)"), 0, 1);
    weights->addWidget(carton_wt_empty, 1, 1);
    weights->addWidget(new QLabel("Standart Carton  Wt (When Packed)"), 0, 2);
    weights->addWidget(carton_wt_packed, 1, 2);
    weights->addWidget(update_button, 1, 3);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(band);
    layout->addLayout(boxes);
    layout->addLayout(weights);

    weight_fields_[0] = &declare_number(avg_wt, NumberKind::Weight, "Avg Wt", "bomm_sku.avg_wt", {update_button});
    weight_fields_[1] = &declare_number(carton_wt_empty, NumberKind::Weight, "Carton WT (Empty)",
                                        "bomm_sku.carton_wt_empty", {update_button});
    weight_fields_[2] = &declare_number(carton_wt_packed, NumberKind::Weight, "Standart Carton Wt (When Packed)",
                                        "bomm_sku.carton_wt_packed", {update_button});
    for (int i = 0; i < SIZE_COUNT; ++i)
        code_fields_[i] = &declare_text(code[i], "bomm_sku." + size_columns()[i], "Sku Code " + size_captions()[i],
                                        {update_button});
    connect(update_button, &QPushButton::clicked, this, &BommArticleCodes::update_clicked);
}

void BommArticleCodes::clear_codes()
{
    for (QLineEdit* box : code)
        box->clear();
}

void BommArticleCodes::show_article_codes(const QString& job_card)
{
    const Rows rows = db_select("SELECT xs, s, m, l, xl, xxl, xxxl, fs, avg_wt, carton_wt_empty, carton_wt_packed "
                                "FROM bomm_sku WHERE track_key = UPPER(TRIM(?)) ORDER BY id",
                                {job_card});
    if (rows.empty()) {
        clear_codes();
        for (QLineEdit* box : {avg_wt, carton_wt_empty, carton_wt_packed})
            box->clear();
        return;
    }
    const Row& last = rows.back();
    for (int i = 0; i < SIZE_COUNT; ++i)
        code[i]->setText(last.text(i));
    avg_wt->setText(format_quantity(last.decimal("avg_wt")));
    carton_wt_empty->setText(format_quantity(last.decimal("carton_wt_empty")));
    carton_wt_packed->setText(format_quantity(last.decimal("carton_wt_packed")));
}

void BommArticleCodes::save_article_codes(const QString& style, const QString& job_card)
{
    QVariantList values = {style, job_card};
    for (const Field* f : code_fields_)
        values << f->text().trimmed();  // codes are stored without blanks around them
    for (const Field* f : weight_fields_)
        values << f->value();

    // The lock keeps two workstations from both adding the job card's first row.
    NamedLock lock(company_lock_name("bomm_sku"));
    Transaction t;
    t.names("The article codes of job card " + job_card.trimmed());
    const bool has_row = db_value("SELECT COUNT(*) FROM bomm_sku WHERE track_key = UPPER(TRIM(?))", {job_card}).toInt() > 0;
    if (has_row) {
        db_exec("UPDATE bomm_sku SET sku = ?, track_code = ?, xs = ?, s = ?, m = ?, l = ?, xl = ?, xxl = ?, "
                "xxxl = ?, fs = ?, avg_wt = ?, carton_wt_empty = ?, carton_wt_packed = ? "
                "WHERE track_key = UPPER(TRIM(?))",
                values << job_card);
    } else {
        db_insert("INSERT INTO bomm_sku (sku, track_code, xs, s, m, l, xl, xxl, xxxl, fs, avg_wt, carton_wt_empty, "
                  "carton_wt_packed) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  values);
    }
    t.commit();
}
