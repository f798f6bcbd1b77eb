/*
 * Reads a row's eight size columns into piece counts and sums them, turns typed carton numbers
 * into ints, and works out range and single-carton weights and carton labels, all with Decimal
 * arithmetic and no database.
 */
#include "packing/packing_figures.h"

#include "core/kit/columns.h"
#include "core/kit/numbers.h"

SizePieces size_pieces(const Row& row, const QString& prefix)
{
    SizePieces pieces;
    for (int i = 0; i < SIZE_COUNT; ++i) {
        const int at = row.position(prefix + size_columns()[i]);
        // A column the row lacks gives a default Decimal instead of a lookup at position -1.
        pieces[size_t(i)] = at < 0 ? Decimal() : row.decimal(at);
    }
    return pieces;
}

Decimal total_pieces(const SizePieces& pieces)
{
    Decimal total;
    for (const Decimal& p : pieces)
        total += p;
    return total;
}

int carton_number(const QString& text)
{
    const Decimal n = typed_decimal(text).value_or(Decimal()).rounded(0, Rounding::HalfToEven);
    // Kept within plus or minus 2147483647 so the text converts to an int; for example, 3000000000
    // reads 0.
    if (n > Decimal(2147483647) || n < Decimal(-2147483647))
        return 0;
    return n.text().toInt();
}

int range_cartons(int first, int last)
{
    // Widened to 64 bits so last minus first cannot overflow; for example, 5..9 gives 5 cartons,
    // and 9..5 gives -3.
    return static_cast<int>(static_cast<qint64>(last) - first + 1);
}

RangeWeights range_weights(const Decimal& pieces, const Decimal& avg_wt, const Decimal& empty_wt,
                           const Decimal& cartons)
{
    RangeWeights w;
    w.net = pieces * avg_wt;
    w.gross = w.net + empty_wt * cartons;
    return w;
}

RangeWeights carton_weights(const Decimal& pieces, const Decimal& avg_wt, const Decimal& empty_wt)
{
    RangeWeights w;
    w.gross = pieces * avg_wt;
    // Unlike range_weights, the garments are the gross weight and net is one empty carton less;
    // for example, 20 pieces at 0.25 with a 0.5 carton give gross 5 and net 4.5.
    w.net = w.gross - empty_wt;
    return w;
}

RangeWeights stored_weights(const RangeWeights& w)
{
    return {as_stored(w.net, "pack_det.net_wt"), as_stored(w.gross, "pack_det.gross_wt")};
}

QString carton_label(const QString& first_text, const QString& last_text)
{
    // The numbers are compared by value, so "07" and "7" return "07" as typed.
    if (typed_decimal(first_text) == typed_decimal(last_text))
        return first_text;
    return first_text.trimmed() + "-" + last_text.trimmed();
}
