#include "core/data/decimal.h"
#include "core/kit/numbers.h"
#include "support/failure_text.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QVariant>

#include <cmath>
#include <iomanip>
#include <limits>
#include <optional>

namespace {

std::string show(const QString& s)
{
    return "\"" + s.toStdString() + "\"";
}

// ---- typed_decimal(): a number box's text, read only when it is one number

struct TypedCase {
    QString text;
    std::optional<QString> expected;  // the exact figure read; nullopt: no number
};

void PrintTo(const TypedCase& c, std::ostream* os)
{
    *os << show(c.text);
}

class TypedNumber : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedNumber, ReadsOnlyAWholeNumber)
{
    const std::optional<Decimal> got = typed_decimal(GetParam().text);
    ASSERT_EQ(got.has_value(), GetParam().expected.has_value()) << show(GetParam().text);
    if (got)
        EXPECT_EQ(got->text(), *GetParam().expected) << show(GetParam().text);
}

const std::optional<QString> NONE = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Texts, TypedNumber,
    ::testing::Values(  // digit grouping with commas: Western threes, Indian twos before a last three
        TypedCase{"1,000", "1000"}, TypedCase{"100,000", "100000"}, TypedCase{"1,234,567", "1234567"},
        TypedCase{"1,00,000", "100000"}, TypedCase{"12,34,567", "1234567"}, TypedCase{"1,23,45,678", "12345678"},
        TypedCase{"12,345.75", "12345.75"}, TypedCase{"-1,000", "-1000"}, TypedCase{" 1,00,000 ", "100000"},
        // plain numbers, blanks around them skipped
        TypedCase{"-5", "-5"}, TypedCase{"+7", "7"}, TypedCase{" 12 ", "12"}, TypedCase{" 42 ", "42"},
        TypedCase{"\t12.50\n", "12.5"}, TypedCase{".5", "0.5"}, TypedCase{"5.", "5"}, TypedCase{"0012", "12"},
        TypedCase{"-0", "0"}, TypedCase{"0", "0"},
        // commas that are no digit grouping
        TypedCase{"1,5", NONE}, TypedCase{"1.000,5", NONE}, TypedCase{"12,3", NONE}, TypedCase{"1,0000", NONE},
        TypedCase{"10,00", NONE}, TypedCase{"1,000,00", NONE}, TypedCase{"1,00,00", NONE},
        TypedCase{"100,00,000", NONE}, TypedCase{",100", NONE}, TypedCase{"100,", NONE},
        TypedCase{"1,,000", NONE}, TypedCase{"1.5,000", NONE},
        // anything else that is not one number
        TypedCase{"", NONE}, TypedCase{"   ", NONE}, TypedCase{"1e5", NONE}, TypedCase{"1E5", NONE},
        TypedCase{"1e308", NONE}, TypedCase{"12abc", NONE}, TypedCase{"abc", NONE}, TypedCase{"1.2.3", NONE},
        TypedCase{"12 34", NONE}, TypedCase{"--5", NONE}, TypedCase{"5-", NONE}, TypedCase{"-", NONE},
        TypedCase{".", NONE}, TypedCase{"+.", NONE}, TypedCase{"- 5", NONE}, TypedCase{"31/12/2026", NONE},
        TypedCase{"0x1A", NONE}, TypedCase{"inf", NONE}, TypedCase{"nan", NONE},
        TypedCase{"1" + QString(400, '0'), NONE}, TypedCase{QString::fromUtf8("\u0663"), NONE}));

// ---- typed_number_text(): the same number as the exact decimal text stored

