#include "tools/year_data.h"

#include "core/data/db.h"

#include <QDate>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace {

// ---------------------------------------------------------------- determinism

// splitmix64: the same seed gives the same numbers on every machine.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t next()
    {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A whole number in [lo, hi].
    int between(int lo, int hi) { return lo + int(next() % uint64_t(hi - lo + 1)); }
    // A money-like number in [lo, hi] with two decimals.
    double amount(double lo, double hi) { return std::round((lo + (hi - lo) * double(next() % 10001) / 10000.0) * 100) / 100; }
    template <class T>
    const T& pick(const std::vector<T>& v) { return v[next() % v.size()]; }

private:
    uint64_t state_;
};

// ---------------------------------------------------------------- the year

constexpr int YEAR_DAYS = 365;
// The year's first day: 01/04/2017, or 364 days before the last day asked for.
QDate year_start(2017, 4, 1);

QString day_text(int day)
{
    return year_start.addDays(std::clamp(day, 0, YEAR_DAYS - 1)).toString("dd/MM/yyyy");
}

// ---------------------------------------------------------------- loading

QString quoted(const QString& text)
{
    QString s = text;
    s.replace('\\', "\\\\");
    s.replace('\'', "\\'");
    return '\'' + s + '\'';
}

// One SQL value: text is quoted, numbers are written plainly (two decimals at most).
struct Val {
    QString sql;
    Val(const QString& text) : sql(quoted(text)) {}
    Val(const char* text) : sql(quoted(QString::fromUtf8(text))) {}
    Val(int n) : sql(QString::number(n)) {}
    Val(long long n) : sql(QString::number(n)) {}
    Val(double d) : sql(QString::number(std::round(d * 10000) / 10000, 'f', 4)) {}
};

// Rows of one table, sent in multi-row inserts inside one transaction that
// finish() commits. The values are generated here, never typed by a user.
class Loader {
public:
    Loader(const QString& table, const QStringList& columns)
        : table_(table_name(table)), columns_(columns), guard_(std::make_unique<Transaction>())
    {
    }
    void add(std::initializer_list<Val> values)
    {
        QString row = "(";
        bool first = true;
        for (const Val& v : values) {
            if (!first)
                row += ',';
            row += v.sql;
            first = false;
        }
        row += ')';
        if (!batch_.isEmpty())
            batch_ += ',';
        batch_ += row;
        ++rows_;
        if (++pending_ >= 1000 || batch_.size() > 900000)
            flush();
    }
    int finish()
    {
        flush();
        guard_->commit();
        guard_.reset();
        return rows_;
    }

private:
    void flush()
    {
        if (pending_ == 0)
            return;
        db_exec("INSERT INTO `" + table_ + "` (" + columns_.join(", ") + ") VALUES " + batch_);
        batch_.clear();
        pending_ = 0;
    }
    QString table_;
    QStringList columns_;
    std::unique_ptr<Transaction> guard_;
    QString batch_;
    int pending_ = 0;
    int rows_ = 0;
};

// ---------------------------------------------------------------- names

const std::vector<QString> COLOURS = {"Navy", "Black", "White", "Grey Melange", "Charcoal", "Olive", "Maroon",
                                      "Sky Blue", "Royal Blue", "Bottle Green", "Mustard", "Red", "Pink", "Peach",
                                      "Lavender", "Beige", "Khaki", "Teal", "Rust", "Off White"};
const std::vector<QString> CATEGORIES = {"T-Shirt", "Polo T-Shirt", "Shirt", "Trousers", "Shorts", "Track Pant",
                                         "Hoodie", "Sweatshirt", "Kurta", "Dress", "Leggings", "Jacket"};
const std::vector<QString> CATEGORY_CODES = {"TS", "PL", "SH", "TR", "SR", "TP", "HD", "SW", "KU", "DR", "LG", "JK"};
const std::vector<QString> CATEGORY_HSN = {"6109", "6105", "6205", "6203", "6203", "6103",
                                           "6110", "6110", "6211", "6204", "6104", "6201"};
const std::vector<QString> CATEGORY_DETAIL = {"Crew neck, half sleeve", "Rib collar, two-button placket",
                                              "Full sleeve, button-down collar", "Flat front, belt loops",
                                              "Elastic waist, side pockets", "Drawcord waist, zip pockets",
                                              "Kangaroo pocket, lined hood", "Raglan sleeve, brushed back",
                                              "Mandarin collar, side slits", "A-line, short sleeve",
                                              "Ankle length, wide waistband", "Full zip, stand collar"};
const std::vector<QString> GENDERS = {"Men", "Women", "Boys", "Girls"};
const std::vector<QString> FITS = {"Regular", "Slim", "Relaxed", "Oversized", "Classic"};
const std::vector<QString> BRANDS = {"Urban Ridge", "Kavya", "StreetLoom", "Blue Harbour", "Nimbus", "Aura Basics",
                                     "Trailhead", "Little Sprouts", "Monsoon Mills", "Cotton Tales", "Indigo Lane",
                                     "Sutra", "Bay Route", "Northcoast", "Kidsville", "Elan Active"};
const std::vector<QString> UNITS = {"Kgs", "Mtrs", "Nos", "Cones", "Pcs", "Rolls", "Gross", "Dozen"};
const std::vector<QString> JOB_TYPES = {"Printing", "Embroidery", "Garment Washing", "Smocking", "Button Holing",
                                        "Kaja Button"};
const std::vector<QString> PROCESS_TYPES = {"Reactive Dyeing", "Yarn Dyed", "Garment Dyeing", "Screen Printing",
                                            "Rotary Printing", "Digital Printing", "Pigment Printing"};
const std::vector<QString> INSPECTIONS = {"Inline Inspection", "Mid Inspection", "Final Inspection",
                                          "Pre-Production Audit", "Fabric Inspection 4-Point"};
const std::vector<QString> FABRIC_GROUPS = {"Knitted", "Woven", "Denim", "Fleece"};
const std::vector<QString> TRIM_GROUPS = {"Buttons & Fasteners", "Labels & Tags", "Packing Material", "Threads",
                                          "Tapes & Elastics", "Zippers"};

struct City {
    QString name, state, code, short_code;
};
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

const std::vector<QString> BUYER_WORDS = {"Aarohi", "Bluestone", "Crescent", "Deccan", "Everest", "Fortune",
                                          "Ganga", "Harbour", "Indigo", "Jasmine", "Kaveri", "Lotus", "Meridian",
                                          "Nilgiri", "Orchid", "Peacock", "Quest", "Raintree", "Saffron", "Tulsi",
                                          "Urban", "Vista", "Westwind", "Yamuna", "Zenith", "Amber", "Banyan",
                                          "Coral", "Dhruv", "Emerald"};
