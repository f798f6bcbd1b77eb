// The sample year's packing lists and invoices: what each job card finished,
// packed for the orders that asked for it and billed from the lists.

#include "tools/year_parts.h"

namespace sample_year {

namespace {

// ---------------------------------------------------------------- packing lists and invoices

// Full cartons of pieces `carton` that `left` still holds.
int cartons_in(const Sizes& left, const Sizes& carton)
{
    int most = -1;
    for (int z = 0; z < SIZES; ++z)
        if (carton[size_t(z)] > 0)
            most = most < 0 ? left[size_t(z)] / carton[size_t(z)] : std::min(most, left[size_t(z)] / carton[size_t(z)]);
    return std::max(0, most);
}

// The pieces of a size in one carton of a job card: a full carton, or half of one.
Sizes carton_of(const Style& s, bool part)
{
    const int k = total(s.ratio) > 1 ? 4 : 24;
    Sizes q{};
    for (int z = 0; z < SIZES; ++z)
        q[size_t(z)] = s.ratio[size_t(z)] * (part ? k / 2 : k);
    return q;
}

// A packing list line: cartons of one job card, each holding `carton`.
struct Packed {
    int style;
    Sizes carton;
    int cartons;
};

struct Invoice {
    int day = 0;
    const BuyerOrder* order = nullptr;
    int location = 0;  // which of the buyer's despatch locations
    std::vector<std::vector<Packed>> lists;
};

// What each job card still has to pack: what its final packing gave back,
// and of each order (by its place in y.orders) what it ordered of the job card.
class Packer {
public:
    explicit Packer(const Year& y) : y_(y)
    {
        for (const Style& s : y.styles)
            left_.push_back(s.finished);
    }

    // Packs up to `wanted` cartons of a job card for an order: no more than
    // was finished and no more than the order asked for.
    void pack(std::vector<Packed>& list, size_t order, int style, bool part, int wanted)
    {
        const Sizes carton = carton_of(y_.styles[size_t(style)], part);
        Sizes& ordered = still_ordered(order, style);
        const int cartons = std::min({wanted, cartons_in(left_[size_t(style)], carton), cartons_in(ordered, carton)});
        if (cartons <= 0)
            return;
        for (int z = 0; z < SIZES; ++z) {
            left_[size_t(style)][size_t(z)] -= carton[size_t(z)] * cartons;
            ordered[size_t(z)] -= carton[size_t(z)] * cartons;
        }
        list.push_back({style, carton, cartons});
    }

    // The day an invoice can go: its job cards packed and the order's despatch instruction given.
    int ready_day(const Invoice& inv) const
    {
        int day = inv.order->day + 6;
        for (const auto& list : inv.lists)
            for (const Packed& p : list)
                day = std::max(day, y_.styles[size_t(p.style)].finished_day);
        return std::min(YEAR_DAYS - 1, day + 3);
    }

private:
    Sizes& still_ordered(size_t order, int style)
    {
        auto it = order_left_.find({order, style});
        if (it == order_left_.end()) {
            Sizes q{};
            for (const OrderLine& l : y_.orders[order].lines)
                if (l.style == style)
                    for (int z = 0; z < SIZES; ++z)
                        q[size_t(z)] += l.sizes[size_t(z)];
            it = order_left_.emplace(std::make_pair(order, style), q).first;
        }
        return it->second;
    }

