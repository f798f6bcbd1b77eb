#pragma once
#include "core/data/db.h"
#include "core/data/decimal.h"
#include "core/data/sizes.h"

#include <QString>

// The carton and weight arithmetic of the packing lists: no database.

// The eight size columns of a row, each named `prefix` + xs .. fs; a column
// the row does not have reads 0.
SizePieces size_pieces(const Row& row, const QString& prefix = {});
// The sum of the eight.
Decimal total_pieces(const SizePieces& pieces);

// A carton number as typed, rounded to a whole number (halves to even); text
// that is no number, or a number beyond a carton number's range, reads 0.
int carton_number(const QString& text);

// Cartons in the range first .. last: last - first + 1 (0 or less for a
// reversed range).
int range_cartons(int first, int last);

// Weights of a run of identical cartons: the garments weigh pieces x average
// piece weight, and every carton adds one empty carton weight.
// Exact: what a line stores is their text.
struct RangeWeights {
    Decimal net;
    Decimal gross;
};
RangeWeights range_weights(const Decimal& pieces, const Decimal& avg_wt, const Decimal& empty_wt,
                           const Decimal& cartons);

// Weights of one carton on the single-carton list: the garments are the gross
// weight and the net weight is one empty carton weight less.
RangeWeights carton_weights(const Decimal& pieces, const Decimal& avg_wt, const Decimal& empty_wt);

// The weights as a packing list line stores them (pack_det.net_wt, gross_wt).
RangeWeights stored_weights(const RangeWeights& w);

// The carton label of a line: the first number as typed when both numbers
// have the same value, else "<first>-<last>" (each trimmed).
QString carton_label(const QString& first_text, const QString& last_text);