const std::vector<QString> BUYER_KINDS = {"Retail", "Fashions", "Lifestyle", "Trends", "Stores", "Apparel Brands",
                                          "Hypermarkets", "Clothing Co", "Outfitters", "Mart"};
const std::vector<QString> SUPPLIER_WORDS = {"Sri Murugan", "Balaji", "Annapoorna", "Vinayaka", "Lakshmi",
                                             "Saravana", "Kumaran", "Sakthi", "Velmurugan", "Ramana", "Karthik",
                                             "Selvam", "Jothi", "Mahalakshmi", "Arun", "Prakash", "Gomathi",
                                             "Senthil", "Kannan", "Palani", "Bhavani", "Amman", "Sivam", "Devi",
                                             "Rajan", "Kongu", "Noyyal", "Cauvery", "Vaigai", "Anand", "Ganapathy",
                                             "Thirumalai", "Meenakshi", "Sundaram", "Krishna", "Venkatesa", "Surya",
                                             "Nandhini", "Eswari", "Marudham"};
const std::vector<QString> PEOPLE = {"R. Senthil Kumar", "K. Ramesh", "S. Priya", "M. Arunachalam", "P. Kavitha",
                                     "V. Suresh", "A. Farooq", "N. Deepa", "G. Prakash", "T. Lakshmi", "J. Mathew",
                                     "D. Anitha"};

// Supplier groups: id, name, suppliers per 400.
struct Group {
    int id;
    QString name;
    QString suffix;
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
    QString unit, width, group;
    double rate_lo, rate_hi;
};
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
    std::vector<QString> sizes;
    double rate_lo, rate_hi;
};
const std::vector<TrimKind> TRIM_KINDS = {
    {"Button 4 Hole", "Nos", "Buttons & Fasteners", {"14L", "16L", "18L", "20L", "24L"}, 0.4, 1.5},
    {"Snap Button", "Nos", "Buttons & Fasteners", {"10mm", "12mm", "15mm", "17mm", "20mm"}, 1, 3},
    {"Zipper Nylon", "Nos", "Zippers", {"5 in", "7 in", "9 in", "12 in", "18 in"}, 6, 14},
    {"Zipper Metal", "Nos", "Zippers", {"5 in", "7 in", "9 in", "12 in", "18 in"}, 12, 26},
    {"Main Label Woven", "Nos", "Labels & Tags", {"4x2 cm", "5x2 cm", "6x2 cm", "5x3 cm", "7x3 cm"}, 0.8, 2},
    {"Size Label", "Nos", "Labels & Tags", {"XS-XXL", "S-XL", "Kids 2-12", "Free Size", "Numeric 28-40"}, 0.2, 0.5},
    {"Care Label Printed", "Nos", "Labels & Tags", {"Satin", "Nylon Taffeta", "Cotton Tape", "Tyvek", "Polyester"}, 0.3, 0.8},
    {"Hang Tag", "Nos", "Labels & Tags", {"Kraft", "Glossy", "Matt", "Recycled", "Premium"}, 0.8, 2.5},
    {"Barcode Sticker", "Nos", "Labels & Tags", {"38x25 mm", "50x25 mm", "50x38 mm", "75x50 mm", "100x50 mm"}, 0.1, 0.4},
    {"Polybag", "Nos", "Packing Material", {"10x12", "12x16", "14x18", "16x20", "18x24"}, 0.6, 1.8},
    {"Carton 5 Ply", "Nos", "Packing Material", {"60x40x40", "60x40x30", "50x40x30", "45x35x30", "40x30x25"}, 45, 90},
    {"Sewing Thread Tkt", "Cones", "Threads", {"120", "150", "180", "40", "60"}, 45, 95},
    {"Elastic Flat", "Mtrs", "Tapes & Elastics", {"10 mm", "15 mm", "20 mm", "25 mm", "30 mm"}, 3, 8},
    {"Drawcord", "Mtrs", "Tapes & Elastics", {"5 mm", "6 mm", "8 mm", "10 mm", "12 mm"}, 2, 6},
    {"Twill Tape", "Mtrs", "Tapes & Elastics", {"8 mm", "10 mm", "12 mm", "15 mm", "20 mm"}, 1, 3},
    {"Interlining Fusible", "Mtrs", "Tapes & Elastics", {"30 gsm", "40 gsm", "50 gsm", "60 gsm", "80 gsm"}, 18, 40},
    {"Tissue Paper", "Nos", "Packing Material", {"Plain", "Printed", "Acid Free", "Crepe", "Glassine"}, 0.3, 0.9},
    {"Collar Stay", "Nos", "Buttons & Fasteners", {"2 in", "2.25 in", "2.5 in", "2.75 in", "3 in"}, 0.2, 0.6},
    {"Rivet", "Nos", "Buttons & Fasteners", {"8 mm", "9 mm", "10 mm", "11 mm", "12 mm"}, 0.8, 2},
    {"Eyelet", "Nos", "Buttons & Fasteners", {"4 mm", "5 mm", "6 mm", "8 mm", "10 mm"}, 0.3, 1}};

QString gstin(Random& r, const QString& state_code)
{
    const char* letters = "ABCDEFGHJKLMNPRSTUVWXYZ";
    QString pan = "AA";
    for (int i = 0; i < 3; ++i)
        pan += letters[r.next() % 23];
    pan += QString("%1").arg(r.between(1000, 9999));
    pan += letters[r.next() % 23];
    return state_code + pan + QString::number(r.between(1, 9)) + "Z" + QString::number(r.between(1, 9));
}

QString ean13(int serial)
{
    QString digits = QString("890%1").arg(serial, 9, 10, QChar('0'));
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += (digits[i].digitValue()) * (i % 2 ? 3 : 1);
    return digits + QString::number((10 - sum % 10) % 10);
}

int scaled(double scale, int full, int least)
{
    return std::max(least, int(std::lround(full * scale)));
}

// ---------------------------------------------------------------- the factory in memory

constexpr int SIZES = 8;
using Sizes = std::array<int, SIZES>;
const QStringList SIZE_NAMES = {"XS", "S", "M", "L", "XL", "XXL", "XXXL", "FS"};

int total(const Sizes& s)
{
    int t = 0;
    for (int q : s)
        t += q;
    return t;
}

struct Party {
    int id;
    QString name;
    QString city;
};

struct BuyerRow {
    int id;
    QString code, name;
    std::vector<int> locations;  // ids of its despatch location rows
};

struct Item {
    int id;
    QString name, unit, width;
    double rate;
};

