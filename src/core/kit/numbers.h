#pragma once
#include "core/data/decimal.h"

#include <QDate>
#include <QString>

#include <optional>

// Numbers and dates as the users type and read them. Every figure is an
// exact Decimal (core/data/decimal.h): read from what was typed or stored,
// worked out, shown and printed without a double in between.

// The number a user typed, read only when the whole text is one: blanks around
// it skipped, an optional sign, digits, at most one decimal point, and commas
// only as real digit grouping: in threes ("1,000", "100,000", "1,234,567") or
// in twos before a last group of three ("1,00,000", "12,34,567"). Anything
// else ("", "1,5", "1.000,5", "1e5", "12abc", "1.2.3", "--5") is no number.
// As plain decimal text, exactly as typed: grouping and blanks dropped, no
// "+", no leading zeros, no trailing zeros after the point, "0" for any zero:
// "1,00,000" -> "100000", " -012.50 " -> "-12.5", ".5" -> "0.5", "-0" -> "0".
// This is what a number box stores.
std::optional<QString> typed_number_text(const QString& text);
// The same as an exact decimal; nothing also for more than 38 digits. Every
// box the user types a number into is read with this (Field::number).
std::optional<Decimal> typed_decimal(const QString& text);

// An amount of money as it is stored, shown, printed, summed and exported:
// the exact figure (a product, a sum) rounded once, halves away from zero, to
// the paisa. 150.75 x 7.3333 = 1105.494975 -> 1105.49; 0.005 -> 0.01;
// -0.005 -> -0.01.
Decimal to_paise(const Decimal& exact);

// An amount as every box, grid, register, total row, export and print shows
// it: rounded once to the paisa (to_paise), two decimals, a 0 before the
// point below 1, no thousands separator: 0.5 -> "0.50", 0 -> "0.00", -0.5 ->
// "-0.50", 1105.494975 -> "1105.49", 7725 -> "7725.00"; a value that rounds
// to zero never shows a sign.
QString format_amount(const Decimal& value);

// A stock quantity as the stock registers and the stock summary show it: the
// four decimals a quantity is stored with, always four, so a column reads one
// way from its first row to its totals and its figures add up by eye; halves
// away from zero, a 0 before the point below 1 (as every figure), no
// thousands separator: 1234.5 -> "1234.5000", 0.25 -> "0.2500", 2 ->
// "2.0000", 0 -> "0.0000", -3.5 -> "-3.5000", 10.0005 -> "10.0005"; a value
// that rounds to zero never shows a sign.
QString format_stock_quantity(const Decimal& value);

// A rate, quantity or weight as every grid and print shows it: the decimals
// it holds, up to four (halves away from zero), without trailing zeros, a 0
// before the point below 1 and no thousands separator: 0.125 -> "0.125",
// 90.25 -> "90.25", 100 -> "100", 1.23456 -> "1.2346", 0.00004 -> "0".
QString format_quantity(const Decimal& value);

// A rate of money (a price per piece) as the invoice shows and prints it,
// beside its two-decimal amounts: the decimals it holds, up to the four its
// column keeps (halves away from zero), and never fewer than two; a 0 before
// the point below 1, no thousands separator: 275.5 -> "275.50", 250 ->
// "250.00", 0.0001 -> "0.0001", 12.125 -> "12.125", 99999999999999.9999 as it is.
QString format_rate(const Decimal& value);

// True only for a real calendar date written exactly "dd/mm/yyyy" (two-digit
// day and month, four-digit year, "/" separators, no blanks).
bool is_valid_date(const QString& text);
// The date of a "dd/mm/yyyy" text; an invalid QDate when is_valid_date refuses it.
QDate parse_date(const QString& text);
// "dd/mm/yyyy"; empty for an invalid date.
QString date_text(const QDate& date);
// Today's date as "dd/mm/yyyy".
QString today_text();
// `date`, or `floor` when `date` is a day before it (both "dd/mm/yyyy"):
// a date carried to the next document of a table numbered in order of date
// never goes before the last one stored. `date` as it is when either is no
// date.
QString date_not_before(const QString& date, const QString& floor);
