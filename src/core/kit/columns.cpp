/*
 * Reads every column's type from information_schema once, into a process-wide map keyed by
 * lower-case "table.column". The shapes are then used to judge typed numbers and to round
 * worked-out figures. column_shape loads the map on first use, and leaves it unread when the query
 * throws DbError, so a later call tries again. column_refuses_number compares typed digits as text
 * against the shape's limit texts, so no value has to fit a machine number. money_shape narrows a
 * shape to two decimals, and as_stored rounds a value to the column's scale.
 */
#include "core/kit/columns.h"

#include "core/data/db.h"
#include "core/kit/numbers.h"

#include <QHash>

#include <cmath>
#include <stdexcept>

namespace {

QHash<QString, ColumnShape>& shapes()
{
    static QHash<QString, ColumnShape> s;
    return s;
}

bool& shapes_read()
{
    static bool read = false;
    return read;
}

// "9999.99" for 4 digits before the point and 2 after.
QString nines(int whole, int scale)
{
    // For example, nines(0, 3) gives "0.999" and nines(3, 0) gives "999".
    QString t = whole > 0 ? QString(whole, '9') : QString("0");
    if (scale > 0)
        t += "." + QString(scale, '9');
    return t;
}

ColumnShape shape_of(const Row& r)
{
    ColumnShape c;
    c.known = true;
    const QString type = r.text("data_type").toLower();
    const bool is_unsigned = r.text("column_type").toLower().contains("unsigned");
    struct Whole {
        const char* name;
        const char* min;
        const char* max;
        const char* umax;
    };
    static const Whole WHOLE[] = {
        {"tinyint", "-128", "127", "255"},
        {"smallint", "-32768", "32767", "65535"},
        {"mediumint", "-8388608", "8388607", "16777215"},
        {"int", "-2147483648", "2147483647", "4294967295"},
        {"bigint", "-9223372036854775808", "9223372036854775807", "18446744073709551615"},
    };
    // Integer types take their range from the table, and unsigned ones start at 0. Scale 0 refuses
    // any decimals.
    for (const Whole& w : WHOLE)
        if (type == w.name) {
            c.number = true;
            c.scale = 0;
            c.min_text = is_unsigned ? "0" : w.min;
            c.max_text = is_unsigned ? w.umax : w.max;
            return c;
        }
    if (type == "decimal") {
        const int precision = r.text("numeric_precision").toInt();
        c.number = true;
        c.scale = r.text("numeric_scale").toInt();
        // For example, DECIMAL(6,2) has precision 6 and scale 2, so max_text is "9999.99" and,
        // when signed, min_text is "-9999.99".
        c.max_text = nines(precision - c.scale, c.scale);
        c.min_text = is_unsigned ? "0" : "-" + c.max_text;
        return c;
    }
    // Floating columns keep scale -1 and empty limits, so column_refuses_number accepts any number
    // typed for them.
    if (type == "double" || type == "float") {
        c.number = true;
        return c;
    }
    const qlonglong chars = r.text("character_maximum_length").toLongLong();
    // Lengths of 65535 and above leave max_chars at 0.
    if (chars > 0 && chars < 65535)
        c.max_chars = int(chars);
    return c;
}

void read_shapes()
{
    const Rows rows = db_select(
        "SELECT table_name, column_name, data_type, column_type, numeric_precision, numeric_scale, "
        "character_maximum_length FROM information_schema.columns WHERE table_schema = DATABASE()");
    for (const Row& r : rows)
        shapes().insert((r.text("table_name") + "." + r.text("column_name")).toLower(), shape_of(r));
    // The flag is set only after every row is stored; when db_select throws, it stays false.
    shapes_read() = true;
}

// The typed number's digits: sign, whole part without leading zeros, decimals
// without trailing zeros.
struct Digits {
    bool negative = false;
    QString whole;
    QString decimals;
};

Digits digits_of(const QString& typed)
{
    Digits d;
    QString t = typed.trimmed();
    // Commas are dropped first: "-1,200.50" gives negative true, whole "1200" and decimals "5".
    t.remove(',');
    if (t.startsWith('-') || t.startsWith('+')) {
        d.negative = t.startsWith('-');
        t = t.mid(1);
    }
    const int point = t.indexOf('.');
    d.whole = point < 0 ? t : t.left(point);
    d.decimals = point < 0 ? QString() : t.mid(point + 1);
    // With leading zeros stripped, an all-zero whole part becomes empty, which compare_whole ranks
    // below any other.
    while (d.whole.startsWith('0'))
        d.whole.remove(0, 1);
    while (d.decimals.endsWith('0'))
        d.decimals.chop(1);
    return d;
}

// Compares two unsigned whole numbers written in digits (no leading zeros).
int compare_whole(const QString& a, const QString& b)
{
    // With no leading zeros, the longer number is the larger. Equal lengths compare as text, which
    // for digits is numeric order.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a < b ? -1 : (a == b ? 0 : 1);
}

// Whether |typed| (digits) exceeds the limit written as text ("99.99", "127").
bool beyond(const Digits& d, QString limit)
{
    limit.remove('-');
    const Digits l = digits_of(limit);
    const int whole = compare_whole(d.whole, l.whole);
    if (whole != 0)
        return whole > 0;
    // Same whole part: compare the decimals digit by digit.
    const int n = int(std::max(d.decimals.size(), l.decimals.size()));
    // Decimals are padded with zeros to the same length, so typed "5" against a limit's "49"
    // compares "50" with "49" and is beyond.
    return d.decimals.leftJustified(n, '0') > l.decimals.leftJustified(n, '0');
}

} // namespace

