#pragma once
// Shared fixture of the packing list tests: buyers with despatch locations,
// job cards with bills of material, despatch instructions and stored lists,
// written straight into the tables.

#include "core/data/db.h"
#include "support/harness.h"

#include <QList>
#include <QStringList>
#include <utility>
#include <vector>

namespace packing_test {

using Values = std::vector<std::pair<QString, QVariant>>;

inline int insert_record(const QString& table, const Values& values)
{
    QStringList columns;
    QVariantList bound;
    for (const auto& [column, value] : values) {
        columns << column;
        bound << value;
    }
    return static_cast<int>(db_insert("INSERT INTO " + table_name(table) + " (" + columns.join(", ") +
                                          ") VALUES (" + placeholders(bound.size()) + ")",
                                      bound));
}

// A buyer row (a main buyer, or a despatch location with its DC code and name).
inline int insert_buyer(const QString& name, const QString& loc_name, const QString& dc_code = {},
                        const QString& dc_name = {})
{
    return insert_record("buyer", {{"name", name}, {"loc_name", loc_name}, {"detail_3", dc_code},
                                   {"detail_4", dc_name}, {"add1", name + " Street"}, {"city", "Chennai"},
                                   {"pin", "600001"}, {"state", "Tamil Nadu"}, {"gstin", "33AAA" + name.left(3)},
                                   {"detail_5", "V-" + name.left(3)}});
}

// A style with its job card, and its bill of material SKU row with the article
// codes XS .. XXL (prefix-XS, ...) and the carton weights.
inline int insert_job_card(const QString& style, const QString& job, const QString& color, const QString& avg_wt,
                           const QString& empty_wt, const QString& article_prefix = "ART")
{
    insert_record("sku", {{"name", style}, {"track_code", job}, {"color", color}, {"detail", style + " tee"},
                          {"hsncode", "6109"}, {"eancode", "890" + job}, {"pcode", "P-" + job}});
    Values codes = {{"sku", style}, {"track_code", job}, {"avg_wt", avg_wt}, {"carton_wt_empty", empty_wt}};
    const QStringList sizes = {"xs", "s", "m", "l", "xl", "xxl", "xxxl", "fs"};
    for (const QString& size : sizes)
        codes.push_back({size, article_prefix + "-" + size.toUpper()});
    return insert_record("bomm_sku", codes);
}

// A despatch instruction of a job card to a party under a PO, pieces XS .. FS.
inline int insert_despatch(const QString& job, int party_id, const QString& po_no, const QList<int>& sizes,
                           const QString& desp_date = "15/01/2027")
{
    Values values = {{"track_code", job}, {"party_id", party_id}, {"po_no", po_no}, {"desp_date", desp_date}};
    const QStringList names = {"xs", "s", "m", "l", "xl", "xxl", "xxxl", "fs"};
    for (int i = 0; i < sizes.size(); ++i)
        values.push_back({names[i], sizes[i]});
    return insert_record("po_distribution", values);
}

// A stored carton-range line: cartons first .. last, pieces per size in one
// carton (XS first), weights worked out as the screen does.
inline int insert_range_line(int tran_no, const QString& style, const QString& job, const QString& color, int first,
                             int last, const QList<int>& sizes, double avg_wt = 0.25, double empty_wt = 0.8,
                             const QString& carton_size = "60X40X40")
{
    const QStringList names = {"xs", "s", "m", "l", "xl", "xxl", "xxxl", "fs"};
    int pieces = 0;
    Values values = {{"tran_no", tran_no}, {"sku", style}, {"track_code", job}, {"color", color}};
    for (int i = 0; i < sizes.size(); ++i) {
        values.push_back({names[i], sizes[i]});
        pieces += sizes[i];
    }
    const int cartons = last - first + 1;
    const double net = pieces * cartons * avg_wt;
    values.insert(values.end(), {{"tot_pc", pieces}, {"total_cartoon", cartons}, {"st_no", first},
                                 {"fin_no", last},
                                 {"carton_no", first == last ? QString::number(first)
                                                             : QString("%1-%2").arg(first).arg(last)},
                                 {"carton_size", carton_size}, {"avg_wt", avg_wt}, {"rate", avg_wt},
                                 {"net_wt", net}, {"gross_wt", net + empty_wt * cartons}, {"empty_wt", empty_wt}});
    return insert_record("pack_det", values);
}

// A stored carton-range list header.
inline int insert_pack_header(int tran_no, int party_id, int ship_id, const Values& extra = {})
{
    Values values = {{"tran_no", tran_no}, {"tran_date", "10/01/2027"}, {"party_id", party_id},
                     {"ship_id", ship_id}, {"style", 2}};
    values.insert(values.end(), extra.begin(), extra.end());
    return insert_record("pack_master", values);
}

} // namespace packing_test
