#include "core/amount_words.h"

#include <QStringList>
#include <cmath>

namespace {

const char* const units[] = {"",         "One ",     "Two ",       "Three ",    "Four ",
                             "Five ",    "Six ",     "Seven ",     "Eight ",    "Nine ",
                             "Ten ",     "Eleven ",  "Twelve ",    "Thirteen ", "Fourteen ",
                             "Fifteen ", "Sixteen ", "Seventeen ", "Eighteen ", "Nineteen "};
const char* const tens[] = {"",       "",       "Twenty ",  "Thirty ", "Forty ",
                            "Fifty ", "Sixty ", "Seventy ", "Eighty ", "Ninety "};

// The amount rounded to 15 significant digits in plain decimal notation: "."
// as the point whatever the locale, no exponent, no trailing zeros after the
// point and no point without digits after it (0.1 + 0.2 gives "0.3").
QString decimal_text(double amount)
{
    if (!std::isfinite(amount) || amount == 0)
        return "0";
    // QString::number always writes the C locale: "d.dddddddddddddde+XX".
    const QString sci = QString::number(std::fabs(amount), 'e', 14);
    const int e = sci.indexOf('e');
    QString digits = sci.left(e).remove('.');
    const int exponent = sci.mid(e + 1).toInt();
    while (digits.size() > 1 && digits.endsWith('0'))
        digits.chop(1);
    QString whole;
    QString fraction;
    const int point = exponent + 1;  // digits before the point
    if (point <= 0) {
        whole = "0";
        fraction = QString(-point, '0') + digits;
    } else if (point >= digits.size()) {
        whole = digits + QString(point - digits.size(), '0');
    } else {
        whole = digits.left(point);
        fraction = digits.mid(point);
    }
    QString text = fraction.isEmpty() ? whole : whole + "." + fraction;
    return amount < 0 ? "-" + text : text;
}

bool all_zero(const QString& digits)
{
    for (const QChar c : digits)
        if (c != '0')
            return false;
    return true;
}

// digits + 1, for decimal digit text.
QString plus_one(QString digits)
{
    int i = digits.size() - 1;
    for (; i >= 0 && digits[i] == '9'; --i)
        digits[i] = '0';
    if (i < 0)
        return "1" + digits;
    digits[i] = QChar(digits[i].unicode() + 1);
    return digits;
}

QString group_words(const QString& digits);

// A crore figure: up to three digits as number_words gives them, longer ones
// grouped again the Indian way.
QString figure_words(const QString& digits)
{
    QString d = digits;
    while (d.size() > 1 && d.startsWith('0'))
        d.remove(0, 1);
    return d.size() <= 3 ? number_words(d.toInt()) : group_words(d);
}

// Words of whole rupees given as decimal digits: crore, lac, thousand, hundreds.
QString group_words(const QString& digits)
{
    QString d = digits;
    QString words;
    while (!all_zero(d)) {
        const int length = d.size();
        if (length >= 8) {
            const QString crore = d.left(length - 7);
            if (!all_zero(crore)) {
                const bool one = crore.toLongLong() == 1 && crore.size() <= 18;
                words += figure_words(crore) + (one ? "Crore " : "Crores ");
            }
            d = d.right(7);
        } else if (length >= 6) {
            const int n = d.left(length - 5).toInt();
            if (n > 0)
                words += number_words(n) + "Lac ";
            d = d.right(5);
        } else if (length >= 4) {
            const int n = d.left(length - 3).toInt();
            if (n > 0)
                words += number_words(n) + "Thousand ";
            d = d.right(3);
        } else {
            words += number_words(d.toInt());
            d = "0";
        }
    }
    return words;
}

// Whole-number rounding of a computed figure: halves go to the even neighbour.
double round_half_even(double x)
{
    const double lower = std::floor(x);
    const double diff = x - lower;
    if (diff > 0.5)
        return lower + 1;
    if (diff < 0.5)
        return lower;
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

} // namespace

QString number_words(int n)
{
    if (n <= 0)
        return {};
    if (n < 20)
        return units[n];
    if (n < 100)
        return tens[n / 10] + number_words(n % 10);
    const QString text = QString::number(n);
    const QString last_two = text.right(2);
    return number_words(text.left(1).toInt()) + "Hundred " +
           (last_two == "00" ? QString() : number_words(last_two.toInt()));
}

QString amount_in_words(double amount)
{
    const QString text = decimal_text(amount);
    const int point = text.indexOf('.');
    const QString whole = point < 0 ? text : text.left(point);
    const bool negative = whole.startsWith('-') && !all_zero(whole.mid(1));

    // Rupee digits: none for a negative amount.
    QString digits = negative ? QString("0") : QString(whole).remove('-');

    int paise = 0;
    if (point >= 0)
        paise = static_cast<int>(round_half_even(text.mid(point).toDouble() * 100));
    if (paise >= 100) {
        // .995 and up round to a whole rupee more.
        paise = 0;
        if (!negative)
            digits = plus_one(digits);
    }

    QString result = "Rs. " + group_words(digits);
    if (paise == 0)
        return result + "Only";
    return result + "And Paise " + number_words(paise) + "  Only";
}
