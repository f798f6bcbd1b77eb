#include "core/data/decimal.h"

#include <stdexcept>
#include <string>

namespace {

constexpr int MAX_DIGITS = 38;

__int128 power_of_ten(int n)
{
    if (n < 0 || n > MAX_DIGITS)
        throw std::overflow_error("A figure has more digits than can be worked out");
    __int128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// A product or sum within 38 digits, or an overflow_error.
__int128 checked(__int128 v)
{
    static const __int128 limit = power_of_ten(MAX_DIGITS);
    if (v >= limit || v <= -limit)
        throw std::overflow_error("A figure has more digits than can be worked out");
    return v;
}

__int128 times(__int128 a, __int128 b)
{
    __int128 out = 0;
    if (__builtin_mul_overflow(a, b, &out))
        throw std::overflow_error("A figure has more digits than can be worked out");
    return checked(out);
}

__int128 magnitude(__int128 v)
{
    return v < 0 ? -v : v;
}

// q rounded by its remainder r of divisor d (both d and the sign of the value given).
__int128 round_quotient(__int128 q, __int128 r, __int128 d, bool negative, Rounding rounding)
{
    const __int128 twice = magnitude(r) * 2;
    const __int128 whole = magnitude(d);
    bool away = twice > whole;
    if (twice == whole)
        away = rounding == Rounding::HalfAwayFromZero || magnitude(q) % 2 == 1;
    if (away)
        q += negative ? -1 : 1;
    return q;
}

} // namespace

Decimal::Decimal(long long whole) : units_(whole), scale_(0) {}

std::optional<Decimal> Decimal::from_text(const QString& text)
{
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+'))
        negative = t[i++] == '-';
    __int128 units = 0;
    int scale = 0;
    int digits = 0;
    bool point = false;
    bool any_digit = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            return std::nullopt;
        any_digit = true;
        if (units == 0 && c == '0' && !point)
            continue;  // a leading zero
        if (++digits > MAX_DIGITS)
            return std::nullopt;
        units = units * 10 + (c.unicode() - '0');
        if (point)
            ++scale;
    }
    if (!any_digit)
        return std::nullopt;
    return Decimal(negative ? -units : units, scale);
}

Decimal Decimal::from_stored(const QString& text)
{
    return from_text(text).value_or(Decimal());
}

QString Decimal::text() const
{
    const int keep = decimals();
    return Decimal(units_ / power_of_ten(scale_ - keep), keep).text(keep);
}

QString Decimal::text(int decimals) const
{
    if (decimals < 0)
        decimals = 0;
    const Decimal d = rounded(decimals);
    const __int128 units = d.units_at(decimals);
    std::string digits;
    for (__int128 m = magnitude(units); m > 0; m /= 10)
        digits.insert(digits.begin(), char('0' + int(m % 10)));
    if (int(digits.size()) <= decimals)
        digits.insert(0, std::string(decimals + 1 - digits.size(), '0'));
    if (decimals > 0)
        digits.insert(digits.size() - decimals, ".");
    if (units < 0)
        digits.insert(digits.begin(), '-');
    return QString::fromStdString(digits);
}

int Decimal::decimals() const
{
    if (units_ == 0)
        return 0;
    int keep = scale_;
    for (__int128 u = units_; keep > 0 && u % 10 == 0; u /= 10)
        --keep;
    return keep;
}

__int128 Decimal::units_at(int scale) const
{
    return scale <= scale_ ? units_ / power_of_ten(scale_ - scale) : times(units_, power_of_ten(scale - scale_));
}

Decimal Decimal::rounded(int decimals, Rounding rounding) const
{
    if (decimals < 0)
        decimals = 0;
    if (scale_ <= decimals)
        return *this;
    const __int128 d = power_of_ten(scale_ - decimals);
    return Decimal(round_quotient(units_ / d, units_ % d, d, units_ < 0, rounding), decimals);
}

Decimal Decimal::divided(const Decimal& by, int decimals, Rounding rounding) const
{
    if (by.units_ == 0)
        return {};
    if (decimals < 0)
        decimals = 0;
    // (a / 10^as) / (b / 10^bs) * 10^d = a * 10^(bs + d) / (b * 10^as)
    const __int128 n = times(units_, power_of_ten(by.scale_ + decimals));
    const __int128 d = times(by.units_, power_of_ten(scale_));
    const bool negative = (n < 0) != (d < 0);
    return Decimal(round_quotient(n / d, n % d, d, negative, rounding), decimals);
}

double Decimal::to_double() const
{
    return text().toDouble();
}

Decimal Decimal::operator-() const
{
    return Decimal(-units_, scale_);
}

Decimal operator+(const Decimal& a, const Decimal& b)
{
    const int scale = std::max(a.scale_, b.scale_);
    __int128 sum = 0;
    if (__builtin_add_overflow(a.units_at(scale), b.units_at(scale), &sum))
        throw std::overflow_error("A figure has more digits than can be worked out");
    return Decimal(checked(sum), scale);
}

Decimal operator-(const Decimal& a, const Decimal& b)
{
    return a + (-b);
}

Decimal operator*(const Decimal& a, const Decimal& b)
{
    const Decimal product(times(a.units_, b.units_), a.scale_ + b.scale_);
    return product.rounded(product.decimals());  // drops trailing zeros: the scale stays small
}

bool operator==(const Decimal& a, const Decimal& b)
{
    return (a <=> b) == std::strong_ordering::equal;
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b)
{
    const int scale = std::max(a.scale_, b.scale_);
    const __int128 x = a.units_at(scale), y = b.units_at(scale);
    return x < y ? std::strong_ordering::less : (x == y ? std::strong_ordering::equal : std::strong_ordering::greater);
}
