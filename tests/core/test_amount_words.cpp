/*
 * Checks that amount_in_words gives the invoice's wording for a Decimal, blanks included, and that
 * number_words gives the words of a number below a thousand. Each case comes from a parameter
 * table. The amount cases parse their text with Decimal::from_text before wording it. The locale
 * test sets German defaults for both QLocale and the C numeric locale around a single call,
 * restores both, and only then compares, so a decimal-comma setting must leave the words
 * unchanged.
 */
#include "core/print/amount_words.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <clocale>
#include <optional>

// Amounts in Indian words, as the tax invoice prints them. Every blank counts.

struct AmountCase {
    // The text handed to Decimal::from_text. words is the exact expected output, including the
    // three blanks before "Only" whenever paise are worded.
    const char* amount;
    const char* words;
};

// Googletest uses this overload to print a parameter, so a failing case is shown by its amount
// text rather than by the struct's raw bytes.
void PrintTo(const AmountCase& c, std::ostream* os)
{
    *os << c.amount;
}

class AmountInWords : public ::testing::TestWithParam<AmountCase> {};

TEST_P(AmountInWords, WordsExactlyWithTheirBlanks)
{
    // ASSERT_TRUE stops the test when parsing yields nothing, so *amount below is never read from
    // an empty optional, and the message shows the text that failed.
    const std::optional<Decimal> amount = Decimal::from_text(GetParam().amount);
    ASSERT_TRUE(amount) << GetParam().amount;
    EXPECT_EQ(amount_in_words(*amount).toStdString(), std::string(GetParam().words))
        << "amount " << GetParam().amount;
}

// Rupees are grouped the Indian way. For example, 12345678.9 splits into 1 crore, 23 lac, 45
// thousand, 678 and 90 paise. The table expects "Crore" for one and "Crores" from two on, while
// "Lac" never takes a plural. A zero rupee part leaves only "Rs." before the paise or "Only".
INSTANTIATE_TEST_SUITE_P(
    Table, AmountInWords,
    ::testing::Values(
        AmountCase{"1234.56", "Rs. One Thousand Two Hundred Thirty Four And Paise Fifty Six   Only"},
        AmountCase{"12345678.9",
                   "Rs. One Crore Twenty Three Lac Forty Five Thousand Six Hundred Seventy Eight And Paise "
                   "Ninety   Only"},
        AmountCase{"100000", "Rs. One Lac Only"},
        AmountCase{"20000000", "Rs. Two Crores Only"},
        AmountCase{"1005", "Rs. One Thousand Five Only"},
        AmountCase{"101", "Rs. One Hundred One Only"},
        AmountCase{"25.05", "Rs. Twenty Five And Paise Five   Only"},
        AmountCase{"0", "Rs. Only"},
        AmountCase{"0.5", "Rs. And Paise Fifty   Only"},
        // halves of a paisa go to the even paisa, after the multiplication by 100
        AmountCase{"2.675", "Rs. Two And Paise Sixty Eight   Only"},
        AmountCase{"0.125", "Rs. And Paise Twelve   Only"},
        // worked out exactly: 54.5 and 57.5 paise are halves
        AmountCase{"1.545", "Rs. One And Paise Fifty Four   Only"},
        AmountCase{"1.575", "Rs. One And Paise Fifty Eight   Only"},
        AmountCase{"0.3", "Rs. And Paise Thirty   Only"},
        // negative amounts give no rupee words
        AmountCase{"-5.5", "Rs. And Paise Fifty   Only"},
        AmountCase{"-5", "Rs. Only"},
        AmountCase{"110000", "Rs. One Lac Ten Thousand Only"},
        AmountCase{"1100000", "Rs. Eleven Lac Only"},
        AmountCase{"10000000", "Rs. One Crore Only"},
        AmountCase{"999999999.99",
                   "Rs. Ninety Nine Crores Ninety Nine Lac Ninety Nine Thousand Nine Hundred Ninety Nine And "
                   "Paise Ninety Nine   Only"},
        AmountCase{"40", "Rs. Forty Only"},
        AmountCase{"100", "Rs. One Hundred Only"},
        AmountCase{"1000.07", "Rs. One Thousand And Paise Seven   Only"},
        AmountCase{"9999999999.0",
                   "Rs. Nine Hundred Ninety Nine Crores Ninety Nine Lac Ninety Nine Thousand Nine Hundred "
                   "Ninety Nine Only"},
        // paise that round to 100 carry into the rupees
        AmountCase{"10.999", "Rs. Eleven Only"},
        AmountCase{"0.996", "Rs. One Only"},
        AmountCase{"99999.999", "Rs. One Lac Only"},
        // a negative amount has no rupees to carry into: its hundred paise stay
        AmountCase{"-10.999", "Rs. And Paise One Hundred   Only"},
        AmountCase{"-0.996", "Rs. And Paise One Hundred   Only"},
        // from 1000 crore on, the crore figure is worded the Indian way
        AmountCase{"12345000000.0", "Rs. One Thousand Two Hundred Thirty Four Crores Fifty Lac Only"},
        AmountCase{"123450000000.0", "Rs. Twelve Thousand Three Hundred Forty Five Crores Only"},
        AmountCase{"327680000000.0", "Rs. Thirty Two Thousand Seven Hundred Sixty Eight Crores Only"},
        AmountCase{"10000000000.0", "Rs. One Thousand Crores Only"},
        AmountCase{"10000000000000.0", "Rs. Ten Lac Crores Only"},
        AmountCase{"100000000000000.0", "Rs. One Crore Crores Only"},
        AmountCase{"12345678901234.5",
                   "Rs. Twelve Lac Thirty Four Thousand Five Hundred Sixty Seven Crores Eighty Nine Lac One "
                   "Thousand Two Hundred Thirty Four And Paise Fifty   Only"}));