    const Year& y_;
    std::vector<Sizes> left_;
    std::map<std::pair<size_t, int>, Sizes> order_left_;
};

// Invoices of orders spread over the year, each billing the job cards of
// one buyer order from two packing lists: full cartons of up to four order
// lines each, and a part carton of the last job card.
// The buyers take turns, the big one every tenth invoice; each buyer's
// invoices bill orders spread over its year.
std::vector<Invoice> plan_order_invoices(Year& y, Packer& packer)
{
    Random& r = y.random;
    std::vector<Invoice> invoices;
    const int count = y.size.packing_lists / 2;
    const int per_list = y.size.lines_per_packing_list - 1;
    std::vector<std::vector<size_t>> orders_of(y.buyers.size());
    for (size_t o = 0; o < y.orders.size(); ++o)
        orders_of[size_t(y.orders[o].buyer)].push_back(o);
    std::vector<int> turns;  // the buyer of each invoice
    for (int n = 0; n < count; ++n)
        turns.push_back((n % 10 == 0 || y.buyers.size() == 1) ? 0 : 1 + n % int(y.buyers.size() - 1));
    std::vector<int> invoices_of(y.buyers.size(), 0), taken(y.buyers.size(), 0);
    for (int b : turns)
        ++invoices_of[size_t(b)];
    for (int n = 0; n < count; ++n) {
        const size_t b = size_t(turns[size_t(n)]);
        if (orders_of[b].empty())
            continue;
        const size_t o = orders_of[b][size_t(taken[b]++) * orders_of[b].size() / size_t(invoices_of[b])];
        Invoice inv;
        inv.order = &y.orders[o];
        inv.location = n;
        // A carton range per order line (a job card ordered twice may get two).
        std::vector<int> cards;
        for (const OrderLine& l : inv.order->lines)
            cards.push_back(l.style);
        const size_t half = (cards.size() + 1) / 2;
        for (size_t from : {size_t(0), half}) {
            std::vector<Packed> list;
            const size_t to = std::min(cards.size(), std::min(from == 0 ? half : cards.size(), from + size_t(per_list)));
            for (size_t j = from; j < to; ++j)
                packer.pack(list, o, cards[j], false, r.between(4, 24));
            if (!list.empty())
                packer.pack(list, o, list.back().style, true, 1);
            if (!list.empty())
                inv.lists.push_back(list);
        }
        if (inv.lists.empty())
            continue;
        inv.day = packer.ready_day(inv);
        invoices.push_back(inv);
    }
    return invoices;
}

// The big buyer's invoice of the season: 500 lines (fewer on a small
// year), one per job card and size, from two packing lists of one carton
// range per job card, under the buyer's latest order.
void plan_season_invoice(Year& y, Packer& packer, std::vector<Invoice>& invoices)
{
    const auto latest = std::find_if(y.orders.rbegin(), y.orders.rend(), [](const BuyerOrder& o) { return o.buyer == 0; });
    if (latest == y.orders.rend())
        return;
    Invoice inv;
    inv.order = &*latest;
    std::vector<std::vector<Packed>> lists(2);
    int lines = 0;
    const auto& mine = y.styles_of_buyer[0];
    for (size_t j = 0; j < mine.size() && lines < 500; ++j) {
        auto& list = lists[j % 2];
        const size_t before = list.size();
        // Of every order of the buyer that asked for the job card, until ten cartons are packed.
        int wanted = 10;
        for (size_t o = 0; o < y.orders.size() && wanted > 0 && list.size() == before; ++o)
            if (y.orders[o].buyer == 0)
                packer.pack(list, o, mine[j], false, wanted);
        if (list.size() > before)
            for (int z = 0; z < SIZES; ++z)
                lines += list.back().carton[size_t(z)] > 0;
    }
    for (auto& list : lists)
        if (!list.empty())
            inv.lists.push_back(list);
    if (!inv.lists.empty()) {
        inv.day = packer.ready_day(inv);
        invoices.push_back(inv);
    }
}

// Writes the packing lists and the invoices that bill them, numbered in date order.
void write_despatch(Year& y, std::vector<Invoice>& invoices, const Say& say)
{
    Random& r = y.random;
    const QStringList head_cols = {"tran_no", "tran_date", "party_no", "party", "party_id", "source", "destination",
                                   "terms", "inv_no", "inv_date", "carton_size", "no_cartons", "transport", "asn",
                                   "dc_code", "dc_name", "ship_name", "ship_id", "pack_format", "style", "tmode",
                                   "document", "lr_no", "lr_date", "e_way"};
    std::stable_sort(invoices.begin(), invoices.end(), [](const Invoice& a, const Invoice& b) { return a.day < b.day; });

    Loader ph("pack_master", head_cols);
    Loader pd("pack_det", {"tran_no", "sku", "track_code", "color", "xs", "s", "m", "l", "xl", "xxl", "xxxl", "fs",
                           "tot_pc", "total_cartoon", "st_no", "fin_no", "carton_no", "tot_no", "carton_size",
                           "avg_wt", "rate", "net_wt", "gross_wt", "empty_wt"});
    Loader ih("inv_master", head_cols);
    Loader id("inv_det", {"tran_no", "sku", "color", "size", "tot_pc", "track_code", "hsn", "detail", "gst", "rate",
                          "igst_p", "amt", "igst_amt", "total_amt", "xs", "s", "m", "l", "xl", "xxl", "xxxl",
                          "fs", "party_no", "xxxs"});
    int list_no = 0;
    for (size_t n = 0; n < invoices.size(); ++n) {
        const Invoice& inv = invoices[n];
        const int number = int(n + 1);
        const int day = inv.day;
        const BuyerRow& buyer = y.buyers[size_t(inv.order->buyer)];
        const Party& loc =
            y.locations[size_t(buyer.locations[size_t(inv.location) % buyer.locations.size()]) - y.buyers.size() - 1];
        const QString city = loc.city.left(loc.city.size() - 3);
        // The parties as each screen's list names them: the packing list's
        // with blanks inside the brackets, the invoice's without.
        const QString bill_to = buyer.name + " (  )";
        const QString ship_to = buyer.name + " ( " + loc.city + " )";
        const QString invoice_bill_to = buyer.name + " ()";
        const QString invoice_ship_to = buyer.name + " (" + loc.city + ")";
        const QString inv_no = QString::number(number);
        const QString dc_code = QString("DC-%1").arg(city.left(3).toUpper());
        const QString lr = QString("LR%1").arg(r.between(100000, 999999));
        const QString eway = QString("%1").arg(r.between(100000000, 999999999)) + QString::number(r.between(100, 999));
        // The pieces billed, job card by job card in the order they were packed.
        std::vector<std::pair<int, Sizes>> billed;
        for (size_t half = 0; half < inv.lists.size(); ++half) {
            ++list_no;
            int carton = 0;
            // Every line of a list keeps the list's cartons, as its Save writes them.
            int list_cartons = 0;
            for (const Packed& p : inv.lists[half])
                list_cartons += p.cartons;
            for (const Packed& p : inv.lists[half]) {
                const Style& s = y.styles[size_t(p.style)];
                const Sizes& q = p.carton;
                const int first = carton + 1;
                carton += p.cartons;
                const int pcs = total(q);
                // The net weight is 0.24 a piece; each carton adds 0.85 to the gross.
                const Decimal net = (figure("0.24") * Decimal(pcs * p.cartons)).rounded(2);
                const Decimal cartons_weight = figure("0.85") * Decimal(p.cartons);
                pd.add({list_no, s.name, s.job_card, s.colour, q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7], pcs,
                        p.cartons, first, carton,
                        p.cartons == 1 ? QString::number(first) : QString("%1-%2").arg(first).arg(carton), list_cartons,
                        "60x40x40", figure("0.24"), figure("0.24"), net, net + cartons_weight, cartons_weight});
                auto it = std::find_if(billed.begin(), billed.end(), [&](const auto& b) { return b.first == p.style; });
                if (it == billed.end())
                    it = billed.insert(billed.end(), {p.style, Sizes{}});
                for (int z = 0; z < SIZES; ++z)
                    it->second[size_t(z)] += q[size_t(z)] * p.cartons;
            }
            ph.add({list_no, day_text(day - 2 + int(half)), inv.order->po, bill_to, buyer.id, "Tiruppur", loc.city,
                    "Door Delivery", inv_no, day_text(day), "60x40x40", QString::number(carton), "Road",
                    QString("ASN%1").arg(700000 + list_no), dc_code, city + " Warehouse", ship_to, loc.id,
                    "Ratio Pack", 2, "", "", "", "", ""});
        }
        ih.add({number, day_text(day), inv.order->po, invoice_bill_to, buyer.id, "Tiruppur", loc.city, "Door Delivery",
                inv_no, day_text(day), "60x40x40", "", "Road", QString("ASN%1").arg(700000 + list_no), dc_code,
                city + " Warehouse", invoice_ship_to, loc.id, "Ratio Pack", 2, "By Road", "Tax Invoice", lr,
                day_text(day + 1), eway});
        // Invoice lines: one per job card and size, as the invoice screen stores them.
        for (const auto& [style, q] : billed) {
            const Style& s = y.styles[size_t(style)];
            for (int z = 0; z < SIZES; ++z) {
                const int pcs = q[size_t(z)];
                if (pcs == 0)
                    continue;
                // The screen's arithmetic: the amount to the paisa, the tax
                // the amount's GST percentage of it, to the paisa.
                const Decimal amt = (Decimal(pcs) * s.price).rounded(2);
                const Decimal tax = (amt * s.gst).divided(Decimal(100), 2);
                // The buyer's goods received note has accepted the first invoice in full.
                id.add({number, s.name, s.colour, SIZE_NAMES[z], pcs, s.job_card, s.hsn, s.detail, s.gst, s.price,
                        s.gst, amt, tax, amt + tax, 0, 0, 0, 0, 0, 0, 0, 0, inv.order->po, number == 1 ? pcs : 0});
            }
        }
    }
    say(QString("pack_master: %1 rows").arg(ph.finish()));
    say(QString("pack_det: %1 rows").arg(pd.finish()));
    say(QString("inv_master: %1 rows").arg(ih.finish()));
    say(QString("inv_det: %1 rows").arg(id.finish()));
}

} // namespace

void fill_despatch(Year& y, const Say& say)
{
    Packer packer(y);
    std::vector<Invoice> invoices = plan_order_invoices(y, packer);
    plan_season_invoice(y, packer, invoices);
    write_despatch(y, invoices, say);
}

} // namespace sample_year
