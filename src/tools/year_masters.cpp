// The sample year's masters: the company, the name lists, buyers with their
// despatch locations, suppliers by group, fabrics and trims, and the styles
// with their bills of material, size plans and article codes.

#include "tools/year_parts.h"

#include "core/kit/numbers.h"
#include "masters/bomm_costing.h"

namespace sample_year {

// job_type rows take ids 1 to 6 in this order.
const std::vector<QString> JOB_TYPES = {"Printing", "Embroidery", "Garment Washing", "Smocking", "Button Holing",
                                        "Kaja Button"};
// ins_type rows take ids from this order, so the first entry is id 1.
const std::vector<QString> INSPECTIONS = {"Inline Inspection", "Mid Inspection", "Final Inspection",
                                          "Pre-Production Audit", "Fabric Inspection 4-Point"};
// Contact persons drawn with r.pick for buyers, locations and suppliers; each pick advances the
// shared random stream.
const std::vector<QString> PEOPLE = {"R. Senthil Kumar", "K. Ramesh", "S. Priya", "M. Arunachalam", "P. Kavitha",
                                     "V. Suresh", "A. Farooq", "N. Deepa", "G. Prakash", "T. Lakshmi", "J. Mathew",
                                     "D. Anitha"};

namespace {

// ---------------------------------------------------------------- names

const std::vector<QString> COLOURS = {"Navy", "Black", "White", "Grey Melange", "Charcoal", "Olive", "Maroon",
                                      "Sky Blue", "Royal Blue", "Bottle Green", "Mustard", "Red", "Pink", "Peach",
                                      "Lavender", "Beige", "Khaki", "Teal", "Rust", "Off White"};
// CATEGORIES, CATEGORY_CODES, CATEGORY_HSN and CATEGORY_DETAIL are parallel: plan_styles picks one
// index and reads all four, so they must keep the same length and order. The same index decides
// knit in plan_styles, and sku_group ids follow this order.
const std::vector<QString> CATEGORIES = {"T-Shirt", "Polo T-Shirt", "Shirt", "Trousers", "Shorts", "Track Pant",
                                         "Hoodie", "Sweatshirt", "Kurta", "Dress", "Leggings", "Jacket"};
// Prefix of a style's pcode: category 0 on style 0 gives TS-2100.
const std::vector<QString> CATEGORY_CODES = {"TS", "PL", "SH", "TR", "SR", "TP", "HD", "SW", "KU", "DR", "LG", "JK"};
// Two categories may share a code; only the position ties it to its category.
const std::vector<QString> CATEGORY_HSN = {"6109", "6105", "6205", "6203", "6203", "6103",
                                           "6110", "6110", "6211", "6204", "6104", "6201"};
// Stored as each style's detail in sku and bomm_sku.
const std::vector<QString> CATEGORY_DETAIL = {"Crew neck, half sleeve", "Rib collar, two-button placket",
                                              "Full sleeve, button-down collar", "Flat front, belt loops",
                                              "Elastic waist, side pockets", "Drawcord waist, zip pockets",
                                              "Kangaroo pocket, lined hood", "Raglan sleeve, brushed back",
                                              "Mandarin collar, side slits", "A-line, short sleeve",
                                              "Ankle length, wide waistband", "Full zip, stand collar"};
const std::vector<QString> GENDERS = {"Men", "Women", "Boys", "Girls"};
const std::vector<QString> FITS = {"Regular", "Slim", "Relaxed", "Oversized", "Classic"};
// A style's brand is drawn by index from this list and stored by name.
const std::vector<QString> BRANDS = {"Urban Ridge", "Kavya", "StreetLoom", "Blue Harbour", "Nimbus", "Aura Basics",
                                     "Trailhead", "Little Sprouts", "Monsoon Mills", "Cotton Tales", "Indigo Lane",
                                     "Sutra", "Bay Route", "Northcoast", "Kidsville", "Elan Active"};
// Order is the unit id: Kgs is 1 and Mtrs 2, which fill_items relies on for fabrics. A trim's unit
// id is its position here plus one, so every trim unit must appear in this list.
const std::vector<QString> UNITS = {"Kgs", "Mtrs", "Nos", "Cones", "Pcs", "Rolls", "Gross", "Dozen"};
const std::vector<QString> PROCESS_TYPES = {"Reactive Dyeing", "Yarn Dyed", "Garment Dyeing", "Screen Printing",
                                            "Rotary Printing", "Digital Printing", "Pigment Printing"};
// Names match the group field of FABRIC_KINDS; the fabric table stores the name as categ.
const std::vector<QString> FABRIC_GROUPS = {"Knitted", "Woven", "Denim", "Fleece"};
// Matches the group names of TRIM_KINDS, stored as each trim's categ.
const std::vector<QString> TRIM_GROUPS = {"Buttons & Fasteners", "Labels & Tags", "Packing Material", "Threads",
                                          "Tapes & Elastics", "Zippers"};

// code is the state code that starts a GSTIN; short_code goes into location codes and emails.
struct City {
    QString name, state, code, short_code;
};
// Buyers cycle through all 18 in order, while suppliers use only indices 0, 1 and 14 and the
// stores index 0, so reordering moves those parties.
const std::vector<City> CITIES = {
    {"Tiruppur", "Tamil Nadu", "33", "TPR"},  {"Chennai", "Tamil Nadu", "33", "MAA"},
    {"Bengaluru", "Karnataka", "29", "BLR"},  {"Mumbai", "Maharashtra", "27", "BOM"},
    {"New Delhi", "Delhi", "07", "DEL"},      {"Kolkata", "West Bengal", "19", "CCU"},
    {"Ludhiana", "Punjab", "03", "LDH"},      {"Jaipur", "Rajasthan", "08", "JAI"},
    {"Ahmedabad", "Gujarat", "24", "AMD"},    {"Hyderabad", "Telangana", "36", "HYD"},
    {"Kochi", "Kerala", "32", "COK"},         {"Noida", "Uttar Pradesh", "09", "NOI"},
    {"Gurugram", "Haryana", "06", "GGN"},     {"Pune", "Maharashtra", "27", "PNQ"},
    {"Coimbatore", "Tamil Nadu", "33", "CBE"}, {"Indore", "Madhya Pradesh", "23", "IDR"},
    {"Lucknow", "Uttar Pradesh", "09", "LKO"}, {"Surat", "Gujarat", "24", "STV"}};

// 30 words times the 10 BUYER_KINDS give 300 distinct names before fill_parties adds a number.
const std::vector<QString> BUYER_WORDS = {"Aarohi", "Bluestone", "Crescent", "Deccan", "Everest", "Fortune",
                                          "Ganga", "Harbour", "Indigo", "Jasmine", "Kaveri", "Lotus", "Meridian",
                                          "Nilgiri", "Orchid", "Peacock", "Quest", "Raintree", "Saffron", "Tulsi",
                                          "Urban", "Vista", "Westwind", "Yamuna", "Zenith", "Amber", "Banyan",
                                          "Coral", "Dhruv", "Emerald"};
const std::vector<QString> BUYER_KINDS = {"Retail", "Fashions", "Lifestyle", "Trends", "Stores", "Apparel Brands",
                                          "Hypermarkets", "Clothing Co", "Outfitters", "Mart"};
// 40 words; a group's suppliers past the 40th take a Unit suffix.
const std::vector<QString> SUPPLIER_WORDS = {"Sri Murugan", "Balaji", "Annapoorna", "Vinayaka", "Lakshmi",
                                             "Saravana", "Kumaran", "Sakthi", "Velmurugan", "Ramana", "Karthik",
                                             "Selvam", "Jothi", "Mahalakshmi", "Arun", "Prakash", "Gomathi",
                                             "Senthil", "Kannan", "Palani", "Bhavani", "Amman", "Sivam", "Devi",
                                             "Rajan", "Kongu", "Noyyal", "Cauvery", "Vaigai", "Anand", "Ganapathy",
                                             "Thirumalai", "Meenakshi", "Sundaram", "Krishna", "Venkatesa", "Surya",
                                             "Nandhini", "Eswari", "Marudham"};

// Supplier groups: id, name, suppliers per 400.
struct Group {
    // Written as the sup_group id and as each supplier's type, and keys y.suppliers.
    int id;
    QString name;
    // Ends the name of each supplier in the group.
    QString suffix;
    // The shares over all eight groups add to 400, so at full scale the group counts total 400
    // suppliers.
    int share;
};
const std::vector<Group> GROUPS = {{1, "Fabric Suppliers", "Textiles", 80},
                                   {2, "Trims & Accessories Suppliers", "Trims", 80},
                                   {3, "Dyeing Units", "Dyeing", 30},
                                   {4, "Cutting Job Workers", "Cutting Works", 40},
                                   {5, "Stitching Job Workers", "Garments", 80},
                                   {6, "Embroidery Job Workers", "Embroideries", 30},
                                   {7, "Printing Units", "Prints", 30},
                                   {8, "Finishing & Packing Contractors", "Finishers", 30}};

struct FabricKind {
    QString construction;
    int gsm;
    // group is a FABRIC_GROUPS name, stored as the fabric's categ.
    QString unit, width, group;
    // Range of the rate drawn once per fabric by r.amount.
    Decimal rate_lo, rate_hi;
};
// Ten kinds: fabric i takes kind i % 10, fibre (i / 10) % 5 and colour (i / 50) % 20, so the first
// 1,000 names differ and later ones repeat unless suffixed.
const std::vector<FabricKind> FABRIC_KINDS = {
    {"Single Jersey", 160, "Kgs", "72 in", "Knitted", 260, 340},  {"Pique", 200, "Kgs", "70 in", "Knitted", 300, 380},
    {"Interlock", 220, "Kgs", "68 in", "Knitted", 320, 400},      {"Rib 1x1", 240, "Kgs", "36 in", "Knitted", 330, 420},
    {"French Terry", 280, "Kgs", "72 in", "Fleece", 360, 450},    {"Fleece Brushed", 320, "Kgs", "72 in", "Fleece", 380, 470},
    {"Poplin", 110, "Mtrs", "58 in", "Woven", 90, 140},           {"Twill", 220, "Mtrs", "58 in", "Woven", 130, 190},
    {"Denim 11 oz", 370, "Mtrs", "60 in", "Denim", 180, 260},     {"Oxford", 140, "Mtrs", "58 in", "Woven", 110, 160}};
const std::vector<QString> FIBRES = {"100% Cotton", "Cotton Lycra", "Poly Cotton 65/35", "Organic Cotton",
                                     "Viscose Blend"};

struct TrimKind {
    QString name, unit, group;
    // Five sizes per kind, chosen by (i / 20) % 5 in fill_items.
    std::vector<QString> sizes;
    Decimal rate_lo, rate_hi;
};
// Twenty kinds; with five sizes and twenty colours, trim names repeat only from the 2,000th trim.
const std::vector<TrimKind> TRIM_KINDS = {
    {"Button 4 Hole", "Nos", "Buttons & Fasteners", {"14L", "16L", "18L", "20L", "24L"}, figure("0.4"), figure("1.5")},
    {"Snap Button", "Nos", "Buttons & Fasteners", {"10mm", "12mm", "15mm", "17mm", "20mm"}, 1, 3},
    {"Zipper Nylon", "Nos", "Zippers", {"5 in", "7 in", "9 in", "12 in", "18 in"}, 6, 14},
    {"Zipper Metal", "Nos", "Zippers", {"5 in", "7 in", "9 in", "12 in", "18 in"}, 12, 26},
    {"Main Label Woven", "Nos", "Labels & Tags", {"4x2 cm", "5x2 cm", "6x2 cm", "5x3 cm", "7x3 cm"}, figure("0.8"), 2},
    {"Size Label", "Nos", "Labels & Tags", {"XS-XXL", "S-XL", "Kids 2-12", "Free Size", "Numeric 28-40"}, figure("0.2"), figure("0.5")},
    {"Care Label Printed", "Nos", "Labels & Tags", {"Satin", "Nylon Taffeta", "Cotton Tape", "Tyvek", "Polyester"}, figure("0.3"), figure("0.8")},
    {"Hang Tag", "Nos", "Labels & Tags", {"Kraft", "Glossy", "Matt", "Recycled", "Premium"}, figure("0.8"), figure("2.5")},
    {"Barcode Sticker", "Nos", "Labels & Tags", {"38x25 mm", "50x25 mm", "50x38 mm", "75x50 mm", "100x50 mm"}, figure("0.1"), figure("0.4")},
    {"Polybag", "Nos", "Packing Material", {"10x12", "12x16", "14x18", "16x20", "18x24"}, figure("0.6"), figure("1.8")},
    {"Carton 5 Ply", "Nos", "Packing Material", {"60x40x40", "60x40x30", "50x40x30", "45x35x30", "40x30x25"}, 45, 90},
    {"Sewing Thread Tkt", "Cones", "Threads", {"120", "150", "180", "40", "60"}, 45, 95},
    {"Elastic Flat", "Mtrs", "Tapes & Elastics", {"10 mm", "15 mm", "20 mm", "25 mm", "30 mm"}, 3, 8},
    {"Drawcord", "Mtrs", "Tapes & Elastics", {"5 mm", "6 mm", "8 mm", "10 mm", "12 mm"}, 2, 6},
    {"Twill Tape", "Mtrs", "Tapes & Elastics", {"8 mm", "10 mm", "12 mm", "15 mm", "20 mm"}, 1, 3},
    {"Interlining Fusible", "Mtrs", "Tapes & Elastics", {"30 gsm", "40 gsm", "50 gsm", "60 gsm", "80 gsm"}, 18, 40},
    {"Tissue Paper", "Nos", "Packing Material", {"Plain", "Printed", "Acid Free", "Crepe", "Glassine"}, figure("0.3"), figure("0.9")},
    {"Collar Stay", "Nos", "Buttons & Fasteners", {"2 in", "2.25 in", "2.5 in", "2.75 in", "3 in"}, figure("0.2"), figure("0.6")},
    {"Rivet", "Nos", "Buttons & Fasteners", {"8 mm", "9 mm", "10 mm", "11 mm", "12 mm"}, figure("0.8"), 2},
    {"Eyelet", "Nos", "Buttons & Fasteners", {"4 mm", "5 mm", "6 mm", "8 mm", "10 mm"}, figure("0.3"), 1}};

// Builds a 15-character GSTIN: the two-digit state code, a ten-character PAN of AA, three letters,
// four digits and a letter, then a digit, Z and a digit. Callers cut mid(2, 10) back out as the
// PAN. It draws from r, so each call shifts the stream for what follows.
QString gstin(Random& r, const QString& state_code)
{
    // 23 letters, matching the % 23 below.
    const char* letters = "ABCDEFGHJKLMNPRSTUVWXYZ";
    QString pan = "AA";
    for (int i = 0; i < 3; ++i)
        pan += letters[r.next() % 23];
    pan += QString("%1").arg(r.between(1000, 9999));
    pan += letters[r.next() % 23];
    return state_code + pan + QString::number(r.between(1, 9)) + "Z" + QString::number(r.between(1, 9));
}

// Puts 890 before the serial padded to nine digits, then appends the EAN-13 check digit. Serial
// 104000 gives 890000104000; its weighted sum is 8 + 27 + 1 + 4 = 40, so the check digit is 0 and
// the code is 8900001040000.
QString ean13(int serial)
{
    QString digits = QString("890%1").arg(serial, 9, 10, QChar('0'));
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += (digits[i].digitValue()) * (i % 2 ? 3 : 1);
    // The outer % 10 turns a remainder of 0 into check digit 0 rather than 10.
    return digits + QString::number((10 - sum % 10) % 10);
}

} // namespace

// ---------------------------------------------------------------- masters

void fill_name_masters(const Say& say)
{
    // Writes one row per entry; with ids, entry i gets id i + 1, so values stored elsewhere as
    // list position plus one line up with these rows.
    auto names = [&](const QString& table, const std::vector<QString>& list, bool with_id) {
        Loader l(table, with_id ? QStringList{"id", "name"} : QStringList{"name"});
        for (size_t i = 0; i < list.size(); ++i) {
            if (with_id)
                l.add({int(i + 1), list[i]});
            else
                l.add({list[i]});
        }
        say(QString("%1: %2 rows").arg(table).arg(l.finish()));
    };
    // GROUPS ids run 1 to 8 in list order, so the ids given here equal each Group's id.
    std::vector<QString> groups;
    for (const Group& g : GROUPS)
        groups.push_back(g.name);
    names("sup_group", groups, true);
    names("sku_group", CATEGORIES, true);
    names("brand", BRANDS, true);
    names("color", COLOURS, true);
    names("unit", UNITS, true);
    names("job_type", JOB_TYPES, true);
    names("print_type", PROCESS_TYPES, true);
    names("ins_type", INSPECTIONS, true);
    names("fabric_group", FABRIC_GROUPS, true);
    names("trim_group", TRIM_GROUPS, true);
}

void fill_company(const Say& say)
{
    Loader l("company", {"code", "name", "address1", "address2", "address3", "city", "state", "st_code", "tin",
                         "phone", "email", "cin", "active", "priority", "ser_Tax_no"});
    // One fixed company row; it draws nothing from the random stream.
    l.add({"YEAR", "Kongu Knit Apparels Pvt Ltd", "SF No 214, Avinashi Road", "Pooluvapatti", "Near Ring Road",
           "Tiruppur", "Tamil Nadu", "33", "33AAGCK4821M1Z7", "0421-2471820", "accounts@kongu-knit.example",
           "U18101TZ2009PTC015482", 1, 1, "KKA/"});
    say(QString("company: %1 rows").arg(l.finish()));
}

void fill_parties(Year& y, const Say& say)
{
    // Buyers, their despatch locations, suppliers and stores share these columns.
    const QStringList columns = {"id", "code", "name", "add1", "add2", "add3", "city", "pin", "state", "st_code",
                                 "tel", "mobile", "email", "cont_pers", "detail_3", "detail_4", "detail_6", "pan",
                                 "gstin", "type", "loc_name"};
    // Every draw below comes from the year's one stream in a fixed order, so the same scale gives
    // the same rows.
    Random& r = y.random;
    {
        Loader l("buyer", columns);
        // One counter for main buyers and locations: buyers take ids 1 to buyers, and locations
        // take the ids after them.
        int id = 0;
        for (int b = 0; b < y.size.buyers; ++b) {
            BuyerRow row;
            row.id = ++id;
            row.code = QString("B%1").arg(b + 1, 4, 10, QChar('0'));
            // The word cycles every buyer, the kind every 30 buyers and the suffix every three:
            // buyer 31 is Bluestone Fashions Ltd.
            row.name = BUYER_WORDS[b % BUYER_WORDS.size()] + " " +
                       BUYER_KINDS[(b / BUYER_WORDS.size()) % BUYER_KINDS.size()] +
                       (b % 3 == 0 ? " Pvt Ltd" : b % 3 == 1 ? " Ltd" : " LLP");
            // From buyer 300 on, names would repeat, so a number is added: buyer 300 gets 2.
            if (b >= int(BUYER_WORDS.size() * BUYER_KINDS.size()))
                row.name += QString(" %1").arg(b / int(BUYER_WORDS.size() * BUYER_KINDS.size()) + 1);
            // Buyers go round CITIES in order; the GSTIN uses that city's state code.
            const City& c = CITIES[size_t(b) % CITIES.size()];
            const QString tax = gstin(r, c.code);
            // Main buyer rows have type 0 and no loc_name; the PAN is cut from the GSTIN.
            l.add({row.id, row.code, row.name, QString("%1, %2 Main Road").arg(r.between(2, 480)).arg(c.name),
                   "Corporate Office", "", c.name, QString::number(r.between(100001, 799999)), c.state, c.code,
                   QString("0%1-%2").arg(r.between(20, 99)).arg(r.between(2000000, 2999999)),
                   QString("9%1").arg(r.between(100000000, 999999999)),
                   QString("purchase@%1.example").arg(row.code.toLower()), r.pick(PEOPLE), "", "", "",
                   tax.mid(2, 10), tax, 0, ""});
            // y.buyers[b] has id b + 1; plan_styles keeps a style's buyer as this index.
            y.buyers.push_back(row);
        }
        // Locations are written after every main buyer, so their ids follow on from the last
        // buyer.
        for (BuyerRow& b : y.buyers) {
            for (int k = 0; k < y.size.locations_per_buyer; ++k) {
                // The city index is (id * 5 + k * 7) % 18: buyer 1 gets 5, 12 and 1, that is
                // Kolkata, Gurugram and Chennai.
                const City& c = CITIES[size_t(b.id * 5 + k * 7) % CITIES.size()];
                const int loc_id = ++id;
                const QString loc = c.name + " DC";
                // A location row repeats its buyer's code and name, sets type to the buyer's id
                // and names the depot in loc_name.
                l.add({loc_id, b.code, b.name, QString("Plot %1, Logistics Park").arg(r.between(1, 240)),
                       "Warehouse Road", "", c.name, QString::number(r.between(100001, 799999)), c.state, c.code,
                       QString("0%1-%2").arg(r.between(20, 99)).arg(r.between(2000000, 2999999)), "",
                       QString("dc.%1@%2.example").arg(c.short_code.toLower(), b.code.toLower()), r.pick(PEOPLE),
                       QString("DC-%1-%2").arg(c.short_code).arg(k + 1, 2, 10, QChar('0')),
                       c.name + " Warehouse", "", "", gstin(r, c.code), b.id, loc});
                b.locations.push_back(loc_id);
                // Also kept flat in y.locations, in buyer order and then location order.
                y.locations.push_back({loc_id, b.name, loc});
            }
        }
        say(QString("buyer: %1 rows").arg(l.finish()));
    }
    {
        Loader l("supplier", columns);
        // Supplier ids start again at 1, apart from the buyer ids.
        int id = 0;
        for (const Group& g : GROUPS) {
            // Each group gets at least two: at scale 0.004 there are 16 suppliers, so fabric gets
            // round(3.2) = 3, and dyeing gets round(1.2) = 1, raised to 2.
            const int n = std::max(2, int(std::lround(double(y.size.suppliers) * g.share / 400.0)));
            for (int k = 0; k < n; ++k) {
                // Chosen from the count before it is increased: counts 0, 4, 8 and so on go to
                // Coimbatore, other multiples of 7 to Chennai, and the rest to Tiruppur.
                const City& c = CITIES[size_t(id % 4 == 0 ? 14 : id % 7 == 0 ? 1 : 0)];
                // Offset by the group id times five, so groups start on different words.
                QString name = SUPPLIER_WORDS[size_t(k + g.id * 5) % SUPPLIER_WORDS.size()] + " " + g.suffix;
                if (k >= int(SUPPLIER_WORDS.size()))
                    name += QString(" Unit %1").arg(k / int(SUPPLIER_WORDS.size()) + 1);
                ++id;
                const QString tax = gstin(r, c.code);
                l.add({id, QString("S%1").arg(id, 4, 10, QChar('0')), name,
                       QString("%1, %2 Street").arg(r.between(1, 300)).arg(r.pick(SUPPLIER_WORDS)), "", "", c.name,
                       QString::number(r.between(600001, 641999)), c.state, c.code,
                       QString("0421-%1").arg(r.between(2200000, 2499999)),
                       QString("9%1").arg(r.between(100000000, 999999999)), "", r.pick(PEOPLE), "", "",
                       QString("V%1").arg(7000 + id), tax.mid(2, 10), tax, g.id, ""});
                // Kept by group id so that later steps can pick suppliers of one kind.
                y.suppliers[g.id].push_back({id, name, c.name});
            }
        }
        // The two stores of the opening stock, last: parties of no group that
        // no order or issue is made out to.
        for (Party* store : {&y.fabric_store, &y.trim_store}) {
            // Store ids follow the last grouped supplier; type 0 keeps them out of every group.
            ++id;
            *store = {id, store == &y.fabric_store ? "Fabric Store" : "Trims Store", CITIES[0].name};
            l.add({id, QString("S%1").arg(id, 4, 10, QChar('0')), store->name, "Mill Road", "", "", CITIES[0].name,
                   "641604", CITIES[0].state, CITIES[0].code, "", "", "", "", "", "", "", "", "", 0, ""});
        }
        say(QString("supplier: %1 rows").arg(l.finish()));
    }
}

void fill_items(Year& y, const Say& say)
{
    Random& r = y.random;
    {
        // Fabric ids are position plus one, so y.fabrics[i] has id i + 1.
        Loader l("fabric", {"id", "name", "unit", "unit_id", "width", "categ", "ocp"});
        for (int i = 0; i < y.size.fabrics; ++i) {
            const FabricKind& k = FABRIC_KINDS[size_t(i) % FABRIC_KINDS.size()];
            const QString& fibre = FIBRES[size_t(i / 10) % FIBRES.size()];
            const QString& colour = COLOURS[size_t(i / 50) % COLOURS.size()];
            QString name = QString("%1 %2 %3 GSM %4").arg(fibre, k.construction).arg(k.gsm).arg(colour);
            // From the 1,000th fabric on, the name combination repeats, so fabric 1,000 gets Lot
            // 2.
            if (i >= 1000)
                name += QString(" Lot %1").arg(i / 1000 + 1);
            // Kgs and Mtrs are the only fabric units, at ids 1 and 2 of UNITS.
            const int unit_id = k.unit == "Kgs" ? 1 : 2;
            l.add({i + 1, name, k.unit, unit_id, k.width, k.group, 0});
            // Each fabric's rate is drawn once here and read later by the bill of material costs.
            y.fabrics.push_back({i + 1, name, k.unit, k.width, r.amount(k.rate_lo, k.rate_hi)});
        }
        say(QString("fabric: %1 rows").arg(l.finish()));
    }
    {
        Loader l("trim", {"id", "name", "unit", "unit_id", "width", "categ", "ocp"});
        for (int i = 0; i < y.size.trims; ++i) {
            const TrimKind& k = TRIM_KINDS[size_t(i) % TRIM_KINDS.size()];
            // The size changes every 20 trims and the colour every 100.
            const QString& trim_size = k.sizes[size_t(i / 20) % k.sizes.size()];
            const QString& colour = COLOURS[size_t(i / 100) % COLOURS.size()];
            QString name = QString("%1 %2 %3").arg(k.name, trim_size, colour);
            // Names repeat from trim 2,000 on, so that trim gets Lot 2.
            if (i >= 2000)
                name += QString(" Lot %1").arg(i / 2000 + 1);
            // Position in UNITS plus one.
            const int unit_id = int(std::find(UNITS.begin(), UNITS.end(), k.unit) - UNITS.begin()) + 1;
            l.add({i + 1, name, k.unit, unit_id, "", k.group, 0});
            y.trims.push_back({i + 1, name, k.unit, "", r.amount(k.rate_lo, k.rate_hi)});
        }
        say(QString("trim: %1 rows").arg(l.finish()));
    }
}

// ---------------------------------------------------------------- styles and bills of material

void plan_styles(Year& y)
{
    // Every style is planned before any is written. The draws for each style come in a fixed
    // order, so adding a draw changes every later style.
    Random& r = y.random;
    const int n = y.size.styles;
    // One list of style indexes per buyer index.
    y.styles_of_buyer.assign(y.buyers.size(), {});
    // The first buyer is the big one: a twentieth of the styles (1,000 order
    // lines at full scale); the rest go round the other buyers.
    const int big = std::max(1, n / 20);
    for (int i = 0; i < n; ++i) {
        Style s;
        // One index chooses category, HSN, detail and code together.
        const int categ = int(r.next() % CATEGORIES.size());
        s.categ = CATEGORIES[size_t(categ)];
        s.hsn = CATEGORY_HSN[size_t(categ)];
        s.detail = CATEGORY_DETAIL[size_t(categ)];
        s.name = QString("%1 %2 %3").arg(r.pick(GENDERS), r.pick(FITS), s.categ);
        s.job_card = year_job_card(i);
        s.colour = COLOURS[size_t(r.next() % COLOURS.size())];
        s.brand = BRANDS[size_t(r.next() % BRANDS.size())];
        s.pcode = QString("%1-%2").arg(CATEGORY_CODES[size_t(categ)]).arg(2100 + i);
        // Styles below big go to buyer 0, and the rest cycle over buyers 1 onwards: with three
        // buyers, style i goes to buyer 1 + i % 2. With one buyer, every style is buyer 0's.
        s.buyer = i < big || y.buyers.size() == 1 ? 0 : 1 + (i % int(y.buyers.size() - 1));
        // Spreads start days evenly over days 0 to 299, then adds up to 20, so style n/2 starts
        // between day 150 and day 170. The cast keeps i * 300 from overflowing int.
        s.start_day = int((long long)i * 300 / n) + r.between(0, 20);
        s.price = r.amount(140, 950);
        // GST percent from the drawn price: 12 above 1000, else 5.
        s.gst = s.price > Decimal(1000) ? 12 : 5;
        // Size plan: adult S-XXL, kids XS-XL, or free size.
        const int plan = r.between(0, 9);
        if (plan < 6)
            s.ratio = {0, 1, 2, 2, 2, 1, 0, 0};
        else if (plan < 9)
            s.ratio = {1, 2, 2, 2, 1, 0, 0, 0};
        else
            s.ratio = {0, 0, 0, 0, 0, 0, 0, 1};
        // Per-piece rates, stored as cut_rate, st_rate, pr_rate and pk_rate in that order.
        s.rates[0] = r.amount(2, 4);
        s.rates[1] = r.amount(12, 28);
        s.rates[2] = r.amount(figure("1.5"), 3);
        s.rates[3] = r.amount(1, 2);
        // Bill of material: three fabrics and five trims.
        const bool knit = categ < 2 || (categ >= 5 && categ <= 7) || categ == 10;
        // Distinct items: a bill of material names each item once.
        auto fresh = [&s, &r](bool fabric, size_t count) {
            for (;;) {
                const int item = int(r.next() % count);
                if (std::none_of(s.bom.begin(), s.bom.end(),
                                 [&](const BomLine& b) { return b.fabric == fabric && b.item == item; }))
                    return item;
            }
        };
        for (int f = 0; f < 3; ++f) {
            const int item = fresh(true, y.fabrics.size());
            // The first fabric is the main one, with a knit or woven consumption range; the other
            // two take small amounts.
            s.bom.push_back({true, item, f == 0 ? (knit ? r.amount(figure("0.18"), figure("0.38")) : r.amount(figure("1.1"), figure("1.7")))
                                                : r.amount(figure("0.02"), figure("0.08"))});
        }
        for (int t = 0; t < 5; ++t)
            s.bom.push_back({false, fresh(false, y.trims.size()), t == 3 ? r.amount(figure("0.05"), figure("0.2")) : Decimal(r.between(1, 4))});
        // Style i is listed under its buyer, then stored at position i.
        y.styles_of_buyer[size_t(s.buyer)].push_back(i);
        y.styles.push_back(s);
    }
}

void fill_styles(Year& y, const Say& say)
{
    {
        Loader l("sku", {"id", "name", "categ", "buyer", "brand", "detail", "pcode", "eancode", "hsncode",
                         "track_code", "gst_p", "color", "color_id", "cut_rate", "st_rate", "pr_rate", "pk_rate"});
        for (size_t i = 0; i < y.styles.size(); ++i) {
            const Style& s = y.styles[i];
            // Colour id is the position in COLOURS plus one, matching the color rows.
            const int colour_id = int(std::find(COLOURS.begin(), COLOURS.end(), s.colour) - COLOURS.begin()) + 1;
            // Sku ids follow style order; the buyer is stored by name, and the EAN serial is
            // 104000 plus the index.
            l.add({int(i + 1), s.name, s.categ, y.buyers[size_t(s.buyer)].name, s.brand, s.detail, s.pcode,
                   ean13(int(i) + 104000), s.hsn, s.job_card, s.gst, s.colour, colour_id, s.rates[0], s.rates[1],
                   s.rates[2], s.rates[3]});
        }
        say(QString("sku: %1 rows").arg(l.finish()));
    }
    {
        Loader l("bomm", {"sku", "track_code", "grey", "grey_id", "grey_qty", "frate", "famt", "`trim`", "trim_id",
                          "trim_qty", "trate", "tamt", "uom", "width", "prod_cost", "rej_perc", "overhead_perc",
                          "margin", "total_cost", "bal_Qty"});
        for (const Style& s : y.styles) {
            // The cost roll-up the screen stores when the job card is shown:
            // the line amounts (quantity x rate, as typed) summed to the
            // production cost as the screen shows it, with 2 % rejection, 10 %
            // overheads and 15 % margin.
            Decimal material;
            // Sums consumption times rate over all eight lines, unrounded.
            for (const BomLine& b : s.bom)
                material += b.consumption * (b.fabric ? y.fabrics : y.trims)[size_t(b.item)].rate;
            // Rounded to two places before the roll-up.
            const CostRollUp roll_up = compute_roll_up(material.rounded(2), Decimal(2), Decimal(10), Decimal(15));
            const Decimal& prod = roll_up.production_cost;
            const Decimal& cost = roll_up.total;
            // Pieces ordered, set by fill_buyer_orders before this step runs.
            const int pieces = total(s.pieces);
            for (const BomLine& b : s.bom) {
                const Item& it = (b.fabric ? y.fabrics : y.trims)[size_t(b.item)];
                const Decimal amt = b.consumption * it.rate;
                // What is still to issue: the first fabric and trim go to cutting (see the issues).
                const Decimal balance = b.consumption * Decimal(pieces);
                // Fabric lines fill the grey columns and zero the trim ones, and trim lines do the
                // reverse; every line repeats the style's production and total cost.
                if (b.fabric)
                    l.add({s.name, s.job_card, it.name, it.id, b.consumption, it.rate, amt, "", 0, 0, 0, 0,
                           it.unit, it.width, prod, 2, 10, 15, cost, balance});
                else
                    l.add({s.name, s.job_card, "", 0, 0, 0, 0, it.name, it.id, b.consumption, it.rate, amt,
                           it.unit, "", prod, 2, 10, 15, cost, balance});
            }
        }
        say(QString("bomm: %1 rows").arg(l.finish()));
    }
    {
        // Two rows per style: seq 0 holds the size ratio, and seq 1 holds the pieces of each size
        // in a carton.
        Loader l("bomm_det", {"sku", "track_code", "bomm_seq", "xs", "s", "m", "l", "xl", "xxl", "xxxl", "fs"});
        for (const Style& s : y.styles) {
            const Sizes& q = s.ratio;
            l.add({s.name, s.job_card, 0, q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7]});
            // The adult plan 0,1,2,2,2,1 gives 4, 8, 8, 8, 4, 32 pieces in all; free size gives
            // 24.
            const int k = total(q) > 1 ? 4 : 24;  // pieces of a size in one carton
            l.add({s.name, s.job_card, 1, q[0] * k, q[1] * k, q[2] * k, q[3] * k, q[4] * k, q[5] * k, q[6] * k,
                   q[7] * k});
        }
        say(QString("bomm_det: %1 rows").arg(l.finish()));
    }
    {
        Loader l("bomm_sku", {"sku", "track_code", "xs", "s", "m", "l", "xl", "xxl", "xxxl", "fs", "avg_wt",
                              "carton_wt_empty", "carton_wt_packed", "color", "detail", "article"});
        for (const Style& s : y.styles) {
            QStringList codes;
            // Article codes only for sizes in the plan, each the pcode, a dash and the upper-cased
            // size name; the other sizes stay empty.
            for (int z = 0; z < SIZES; ++z)
                codes << (s.ratio[size_t(z)] ? s.pcode + "-" + SIZE_NAMES[z].toUpper() : QString());
            // Packed carton weight is 0.85 empty plus 0.24 per piece, with the same pieces per
            // carton as bomm_det: 32 pieces give 8.53, free size 6.61.
            l.add({s.name, s.job_card, codes[0], codes[1], codes[2], codes[3], codes[4], codes[5], codes[6], codes[7],
                   figure("0.24"), figure("0.85"),
                   figure("0.85") + figure("0.24") * Decimal(total(s.ratio) > 1 ? total(s.ratio) * 4 : 24), s.colour, s.detail,
                   s.pcode});
        }
        say(QString("bomm_sku: %1 rows").arg(l.finish()));
    }
}

} // namespace sample_year