struct BomLine {
    bool fabric;
    int item;  // index in fabrics or trims
    double consumption;
};

struct Style {
    QString name, job_card, colour, categ, brand, detail, pcode, hsn;
    int buyer;       // index in buyers
    int start_day;   // the day its first order comes
    double price;    // per piece
    double gst;
    Sizes ratio{};
    Sizes pieces{};  // the job card's ordered pieces (all order lines)
    std::vector<BomLine> bom;
    double rates[4];  // cutting, stitching, pressing, packing per piece
    Sizes finished{};   // the pieces the final packing stage gave back
    int finished_day = 0;  // the day of its last receipt there
};

struct OrderLine {
    int style;
    int day;
    Sizes sizes;
};

// A buyer order: its number, date and lines, in date order with the others.
struct BuyerOrder {
    int buyer, day;
    QString po;
    std::vector<OrderLine> lines;
};

// One movement of an item of a store: in (positive) or out, on a day.
struct StockMove {
    int day;
    double quantity;
};

struct Year {
    YearSize size;
    Random random{20172018};
    std::vector<BuyerRow> buyers;
    std::map<int, std::vector<Party>> suppliers;  // by group
    std::vector<Party> locations;                 // every despatch location row, by id order
    std::vector<Item> fabrics, trims;
    std::vector<Style> styles;
    std::vector<std::vector<int>> styles_of_buyer;
    std::vector<BuyerOrder> orders;
    // The movements of each item of each store (trims?, item index), so that
    // the opening stock can carry what the year issues beyond its receipts.
    std::map<std::pair<bool, int>, std::vector<StockMove>> stock_moves;
    void move_stock(bool trims, int item, int day, double quantity)
    {
        stock_moves[{trims, item}].push_back({std::clamp(day, 0, YEAR_DAYS - 1), quantity});
    }
};

const Party& supplier_of(Year& y, int group, int n)
{
    const auto& list = y.suppliers[group];
    return list[size_t(n) % list.size()];
}

// ---------------------------------------------------------------- masters

void fill_name_masters(Year& y, const std::function<void(const QString&)>& say)
{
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
    (void)y;
}

void fill_company(const std::function<void(const QString&)>& say)
{
    Loader l("company", {"code", "name", "address1", "address2", "address3", "city", "state", "st_code", "tin",
                         "phone", "email", "cin", "active", "priority", "ser_Tax_no"});
    l.add({"YEAR", "Kongu Knit Apparels Pvt Ltd", "SF No 214, Avinashi Road", "Pooluvapatti", "Near Ring Road",
           "Tiruppur", "Tamil Nadu", "33", "33AAGCK4821M1Z7", "0421-2471820", "accounts@kongu-knit.example",
           "U18101TZ2009PTC015482", 1, 1, "KKA/"});
    say(QString("company: %1 rows").arg(l.finish()));
}

void fill_parties(Year& y, const std::function<void(const QString&)>& say)
{
    const QStringList columns = {"id", "code", "name", "add1", "add2", "add3", "city", "pin", "state", "st_code",
                                 "tel", "mobile", "email", "cont_pers", "detail_3", "detail_4", "detail_6", "pan",
                                 "gstin", "type", "loc_name"};
    Random& r = y.random;
    {
        Loader l("buyer", columns);
        int id = 0;
        for (int b = 0; b < y.size.buyers; ++b) {
            BuyerRow row;
            row.id = ++id;
            row.code = QString("B%1").arg(b + 1, 4, 10, QChar('0'));
            row.name = BUYER_WORDS[b % BUYER_WORDS.size()] + " " +
                       BUYER_KINDS[(b / BUYER_WORDS.size()) % BUYER_KINDS.size()] +
                       (b % 3 == 0 ? " Pvt Ltd" : b % 3 == 1 ? " Ltd" : " LLP");
            if (b >= int(BUYER_WORDS.size() * BUYER_KINDS.size()))
                row.name += QString(" %1").arg(b / int(BUYER_WORDS.size() * BUYER_KINDS.size()) + 1);
            const City& c = CITIES[size_t(b) % CITIES.size()];
            const QString tax = gstin(r, c.code);
            l.add({row.id, row.code, row.name, QString("%1, %2 Main Road").arg(r.between(2, 480)).arg(c.name),
                   "Corporate Office", "", c.name, QString::number(r.between(100001, 799999)), c.state, c.code,
                   QString("0%1-%2").arg(r.between(20, 99)).arg(r.between(2000000, 2999999)),
                   QString("9%1").arg(r.between(100000000, 999999999)),
                   QString("purchase@%1.example").arg(row.code.toLower()), r.pick(PEOPLE), "", "", "",
                   tax.mid(2, 10), tax, 0, ""});
            y.buyers.push_back(row);
        }
        for (BuyerRow& b : y.buyers) {
            for (int k = 0; k < y.size.locations_per_buyer; ++k) {
                const City& c = CITIES[size_t(b.id * 5 + k * 7) % CITIES.size()];
                const int loc_id = ++id;
                const QString loc = c.name + " DC";
                l.add({loc_id, b.code, b.name, QString("Plot %1, Logistics Park").arg(r.between(1, 240)),
                       "Warehouse Road", "", c.name, QString::number(r.between(100001, 799999)), c.state, c.code,
                       QString("0%1-%2").arg(r.between(20, 99)).arg(r.between(2000000, 2999999)), "",
                       QString("dc.%1@%2.example").arg(c.short_code.toLower(), b.code.toLower()), r.pick(PEOPLE),
                       QString("DC-%1-%2").arg(c.short_code).arg(k + 1, 2, 10, QChar('0')),
                       c.name + " Warehouse", "", "", gstin(r, c.code), b.id, loc});
                b.locations.push_back(loc_id);
                y.locations.push_back({loc_id, b.name, loc});
            }
        }
        say(QString("buyer: %1 rows").arg(l.finish()));
    }
    {
        Loader l("supplier", columns);
        int id = 0;
        for (const Group& g : GROUPS) {
            const int n = std::max(2, int(std::lround(double(y.size.suppliers) * g.share / 400.0)));
            for (int k = 0; k < n; ++k) {
                const City& c = CITIES[size_t(id % 4 == 0 ? 14 : id % 7 == 0 ? 1 : 0)];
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
                y.suppliers[g.id].push_back({id, name, c.name});
            }
        }
        say(QString("supplier: %1 rows").arg(l.finish()));
    }
}

