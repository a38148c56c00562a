#include "common/amount_in_words.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "common/number_text.h"

namespace books {

namespace {

// Indexed by the digit character; a blank (a leading position) has no word.
constexpr std::array<std::string_view, 10> ones = {"",     "One ", "Two ",   "Three ", "Four ",
                                                   "Five ", "Six ", "Seven ", "Eight ", "Nine "};
constexpr std::array<std::string_view, 10> teens = {"Ten ",     "Eleven ",  "Twelve ",    "Thirteen ", "Fourteen ",
                                                    "Fifteen ", "Sixteen ", "Seventeen ", "Eighteen ", "Nineteen "};
constexpr std::array<std::string_view, 10> tens = {"",       "Ten ",   "Twenty ", "Thirty ", "Forty ",
                                                   "Fifty ", "Sixty ", "Seventy ", "Eighty ", "Ninety "};
// Names of the groups of three digits, the highest first; the last is the units.
constexpr std::array<std::string_view, 4> group_names = {"Billion ", "Million ", "Thousand ", ""};

std::string_view word(const std::array<std::string_view, 10>& table, char digit) {
    return digit >= '0' && digit <= '9' ? table[static_cast<std::size_t>(digit - '0')] : std::string_view();
}

// The words of one group of three positions (hundreds, tens, units).
std::string group_words(std::string_view g) {
    std::string part(word(ones, g[0]));
    if (!part.empty()) part += "Hundred ";
    if (g[1] == '1') {
        part += word(teens, g[2]);
    } else {
        part += word(tens, g[1]);
        part += word(ones, g[2]);
    }
    return part;
}

}  // namespace

std::string amount_in_words(double amount, WordsForm form) {
    std::string words;
    if (amount < 0) {
        words = "Minus ";
        amount = std::fabs(amount);
    }
    // Nine positions for the whole part (twelve from a billion on: checks
    // never come near, but the words stay right), the point, two for the
    // cents. Beyond that the amount is given in figures.
    std::string digits = real_to_text(amount, 12, 2);
    const std::size_t point = digits.size() - 3;
    std::size_t whole = point;
    if (whole > 12) return words + digits.substr(digits.find_first_not_of(' '));  // beyond any check
    if (whole > 9) {
        digits.insert(0, 12 - whole, ' ');
        whole = 12;
    }
    const std::size_t first_group = group_names.size() - whole / 3;
    for (std::size_t g = 0; g < whole / 3; ++g) {
        const std::string part = group_words(std::string_view(digits).substr(g * 3, 3));
        words += part;
        if (!part.empty()) words += group_names[first_group + g];
    }
    if (words.empty()) words = "Zero ";

    const std::string_view cents = std::string_view(digits).substr(digits.size() - 2);
    if (cents > "00") {
        words += "and ";
        words += cents;
        words += form == WordsForm::payroll ? "/100" : "/100 ";
    }
    if (words.size() < 60) words += form == WordsForm::payroll ? " Dollars" : "Dollars";
    if (words.size() > 80) words.resize(80);
    return words;
}

std::string amount_in_figures(double amount) {
    const std::string t = real_to_text(amount, 0, 2);
    return "$" + t.substr(std::min(t.find_first_not_of(' '), t.size()));
}

}  // namespace books
