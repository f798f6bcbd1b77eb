#pragma once
#include "core/data/decimal.h"
#include "core/data/db.h"
#include "core/data/master_source.h"
#include "core/data/sizes.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>
#include <vector>

// What both packing list screens look up and work out while a list is typed:
// the job cards of the bills of material with their carton weights, the
// despatch parties and buyer POs of a job card, the ordered pieces, the DC of
// a ship-to party, and the carton and weight arithmetic.

// ---- arithmetic (no database)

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

// ---- look-ups

// The job card list of the packing screens: first the placeholder row (id 0,
// track_code "<Select Job>", name "<Select Style>", color "<Select Color>",
// weights 0, empty article and detail), then the bomm_sku rows with an id above
// 0 and a job card, each job card once (its first row), ordered by job card. Columns: id, track_code, name (the
// style), color, avg_wt, carton_wt_empty, article, detail. A row without a
// colour shows its job card's style's colour (a colour the row holds is its
// own), and the detail and article are the style's detail and product code
// when `style_detail_and_article` is set; nothing is written.
// With `only`, the rows of that job card alone (compared trimmed and
// upper-cased; an empty text gives the placeholder row alone).
Rows bom_job_card_rows(bool style_detail_and_article, const std::optional<QString>& only = std::nullopt);

// A buyer of a party list: its id and its entry text "name ( loc_name ) ".
struct PartyEntry {
    int id = 0;
    QString text;
};
QString party_entry_text(const QString& name, const QString& loc_name);
// The buyer master as the party lists show its entries, so that a save reads
// the party chosen again by its id (chosen_entry.h).
inline const MasterSource JOB_PARTY_SOURCE = {"buyer", {}, "loc_name", std::nullopt, false, "name", " ( ", " ) "};

// The buyers named by at least one despatch row of the job card (compared
// trimmed and upper-cased), ordered by name. Reads only.
std::vector<PartyEntry> job_parties(const QString& job_card);

// The PO numbers of the despatch rows of a bill-to party, each once (compared
// trimmed and upper-cased, as its first row writes it), in the order they were
// first entered; only the job card's rows unless `job_card` is nullopt.
QStringList party_po_numbers(int party_id, const std::optional<QString>& job_card);

// The ordered pieces XS .. FS of the job card to the ship-to party under the
// PO number: the sizes of all its despatch rows added up (both texts compared
// trimmed and upper-cased); nullopt without one.
std::optional<SizePieces> ordered_quantities(const QString& job_card, int ship_id, const QString& po_no);

// The DC code and name (detail_3, detail_4) of a buyer; nullopt without one.
struct DcOfParty {
    QString code;
    QString name;
};
std::optional<DcOfParty> party_dc(int buyer_id);