void fill_items(Year& y, const std::function<void(const QString&)>& say)
{
    Random& r = y.random;
    {
        Loader l("fabric", {"id", "name", "unit", "unit_id", "width", "categ", "ocp"});
        for (int i = 0; i < y.size.fabrics; ++i) {
            const FabricKind& k = FABRIC_KINDS[size_t(i) % FABRIC_KINDS.size()];
            const QString& fibre = FIBRES[size_t(i / 10) % FIBRES.size()];
            const QString& colour = COLOURS[size_t(i / 50) % COLOURS.size()];
            QString name = QString("%1 %2 %3 GSM %4").arg(fibre, k.construction).arg(k.gsm).arg(colour);
            if (i >= 1000)
                name += QString(" Lot %1").arg(i / 1000 + 1);
            const int unit_id = k.unit == "Kgs" ? 1 : 2;
            l.add({i + 1, name, k.unit, unit_id, k.width, k.group, 0});
            y.fabrics.push_back({i + 1, name, k.unit, k.width, r.amount(k.rate_lo, k.rate_hi)});
        }
        say(QString("fabric: %1 rows").arg(l.finish()));
    }
    {
        Loader l("trim", {"id", "name", "unit", "unit_id", "width", "categ", "ocp"});
        for (int i = 0; i < y.size.trims; ++i) {
            const TrimKind& k = TRIM_KINDS[size_t(i) % TRIM_KINDS.size()];
            const QString& trim_size = k.sizes[size_t(i / 20) % k.sizes.size()];
            const QString& colour = COLOURS[size_t(i / 100) % COLOURS.size()];
            QString name = QString("%1 %2 %3").arg(k.name, trim_size, colour);
            if (i >= 2000)
                name += QString(" Lot %1").arg(i / 2000 + 1);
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
    Random& r = y.random;
    const int n = y.size.styles;
    y.styles_of_buyer.assign(y.buyers.size(), {});
    // The first buyer is the big one: a twentieth of the styles (1,000 order
    // lines at full scale); the rest go round the other buyers.
    const int big = std::max(1, n / 20);
    for (int i = 0; i < n; ++i) {
        Style s;
        const int categ = int(r.next() % CATEGORIES.size());
        s.categ = CATEGORIES[size_t(categ)];
        s.hsn = CATEGORY_HSN[size_t(categ)];
        s.detail = CATEGORY_DETAIL[size_t(categ)];
        s.name = QString("%1 %2 %3").arg(r.pick(GENDERS), r.pick(FITS), s.categ);
        s.job_card = year_job_card(i);
        s.colour = COLOURS[size_t(r.next() % COLOURS.size())];
        s.brand = BRANDS[size_t(r.next() % BRANDS.size())];
        s.pcode = QString("%1-%2").arg(CATEGORY_CODES[size_t(categ)]).arg(2100 + i);
        s.buyer = i < big || y.buyers.size() == 1 ? 0 : 1 + (i % int(y.buyers.size() - 1));
        s.start_day = int((long long)i * 300 / n) + r.between(0, 20);
        s.price = r.amount(140, 950);
        s.gst = s.price > 1000 ? 12 : 5;
        // Size plan: adult S-XXL, kids XS-XL, or free size.
        const int plan = r.between(0, 9);
        if (plan < 6)
            s.ratio = {0, 1, 2, 2, 2, 1, 0, 0};
        else if (plan < 9)
            s.ratio = {1, 2, 2, 2, 1, 0, 0, 0};
        else
            s.ratio = {0, 0, 0, 0, 0, 0, 0, 1};
        s.rates[0] = r.amount(2, 4);
        s.rates[1] = r.amount(12, 28);
        s.rates[2] = r.amount(1.5, 3);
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
            s.bom.push_back({true, item, f == 0 ? (knit ? r.amount(0.18, 0.38) : r.amount(1.1, 1.7))
                                                : r.amount(0.02, 0.08)});
        }
        for (int t = 0; t < 5; ++t)
            s.bom.push_back({false, fresh(false, y.trims.size()), t == 3 ? r.amount(0.05, 0.2) : double(r.between(1, 4))});
        y.styles_of_buyer[size_t(s.buyer)].push_back(i);
        y.styles.push_back(s);
    }
}

void fill_styles(Year& y, const std::function<void(const QString&)>& say)
{
    {
        Loader l("sku", {"id", "name", "categ", "buyer", "brand", "detail", "pcode", "eancode", "hsncode",
                         "track_code", "gst_p", "color", "color_id", "cut_rate", "st_rate", "pr_rate", "pk_rate"});
        for (size_t i = 0; i < y.styles.size(); ++i) {
            const Style& s = y.styles[i];
            const int colour_id = int(std::find(COLOURS.begin(), COLOURS.end(), s.colour) - COLOURS.begin()) + 1;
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
            double material = 0;
            for (const BomLine& b : s.bom)
                material += b.consumption * (b.fabric ? y.fabrics : y.trims)[size_t(b.item)].rate;
            const double prod = s.rates[0] + s.rates[1] + s.rates[2] + s.rates[3];
            const double cost = std::round((material + prod) * 1.02 * 1.10 * 1.15 * 100) / 100;
            const int pieces = total(s.pieces);
            for (const BomLine& b : s.bom) {
                const Item& it = (b.fabric ? y.fabrics : y.trims)[size_t(b.item)];
                const double amt = std::round(b.consumption * it.rate * 100) / 100;
                // What is still to issue: the first fabric and trim go to cutting (see the issues).
                const double balance = b.consumption * pieces;
                if (b.fabric)
                    l.add({s.name, s.job_card, it.name, it.id, b.consumption, it.rate, amt, "", 0, 0.0, 0.0, 0.0,
                           it.unit, it.width, prod, 2.0, 10.0, 15.0, cost, balance});
                else
                    l.add({s.name, s.job_card, "", 0, 0.0, 0.0, 0.0, it.name, it.id, b.consumption, it.rate, amt,
                           it.unit, "", prod, 2.0, 10.0, 15.0, cost, balance});
            }
        }
        say(QString("bomm: %1 rows").arg(l.finish()));
    }
    {
        Loader l("bomm_det", {"sku", "track_code", "bomm_seq", "xs", "s", "m", "l", "xl", "xxl", "xxxl", "fs"});
        for (const Style& s : y.styles) {
            const Sizes& q = s.ratio;
            l.add({s.name, s.job_card, 0, q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7]});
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
            for (int z = 0; z < SIZES; ++z)
                codes << (s.ratio[size_t(z)] ? s.pcode + "-" + SIZE_NAMES[z].toUpper() : QString());
            l.add({s.name, s.job_card, codes[0], codes[1], codes[2], codes[3], codes[4], codes[5], codes[6], codes[7],
                   0.24, 0.85, 0.85 + 0.24 * (total(s.ratio) > 1 ? total(s.ratio) * 4 : 24), s.colour, s.detail,
                   s.pcode});
        }
        say(QString("bomm_sku: %1 rows").arg(l.finish()));
    }
}

