// The sample year's buyer orders with their despatch instructions, the
// buyers' time-and-action steps, and the quality documents of the job cards.

#include "tools/year_parts.h"

#include "quality/doc_store.h"

namespace sample_year {

// ---------------------------------------------------------------- buyer orders

void fill_buyer_orders(Year& y, const Say& say)
{
    Random& r = y.random;
    // The order lines of each buyer in date order, eight to an order.
    using Order = BuyerOrder;
    std::vector<Order>& orders = y.orders;
    for (size_t b = 0; b < y.buyers.size(); ++b) {
        std::vector<OrderLine> lines;
        for (int round = 0; round < y.size.order_lines_per_style; ++round)
            for (int st : y.styles_of_buyer[b]) {
                Style& s = y.styles[size_t(st)];
                OrderLine line{st, s.start_day + round * 12, {}};
                const int per_ratio = r.between(40, 160);
                for (int z = 0; z < SIZES; ++z) {
                    line.sizes[size_t(z)] = s.ratio[size_t(z)] * per_ratio;
                    s.pieces[size_t(z)] += line.sizes[size_t(z)];
                }
                lines.push_back(line);
            }
        std::stable_sort(lines.begin(), lines.end(),
                         [](const OrderLine& a, const OrderLine& b) { return a.day < b.day; });
        for (size_t k = 0; k < lines.size(); k += size_t(y.size.order_lines_per_order)) {
            Order o{int(b), lines[k].day, {}, {}};
            for (size_t j = k; j < std::min(lines.size(), k + size_t(y.size.order_lines_per_order)); ++j)
                o.lines.push_back(lines[j]);
            orders.push_back(o);
        }
    }
    std::stable_sort(orders.begin(), orders.end(), [](const Order& a, const Order& b) { return a.day < b.day; });

    Loader head("po_master", {"tran_no", "tran_date", "party_no", "party_date", "party_exp", "party_comp", "party",
                              "party_id"});
    Loader det("po_det", {"sku", "tran_no", "color", "xs", "s", "m", "l", "xl", "xxl", "xxxl", "fs", "rate",
                          "tot_pc", "amt", "track_code", "po_date", "party_no"});
    Loader dist("po_distribution", {"track_code", "desp_date", "xs", "s", "m", "l", "xl", "xxl", "xxxl", "fs",
                                    "party", "loc_name", "party_id", "tot_pc", "remark", "po_no", "party_no"});
    int number = 0;
    for (Order& o : orders) {
        const BuyerRow& b = y.buyers[size_t(o.buyer)];
        ++number;
        const QString po = QString("%1/PO/%2").arg(b.code).arg(4000 + number);
        o.po = po;
        head.add({number, day_text(o.day), po, day_text(o.day - 2), day_text(o.day + 75), day_text(o.day + 60),
                  b.name, b.id});
        for (const OrderLine& line : o.lines) {
            const Style& s = y.styles[size_t(line.style)];
            const Sizes& q = line.sizes;
            const int pieces = total(q);
            // The PO date and number copies the packing list screens keep on each line.
            det.add({s.name, number, s.colour, q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7], s.price, pieces,
                     s.price * Decimal(pieces), s.job_card, day_text(o.day - 2), po});
            const Party& loc = y.locations[size_t(b.locations[size_t(line.style) % b.locations.size()] - int(y.buyers.size()) - 1)];
            // Where to send the order line, told while it is in production.
            dist.add({s.job_card, day_text(o.day + 6), q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7], b.name,
                      loc.city, loc.id, pieces, line.style % 7 == 0 ? "Ship with hangers" : "", po,
                      day_text(o.day - 2)});  // the PO date copy of its own order
        }
    }
    say(QString("po_master: %1 rows").arg(head.finish()));
    say(QString("po_det: %1 rows").arg(det.finish()));
    say(QString("po_distribution: %1 rows").arg(dist.finish()));
}

