// The sample year's procurement and stores: purchase and job orders of each
// job card's bill of material with their receipts, the opening stock of both
// stores, and the material issued to cutting and embroidery.

#include "tools/year_parts.h"

#include "shared_store/order_family.h"
#include "procurement/order_quantities.h"

#include <limits>
#include <optional>

namespace sample_year {

namespace {

// How far apart the first orders of the job cards of one purchase or job
// order may lie: a job card is packed six weeks after its first order at the
// soonest, so an order dated on its last line's day still comes first.
constexpr int ORDER_SPAN_DAYS = 30;
// The same for the season's order of packing material, dated the day after
// its latest job card's first order.
constexpr int SEASON_SPAN_DAYS = 40;
// The order type a purchase order of job card lines is stored with.
const QString JOB_CARD_WISE = "Job Card Wise";
// How far apart the lines of one challan for other work may lie.
constexpr int ISSUE_SPAN_DAYS = 7;

// ---------------------------------------------------------------- purchase and job orders, receipts

struct Kind {
    QString order, receipt;
    bool trims;
    int group;
    int lines;
    int bom_line;  // which line of the bill of material it buys
    std::vector<QString> types;
};

// The lines of the order group carry their header's supplier: the database
// gives a line its header's as it is inserted, so a line loaded before its
// header (the loaders send their rows in batches of their own) is given it here.
void give_lines_their_party(const QString& stem)
{
    const FamilyMember* m = family_member(stem);
    if (!m || m->group != FamilyGroup::Order)
        return;
    db_exec("UPDATE " + quoted_identifier(table_name(m->lines)) + " d JOIN " +
                quoted_identifier(table_name(m->header)) + " h ON h.tran_no = d.tran_no SET d.party_id = h.party_id WHERE d.party_id <> h.party_id");
}

// A few figures the year has always worked out in double are kept so, so
// that a year keeps every figure it had: where the exact figure lands on a
// half (of a cent, or of the fourth decimal), the double holds it a hair
// below or above and rounds it the other way (an order quantity of 648.585
// is netted to 648.58; a receipt of 514.50 at 307.71 comes to 158316.79);
// a BOM quantity that is whole (0.07 x 100) is a hair above it in double,
// so the whole units issued for it are one more; and a share of an order
// quantity that is whole is a hair below it, so the whole units received
// are one less.

// A figure in double rounded to `decimals` (2 or 4) places, halves away from
// zero, as the exact decimal it then is.
Decimal rounded_in_double(double v, int decimals)
{
    const double scale = decimals == 2 ? 100 : 10000;
    return Decimal::from_stored(QString::number(std::round(v * scale) / scale, 'f', decimals));
}

// The BOM quantity in double: consumption times pieces.
double bom_in_double(const Decimal& consumption, int pieces)
{
    return consumption.to_double() * pieces;
}

// An order line's order quantity in double: the BOM quantity with its extra
// percentage.
double ordered_in_double(const Decimal& consumption, int pieces)
{
    const double bom = bom_in_double(consumption, pieces);
    return bom + bom * EXTRA_PERCENT.to_double() / 100;
}

} // namespace

void fill_purchases(Year& y, const Say& say)
{
    Random& r = y.random;
    const std::vector<Kind> kinds = {
        {"grey_po", "grey_rec", false, 1, y.size.fabric_orders, 0, {JOB_CARD_WISE}},
        {"trim_po", "trim_rec", true, 2, y.size.trim_orders, 3, {JOB_CARD_WISE}},
        {"dye_po", "dye_rec", false, 3, y.size.dye_orders, 1, {"Reactive Dyeing", "Yarn Dyed", "Garment Dyeing"}},
        {"print_po", "print_rec", false, 7, y.size.print_orders, 2,
         {"Screen Printing", "Rotary Printing", "Digital Printing", "Pigment Printing"}}};
    const int n = int(y.styles.size());
    for (const Kind& k : kinds) {
        struct Line {
            int style, day, supplier;
        };
        std::vector<Line> lines;
        // Each job card's bill of material line is ordered once: a job card
        // taken already gives way to the next one free.
        std::vector<bool> ordered(size_t(n), false);
        for (int i = 0; i < std::min(k.lines, n); ++i) {
            int st = int((long long)i * n / std::max(1, k.lines) + (i % 3)) % n;
            while (ordered[size_t(st)])
                st = (st + 1) % n;
            ordered[size_t(st)] = true;
            const Style& s = y.styles[size_t(st)];
            lines.push_back({st, s.start_day + r.between(1, 6), (st / 5) % 1000});
        }
        std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.day < b.day; });
        // Five lines to an order, of job cards whose first orders came within
        // a month of each other: an order goes on its last line's day, before
        // any of its job cards is packed (six weeks after its first order at the
        // soonest).
        std::vector<size_t> starts;
        for (size_t i = 0; i < lines.size(); ++i)
            if (starts.empty() || i - starts.back() == 5 || lines[i].day > lines[starts.back()].day + ORDER_SPAN_DAYS)
                starts.push_back(i);
        const QStringList order_cols = {"tran_no", "sku", "track_code", "item", "item_id", "unit", "qty", "ext_perc",
                                        "tot_qty", "net_qty", "balance", "rate", "amt", "date", "remark", "color"};
        const QStringList receipt_cols = {"tran_no", "sku", "track_code", "item", "item_id", "unit", "qty", "lshort",
                                          "shrinkage", "net_qty", "rate", "amt", "date", "remark", "color"};
        const QStringList head_cols = {"tran_no", "tran_date", "party_no", "party", "party_id", "user_time"};
        Loader oh(k.order + "_master", head_cols), od(k.order + "_det", order_cols);
        const bool sends_out = k.order == "dye_po" || k.order == "print_po";
        Loader rh(k.receipt + "_master", head_cols), rd(k.receipt + "_det", receipt_cols);
        int number = 0;
        // An order line as the order screen stores it: the job card in sku
        // and track_code, the BOM quantity, the order quantity with its extra
        // (no L-short: net is the whole, to the net column's two decimals),
        // the amount of the order quantity; its delivery date.
        const auto order_line = [&](int order, const Style& s, const BomLine& b, const Item& it, int delivery,
                                    const QString& remark) {
            const Decimal qty = bom_quantity(b.consumption, Decimal(total(s.pieces)));
            const Decimal ordered = suggested_order_quantity(qty, EXTRA_PERCENT);
            od.add({order, s.job_card, s.job_card, it.name, it.id, it.unit, qty, EXTRA_PERCENT, ordered,
                    rounded_in_double(ordered_in_double(b.consumption, total(s.pieces)), 2), 0, it.rate,
                    rounded_in_double(ordered_in_double(b.consumption, total(s.pieces)) * it.rate.to_double(), 4),
                    day_text(delivery), remark, ""});
            return ordered;
        };
        // A receipt line as the receipt screen stores it: what came in
        // ("Qty Rec", net_qty) and its net after the shrinkage (qty).
        const auto receipt_line = [&](int receipt, const Style& s, const Item& it, const Decimal& got,
                                      const Decimal& shrink, int challan) {
            const Decimal net = (got - (shrink * got).divided(Decimal(100), 4)).rounded(2);
            rd.add({receipt, s.job_card, s.job_card, it.name, it.id, it.unit, net, 0, shrink, got, it.rate,
                    rounded_in_double(net.to_double() * it.rate.to_double(), 2), "", QString("DC %1").arg(challan), ""});
            return net;
        };
        for (size_t g = 0; g < starts.size(); ++g) {
            const size_t j = starts[g], end = g + 1 < starts.size() ? starts[g + 1] : lines.size();
            ++number;
            const Party& sup = supplier_of(y, k.group, lines[j].supplier + int(g));
            const QString type = k.types[size_t(number) % k.types.size()];
            // Ordered once every job card of the order is known: on its last line's day.
            const int day = lines[end - 1].day;
            oh.add({number, day_text(day), "0", sup.name, sup.id, type});
            // The receipt screen keeps its process (or order type) in
            // user_time and the type read as a number, 0, in party_no.
            rh.add({number, day_text(day + 12), "0", sup.name, sup.id, k.trims || k.group == 1 ? QString() : type});
            for (size_t i = j; i < end; ++i) {
                const Line& l = lines[i];
                const Style& s = y.styles[size_t(l.style)];
                const BomLine& b = s.bom[size_t(k.bom_line)];
                const Item& it = (b.fabric ? y.fabrics : y.trims)[size_t(b.item)];
                const Decimal ordered = order_line(number, s, b, it, day, "");
                // A dyeing or printing job order sends the cloth out of the store.
                if (sends_out)
                    y.move_stock(!b.fabric, b.item, day, -ordered);
                // Received: a little less than ordered.
                const double share = 0.95 + 0.05 * double(r.between(0, 10)) / 10;
                const Decimal got(static_cast<long long>(
                    std::floor(ordered_in_double(b.consumption, total(s.pieces)) * share)));
                y.move_stock(!b.fabric, b.item, day + 12,
                             receipt_line(number, s, it, got, k.trims ? 0 : 2, r.between(100, 9999)));
                int& received = y.received_on[{l.style, k.bom_line}];
                received = std::max(received, day + 12);
            }
        }
        if (k.trims) {
            // The season's packing material in one order of 500 lines (fewer
            // on a small year): job cards whose first orders came within
            // SEASON_SPAN_DAYS, the latest such that are 500, ordered the day
            // after the last of them came, before any of them is packed, and
            // received twelve days later.
            std::vector<int> by_start(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i)
                by_start[size_t(i)] = n - 1 - i;
            std::stable_sort(by_start.begin(), by_start.end(), [&y](int a, int b) {
                return y.styles[size_t(a)].start_day > y.styles[size_t(b)].start_day;
            });
            const auto start_of = [&](size_t at) { return y.styles[size_t(by_start[at])].start_day; };
            size_t best = 0, best_count = 0;
            for (size_t top = 0, end = 0; top < by_start.size() && best_count < 500; ++top) {
                end = std::max(end, top);
                while (end < by_start.size() && start_of(end) >= start_of(top) - SEASON_SPAN_DAYS)
                    ++end;
                if (end - top > best_count) {
                    best = top;
                    best_count = end - top;
                }
            }
            const std::vector<int> latest(by_start.begin() + long(best),
                                          by_start.begin() + long(best + std::min<size_t>(best_count, 500)));
            ++number;
            const Party& sup = supplier_of(y, k.group, 0);
            const int day = start_of(best) + 1;
            oh.add({number, day_text(day), "0", sup.name, sup.id, JOB_CARD_WISE});
            rh.add({number, day_text(day + 12), "0", sup.name, sup.id, ""});
            for (const int st : latest) {
                const Style& s = y.styles[size_t(st)];
                const BomLine& b = s.bom[4];
                const Item& it = y.trims[size_t(b.item)];
                const Decimal ordered =
                    order_line(number, s, b, it, day + 10, "Season end");
                y.move_stock(true, b.item, day + 12, receipt_line(number, s, it, whole_below(ordered), 0, 9000 + number));
            }
        }
        say(QString("%1_master: %2 rows").arg(k.order).arg(oh.finish()));
        say(QString("%1_det: %2 rows").arg(k.order).arg(od.finish()));
        give_lines_their_party(k.order);
        say(QString("%1_master: %2 rows").arg(k.receipt).arg(rh.finish()));
        say(QString("%1_det: %2 rows").arg(k.receipt).arg(rd.finish()));
    }
}

