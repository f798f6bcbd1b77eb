#pragma once
// What the parts of the sample year share (year_data.h is what the rest of
// the program sees): the determinism, the year's days, the loader that sends
// rows in multi-row inserts, and the factory as it is planned in memory. Each
// stage of the road fills its own tables in its own file:
//   year_masters.cpp     company, groups, parties, items, styles and their bills of material
//   year_orders.cpp      buyer orders, despatch instructions, time and action, quality documents
//   year_stores.cpp      purchase and job orders, receipts, opening stock, material issues
//   year_production.cpp  the production stages, job work, embroidery, samples, rejections
//   year_billing.cpp     packing lists and invoices

#include "core/data/db.h"
#include "core/data/decimal.h"
#include "core/data/identifier.h"
#include "tools/year_data.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace sample_year {

using Say = std::function<void(const QString&)>;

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
    // A money-like number in [lo, hi] with two decimals: lo and one of 10,000
    // even steps of the way to hi, rounded. The draw is rounded in double, as
    // the year has always drawn it, so that each seed keeps its figures: a
    // step that lands on a half cent is held a hair off .5 there, and the
    // exact rounding would move about one draw in a hundred by a cent.
    Decimal amount(const Decimal& lo, const Decimal& hi)
    {
        const double l = lo.to_double(), h = hi.to_double();
        const double drawn = std::round((l + (h - l) * double(next() % 10001) / 10000.0) * 100) / 100;
        return Decimal::from_stored(QString::number(drawn, 'f', 2));
    }
    template <class T>
    const T& pick(const std::vector<T>& v) { return v[next() % v.size()]; }

private:
    uint64_t state_;
};


// ---------------------------------------------------------------- the year

constexpr int YEAR_DAYS = 365;
// The extra a purchase or job order adds to the bill of material's quantity.
inline const Decimal EXTRA_PERCENT = Decimal(5);

// A figure written out as its decimal text ("0.85"), exactly.
inline Decimal figure(const char* text)
{
    return Decimal::from_stored(QString::fromLatin1(text));
}

// The whole number at or below v, and at or above it.
inline Decimal whole_below(const Decimal& v)
{
    const Decimal w = v.rounded(0);
    return w > v ? w - Decimal(1) : w;
}
inline Decimal whole_above(const Decimal& v)
{
    const Decimal w = v.rounded(0);
    return w < v ? w + Decimal(1) : w;
}

// The year's first day: 01/04/2017, or 364 days before the last day asked for.
extern QDate year_start;

// The date of a day of the year (0 the first), as the screens store it.
QString day_text(int day);

// ---------------------------------------------------------------- loading

inline QString quoted(const QString& text)
{
    QString s = text;
    s.replace('\\', "\\\\");
    s.replace('\'', "\\'");
    return '\'' + s + '\'';
}

// One SQL value: text is quoted, numbers are written plainly.
struct Val {
    QString sql;
    Val(const QString& text) : sql(quoted(text)) {}
    Val(const char* text) : sql(quoted(QString::fromUtf8(text))) {}
    Val(int n) : sql(QString::number(n)) {}
    Val(long long n) : sql(QString::number(n)) {}
    Val(const Decimal& d) : sql(d.text()) {}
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
        db_exec("INSERT INTO " + quoted_identifier(table_) + " (" + columns_.join(", ") + ") VALUES " + batch_);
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

// ---------------------------------------------------------------- names more than one stage uses

extern const std::vector<QString> JOB_TYPES;
extern const std::vector<QString> INSPECTIONS;
extern const std::vector<QString> PEOPLE;

// ---------------------------------------------------------------- the factory in memory

constexpr int SIZES = 8;
using Sizes = std::array<int, SIZES>;
inline const QStringList SIZE_NAMES = {"XS", "S", "M", "L", "XL", "XXL", "XXXL", "FS"};

inline int total(const Sizes& s)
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
    Decimal rate;
};

struct BomLine {
    bool fabric;
    int item;  // index in fabrics or trims
    Decimal consumption;
};

struct Style {
    QString name, job_card, colour, categ, brand, detail, pcode, hsn;
    int buyer;       // index in buyers
    int start_day;   // the day its first order comes
    Decimal price;   // per piece
    Decimal gst;
    Sizes ratio{};
    Sizes pieces{};  // the job card's ordered pieces (all order lines)
    std::vector<BomLine> bom;
    Decimal rates[4];  // cutting, stitching, pressing, packing per piece
    Sizes finished{};   // the pieces the final packing stage gave back
    int finished_day = 0;  // the day of its last receipt there
    int materials_day = 0;  // the day of its last material issue (cutting starts after it)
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
    Decimal quantity;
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
    // The day of the last receipt of each job card's bill-of-material line
    // (style index, line): its material is issued after it.
    std::map<std::pair<int, int>, int> received_on;
    // The store locations the opening stock stands under: parties of the
    // supplier master, as the opening stock screen's list offers them.
    Party fabric_store, trim_store;
    YearWork work;
    void move_stock(bool trims, int item, int day, const Decimal& quantity)
    {
        stock_moves[{trims, item}].push_back({std::clamp(day, 0, YEAR_DAYS - 1), quantity});
    }
};

inline const Party& supplier_of(Year& y, int group, int n)
{
    const auto& list = y.suppliers[group];
    return list[size_t(n) % list.size()];
}

// ---------------------------------------------------------------- the stages of the road, in order

// Masters: the company, the name lists, parties, items, styles and their bills of material.
void fill_company(const Say& say);
void fill_name_masters(const Say& say);
void fill_parties(Year& y, const Say& say);
void fill_items(Year& y, const Say& say);
void plan_styles(Year& y);
void fill_styles(Year& y, const Say& say);
// Orders: buyer orders (each job card's ordered pieces), the buyers' time-and-action steps.
void fill_buyer_orders(Year& y, const Say& say);
void fill_tna(Year& y, const Say& say);
// Procurement and stores: purchase and job orders with their receipts; the
// opening stock and the material issues.
void fill_purchases(Year& y, const Say& say);
void fill_opening_and_issues(Year& y, const Say& say);
// Production: the stages of each job card.
void fill_stages(Year& y, const Say& say);
// Packing and billing: packing lists and the invoices that bill them.
void fill_despatch(Year& y, const Say& say);
// Quality documents of the job cards.
void fill_quality(Year& y, const Say& say);

} // namespace sample_year