TEST(TypedNumberText, IsTheDecimalTypedDigitForDigit)
{
    const std::pair<QString, std::optional<QString>> cases[] = {
        {"123456789012.3456", "123456789012.3456"},
        {"1234567890123.4567", "1234567890123.4567"},
        {"12345678901234.5678", "12345678901234.5678"},
        {"99999999999999.9999", "99999999999999.9999"},
        {"9,99,99,99,99,99,999.9999", "99999999999999.9999"},
        {"-99,999,999,999,999.9999", "-99999999999999.9999"},
        {"9007199254740993", "9007199254740993"},  // no double holds it
        {" 0012.500 ", "12.5"}, {"+7", "7"}, {".5", "0.5"}, {"5.", "5"}, {"-0", "0"}, {"-0.000", "0"},
        {"1,00,000", "100000"}, {"1" + QString(60, '0'), "1" + QString(60, '0')},
        {"1,5", std::nullopt}, {"1e5", std::nullopt}, {"", std::nullopt}, {"-", std::nullopt},
    };
    for (const auto& [typed, expected] : cases)
        EXPECT_EQ(typed_number_text(typed), expected) << show(typed);
    EXPECT_EQ(typed_decimal("1" + QString(60, '0')), std::nullopt) << "more digits than a decimal holds";
    EXPECT_EQ(typed_decimal("-12,345.5")->text(), "-12345.5");
}

// ---- Decimal: exact figures worked out from typed ones

TEST(Decimal, WorksOutExactlyAndRoundsAsTheColumnStores)
{
    const auto d = [](const char* t) { return *Decimal::from_text(t); };
    // Sums and products keep every digit a double loses.
    EXPECT_EQ((d("99999999999999.9999") * d("1")).text(), "99999999999999.9999");
    EXPECT_EQ((d("123456789012.3456") + d("0.0001")).text(), "123456789012.3457");
    EXPECT_EQ((d("0.1") + d("0.2")).text(), "0.3");
    EXPECT_EQ((d("12345678901234.5678") * d("12345678901234.5678")).text(),
              "152415787532388365279682997.65279684");
    EXPECT_EQ((d("-2.5") * d("4")).text(), "-10");
    EXPECT_EQ((d("1000.125") * d("0.98")).rounded(2).text(), "980.12");
    // Halves away from zero (as DECIMAL columns store), or to even.
    EXPECT_EQ(d("2.675").rounded(2).text(), "2.68");
    EXPECT_EQ(d("-1.005").rounded(2).text(), "-1.01");
    EXPECT_EQ(d("2.5").rounded(0, Rounding::HalfToEven).text(), "2");
    EXPECT_EQ(d("3.5").rounded(0, Rounding::HalfToEven).text(), "4");
    EXPECT_EQ(d("-2.5").rounded(0, Rounding::HalfToEven).text(), "-2");
    EXPECT_EQ(d("0.00004").rounded(4).text(), "0");
    EXPECT_EQ(d("5").text(2), "5.00");
    EXPECT_EQ(d("-0.5").text(), "-0.5");
    EXPECT_EQ(d("10").divided(d("3"), 4).text(), "3.3333");
    EXPECT_EQ(d("2").divided(d("3"), 2).text(), "0.67");
    EXPECT_EQ(d("-1").divided(d("8"), 2).text(), "-0.13");
    EXPECT_EQ(d("1").divided(d("0"), 2).text(), "0");
    EXPECT_TRUE(d("1.50") == d("1.5"));
    EXPECT_TRUE(d("-3") < d("0.01"));
    EXPECT_THROW(d("99999999999999999999") * d("99999999999999999999"), std::overflow_error);
    // Two figures of 38 digits each add past what the units hold: told, never wrapped round.
    const Decimal widest = d("99999999999999999999999999999999999999");
    EXPECT_THROW(widest + widest, std::overflow_error);
    EXPECT_THROW((-widest) - widest, std::overflow_error);
    // One more makes 39 digits, which the units still hold: refused all the same.
    EXPECT_THROW(widest + d("1"), std::overflow_error);
    EXPECT_THROW((-widest) - d("1"), std::overflow_error);
    EXPECT_EQ((widest - widest).text(), "0");
    EXPECT_EQ(Decimal::from_text("1.2.3"), std::nullopt);
    EXPECT_EQ(Decimal::from_text("1,000"), std::nullopt);
}

