#pragma once
#include "core/data/decimal.h"

#include <QString>

// An amount in Indian words, as printed on the tax invoice:
//   1234.56  -> "Rs. One Thousand Two Hundred Thirty Four And Paise Fifty Six   Only"
//   100000   -> "Rs. One Lac Only"
// Every word carries its own trailing blank; a result with paise ends with the
// paise words and "  Only". Paise that round to 100 carry into the rupees.
// From 1000 crore on, the crore figure is itself worded in the Indian way
// (12345000000 -> "Rs. One Thousand Two Hundred Thirty Four Crores Fifty Lac Only").
// A negative amount gives no rupee words, only its paise. Halves of a paisa
// go to the even paisa: 2.675 -> Sixty Eight, 0.125 -> Twelve.
QString amount_in_words(const Decimal& amount);

// Words for 1 to 999, each followed by one blank ("Forty Two "); empty for 0
// and below. Numbers of four or more digits give the words of their first
// digit, "Hundred " and their last two digits.
QString number_words(int n);