void fill_opening_and_issues(Year& y, const Say& say)
{
    Random& r = y.random;
    const QStringList head_cols = {"tran_no", "tran_date", "party_no", "party", "party_id", "user_time"};
    const QStringList line_cols = {"tran_no", "sku", "track_code", "item", "item_id", "unit", "qty", "rate", "amt",
                                   "date", "remark", "color"};
    // Cloth and trims issued to cutting (the first fabric, and the first trim of
    // the earlier job cards), cloth issued to embroidery, and cloth and trims
    // issued for other work, four lines to a challan. Planned first: the
    // opening stock carries what they need.
    const int n = int(y.styles.size());
    // Which line of the bill of material each issues (cutting: the first
    // fabric, then the first trim of the earlier job cards); whether the
    // job card's production waits for it.
    struct Issue {
        QString stem;
        int group, lines, bom;
        bool before_production;
    };
    struct IssueLine {
        int style, bom, day;
    };
    // What an issue takes out of the store: a cutting or embroidery issue the
    // whole units typed, a challan for other work its BOM quantity.
    const auto issued_quantity = [](const Issue& is, const BomLine& b, const Style& s) {
        if (is.before_production)
            return Decimal(static_cast<long long>(std::ceil(bom_in_double(b.consumption, total(s.pieces)))));
        return bom_quantity(b.consumption, Decimal(total(s.pieces)));
    };
    const std::vector<Issue> issues = {{"cut_iss", 4, y.size.cutting_issues, 0, true},
                                       {"emb_iss", 6, y.size.embroidery_issues, 1, true},
                                       {"grey_iss", 8, y.size.misc_issues, 2, false},
                                       {"trim_iss", 8, y.size.misc_issues, 3, false}};
    std::vector<std::vector<IssueLine>> planned;
    // The challans of each kind: [first, end) of its planned lines.
    std::vector<std::vector<std::pair<size_t, size_t>>> challans;
    for (const Issue& is : issues) {
        std::vector<IssueLine> lines;
        for (int i = 0; i < is.lines; ++i) {
            const bool cutting = is.stem == "cut_iss";
            const int st = cutting ? i % n : int((long long)i * n / std::max(1, is.lines)) % n;
            const int bom = cutting && i >= n ? 3 : is.bom;
            // Two weeks after the job card's first order, after its first
            // material came in, and after the material issued came in.
            int day = y.styles[size_t(st)].start_day + 14;
            std::optional<int> first_in;
            // The receipts of this job card's lines only: the map is ordered by job card first.
            for (auto it = y.received_on.lower_bound({st, std::numeric_limits<int>::min()});
                 it != y.received_on.end() && it->first.first == st; ++it) {
                ++y.work.receipts_read;
                const int received = it->second;
                first_in = std::min(first_in.value_or(received), received);
                if (it->first.second == bom)
                    day = std::max(day, received + 1);
            }
            if (first_in)
                day = std::max(day, *first_in + 1);
            lines.push_back({st, bom, day});
            ++y.work.issue_lines;
        }
        std::stable_sort(lines.begin(), lines.end(), [](const IssueLine& a, const IssueLine& b) { return a.day < b.day; });
        // A challan of up to four lines goes on the day of its last line. A
        // challan for other work takes only lines of the same week, so no
        // job card's material goes out long after its day (when it may be
        // packed already).
        challans.push_back({});
        for (size_t j = 0; j < lines.size();) {
            size_t end = std::min(lines.size(), j + 4);
            if (!is.before_production)
                for (size_t i = j + 1; i < end; ++i)
                    if (lines[i].day > lines[j].day + ISSUE_SPAN_DAYS) {
                        end = i;
                        break;
                    }
            challans.back().push_back({j, end});
            const int day = lines[end - 1].day;
            for (size_t i = j; i < end; ++i) {
                lines[i].day = day;
                Style& s = y.styles[size_t(lines[i].style)];
                const BomLine& b = s.bom[size_t(lines[i].bom)];
                y.move_stock(!b.fabric, b.item, day, -issued_quantity(is, b, s));
                if (is.before_production)
                    s.materials_day = std::max(s.materials_day, day);
            }
            j = end;
        }
        planned.push_back(lines);
    }
    // Opening stock of both stores on the first day of the year, twenty items
    // to a document: a stock of some items, and of every item whatever the
    // year issues beyond what comes in before the issue, so that no item's
    // stock ever goes below nothing.
    for (bool trims : {false, true}) {
        const QString stem = trims ? "trim_open" : "grey_open";
        Loader h(stem + "_master", head_cols), d(stem + "_det", line_cols);
        const std::vector<Item>& items = trims ? y.trims : y.fabrics;
        std::map<int, Decimal> opening;  // item index -> quantity, in the order of the lines
        std::vector<int> order;
        for (int i = 0; i < y.size.opening_lines; ++i) {
            const int item = int(size_t(i * 7) % items.size());
            const Decimal qty = trims ? r.between(200, 5000) : r.between(20, 600);
            if (!opening.count(item))
                order.push_back(item);
            opening[item] += qty;
        }
        for (auto& [key, moves] : y.stock_moves) {
            if (key.first != trims)
                continue;
            // Issues before receipts on one day.
            std::stable_sort(moves.begin(), moves.end(), [](const StockMove& a, const StockMove& b) {
                return a.day != b.day ? a.day < b.day : a.quantity < b.quantity;
            });
            Decimal balance = opening.count(key.second) ? opening[key.second] : Decimal(), lowest = balance;
            for (const StockMove& m : moves)
                lowest = std::min(lowest, balance += m.quantity);
            if (lowest < 0) {
                if (!opening.count(key.second))
                    order.push_back(key.second);
                opening[key.second] += whole_above(-lowest) + Decimal(trims ? 50 : 5);
            }
        }
        for (size_t i = 0; i < order.size(); ++i) {
            const Party& store = trims ? y.trim_store : y.fabric_store;
            if (i % 20 == 0)
                h.add({int(i / 20 + 1), day_text(0), "0", store.name, store.id, ""});
            const Item& it = items[size_t(order[i])];
            const Decimal qty = opening[order[i]];
            d.add({int(i / 20 + 1), "BULK", "BULK", it.name, it.id, it.unit, qty, it.rate,
                   (qty * it.rate).rounded(2), day_text(0), "Opening balance", ""});
        }
        say(QString("%1_master: %2 rows").arg(stem).arg(h.finish()));
        say(QString("%1_det: %2 rows").arg(stem).arg(d.finish()));
    }
    for (size_t k = 0; k < issues.size(); ++k) {
        const Issue& is = issues[k];
        const std::vector<IssueLine>& lines = planned[k];
        // Cutting and embroidery issues (the material issue screen) store
        // what was typed; the challans for other work (the order and challan
        // screen) store the BOM quantity and the quantity issued (tot_qty).
        const bool challan = !is.before_production;
        Loader h(is.stem + "_master", head_cols),
            d(is.stem + "_det", challan ? QStringList{"tran_no", "sku", "track_code", "item", "item_id", "unit", "qty",
                                                      "ext_perc", "tot_qty", "net_qty", "rate", "amt", "date"}
                                        : QStringList{"tran_no", "sku", "track_code", "item", "item_id", "unit", "qty",
                                                      "rate", "amt", "date"});
        int number = 0;
        for (const auto& [j, end] : challans[k]) {
            ++number;
            const Party& w = supplier_of(y, is.group, number);
            h.add({number, day_text(lines[j].day), "0", w.name, w.id, ""});
            for (size_t i = j; i < end; ++i) {
                const Style& s = y.styles[size_t(lines[i].style)];
                const BomLine& b = s.bom[size_t(lines[i].bom)];
                const Item& it = (b.fabric ? y.fabrics : y.trims)[size_t(b.item)];
                const Decimal qty = issued_quantity(is, b, s);
                if (challan)
                    d.add({number, s.job_card, s.job_card, it.name, it.id, it.unit,
                           bom_quantity(b.consumption, Decimal(total(s.pieces))), 0, qty, qty.rounded(2), it.rate,
                           (qty * it.rate).rounded(2), day_text(lines[i].day + 2)});
                else
                    // The cutting issue keeps no delivery date; embroidery does.
                    d.add({number, s.job_card, s.job_card, it.name, it.id, it.unit, qty, it.rate,
                           (qty * it.rate).rounded(2), is.stem == "emb_iss" ? day_text(lines[i].day + 7) : QString()});
            }
        }
        say(QString("%1_master: %2 rows").arg(is.stem).arg(h.finish()));
        say(QString("%1_det: %2 rows").arg(is.stem).arg(d.finish()));
        give_lines_their_party(is.stem);
    }
}

} // namespace sample_year