// n is a plain int. The table expects an empty string for 0 and for negatives such as -7.
struct NumberCase {
    int n;
    const char* words;
};

void PrintTo(const NumberCase& c, std::ostream* os)
{
    *os << c.n;
}

class NumberWords : public ::testing::TestWithParam<NumberCase> {};

// Every expected non-empty text ends in exactly one blank, after the last word.
TEST_P(NumberWords, WordsEachWithOneTrailingBlank)
{
    EXPECT_EQ(number_words(GetParam().n).toStdString(), std::string(GetParam().words)) << "n " << GetParam().n;
}

INSTANTIATE_TEST_SUITE_P(Table, NumberWords,
                         ::testing::Values(NumberCase{0, ""}, NumberCase{-7, ""}, NumberCase{1, "One "},
                                           NumberCase{13, "Thirteen "}, NumberCase{19, "Nineteen "},
                                           NumberCase{20, "Twenty "}, NumberCase{40, "Forty "},
                                           NumberCase{42, "Forty Two "}, NumberCase{99, "Ninety Nine "},
                                           NumberCase{100, "One Hundred "}, NumberCase{101, "One Hundred One "},
                                           NumberCase{110, "One Hundred Ten "},
                                           NumberCase{999, "Nine Hundred Ninety Nine "}));

TEST(AmountInWordsLocale, DecimalCommaSettingsChangeNothing)
{
    // Holds the current default QLocale, which is put back after the call.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Passing nullptr only queries the locale. The result is copied into a std::string because the
    // next setlocale call may overwrite the returned text. A null result falls back to "C".
    const char* c_locale = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved_c = c_locale ? c_locale : "C";
    // Where this locale is not installed, setlocale fails and the numeric locale stays as it was.
    // The test then exercises only the QLocale setting.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // where installed

    // Both German settings are in force for this call alone. They are restored before the check,
    // so a failing comparison does not leave them set for later tests.
    const QString words = amount_in_words(Decimal::from_stored("1234.56"));

    std::setlocale(LC_NUMERIC, saved_c.c_str());
    QLocale::setDefault(saved);
    EXPECT_EQ(words, "Rs. One Thousand Two Hundred Thirty Four And Paise Fifty Six   Only");
}
