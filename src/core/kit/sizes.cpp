/*
 * Holds the fixed size column names and captions in function-local statics, built on first use and
 * shared by every caller. SizeQty keeps eight doubles in XS-first order, starting at zero. It can
 * fill them from a value list or from a query row by column name, and it sums, compares and
 * formats them.
 */
#include "core/kit/sizes.h"

#include "core/data/db.h"
#include "core/kit/numbers.h"

const QStringList& size_columns()
{
    static const QStringList columns = {"xs", "s", "m", "l", "xl", "xxl", "xxxl", "fs"};
    return columns;
}

const QStringList& size_captions()
{
    static const QStringList captions = {"XS", "S", "M", "L", "XL", "XXL", "XXXL", "FS"};
    return captions;
}

const QStringList& extra_size_columns()
{
    static const QStringList columns = {"xxxs", "xxs"};
    return columns;
}

const QStringList& extra_size_captions()
{
    static const QStringList captions = {"XXXS", "XXS"};
    return captions;
}

QString size_column_list(const QString& prefix)
{
    QStringList names;
    for (const QString& c : size_columns())
        names << prefix + c;
    return names.join(", ");
}

SizeQty::SizeQty(const QList<double>& values)
{
    // Values beyond the eighth are ignored; missing ones stay 0 from the member initializer.
    for (int i = 0; i < SIZE_COUNT && i < values.size(); ++i)
        qty_[i] = values[i];
}

SizeQty SizeQty::from_row(const Row& row)
{
    SizeQty q;
    for (int i = 0; i < SIZE_COUNT; ++i)
        q.qty_[i] = row.has(size_columns()[i]) ? val(row.text(size_columns()[i])) : 0;
    return q;
}

double SizeQty::at(int size) const
{
    // An index outside 0..7 reads 0, and set() ignores one, so neither indexes past the array.
    return size >= 0 && size < SIZE_COUNT ? qty_[size] : 0;
}

void SizeQty::set(int size, double qty)
{
    if (size >= 0 && size < SIZE_COUNT)
        qty_[size] = qty;
}

QList<double> SizeQty::values() const
{
    return QList<double>(std::begin(qty_), std::end(qty_));
}

double SizeQty::total() const
{
    // Plain double addition, with no rounding.
    double sum = 0;
    for (double q : qty_)
        sum += q;
    return sum;
}

QStringList SizeQty::texts() const
{
    QStringList t;
    for (double q : qty_)
        t << plain_number_text(q);
    return t;
}

SizeQty& SizeQty::operator+=(const SizeQty& other)
{
    for (int i = 0; i < SIZE_COUNT; ++i)
        qty_[i] += other.qty_[i];
    return *this;
}

bool SizeQty::operator==(const SizeQty& other) const
{
    // Doubles are compared exactly, so values that differ only by rounding are unequal.
    for (int i = 0; i < SIZE_COUNT; ++i)
        if (qty_[i] != other.qty_[i])
            return false;
    return true;
}
