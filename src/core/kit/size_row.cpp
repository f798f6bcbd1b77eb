/*
 * Lays out a row of size boxes with captions above them and a read-only total box in the last
 * column. Each box's textChanged signal runs update_total, which rewrites the total box and emits
 * changed. Before declare() runs, figures() and texts() read each box's text directly. After
 * declare(), fields_ holds one declared Field per box, in box order, and those fields are read
 * instead. total() adds only the boxes that are not hidden.
 */
#include "core/kit/size_row.h"

#include "core/kit/enter_chain.h"
#include "core/kit/inputs.h"
#include "core/kit/number_box.h"
#include "core/kit/numbers.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

#include <stdexcept>

namespace {

// A size box's figure exactly, read as typed, before the row is declared.
Decimal figure_in(const QLineEdit* box)
{
    // Blank text, or text that is not a number, falls back to a default Decimal, which the header
    // documents as 0.
    return typed_decimal(box->text()).value_or(Decimal());
}

} // namespace

// The value comes from size_captions(), which keeps its list in a function-local static, so the
// list is built on first call whatever order the static initializers run in.
const QStringList SizeRow::CAPTIONS = size_captions();

QList<SizeBox> SizeRow::standard_boxes(const QStringList& names, const QList<SizeBox>& hidden)
{
    QList<SizeBox> boxes;
    // names.value(i) gives an empty box name when the screen passes fewer than eight names.
    for (int i = 0; i < SIZE_COUNT; ++i)
        boxes.append({names.value(i), size_captions()[i], false});
    // Each extra box is copied and forced hidden, whatever flag the caller set on it.
    for (SizeBox box : hidden) {
        box.hidden = true;
        boxes.append(box);
    }
    return boxes;
}

SizeRow::SizeRow(const QStringList& box_names, const QString& total_name, QWidget* parent) : QWidget(parent)
{
    build(standard_boxes(box_names), total_name);
}

SizeRow::SizeRow(const QList<SizeBox>& boxes, const QString& total_name, QWidget* parent) : QWidget(parent)
{
    build(boxes, total_name);
}

void SizeRow::build(const QList<SizeBox>& boxes, const QString& total_name)
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(4);
    layout->setVerticalSpacing(1);
    // Box i takes column i, with its caption in row 0 and the box in row 1. Hidden boxes keep
    // their column, so the total box always lands in column boxes.size().
    for (int i = 0; i < boxes.size(); ++i) {
        auto* caption = new QLabel(boxes[i].caption, this);
        auto* box = new QLineEdit(this);
        box->setObjectName(boxes[i].name);
        layout->addWidget(caption, 0, i);
        layout->addWidget(box, 1, i);
        if (boxes[i].hidden) {
            caption->hide();
            box->hide();
        }
        // Hidden boxes are connected too, so editing one still rewrites the total and emits
        // changed, although the sum skips it.
        connect(box, &QLineEdit::textChanged, this, &SizeRow::update_total);
        boxes_.append(box);
        hidden_.append(boxes[i].hidden);
        captions_.append(boxes[i].caption);
    }
    // Enter and Up walk the shown boxes.
    keys_ = new EnterChain(this);
    keys_->add(this);
    total_box_ = new QLineEdit(this);
    total_box_->setObjectName(total_name);
    total_box_->setReadOnly(true);
    total_box_->setFocusPolicy(Qt::NoFocus);
    QPalette shaded = total_box_->palette();  // looks like the display it is
    shaded.setColor(QPalette::Base, shaded.color(QPalette::Window));
    total_box_->setPalette(shaded);
    total_caption_ = new QLabel(QStringLiteral("Tot Pc"), this);
    layout->addWidget(total_caption_, 0, int(boxes.size()));
    layout->addWidget(total_box_, 1, int(boxes.size()));
}

void SizeRow::set_total_caption(const QString& caption)
{
    total_caption_->setText(caption);
}

void SizeRow::declare(const QList<QAbstractButton*>& checked_by, Negative negative)
{
    // Clearing first makes a second declare replace the fields rather than append them, which
    // keeps fields_[i] paired with boxes_[i].
    fields_.clear();
    for (int i = 0; i < count(); ++i)
        fields_ << &declare_number(boxes_[i], NumberKind::Size, "Size " + captions_[i], checked_by, negative);
}

void SizeRow::declare(const QString& table, const QStringList& columns,
                      const QList<QAbstractButton*>& checked_by, Negative negative)
{
    declare(checked_by, negative);
    // Boxes and columns are paired only up to the shorter list; boxes beyond it get no column.
    for (int i = 0; i < count() && i < columns.size(); ++i)
        declare_column(*fields_[i], table + "." + columns[i]);
}

QList<Decimal> SizeRow::figures() const
{
    QList<Decimal> v;
    // Through the fields once declared (0 for a blank box or text that is no number).
    for (int i = 0; i < count(); ++i)
        v.append(i < fields_.size() ? fields_[i]->number() : figure_in(boxes_[i]));
    return v;
}

QStringList SizeRow::texts() const
{
    QStringList t;
    for (int i = 0; i < count(); ++i)
        t.append(i < fields_.size() ? fields_[i]->value().toString() : figure_in(boxes_[i]).text());
    return t;
}

std::optional<Decimal> SizeRow::total() const
{
    // Only shown boxes count; for example, shown "2", "" and "1.5" sum to 3.5.
    Decimal sum;
    try {
        for (int i = 0; i < count(); ++i)
            if (!hidden_[i])
                sum += figure_in(boxes_[i]);
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
    return sum;
}

QString SizeRow::total_text() const
{
    const std::optional<Decimal> sum = total();
    return sum ? sum->text() : QString();
}

void SizeRow::clear()
{
    // Each clear that empties text fires update_total. total_box_ is cleared last, so it ends up
    // empty rather than "0".
    for (QLineEdit* box : boxes_)
        box->clear();
    total_box_->clear();
}

void SizeRow::update_total()
{
    // The text is set before the signal so that listeners of changed read the current total.
    total_box_->setText(total_text());
    emit changed();
}
