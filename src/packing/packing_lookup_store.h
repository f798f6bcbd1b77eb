#pragma once
#include "core/data/db.h"
#include "core/data/master_source.h"
#include "core/data/sizes.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// What both packing list screens look up while a list is typed: the job
// cards of the bills of material with their carton weights, the despatch
// parties and buyer POs of a job card, the ordered pieces and the DC of a
// ship-to party. The carton and weight arithmetic is in packing_figures.h.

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
