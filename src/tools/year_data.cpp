/*
 * Sets the sample year's calendar and counts and runs the whole fill. generate_year empties a
 * fixed list of tables and each production stage's table. It then passes one Year through the fill
 * steps in a fixed order. The steps share that Year's random stream and the rows earlier steps
 * recorded, so moving a step shifts every later value. year_start is shared state: generate_year
 * sets it first, and day_text turns day numbers into dates from it.
 */
#include "tools/year_data.h"

#include "shared_store/production_stages.h"
#include "tools/year_parts.h"

namespace sample_year {

// Day 0 of the year; generate_year overwrites it on every call before any row is made.
QDate year_start(2017, 4, 1);

QString day_text(int day)
{
    // Clamped to the year, so day -3 gives the first day and any day past the end gives the last;
    // with the default start, day 0 is 01/04/2017.
    return year_start.addDays(std::clamp(day, 0, YEAR_DAYS - 1)).toString("dd/MM/yyyy");
}

} // namespace sample_year

using namespace sample_year;

namespace {

int scaled(double scale, int full, int least)
{
    // Rounds to nearest, then floors at least: scale 0.004 of 300 buyers is 1.2, rounded to 1,
    // raised to 3.
    return std::max(least, int(std::lround(full * scale)));
}

} // namespace

QString year_job_card(int index)
{
    return QString("JC-%1").arg(4001 + index, 5, 10, QChar('0'));
}

YearSize year_size(double scale)
{
    YearSize s;
    s.buyers = scaled(scale, 300, 3);
    s.suppliers = scaled(scale, 400, 16);
    s.fabrics = scaled(scale, 1000, 10);
    s.trims = scaled(scale, 1000, 10);
    s.styles = scaled(scale, 5000, 20);
    s.fabric_orders = scaled(scale, 4000, 10);
    s.trim_orders = scaled(scale, 4000, 10);
    s.dye_orders = scaled(scale, 1000, 5);
    s.print_orders = scaled(scale, 1000, 5);
    s.cutting_issues = scaled(scale, 8000, 10);
    s.embroidery_issues = scaled(scale, 2000, 5);
    s.misc_issues = scaled(scale, 400, 4);
    s.opening_lines = scaled(scale, 400, 20);
    // Rounded down to an even count so the lists pair into invoices: 7 becomes 6, and the floor of
    // 6 keeps at least three invoices.
    s.packing_lists = scaled(scale, 3000, 6) / 2 * 2;
    s.quality_documents = scaled(scale, 5000, 20);
    return s;
}

YearWork generate_year(double scale, const std::function<void(const QString&)>& progress, const QDate& last_day)
{
    // Resetting to the default when no day is given undoes a shifted start left by an earlier
    // call.
    year_start = last_day.isValid() ? last_day.addDays(-(YEAR_DAYS - 1)) : QDate(2017, 4, 1);
    const auto say = [&](const QString& line) {
        if (progress)
            progress(line);
    };
    static const QStringList tables = {
        "company", "sup_group", "sku_group", "brand", "color", "unit", "job_type", "print_type", "ins_type",
        "fabric_group", "trim_group", "buyer", "supplier", "fabric", "trim", "sku", "bomm", "bomm_det", "bomm_sku",
        "tna", "po_master", "po_det", "po_distribution", "grey_po_master", "grey_po_det", "trim_po_master",
        "trim_po_det", "dye_po_master", "dye_po_det", "print_po_master", "print_po_det", "grey_rec_master",
        "grey_rec_det", "trim_rec_master", "trim_rec_det", "dye_rec_master", "dye_rec_det", "print_rec_master",
        "print_rec_det", "grey_open_master", "grey_open_det", "trim_open_master", "trim_open_det", "cut_iss_master",
        "cut_iss_det", "emb_iss_master", "emb_iss_det", "grey_iss_master", "grey_iss_det", "trim_iss_master",
        "trim_iss_det", "pack_master", "pack_det", "inv_master", "inv_det", "doc_master", "doc_issue"};
    for (const QString& t : tables)
        db_exec("TRUNCATE TABLE " + quoted_identifier(table_name(t)));
    for (const ProductionStage& stage : production_stages())
        db_exec("TRUNCATE TABLE " + quoted_identifier(table_name(stage.table)));

    Year y;
    y.size = year_size(scale);
    fill_company(say);
    fill_name_masters(say);
    fill_parties(y, say);
    fill_items(y, say);
    plan_styles(y);
    fill_buyer_orders(y, say);  // sets each job card's ordered pieces
    fill_styles(y, say);
    fill_tna(y, say);
    fill_purchases(y, say);
    fill_opening_and_issues(y, say);
    fill_stages(y, say);
    fill_despatch(y, say);
    fill_quality(y, say);
    return y.work;
}