// ---- the two-decimal display formats

struct AmountCase {
    const char* value;  // the exact figure
    QString expected;
};

void PrintTo(const AmountCase& c, std::ostream* os)
{
    *os << c.value;
}

class FormatAmount : public ::testing::TestWithParam<AmountCase> {};

TEST_P(FormatAmount, TwoDecimalsHalvesAwayFromZero)
{
    EXPECT_EQ(format_amount(Decimal::from_stored(GetParam().value)), GetParam().expected) << "value " << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(
    Values, FormatAmount,
    ::testing::Values(AmountCase{"0.5", "0.50"}, AmountCase{"0", "0.00"}, AmountCase{"-0.5", "-0.50"},
                      AmountCase{"1234567.891", "1234567.89"}, AmountCase{"12", "12.00"},
                      AmountCase{"123.4", "123.40"}, AmountCase{"100", "100.00"},
                      // halves away from zero, worked out exactly
                      AmountCase{"2.675", "2.68"}, AmountCase{"1.005", "1.01"}, AmountCase{"0.125", "0.13"},
                      AmountCase{"-0.125", "-0.13"}, AmountCase{"-2.675", "-2.68"}, AmountCase{"0.005", "0.01"},
                      AmountCase{"0.004", "0.00"}, AmountCase{"0.994", "0.99"}, AmountCase{"0.995", "1.00"},
                      AmountCase{"9.999", "10.00"}, AmountCase{"99999.995", "100000.00"},
                      AmountCase{"0.3", "0.30"}, AmountCase{"1000000000000", "1000000000000.00"},
                      AmountCase{"12345678901234.5678", "12345678901234.57"},
                      // rounded once from the exact figure: 150.75 x 7.3333 = 1105.494975
                      AmountCase{"1105.494975", "1105.49"}, AmountCase{"1105.495", "1105.50"},
                      AmountCase{"-1105.494975", "-1105.49"}, AmountCase{"0.00499", "0.00"},
                      // a value that rounds to zero shows no sign
                      AmountCase{"-0.001", "0.00"}, AmountCase{"-0", "0.00"}));

// ---- stock quantities: always the four decimals they are stored with

class FormatStockQuantity : public ::testing::TestWithParam<AmountCase> {};

TEST_P(FormatStockQuantity, FourDecimals)
{
    EXPECT_EQ(format_stock_quantity(Decimal::from_stored(GetParam().value)), GetParam().expected) << "value " << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(
    Values, FormatStockQuantity,
    ::testing::Values(AmountCase{"1234.5", "1234.5000"}, AmountCase{"12.05", "12.0500"}, AmountCase{"2", "2.0000"},
                      AmountCase{"0.25", "0.2500"}, AmountCase{"0", "0.0000"}, AmountCase{"-3.5", "-3.5000"},
                      AmountCase{"-0.25", "-0.2500"}, AmountCase{"100", "100.0000"}, AmountCase{"0.001", "0.0010"},
                      AmountCase{"10.0005", "10.0005"}, AmountCase{"3.7344", "3.7344"}, AmountCase{"6.2661", "6.2661"},
                      AmountCase{"0.333333333333333", "0.3333"}, AmountCase{"0.666666666666667", "0.6667"},
                      // halves away from zero, worked out exactly
                      AmountCase{"2.00005", "2.0001"}, AmountCase{"-2.00005", "-2.0001"}, AmountCase{"0.00005", "0.0001"},
                      AmountCase{"9.99995", "10.0000"}, AmountCase{"0.3", "0.3000"},
                      AmountCase{"1234567890.12", "1234567890.1200"},
                      AmountCase{"12345678901234.5678", "12345678901234.5678"},
                      // a value that rounds to zero shows no sign
                      AmountCase{"-0.00004", "0.0000"}, AmountCase{"0.00004", "0.0000"}));

// ---- rates, quantities and weights: the decimals they hold, up to four

class FormatQuantity : public ::testing::TestWithParam<AmountCase> {};

TEST_P(FormatQuantity, TheDecimalsItHoldsUpToFour)
{
    EXPECT_EQ(format_quantity(Decimal::from_stored(GetParam().value)), GetParam().expected) << "value " << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(
    Values, FormatQuantity,
    ::testing::Values(AmountCase{"0.125", "0.125"}, AmountCase{"42.125", "42.125"}, AmountCase{"90.25", "90.25"},
                      AmountCase{"100", "100"}, AmountCase{"0", "0"}, AmountCase{"12.5", "12.5"},
                      AmountCase{"0.0001", "0.0001"}, AmountCase{"1.23456", "1.2346"}, AmountCase{"1.23455", "1.2346"},
                      AmountCase{"-0.125", "-0.125"}, AmountCase{"9.99995", "10"}, AmountCase{"0.3", "0.3"},
                      AmountCase{"0.333333333333333", "0.3333"}, AmountCase{"1234567.5", "1234567.5"},
                      AmountCase{"12345678901234.5678", "12345678901234.5678"},
                      // a value that rounds to zero shows no sign
                      AmountCase{"-0.00004", "0"}));

// ---- a price beside two-decimal amounts: the decimals it holds, up to four, at least two

class FormatRate : public ::testing::TestWithParam<AmountCase> {};

TEST_P(FormatRate, TheDecimalsItHoldsUpToFourAndAtLeastTwo)
{
    EXPECT_EQ(format_rate(Decimal::from_stored(GetParam().value)), GetParam().expected) << "value " << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(
    Values, FormatRate,
    ::testing::Values(AmountCase{"275.5000", "275.50"}, AmountCase{"250", "250.00"}, AmountCase{"0.0001", "0.0001"},
                      AmountCase{"12.125", "12.125"}, AmountCase{"0.5", "0.50"}, AmountCase{"0", "0.00"},
                      AmountCase{"99999999999999.9999", "99999999999999.9999"},
                      AmountCase{"12345678901234.5678", "12345678901234.5678"},
                      // more decimals than a rate column keeps: halves away from zero at the fourth
                      AmountCase{"1.23455", "1.2346"}, AmountCase{"9.99995", "10.00"}, AmountCase{"-2.5", "-2.50"},
                      AmountCase{"-0.00004", "0.00"}));

// ---- dates written dd/mm/yyyy

struct DateCase {
    QString text;
    bool valid;
};

void PrintTo(const DateCase& c, std::ostream* os)
{
    *os << show(c.text);
}

class DateText : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateText, OnlyRealDatesWrittenDdMmYyyy)
{
    EXPECT_EQ(is_valid_date(GetParam().text), GetParam().valid) << show(GetParam().text);
    EXPECT_EQ(parse_date(GetParam().text).isValid(), GetParam().valid) << show(GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DateText,
    ::testing::Values(DateCase{"29/02/2016", true}, DateCase{"29/02/2017", false},
                      DateCase{"31/02/2018", false}, DateCase{"1/2/2018", false},
                      DateCase{"01/02/2018", true}, DateCase{"31/12/2018", true},
                      DateCase{"29/02/2000", true}, DateCase{"29/02/1900", false},
                      DateCase{"00/01/2018", false}, DateCase{"01/13/2018", false},
                      DateCase{"01-02-2018", false}, DateCase{"01/02/18", false},
                      DateCase{" 01/02/2018", false}, DateCase{"01/02/2018 ", false},
                      DateCase{"2018/02/01", false}, DateCase{"ab/cd/efgh", false},
                      DateCase{"+1/02/2018", false}, DateCase{"", false},
                      // Read day first, two digits each: a lenient or month-first
                      // reader would take these otherwise.
                      DateCase{"1/4/2018", false}, DateCase{"13/01/2018", true},
                      DateCase{"01/4/2018", false}, DateCase{"1/04/2018", false},
                      DateCase{"01/04/2018", true}, DateCase{"1/4/18", false}));

TEST(Dates, ParseAndWriteRoundTrip)
{
    EXPECT_EQ(parse_date("29/02/2016"), QDate(2016, 2, 29));
    EXPECT_EQ(parse_date("05/11/2018"), QDate(2018, 11, 5));
    EXPECT_EQ(parse_date("01/04/2018"), QDate(2018, 4, 1)) << "the 1st of April, never the 4th of January";
    EXPECT_EQ(parse_date("13/01/2018"), QDate(2018, 1, 13));
    EXPECT_EQ(parse_date("1/4/2018"), QDate()) << "a date box takes dd/mm/yyyy only";
    EXPECT_EQ(date_text(QDate(2018, 3, 5)), "05/03/2018");
    EXPECT_EQ(date_text(QDate()), "");
    EXPECT_EQ(parse_date(today_text()), QDate::currentDate());
}

// A date carried to the next invoice never goes before the last one stored:
// compared as days (a text comparison puts 07/06/2026 after 17/01/2026 and
// 02/01/2027 before 17/11/2026), kept as it is against no date.
TEST(Dates, ACarriedDateNeverGoesBeforeTheLastStored)
{
    struct Case {
        QString carried, last, expected;
    };
    const std::vector<Case> cases = {
        {"07/06/2026", "17/11/2026", "17/11/2026"},  // before: the last stored date
        {"17/01/2026", "07/06/2026", "07/06/2026"},  // before in days, after as text
        {"02/01/2027", "17/11/2026", "02/01/2027"},  // after in days, before as text
        {"17/11/2026", "17/11/2026", "17/11/2026"},  // the same day
        {"07/06/2026", "", "07/06/2026"},            // no invoice stored
        {"07/06/2026", "31/02/2026", "07/06/2026"},  // a stored text that is no date
    };
    for (const Case& c : cases)
        EXPECT_EQ(date_not_before(c.carried, c.last), c.expected)
            << c.carried.toStdString() << " after " << c.last.toStdString();
}

// ---- Failures read plainly: a failing comparison prints what it compared

TEST(FailureText, PrintsFiguresDatesAndTextsAsTheyRead)
{
    const Decimal printed = *Decimal::from_text("99999999999999.98");
    const Decimal typed = *Decimal::from_text("99999999999999.99");
    const std::string figures = failure_text([&] { EXPECT_EQ(printed, typed); });
    EXPECT_NE(figures.find("Which is: 99999999999999.98"), std::string::npos) << figures;
    EXPECT_NE(figures.find("Which is: 99999999999999.99"), std::string::npos) << figures;

    const QDate stored(2018, 4, 1);
    const std::string dates = failure_text([&] { EXPECT_EQ(stored, QDate(2018, 1, 4)); });
    EXPECT_NE(dates.find("Which is: 01/04/2018"), std::string::npos) << dates;
    EXPECT_NE(dates.find("Which is: 04/01/2018"), std::string::npos) << dates;

    // A text compared with a literal: both sides as text, no address.
    const QString heads = "CGST";
    const char* expected = "IGST";
    const std::string texts = failure_text([&] { EXPECT_EQ(heads, expected); });
    EXPECT_NE(texts.find("Which is: \"CGST\""), std::string::npos) << texts;
    EXPECT_NE(texts.find("Which is: \"IGST\""), std::string::npos) << texts;
    EXPECT_EQ(texts.find("0x"), std::string::npos) << texts;

    const QVariant value = QString("12.5");
    const std::string values = failure_text([&] { EXPECT_EQ(value, QVariant(12)); });
    EXPECT_NE(values.find("Which is: \"12.5\" (QString)"), std::string::npos) << values;

    EXPECT_EQ(failure_text([&] { EXPECT_EQ(printed, printed); }), "") << "a comparison that holds reports nothing";
}

} // namespace