// Each buyer's time-and-action steps: each falls due twelve days after the
// one before, the last some three months after the order.
void fill_tna(Year& y, const Say& say)
{
    const std::vector<std::pair<QString, QString>> steps = {
        {"Fabric Test Report", "FTR"}, {"Lab Dip Approval", ""},  {"Fit Sample", "FIT"},
        {"PP Sample", "PP"},           {"Size Set", "SZ"},         {"Inline Inspection", "INS"},
        {"Garment Test Report", "GTR"}, {"Shipment Sample", "SS"}};
    Loader l("tna", {"name", "days", "duration", "seq", "buyer_id", "buyer_name", "type"});
    for (size_t b = 0; b < std::min<size_t>(20, y.buyers.size()); ++b)
        for (size_t k = 0; k < steps.size(); ++k)
            l.add({steps[k].first, int(k) * 12, 5 + int(k) * 12, int(k + 1), y.buyers[b].id, y.buyers[b].name,
                   steps[k].second});
    say(QString("tna: %1 rows").arg(l.finish()));
}

// Quality documents of the job cards in date order, one or two each (the
// fit and PP approvals, or test reports), until the year's count is reached:
// the latest job cards have none yet. Every fifth document was handed out.
// Each names its copy in the document store as the screen does; the demo
// set-up places a small file there for each (scripts/workstation.sh).
void fill_quality(Year& y, const Say& say)
{
    struct DocGroup {
        int id;
        QString name, code, title;
    };
    const std::vector<DocGroup> groups = {{1, "Fit Approval", "FIT", "Fit sample"},
                                          {2, "PP Approval", "PP", "Pre-production sample"},
                                          {3, "Size Set", "SZ", "Size set"},
                                          {4, "Shipment Sample", "SS", "Shipment sample"},
                                          {5, "Fabric Test Report", "FTR", "Fabric test report"},
                                          {6, "Garment Test Report", "GTR", "Garment test report"},
                                          {7, "HLP", "HLP", "HLP report"},
                                          {8, "Inspection", "INS", "Inspection report"}};
    const std::vector<QString> statuses = {"Send", "Approved", "Rejected", "Re send"};
    const std::vector<QString> departments = {"Production", "Merchandising", "Quality", "Cutting", "Finishing"};
    Random& r = y.random;
    Loader l("doc_master", {"id", "doc_no", "doc_name", "created_by", "verified_by", "st_date", "grp_name", "grp_id",
                            "grp_code", "doc_file_name", "doc_type", "doc_location", "buyer", "brand", "po_order",
                            "track_code", "comp_date", "status", "status_id", "ins_type"});
    Loader issues("doc_issue", {"doc_id", "issuer_name", "rec_name", "issue_date", "rec_department"});
    int id = 0;
    std::map<QString, int> per_group;
    for (size_t i = 0; i < y.styles.size() && id < y.size.quality_documents; ++i) {
        const Style& s = y.styles[i];
        const int count = 1 + int(i % 3 == 0);
        for (int g = 0; g < count && id < y.size.quality_documents; ++g) {
            const DocGroup& grp = groups[size_t(g + (i % 5 == 4 ? 4 : 0)) % groups.size()];
            ++id;
            const int no = ++per_group[grp.code];
            const QString doc_no = QString("QC-%1-%2").arg(grp.code).arg(no, 5, 10, QChar('0'));
            const int day = s.start_day + 4 + g * 6;
            const int status = id % 9 == 0 ? 2 : id % 13 == 0 ? 3 : day > 330 ? 0 : 1;
            // Named as the screen names the copy of a chosen file <doc no>.pdf (or
            // .jpg), in the company's own folder of the store.
            const QString file = document_company_folder() + "\\" +
                                 stored_document_name(doc_no + (id % 6 == 0 ? ".jpg" : ".pdf"), s.job_card, id);
            l.add({id, doc_no, grp.title + " " + s.job_card, r.pick(PEOPLE), r.pick(PEOPLE), day_text(day), grp.name,
                   grp.id, grp.code, file, id % 6 == 0 ? "JPG" : "PDF", file, y.buyers[size_t(s.buyer)].name, s.brand,
                   s.job_card, s.job_card, day_text(day + 3), statuses[size_t(status)], status,
                   grp.code == "INS" ? INSPECTIONS[size_t(id) % INSPECTIONS.size()] : QString()});
            if (id % 5 == 0)
                issues.add({id, r.pick(PEOPLE), r.pick(PEOPLE), day_text(day + 4), r.pick(departments)});
        }
    }
    say(QString("doc_master: %1 rows").arg(l.finish()));
    say(QString("doc_issue: %1 rows").arg(issues.finish()));
}

} // namespace sample_year
