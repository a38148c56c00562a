// Texts from outside into the books' character set.
#include <gtest/gtest.h>

#include "common/cp437.h"

namespace books {
namespace {

TEST(Cp437, Utf8TextComesInAsCodePageBytes) {
    struct Case {
        const char* utf8;
        const char* cp437;
    };
    const Case cases[] = {
        {"Plain text 123", "Plain text 123"},
        {"B\xC3\xA4" "ckerei M\xC3\xBC" "ller", "B\x84" "ckerei M\x81" "ller"},  // ä 132, ü 129
        {"Caf\xC3\xA9 \xC2\xA3" "5", "Caf\x82 \x9C" "5"},                          // é 130, £ 156
        {"50 \xE2\x82\xAC", "50 ?"},                                              // no euro sign in the page
        {"tab\there", "tab here"},                                               // control characters as blanks
        {"cut \xC3", "cut ?"},                                                    // a sequence cut short
        {"bad \xFF\xC3\x28", "bad ?" "?("},                                        // not UTF-8 at all
        {"\xF0\x9F\x98\x80!", "?!"},                                              // outside the page, four bytes
    };
    for (const Case& c : cases) EXPECT_EQ(utf8_to_cp437(c.utf8), c.cp437) << c.utf8;
    // Back again, what the page has comes out as it went in.
    EXPECT_EQ(cp437_to_utf8(utf8_to_cp437("B\xC3\xA4" "ckerei")), "B\xC3\xA4" "ckerei");
}

}  // namespace
}  // namespace books