ColumnShape column_shape(const QString& table_column)
{
    if (!shapes_read()) {
        try {
            read_shapes();
        } catch (const DbError&) {
            return {};  // no connection: nothing known, and the schema is read on a later call
        }
    }
    return shapes().value(table_column.trimmed().toLower());
}

void forget_column_shapes()
{
    shapes().clear();
    shapes_read() = false;
}

std::optional<QString> column_refuses_number(const QString& typed, const ColumnShape& column)
{
    if (!column.known || !column.number)
        return std::nullopt;
    const Digits d = digits_of(typed);
    // Decimals are counted after trailing zeros are dropped, so "12.50" passes a one-decimal
    // column.
    if (column.scale == 0 && !d.decimals.isEmpty())
        return QString(" must be a whole number");
    if (column.scale > 0 && d.decimals.size() > column.scale)
        return QString(" takes at most %1 decimal%2").arg(column.scale).arg(column.scale == 1 ? "" : "s");
    if (column.max_text.isEmpty())
        return std::nullopt;
    if (!d.negative && beyond(d, column.max_text))
        return " cannot be more than " + column.max_text;
    // An unsigned column (min_text "0") refuses every negative number. Otherwise the magnitude is
    // checked against min_text, whose minus sign beyond removes.
    if (d.negative && (column.min_text == "0" || beyond(d, column.min_text)))
        return " cannot be less than " + column.min_text;
    return std::nullopt;
}

ColumnShape money_shape(const ColumnShape& column)
{
    ColumnShape money = column;
    // An unknown column becomes a known two-decimal number with no limits, so only the decimals
    // are checked.
    if (!column.known) {
        money.known = true;
        money.number = true;
        money.scale = 2;
        return money;
    }
    // Only text columns and columns of 0 to 2 decimals are returned unchanged. A floating column
    // (scale -1) goes on to scale 2, and its empty limits stay empty.
    if (!column.number || (column.scale >= 0 && column.scale <= 2))
        return money;
    money.scale = 2;
    // The largest and smallest paise the column holds: its limits cut to two decimals.
    const auto to_paise_limit = [](const QString& limit) {
        const int point = int(limit.indexOf('.'));
        // For example, "9999.9999" becomes "9999.99" and "-9999.9999" becomes "-9999.99".
        return limit.isEmpty() ? limit : (point < 0 ? limit + ".99" : limit.left(point + 3));
    };
    money.max_text = to_paise_limit(column.max_text);
    money.min_text = column.min_text == "0" ? column.min_text : to_paise_limit(column.min_text);
    return money;
}

Decimal as_stored(const Decimal& value, const QString& table_column)
{
    const ColumnShape c = column_shape(table_column);
    // Text columns, floating columns and unknown columns (not numbers) keep the value unrounded.
    if (!c.number || c.scale < 0)
        return value;
    return value.rounded(c.scale, Rounding::HalfAwayFromZero);
}

QString worked_out_text(const std::function<Decimal()>& figure, const QString& table_column)
{
    try {
        return as_stored(figure(), table_column).text();
    } catch (const std::overflow_error&) {
        return {};
    }
}
