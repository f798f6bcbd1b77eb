#include "core/print/amount_words.h"

#include "core/kit/numbers.h"

#include <QStringList>

namespace {

const char* const units[] = {"",         "One ",     "Two ",       "Three ",    "Four ",
                             "Five ",    "Six ",     "Seven ",     "Eight ",    "Nine ",
                             "Ten ",     "Eleven ",  "Twelve ",    "Thirteen ", "Fourteen ",
                             "Fifteen ", "Sixteen ", "Seventeen ", "Eighteen ", "Nineteen "};
const char* const tens[] = {"",       "",       "Twenty ",  "Thirty ", "Forty ",
                            "Fifty ", "Sixty ", "Seventy ", "Eighty ", "Ninety "};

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

QString amount_in_words(const Decimal& amount)
{
    const bool negative = amount.is_negative();
    const QString text = (negative ? -amount : amount).text();
    const int point = int(text.indexOf('.'));
    QString digits = point < 0 ? text : text.left(point);

    // The paise: the fraction times 100, halves to the even paisa.
    const Decimal fraction = Decimal::from_stored(point < 0 ? QString("0") : "0" + text.mid(point));
    int paise = (fraction * 100).rounded(0, Rounding::HalfToEven).text().toInt();
    if (negative) {
        // No rupee words for a negative amount, and no rupees to carry its
        // hundred paise into.
        digits = "0";
    } else if (paise >= 100) {
        // .995 and up round to a whole rupee more.
        paise = 0;
        digits = plus_one(digits);
    }

    QString result = "Rs. " + group_words(digits);
    if (paise == 0)
        return result + "Only";
    return result + "And Paise " + number_words(paise) + "  Only";
}
