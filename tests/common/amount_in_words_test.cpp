#include <gtest/gtest.h>

#include "common/amount_in_words.h"

namespace books {
namespace {

struct WordsCase {
    double amount;
    const char* payroll;
    const char* payables;
};

// The payroll writes "/100" and " Dollars", the payables program "/100 " and
// "Dollars"; a text of 60 characters or more gets no "Dollars".
const WordsCase cases[] = {
    {0.00, "Zero  Dollars", "Zero Dollars"},
    {0.45, "Zero and 45/100 Dollars", "Zero and 45/100 Dollars"},
    {10.00, "Ten  Dollars", "Ten Dollars"},
    {11.00, "Eleven  Dollars", "Eleven Dollars"},
    {20.00, "Twenty  Dollars", "Twenty Dollars"},
    {110.00, "One Hundred Ten  Dollars", "One Hundred Ten Dollars"},
    {123.00, "One Hundred Twenty Three  Dollars", "One Hundred Twenty Three Dollars"},
    {1205.07, "One Thousand Two Hundred Five and 07/100 Dollars", "One Thousand Two Hundred Five and 07/100 Dollars"},
    {13013.13, "Thirteen Thousand Thirteen and 13/100 Dollars", "Thirteen Thousand Thirteen and 13/100 Dollars"},
    {100000.00, "One Hundred Thousand  Dollars", "One Hundred Thousand Dollars"},
    {1000000.00, "One Million  Dollars", "One Million Dollars"},
    {1000001.00, "One Million One  Dollars", "One Million One Dollars"},
    {12000000.50, "Twelve Million and 50/100 Dollars", "Twelve Million and 50/100 Dollars"},
    {-5.00, "Minus Five  Dollars", "Minus Five Dollars"},
    {-0.45, "Minus and 45/100 Dollars", "Minus and 45/100 Dollars"},
    // 59 characters before the last step: the dollars word still comes.
    {777370.00, "Seven Hundred Seventy Seven Thousand Three Hundred Seventy  Dollars",
     "Seven Hundred Seventy Seven Thousand Three Hundred Seventy Dollars"},
    // 60 characters: none.
    {777313.00, "Seven Hundred Seventy Seven Thousand Three Hundred Thirteen ",
     "Seven Hundred Seventy Seven Thousand Three Hundred Thirteen "},
    {123456.78, "One Hundred Twenty Three Thousand Four Hundred Fifty Six and 78/100",
     "One Hundred Twenty Three Thousand Four Hundred Fifty Six and 78/100 "},
};

TEST(AmountInWords, BothFormsOfEveryCase) {
    for (const WordsCase& c : cases) {
        EXPECT_EQ(amount_in_words(c.amount, WordsForm::payroll), c.payroll) << c.amount;
        EXPECT_EQ(amount_in_words(c.amount, WordsForm::payables), c.payables) << c.amount;
    }
}

TEST(AmountInWords, AmountsBeyondNineDigitsStayWithinTheLine) {
    EXPECT_EQ(amount_in_words(2000000000.00, WordsForm::payables), "Two Billion Dollars");
    EXPECT_LE(amount_in_words(-987654321987.65, WordsForm::payroll).size(), 80u);
}

}  // namespace
}  // namespace books
