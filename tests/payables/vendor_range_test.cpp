/*
 * Tests ask_vendor_range, which asks for a starting vendor code and then for how many vendors to
 * print, and stores 1-based first and last positions in a VendorRange. It also sets
 * p.current_vendor to the first one. It returns true once both answers are accepted, and false on
 * Esc or when there are no vendors. Unknown codes, codes that match more than one vendor, and
 * counts that are not above zero are asked again.
 */
#include <gtest/gtest.h>

#include "payables/vendor_range.h"
#include "tests/payables/payables_report_books.h"

namespace books::payables {
namespace {

using test::rows_are;

class VendorRangeQuestion : public test::PayablesReportBooks {
protected:
    // Six vendors V01 to V06 at positions 1 to 6, with the frame drawn so the screen rows can be
    // compared against it.
    VendorRangeQuestion() {
        for (int i = 1; i <= 6; ++i) add_vendor("V0" + std::to_string(i), "VENDOR " + std::to_string(i));
        ui.draw_frame();
    }
};

TEST_F(VendorRangeQuestion, AsksForTheFirstVendorThenHowMany) {
    VendorRange range;
    keys.type("V05{Enter}");
    // Only the code is typed, so the count question waits for a key the script lacks, which leaves
    // both questions on screen to inspect.
    EXPECT_THROW(ask_vendor_range(p, range), test::ScriptExhausted);
    EXPECT_TRUE(rows_are(con, 7, R"(
|╬╬                Enter the starting Vendor code or                           ╬╬|
|╬╬                press <enter> to start with the first Vendor.               ╬╬|
|╬╬                                                                            ╬╬|
|╬╬                     V05                                                    ╬╬|
|╬╬                                                                            ╬╬|
|╬╬                How many do you want to print?                              ╬╬|
|╬╬                Press <enter> to print them all.                            ╬╬|
|╬╬                                                                            ╬╬|
|╬╬                     ____                                                   ╬╬|
|╬╬                                                                            ╬╬|
|╬╬                                                                            ╬╬|
|╬╬                                                                            ╬╬|
|╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬|
)"));
    EXPECT_EQ(con.at(23, 10).attr, ui.settings.normal_attr);
    EXPECT_EQ(con.at(0, 19).attr, ui.settings.frame_attr);
}

TEST_F(VendorRangeQuestion, TheRangeFromTheCodeAndTheNumber) {
    struct Case {
        const char* keys;
        long first, last;
    };
    // last is first plus the count minus one, capped at the vendor count: V05 with 3 gives 5 to 7,
    // which is cut to 6, and v02 with 2 gives 2 to 3.
    const Case cases[] = {
        {"{Enter}{Enter}", 1, 6},          // Enter alone: the first vendor, all of them
        {"V05{Enter}3{Enter}", 5, 6},      // no further than the last vendor
        {"v02{Enter}2{Enter}", 2, 3},      // codes in either case
        {"V03{Enter}  4{Enter}", 3, 6},    // blanks before the number
        {"{Enter}0{Enter}x{Enter}-1{Enter}4{Enter}", 1, 4},  // asked again until a number above 0
        {"V{Enter}V04{Enter}{Enter}", 4, 6},  // a code several vendors begin with is asked again
        {"V09{Enter}{Enter}{Enter}", 1, 6},   // not found: asked again
    };
    for (const Case& c : cases) {
        // Set to a vendor other than every expected first, so a match shows the answer came from
        // the question.
        p.current_vendor = 4;  // the question starts from the first vendor whatever was chosen before
        VendorRange range;
        keys.type(c.keys);
        EXPECT_TRUE(ask_vendor_range(p, range)) << c.keys;
        EXPECT_EQ(range.first, c.first) << c.keys;
        EXPECT_EQ(range.last, c.last) << c.keys;
        EXPECT_EQ(p.current_vendor, c.first) << c.keys;
        // No keys left over shows that each retry used exactly the keys of its case.
        EXPECT_EQ(keys.remaining(), 0u) << c.keys;
        EXPECT_TRUE(rows_are(con, 19, R"(
|╬╬                                                                            ╬╬|
)")) << c.keys;  // the frame is drawn again over the rule
    }
}

TEST_F(VendorRangeQuestion, EscAtTheCodeEndsTheReport) {
    VendorRange range;
    // Esc part way through a code gives up without a range.
    keys.type("V0{Esc}");
    EXPECT_FALSE(ask_vendor_range(p, range));
    EXPECT_EQ(keys.remaining(), 0u);
}

// With an empty vendor list no question is asked: the message waits for any key and the call
// returns false.
TEST(VendorRangeNoVendors, WithoutVendorsThereIsNothingToPrint) {
    test::Harness h(ProgramKind::payables);
    Payables p(h.ui);
    VendorRange range;
    h.keys.type("x");
    EXPECT_FALSE(ask_vendor_range(p, range));
    EXPECT_EQ(h.keys.remaining(), 0u);
    EXPECT_TRUE(rows_are(h.con, 11, R"(
|                  There are no vendors to print.                                |
|                                                                                |
|                  Press any key to return to the menu.                          |
)"));
}

}  // namespace
}  // namespace books::payables
