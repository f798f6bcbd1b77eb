#include "core/kit/numbers.h"

#include <algorithm>

#include <QRegularExpression>

namespace {

bool is_ascii_digit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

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

Decimal to_paise(const Decimal& exact)
{
    return exact.rounded(2, Rounding::HalfAwayFromZero);
}

QString format_amount(const Decimal& value)
{
    const Decimal paise = to_paise(value);
    return paise.is_zero() ? QStringLiteral("0.00") : paise.text(2);
}

QString format_stock_quantity(const Decimal& value)
{
    const Decimal r = value.rounded(4);
    return r.is_zero() ? Decimal().text(4) : r.text(4);
}

QString format_quantity(const Decimal& value)
{
    return value.rounded(4).is_zero() ? QStringLiteral("0") : value.rounded(4).text();
}

QString format_rate(const Decimal& value)
{
    const Decimal rate = value.rounded(4);
    return rate.text(std::max(2, rate.decimals()));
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

QString date_not_before(const QString& date, const QString& floor)
{
    const QDate day = parse_date(date);
    const QDate least = parse_date(floor);
    return day.isValid() && least.isValid() && day < least ? floor : date;
}
