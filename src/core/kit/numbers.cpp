#include "core/kit/numbers.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// A decimal number as digits: value = 0.<digits> x 10^point, so `point` is the
// number of digits before the decimal point (negative for leading zeros after
// it). No leading or trailing zeros in `digits`; zero has no digits.
struct Digits {
    bool negative = false;
    std::string digits;
    int point = 0;
};

void strip_trailing_zeros(Digits& d)
{
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty())
        d = Digits{};
}

// The value as the user sees it: 15 significant digits.
Digits decimal_15(double value)
{
    Digits d;
    if (!std::isfinite(value) || value == 0)
        return d;
    char buf[40];
    // "d.dddddddddddddde+XX": glibc rounds the exact binary value correctly.
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    const std::string s(buf);
    const std::size_t e = s.find('e');
    d.negative = value < 0;
    d.digits = s.substr(0, 1) + s.substr(2, e - 2);
    d.point = std::stoi(s.substr(e + 1)) + 1;
    strip_trailing_zeros(d);
    return d;
}

enum class Halves { AwayFromZero, ToEven };

// Rounds to `decimals` places after the point.
Digits round_to(Digits d, int decimals, Halves halves)
{
    const int keep = d.point + decimals;  // digits that stay
    if (keep >= static_cast<int>(d.digits.size()))
        return d;
    if (keep < 0)  // the first digit lies beyond the rounding digit
        return Digits{};

    const char first_dropped = d.digits[keep];
    bool up = first_dropped > '5';
    if (first_dropped == '5') {
        const bool more = d.digits.find_first_not_of('0', keep + 1) != std::string::npos;
        const bool last_kept_odd = keep > 0 && (d.digits[keep - 1] - '0') % 2 == 1;
        up = halves == Halves::AwayFromZero || more || last_kept_odd;
    }
    d.digits.resize(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9')
            d.digits[i--] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {  // carried past the first digit: 0.999 -> 1.000
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        }
    }
    strip_trailing_zeros(d);
    return d;
}

// Plain notation with at least `min_decimals` places; `zero_before_point`
// writes "0.5" rather than ".5".
QString plain_text(const Digits& d, int min_decimals, bool zero_before_point)
{
    std::string whole, fraction;
    const int n = static_cast<int>(d.digits.size());
    if (d.point <= 0) {
        fraction = std::string(-d.point, '0') + d.digits;
    } else if (d.point >= n) {
        whole = d.digits + std::string(d.point - n, '0');
    } else {
        whole = d.digits.substr(0, d.point);
        fraction = d.digits.substr(d.point);
    }
    if (whole.empty() && zero_before_point)
        whole.assign(1, '0');
    if (static_cast<int>(fraction.size()) < min_decimals)
        fraction.append(min_decimals - fraction.size(), '0');

    std::string out = d.negative && !d.digits.empty() ? "-" : "";
    out += whole;
    if (!fraction.empty())
        out += "." + fraction;
    return QString::fromStdString(out);
}

bool is_ascii_digit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

double val(const QString& text)
{
    int i = 0;
    const int n = text.size();
    while (i < n && text[i].isSpace())
        ++i;
    const int start = i;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    bool seen_point = false;
    bool seen_digit = false;
    for (; i < n; ++i) {
        if (is_ascii_digit(text[i])) {
            seen_digit = true;
        } else if (text[i] == QLatin1Char('.') && !seen_point) {
            seen_point = true;
        } else {
            break;
        }
    }
    if (!seen_digit)
        return 0;
    // The number is plain ASCII (sign, digits, one point): std::from_chars
    // reads it exactly as QString::toDouble does, at a fraction of the cost,
    // which counts for the long lists that format a cell from its text.
    char digits[64];
    int n_digits = 0;
    for (int k = start; k < i && n_digits < int(sizeof digits); ++k)
        if (text[k] != QLatin1Char('+'))
            digits[n_digits++] = char(text[k].unicode());
    double v = 0;
    bool ok = false;
    if (n_digits < int(sizeof digits)) {
        const auto [end, error] = std::from_chars(digits, digits + n_digits, v);
        ok = error == std::errc() && end == digits + n_digits;
    } else {
        v = text.mid(start, i - start).toDouble(&ok);
    }
    return ok && std::isfinite(v) ? v : 0;
}

