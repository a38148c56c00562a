// The amount of a check written out in English words, cents as a fraction
// of 100, for the line below the payee.
#pragma once

#include <string>

namespace books {

// The payroll and the payables program space the fraction and the word
// "Dollars" differently.
enum class WordsForm { payroll, payables };

// At most 80 characters; "Dollars" is left off a text that already holds
// 60 characters or more, so long amounts stay within the check line.
std::string amount_in_words(double amount, WordsForm form);

// The amount in figures as a check shows it: a dollar sign, then the amount
// with two decimals and no blanks ($1234.56).
std::string amount_in_figures(double amount);

}  // namespace books
