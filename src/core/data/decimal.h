#pragma once
#include <QString>

#include <compare>
#include <optional>

// How a figure is rounded to fewer decimals: halves away from zero (as the
// server stores a value in a DECIMAL column, and as the amount formats show
// it), or halves to the even neighbour (whole-number rounding).
enum class Rounding { HalfAwayFromZero, HalfToEven };

// An exact decimal number: a whole number of units and the count of decimals
// they stand for (12.50 is 1250 units at scale 2). Typed figures and the
// figures worked out from them are carried in this, never in a double, so a
// DECIMAL(18,4) column gets every digit typed. It holds up to 38 digits; a
// result beyond that throws std::overflow_error.
class Decimal {
public:
    Decimal() = default;
    Decimal(long long whole);  // NOLINT: a whole number is a decimal

    // A plain decimal text: an optional sign, digits, at most one point
    // ("-12.50", "+3", ".5", "7."), blanks around it skipped; no grouping,
    // no exponent. Nothing for any other text or more than 38 digits.
    static std::optional<Decimal> from_text(const QString& text);
    // The text as a stored figure reads (a DECIMAL column's text); 0 for a
    // text that is no plain decimal.
    static Decimal from_stored(const QString& text);

    // Plain decimal text without trailing zeros and without a point when
    // whole, a 0 before the point below 1: "12.5", "-0.25", "100", "0".
    QString text() const;
    // The same with exactly `decimals` places (rounded halves away from zero
    // first when it holds more): Decimal(5).text(2) == "5.00".
    QString text(int decimals) const;

    // The decimals written (trailing zeros left out).
    int decimals() const;
    bool is_zero() const { return units_ == 0; }
    bool is_negative() const { return units_ < 0; }
    bool is_whole() const { return decimals() == 0; }

    // Rounded to `decimals` places (fewer places kept as they are).
    Decimal rounded(int decimals, Rounding rounding = Rounding::HalfAwayFromZero) const;
    // This divided by `by`, rounded to `decimals` places; 0 when `by` is 0.
    Decimal divided(const Decimal& by, int decimals, Rounding rounding = Rounding::HalfAwayFromZero) const;

    // For a running figure shown as the user types, never for what is stored.
    double to_double() const;

    Decimal operator-() const;
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }

    friend bool operator==(const Decimal& a, const Decimal& b);
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);

private:
    Decimal(__int128 units, int scale) : units_(units), scale_(scale) {}
    // The same value at a larger scale.
    __int128 units_at(int scale) const;

    __int128 units_ = 0;
    int scale_ = 0;
};