// ---------------------------------------------------------------- buyer orders

void fill_buyer_orders(Year& y, const std::function<void(const QString&)>& say)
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
                     s.price * pieces, s.job_card, day_text(o.day - 2), po});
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

// ---------------------------------------------------------------- purchase and job orders, receipts

struct Kind {
    QString order, receipt;
    bool trims;
    int group;
    int lines;
    int bom_line;  // which line of the bill of material it buys
    std::vector<QString> types;
};

void fill_purchases(Year& y, const std::function<void(const QString&)>& say)
{
    Random& r = y.random;
    const std::vector<Kind> kinds = {
        {"grey_po", "grey_rec", false, 1, y.size.fabric_orders, 0, {""}},
        {"trim_po", "trim_rec", true, 2, y.size.trim_orders, 3, {""}},
        {"dye_po", "dye_rec", false, 3, y.size.dye_orders, 1, {"Reactive Dyeing", "Yarn Dyed", "Garment Dyeing"}},
        {"print_po", "print_rec", false, 7, y.size.print_orders, 2,
         {"Screen Printing", "Rotary Printing", "Digital Printing", "Pigment Printing"}}};
    const int n = int(y.styles.size());
    for (const Kind& k : kinds) {
        struct Line {
            int style, day, supplier;
            double qty, rate;
        };
        std::vector<Line> lines;
        for (int i = 0; i < k.lines; ++i) {
            const int st = int((long long)i * n / std::max(1, k.lines) + (i % 3)) % n;
            const Style& s = y.styles[size_t(st)];
            const BomLine& b = s.bom[size_t(k.bom_line)];
            const Item& it = (b.fabric ? y.fabrics : y.trims)[size_t(b.item)];
            const double qty = std::ceil(b.consumption * total(s.pieces) * 1.05);
            lines.push_back({st, s.start_day + r.between(1, 6), (st / 5) % 1000, qty, it.rate});
        }
        std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.day < b.day; });
        const QStringList order_cols = {"tran_no", "sku", "track_code", "item", "item_id", "unit", "qty", "ext_perc",
                                        "tot_qty", "balance", "rate", "amt", "date", "remark", "color"};
        const QStringList receipt_cols = {"tran_no", "sku", "track_code", "item", "item_id", "unit", "qty", "lshort",
                                          "shrinkage", "net_qty", "rate", "amt", "date", "remark", "color"};
        const QStringList head_cols = {"tran_no", "tran_date", "party_no", "party", "party_id", "user_time"};
        Loader oh(k.order + "_master", head_cols), od(k.order + "_det", order_cols);
        const bool sends_out = k.order == "dye_po" || k.order == "print_po";
        Loader rh(k.receipt + "_master", head_cols), rd(k.receipt + "_det", receipt_cols);
        int number = 0;
        for (size_t j = 0; j < lines.size(); j += 5) {
            ++number;
            const Party& sup = supplier_of(y, k.group, lines[j].supplier + int(j / 5));
            const QString type = k.types[size_t(number) % k.types.size()];
            const int day = lines[j].day;
            oh.add({number, day_text(day), "0", sup.name, sup.id, type});
            rh.add({number, day_text(day + 12), type.isEmpty() ? QString("0") : type, sup.name, sup.id, type});
            for (size_t i = j; i < std::min(lines.size(), j + 5); ++i) {
                const Line& l = lines[i];
                const Style& s = y.styles[size_t(l.style)];
                const BomLine& b = s.bom[size_t(k.bom_line)];
                const Item& it = (b.fabric ? y.fabrics : y.trims)[size_t(b.item)];
                od.add({number, s.name, s.job_card, it.name, it.id, it.unit, l.qty, 5.0, l.qty, 0.0, l.rate,
                        std::round(l.qty * l.rate * 100) / 100, day_text(day), "", s.colour});
                // A dyeing or printing job order sends the cloth out of the store.
                if (sends_out)
                    y.move_stock(!b.fabric, b.item, day, -l.qty);
                const double got = std::floor(l.qty * (0.95 + 0.05 * double(r.between(0, 10)) / 10));
                const double shrink = k.trims ? 0 : 2.0;
                const double net = std::round(got * (1 - shrink / 100) * 100) / 100;
                y.move_stock(!b.fabric, b.item, day + 12, std::min(got, net));
                rd.add({number, s.name, s.job_card, it.name, it.id, it.unit, got, 0.0, shrink, net, l.rate,
                        std::round(net * l.rate * 100) / 100, day_text(day + 12),
                        QString("DC %1").arg(r.between(100, 9999)), s.colour});
            }
        }
        if (k.trims) {
            // The season's packing material in one order of 500 lines (fewer on a small year).
            ++number;
            const Party& sup = supplier_of(y, k.group, 0);
            oh.add({number, day_text(350), "0", sup.name, sup.id, ""});
            for (int i = 0; i < std::min(500, n); ++i) {
                const Style& s = y.styles[size_t(n - 1 - i)];
                const Item& it = y.trims[size_t(s.bom[4].item)];
                const double qty = std::ceil(s.bom[4].consumption * total(s.pieces));
                od.add({number, s.name, s.job_card, it.name, it.id, it.unit, qty, 0.0, qty, qty, it.rate,
                        std::round(qty * it.rate * 100) / 100, day_text(360), "Season end", s.colour});
            }
        }
        say(QString("%1_master: %2 rows").arg(k.order).arg(oh.finish()));
        say(QString("%1_det: %2 rows").arg(k.order).arg(od.finish()));
        say(QString("%1_master: %2 rows").arg(k.receipt).arg(rh.finish()));
        say(QString("%1_det: %2 rows").arg(k.receipt).arg(rd.finish()));
    }
}

