#include "core/kit/size_row.h"

#include "core/kit/enter_chain.h"
#include "core/kit/numbers.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

const QStringList SizeRow::CAPTIONS = {"XS", "S", "M", "L", "XL", "XXL", "XXXL", "FS"};

SizeRow::SizeRow(const QStringList& box_names, const QString& total_name, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(4);
    layout->setVerticalSpacing(1);
    keys_ = new EnterChain(this);
    for (int i = 0; i < COUNT; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(box_names.value(i));
        layout->addWidget(new QLabel(CAPTIONS[i], this), 0, i);
        layout->addWidget(box, 1, i);
        connect(box, &QLineEdit::textChanged, this, &SizeRow::update_total);
        boxes_.append(box);
        keys_->add(box, i > 0);
    }
    total_box_ = new QLineEdit(this);
    total_box_->setObjectName(total_name);
    total_box_->setReadOnly(true);
    total_box_->setFocusPolicy(Qt::NoFocus);
    QPalette shaded = total_box_->palette();  // looks like the display it is
    shaded.setColor(QPalette::Base, shaded.color(QPalette::Window));
    total_box_->setPalette(shaded);
    layout->addWidget(new QLabel(QStringLiteral("Tot Pc"), this), 0, COUNT);
    layout->addWidget(total_box_, 1, COUNT);
}

QList<double> SizeRow::values() const
{
    QList<double> v;
    for (const QLineEdit* box : boxes_)
        v.append(val(box->text()));
    return v;
}

void SizeRow::set_values(const QList<double>& values)
{
    for (int i = 0; i < COUNT && i < values.size(); ++i)
        boxes_[i]->setText(plain_number_text(values[i]));
}

void SizeRow::clear()
{
    for (QLineEdit* box : boxes_)
        box->clear();
    total_box_->clear();
}

double SizeRow::total() const
{
    double sum = 0;
    for (double v : values())
        sum += v;
    return sum;
}

void SizeRow::update_total()
{
    total_box_->setText(plain_number_text(total()));
    emit changed();
}