namespace {

// The text of a typed number with its grouping taken out, when the whole
// text is one: a sign, the whole part (plain digits, or digits grouped with
// commas in threes, or in twos before a last group of three), one decimal point.
std::optional<QString> ungrouped(const QString& text)
{
    static const QRegularExpression number(QStringLiteral(
        "^[+-]?([0-9]+|[0-9]{1,3}(,[0-9]{3})+|[0-9]{1,2}(,[0-9]{2})+,[0-9]{3})?(\\.[0-9]*)?$"));
    static const QRegularExpression digit(QStringLiteral("[0-9]"));
    QString t = text.trimmed();
    if (!t.contains(digit) || !number.match(t).hasMatch())
        return std::nullopt;
    t.remove(QLatin1Char(','));
    return t;
}

} // namespace

std::optional<double> typed_number(const QString& text)
{
    const std::optional<QString> t = ungrouped(text);
    if (!t)
        return std::nullopt;
    bool ok = false;
    const double v = t->toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v == 0 ? 0.0 : v;  // no negative zero
}

std::optional<QString> typed_number_text(const QString& text)
{
    std::optional<QString> t = ungrouped(text);
    if (!t)
        return std::nullopt;
    QString s = *t;
    const bool negative = s.startsWith(QLatin1Char('-'));
    if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+')))
        s.remove(0, 1);
    const int point = int(s.indexOf(QLatin1Char('.')));
    QString whole = point < 0 ? s : s.left(point);
    QString decimals = point < 0 ? QString() : s.mid(point + 1);
    while (whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    while (decimals.endsWith(QLatin1Char('0')))
        decimals.chop(1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    QString out = decimals.isEmpty() ? whole : whole + QLatin1Char('.') + decimals;
    if (negative && out != QLatin1String("0"))
        out.prepend(QLatin1Char('-'));
    return out;
}

std::optional<Decimal> typed_decimal(const QString& text)
{
    const std::optional<QString> t = typed_number_text(text);
    return t ? Decimal::from_text(*t) : std::nullopt;
}

double round_half_even(double value)
{
    // From 1e15 on, 15 digits no longer reach the units: round the double itself
    // (the default rounding mode sends halves to even).
    if (std::isfinite(value) && std::fabs(value) >= 1e15)
        return std::nearbyint(value);
    const Digits d = round_to(decimal_15(value), 0, Halves::ToEven);
    return d.digits.empty() ? 0.0 : plain_text(d, 0, true).toDouble();
}

QString format_amount(double value)
{
    return plain_text(round_to(decimal_15(value), 2, Halves::AwayFromZero), 2, false);
}

QString format_amount(const Decimal& value)
{
    QString s = value.rounded(2).text(2);
    if (s.startsWith(QLatin1String("0.")))
        s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0.")))
        s.remove(1, 1);
    return s == QLatin1String("-.00") ? QStringLiteral(".00") : s;
}

namespace {
// A figure's text with `decimals` places and no digit before the point below
// 1; a figure that rounds to zero shows no sign.
QString without_leading_zero(const Decimal& value, int decimals)
{
    const Decimal r = value.rounded(decimals);
    QString s = r.is_zero() ? Decimal().text(decimals) : r.text(decimals);
    if (s.startsWith(QLatin1String("0.")))
        s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0.")))
        s.remove(1, 1);
    return s;
}
} // namespace

QString format_stock_quantity(const Decimal& value)
{
    return without_leading_zero(value, 4);
}

QString format_quantity(const Decimal& value)
{
    return value.rounded(4).is_zero() ? QStringLiteral("0") : value.rounded(4).text();
}

QString format_stock_quantity(double value)
{
    return plain_text(round_to(decimal_15(value), 4, Halves::AwayFromZero), 4, false);
}

QString format_quantity(double value)
{
    return plain_text(round_to(decimal_15(value), 4, Halves::AwayFromZero), 0, true);
}

QString plain_number_text(double value)
{
    return plain_text(decimal_15(value), 0, true);
}

bool is_valid_date(const QString& text)
{
    return parse_date(text).isValid();
}

QDate parse_date(const QString& text)
{
    if (text.size() != 10 || text[2] != QLatin1Char('/') || text[5] != QLatin1Char('/'))
        return {};
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (!is_ascii_digit(text[i]))
            return {};
    const QDate date(text.mid(6, 4).toInt(), text.mid(3, 2).toInt(), text.mid(0, 2).toInt());
    return date.isValid() ? date : QDate();
}

QString date_text(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString today_text()
{
    return date_text(QDate::currentDate());
}