void fill_opening_and_issues(Year& y, const std::function<void(const QString&)>& say)
{
    Random& r = y.random;
    const QStringList head_cols = {"tran_no", "tran_date", "party_no", "party", "party_id", "user_time"};
    const QStringList line_cols = {"tran_no", "sku", "track_code", "item", "item_id", "unit", "qty", "rate", "amt",
                                   "date", "remark", "color"};
    // Cloth and trims issued to cutting (the first fabric, and the first trim of
    // the earlier job cards) and cloth issued to embroidery, four lines to a
    // challan. Planned first: the opening stock carries what they need.
    const int n = int(y.styles.size());
    struct Issue {
        QString stem;
        int group, lines;
    };
    struct IssueLine {
        int style, bom, day;
    };
    const std::vector<Issue> issues = {{"cut_iss", 4, y.size.cutting_issues}, {"emb_iss", 6, y.size.embroidery_issues}};
    std::vector<std::vector<IssueLine>> planned;
    for (const Issue& is : issues) {
        std::vector<IssueLine> lines;
        for (int i = 0; i < is.lines; ++i) {
            const bool cutting = is.stem == "cut_iss";
            const int st = cutting ? i % n : int((long long)i * n / std::max(1, is.lines)) % n;
            const int bom = cutting ? (i < n ? 0 : 3) : 1;
            lines.push_back({st, bom, y.styles[size_t(st)].start_day + 14});
        }
        std::stable_sort(lines.begin(), lines.end(), [](const IssueLine& a, const IssueLine& b) { return a.day < b.day; });
        for (size_t i = 0; i < lines.size(); ++i) {
            const Style& s = y.styles[size_t(lines[i].style)];
            const BomLine& b = s.bom[size_t(lines[i].bom)];
            // On the day of its challan (the day of the challan's first line).
            y.move_stock(!b.fabric, b.item, lines[i - i % 4].day, -std::ceil(b.consumption * total(s.pieces)));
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
        std::map<int, double> opening;  // item index -> quantity, in the order of the lines
        std::vector<int> order;
        for (int i = 0; i < y.size.opening_lines; ++i) {
            const int item = int(size_t(i * 7) % items.size());
            const double qty = trims ? r.between(200, 5000) : r.between(20, 600);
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
            double balance = opening.count(key.second) ? opening[key.second] : 0, lowest = balance;
            for (const StockMove& m : moves)
                lowest = std::min(lowest, balance += m.quantity);
            if (lowest < 0) {
                if (!opening.count(key.second))
                    order.push_back(key.second);
                opening[key.second] += std::ceil(-lowest) + (trims ? 50 : 5);
            }
        }
        for (size_t i = 0; i < order.size(); ++i) {
            if (i % 20 == 0)
                h.add({int(i / 20 + 1), day_text(0), "0", trims ? "Trims Store" : "Fabric Store", 1, ""});
            const Item& it = items[size_t(order[i])];
            const double qty = opening[order[i]];
            d.add({int(i / 20 + 1), "BULK", "BULK", it.name, it.id, it.unit, qty, it.rate,
                   std::round(qty * it.rate * 100) / 100, day_text(0), "Opening balance", ""});
        }
        say(QString("%1_master: %2 rows").arg(stem).arg(h.finish()));
        say(QString("%1_det: %2 rows").arg(stem).arg(d.finish()));
    }
    for (size_t k = 0; k < issues.size(); ++k) {
        const Issue& is = issues[k];
        const std::vector<IssueLine>& lines = planned[k];
        Loader h(is.stem + "_master", head_cols), d(is.stem + "_det", line_cols);
        int number = 0;
        for (size_t j = 0; j < lines.size(); j += 4) {
            ++number;
            const Party& w = supplier_of(y, is.group, number);
            h.add({number, day_text(lines[j].day), "0", w.name, w.id, ""});
            for (size_t i = j; i < std::min(lines.size(), j + 4); ++i) {
                const Style& s = y.styles[size_t(lines[i].style)];
                const BomLine& b = s.bom[size_t(lines[i].bom)];
                const Item& it = (b.fabric ? y.fabrics : y.trims)[size_t(b.item)];
                const double qty = std::ceil(b.consumption * total(s.pieces));
                d.add({number, s.name, s.job_card, it.name, it.id, it.unit, qty, it.rate,
                       std::round(qty * it.rate * 100) / 100, day_text(lines[j].day), "", s.colour});
            }
        }
        say(QString("%1_master: %2 rows").arg(is.stem).arg(h.finish()));
        say(QString("%1_det: %2 rows").arg(is.stem).arg(d.finish()));
    }
}

// ---------------------------------------------------------------- production stages

class StageTable {
public:
    explicit StageTable(const QString& table)
        : loader_(table, {"sku", "track_code", "xs", "s", "m", "l", "xl", "xxl", "xxxl", "fs", "tot_pc", "date",
                          "challan_no", "party", "party_id", "mode", "rate", "amt", "remark", "rej", "bill_no",
                          "type", "type_id"})
    {
    }
    // One issue or receive row; the job card's balance follows from them.
    void move(const Style& s, char mode, const Sizes& q, int day, const Party& p, double rate, int rej = 0,
              const QString& type = {}, int type_id = 0)
    {
        ++challan_;
        const int pieces = total(q);
        const QString bill = mode == 'R' && challan_ % 3 == 0 ? QString("B-%1 dt %2").arg(challan_).arg(day_text(day + 3))
                                                              : QString();
        loader_.add({s.name, s.job_card, q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7], pieces, day_text(day),
                     QString::number(challan_), p.name, p.id, QString(QChar(mode)), mode == 'R' ? rate : 0.0,
                     mode == 'R' ? std::round(rate * pieces * 100) / 100 : 0.0, "", rej, bill, type, type_id});
        for (int z = 0; z < SIZES; ++z)
            balance_[size_t(z)] += (mode == 'I' ? 1 : -1) * q[size_t(z)];
        last_day_ = day;
        last_party_ = p;
    }
    // The job card's balance row (issued less received), once after its rows.
    void close(const Style& s)
    {
        const Sizes& b = balance_;
        loader_.add({"", s.job_card, b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], total(b), day_text(last_day_),
                     "", last_party_.name, last_party_.id, "B", 0.0, 0.0, "", 0, "", "", 0});
        balance_ = {};
    }
    int finish() { return loader_.finish(); }

private:
    Loader loader_;
    Sizes balance_{};
    int challan_ = 0;
    int last_day_ = 0;
    Party last_party_{0, "", ""};
};

Sizes lot_of(const Sizes& pieces, int lot, int lots)
{
    Sizes q{};
    for (int z = 0; z < SIZES; ++z) {
        const int base = pieces[size_t(z)] / lots;
        q[size_t(z)] = lot == lots - 1 ? pieces[size_t(z)] - base * (lots - 1) : base;
    }
    return q;
}

void fill_stages(Year& y, const std::function<void(const QString&)>& say)
{
    const int lots = y.size.lots;
    // The five main stages, one table (one transaction) at a time: cutting
    // only receives; each later stage issues what the one before received and
    // receives it back, less a piece or two found faulty at checking.
    const QStringList main_stages = {"cutting", "stich", "checking", "press", "packing"};
    const int groups[] = {4, 5, 8, 8, 8};
    // What the stage before gave back, by job card and lot: what the next one issues.
    std::vector<std::vector<Sizes>> returned(y.styles.size(), std::vector<Sizes>(size_t(lots)));
    for (int st = 0; st < main_stages.size(); ++st) {
        StageTable t(main_stages[st]);
        for (size_t i = 0; i < y.styles.size(); ++i) {
            const Style& s = y.styles[i];
            const Party& p = supplier_of(y, groups[st], int(i));
            const int rate_of_stage[] = {0, 1, 2, 2, 3};
            const double rate = s.rates[rate_of_stage[st]];
            for (int lot = 0; lot < lots; ++lot) {
                const Sizes q = st == 0 ? lot_of(s.pieces, lot, lots) : returned[i][size_t(lot)];
                const int day = s.start_day + 15 + st * 4 + lot;
                if (st > 0)
                    t.move(s, 'I', q, day, p, rate);
                Sizes back = q;
                if (st == 2 && lot % 4 == 1)
                    for (int& v : back)
                        v = v > 20 ? v - 1 : v;
                t.move(s, 'R', back, day + 2, p, rate);
                returned[i][size_t(lot)] = back;
                if (st == main_stages.size() - 1) {
                    Style& done = y.styles[i];
                    for (int z = 0; z < SIZES; ++z)
                        done.finished[size_t(z)] += back[size_t(z)];
                    done.finished_day = std::max(done.finished_day, day + 2);
                }
            }
            t.close(s);
        }
        say(QString("%1: %2 rows").arg(main_stages[st]).arg(t.finish()));
    }
    // Job work on every second job card, embroidery on every fourth, samples and
    // rejections on every tenth.
    {
        StageTable t("job");
        for (size_t i = 0; i < y.styles.size(); i += 2) {
            const Style& s = y.styles[i];
            const int type = int(i / 2) % int(JOB_TYPES.size());
            const Party& p = supplier_of(y, type == 1 ? 6 : 7, int(i));
            for (int lot = 0; lot < 4; ++lot) {
                const Sizes q = lot_of(s.pieces, lot, 4);
                t.move(s, 'I', q, s.start_day + 17 + lot, p, 0, 0, JOB_TYPES[size_t(type)], type + 1);
                t.move(s, 'R', q, s.start_day + 19 + lot, p, 1.5, 0, JOB_TYPES[size_t(type)], type + 1);
            }
            t.close(s);
        }
        say(QString("job: %1 rows").arg(t.finish()));
    }
    {
        StageTable t("EMBROIDERY");
        for (size_t i = 1; i < y.styles.size(); i += 4) {
            const Style& s = y.styles[i];
            const Party& p = supplier_of(y, 6, int(i));
            for (int lot = 0; lot < 4; ++lot)
                t.move(s, 'R', lot_of(s.pieces, lot, 4), s.start_day + 18 + lot, p, 4.5);
            t.close(s);
        }
        say(QString("EMBROIDERY: %1 rows").arg(t.finish()));
    }
    {
        StageTable t("sample");
        for (size_t i = 3; i < y.styles.size(); i += 10) {
            const Style& s = y.styles[i];
            const Party& p = supplier_of(y, 8, int(i));
            Sizes q{};
            for (int z = 0; z < SIZES; ++z)
                q[size_t(z)] = s.ratio[size_t(z)] ? 2 : 0;
            for (int k = 0; k < 2; ++k) {
                t.move(s, 'I', q, s.start_day + 5 + k * 10, p, 0);
                t.move(s, 'R', q, s.start_day + 8 + k * 10, p, 0);
            }
            t.close(s);
        }
        say(QString("sample: %1 rows").arg(t.finish()));
    }
    {
        StageTable t("Rejection");
        for (size_t i = 5; i < y.styles.size(); i += 10) {
            const Style& s = y.styles[i];
            const Party& p = supplier_of(y, 8, int(i));
            Sizes q{};
            for (int z = 0; z < SIZES; ++z)
                q[size_t(z)] = s.ratio[size_t(z)] ? 1 : 0;
            t.move(s, 'R', q, s.start_day + 27, p, 0, 1);
            t.move(s, 'R', q, s.start_day + 31, p, 0, 1);
            t.close(s);
        }
        say(QString("Rejection: %1 rows").arg(t.finish()));
    }
}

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

void fill_despatch(Year& y, const std::function<void(const QString&)>& say)
{
    Random& r = y.random;
    const QStringList head_cols = {"tran_no", "tran_date", "party_no", "party", "party_id", "source", "destination",
                                   "terms", "inv_no", "inv_date", "carton_size", "no_cartons", "transport", "asn",
                                   "dc_code", "dc_name", "ship_name", "ship_id", "pack_format", "style", "tmode",
                                   "document", "lr_no", "lr_date", "e_way"};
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
    std::vector<Sizes> left(y.styles.size());
    for (size_t i = 0; i < y.styles.size(); ++i)
        left[i] = y.styles[i].finished;
    std::map<std::pair<size_t, int>, Sizes> order_left;
    auto still_ordered = [&](size_t order, int style) -> Sizes& {
        auto it = order_left.find({order, style});
        if (it == order_left.end()) {
            Sizes q{};
            for (const OrderLine& l : y.orders[order].lines)
                if (l.style == style)
                    for (int z = 0; z < SIZES; ++z)
                        q[size_t(z)] += l.sizes[size_t(z)];
            it = order_left.emplace(std::make_pair(order, style), q).first;
        }
        return it->second;
    };
    // Packs up to `wanted` cartons of a job card for an order: no more than
    // was finished and no more than the order asked for.
    auto pack = [&](std::vector<Packed>& list, size_t order, int style, bool part, int wanted) {
        const Sizes carton = carton_of(y.styles[size_t(style)], part);
        Sizes& ordered = still_ordered(order, style);
        const int cartons = std::min({wanted, cartons_in(left[size_t(style)], carton), cartons_in(ordered, carton)});
        if (cartons <= 0)
            return;
        for (int z = 0; z < SIZES; ++z) {
            left[size_t(style)][size_t(z)] -= carton[size_t(z)] * cartons;
            ordered[size_t(z)] -= carton[size_t(z)] * cartons;
        }
        list.push_back({style, carton, cartons});
    };
    // The day an invoice can go: its job cards packed and the order's despatch instruction given.
    auto ready_day = [&](const Invoice& inv) {
        int day = inv.order->day + 6;
        for (const auto& list : inv.lists)
            for (const Packed& p : list)
                day = std::max(day, y.styles[size_t(p.style)].finished_day);
        return std::min(YEAR_DAYS - 1, day + 3);
    };

    // Invoices of orders spread over the year, each billing the job cards of
    // one buyer order from two packing lists: full cartons of up to four order
    // lines each, and a part carton of the last job card.
    // The buyers take turns, the big one every tenth invoice; each buyer's
    // invoices bill orders spread over its year.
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
                pack(list, o, cards[j], false, r.between(4, 24));
            if (!list.empty())
                pack(list, o, list.back().style, true, 1);
            if (!list.empty())
                inv.lists.push_back(list);
        }
        if (inv.lists.empty())
            continue;
        inv.day = ready_day(inv);
        invoices.push_back(inv);
    }
    // The big buyer's invoice of the season: 500 lines (fewer on a small
    // year), one per job card and size, from two packing lists of one carton
    // range per job card, under the buyer's latest order.
    {
        const auto latest = std::find_if(y.orders.rbegin(), y.orders.rend(), [](const BuyerOrder& o) { return o.buyer == 0; });
        if (latest != y.orders.rend()) {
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
                        pack(list, o, mine[j], false, wanted);
                if (list.size() > before)
                    for (int z = 0; z < SIZES; ++z)
                        lines += list.back().carton[size_t(z)] > 0;
            }
            for (auto& list : lists)
                if (!list.empty())
                    inv.lists.push_back(list);
            if (!inv.lists.empty()) {
                inv.day = ready_day(inv);
                invoices.push_back(inv);
            }
        }
    }
    // Numbered in date order.
    std::stable_sort(invoices.begin(), invoices.end(), [](const Invoice& a, const Invoice& b) { return a.day < b.day; });

    Loader ph("pack_master", head_cols);
    Loader pd("pack_det", {"tran_no", "sku", "track_code", "color", "xs", "s", "m", "l", "xl", "xxl", "xxxl", "fs",
                           "tot_pc", "total_cartoon", "st_no", "fin_no", "carton_no", "tot_no", "carton_size",
                           "avg_wt", "rate", "net_wt", "gross_wt", "empty_wt"});
    Loader ih("inv_master", head_cols);
    Loader id("inv_det", {"tran_no", "sku", "color", "size", "tot_pc", "track_code", "hsn", "detail", "gst", "rate",
                          "igst_p", "amt", "igst_amt", "total_amt", "xs", "s", "m", "l", "xl", "xxl", "xxxl",
                          "fs", "party_no"});
    int list_no = 0;
    for (size_t n = 0; n < invoices.size(); ++n) {
        const Invoice& inv = invoices[n];
        const int number = int(n + 1);
        const int day = inv.day;
        const BuyerRow& buyer = y.buyers[size_t(inv.order->buyer)];
        const Party& loc =
            y.locations[size_t(buyer.locations[size_t(inv.location) % buyer.locations.size()]) - y.buyers.size() - 1];
        const QString city = loc.city.left(loc.city.size() - 3);
        const QString bill_to = buyer.name + " (  ) ";
        const QString ship_to = buyer.name + " ( " + loc.city + " ) ";
        const QString inv_no = QString::number(number);
        const QString dc_code = QString("DC-%1").arg(city.left(3).toUpper());
        const QString lr = QString("LR%1").arg(r.between(100000, 999999));
        const QString eway = QString("%1").arg(r.between(100000000, 999999999)) + QString::number(r.between(100, 999));
        // The pieces billed, job card by job card in the order they were packed.
        std::vector<std::pair<int, Sizes>> billed;
        for (size_t half = 0; half < inv.lists.size(); ++half) {
            ++list_no;
            int carton = 0;
            for (const Packed& p : inv.lists[half]) {
                const Style& s = y.styles[size_t(p.style)];
                const Sizes& q = p.carton;
                const int first = carton + 1;
                carton += p.cartons;
                const int pcs = total(q);
                const double net = std::round(0.24 * pcs * p.cartons * 100) / 100;
                pd.add({list_no, s.name, s.job_card, s.colour, q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7], pcs,
                        p.cartons, first, carton,
                        p.cartons == 1 ? QString::number(first) : QString("%1-%2").arg(first).arg(carton), 0,
                        "60x40x40", 0.24, 0.24, net, net + 0.85 * p.cartons, 0.85 * p.cartons});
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
        ih.add({number, day_text(day), inv.order->po, bill_to, buyer.id, "Tiruppur", loc.city, "Door Delivery",
                inv_no, day_text(day), "60x40x40", "", "Road", QString("ASN%1").arg(700000 + list_no), dc_code,
                city + " Warehouse", ship_to, loc.id, "Ratio Pack", 2, "By Road", "Tax Invoice", lr,
                day_text(day + 1), eway});
        // Invoice lines: one per job card and size, as the invoice screen stores them.
        for (const auto& [style, q] : billed) {
            const Style& s = y.styles[size_t(style)];
            for (int z = 0; z < SIZES; ++z) {
                const int pcs = q[size_t(z)];
                if (pcs == 0)
                    continue;
                const double amt = std::round(pcs * s.price * 100) / 100;
                const double tax = std::round(amt * s.gst) / 100;
                id.add({number, s.name, s.colour, SIZE_NAMES[z], pcs, s.job_card, s.hsn, s.detail, s.gst, s.price,
                        s.gst, amt, tax, amt + tax, 0, 0, 0, 0, 0, 0, 0, 0, inv.order->po});
            }
        }
    }
    say(QString("pack_master: %1 rows").arg(ph.finish()));
    say(QString("pack_det: %1 rows").arg(pd.finish()));
    say(QString("inv_master: %1 rows").arg(ih.finish()));
    say(QString("inv_det: %1 rows").arg(id.finish()));
}

// Each buyer's time-and-action steps: each falls due twelve days after the
// one before, the last some three months after the order.
void fill_tna(Year& y, const std::function<void(const QString&)>& say)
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
void fill_quality(Year& y, const std::function<void(const QString&)>& say)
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
            const QString file = doc_no + (id % 6 == 0 ? ".jpg" : ".pdf");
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
    s.opening_lines = scaled(scale, 400, 20);
    s.packing_lists = scaled(scale, 3000, 6) / 2 * 2;
    s.quality_documents = scaled(scale, 5000, 20);
    return s;
}

void generate_year(double scale, const std::function<void(const QString&)>& progress, const QDate& last_day)
{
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
        "trim_iss_det", "cutting", "stich", "checking", "press", "packing", "job", "EMBROIDERY", "sample",
        "Rejection", "pack_master", "pack_det", "inv_master", "inv_det", "doc_master", "doc_issue"};
    for (const QString& t : tables)
        db_exec("TRUNCATE TABLE `" + table_name(t) + "`");

    Year y;
    y.size = year_size(scale);
    fill_company(say);
    fill_name_masters(y, say);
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
}
