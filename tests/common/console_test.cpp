#include <gtest/gtest.h>

#include "common/console.h"
#include "common/ui.h"
#include "tests/support/harness.h"

namespace books {
namespace {

using test::rows_are;

TEST(Console, PutTextWrapsIntoNextRowAndCutsAt80) {
    Console con;
    con.put_text(76, 0, 0x1E, "ABCDEF");
    EXPECT_EQ(con.row_text(0).substr(76), "ABCD");
    EXPECT_EQ(con.row_text(1).substr(0, 2), "EF");
    EXPECT_EQ(con.at(77, 0).attr, 0x1E);

    con.put_text(0, 3, 7, std::string(85, 'x'));
    EXPECT_EQ(con.row_text(3), std::string(80, 'x'));
    EXPECT_EQ(con.row_text(4), std::string(80, ' '));  // characters past 80 are cut
    const auto cursor = std::pair(con.cursor_column(), con.cursor_row());
    con.put_text(10, 10, 7, "moves nothing");
    EXPECT_EQ(std::pair(con.cursor_column(), con.cursor_row()), cursor);
}

TEST(Console, WindowWritesWrapAndScrollInside) {
    Console con;
    con.window(3, 3, 6, 4);  // 4 columns, 2 rows
    con.write("abcdefghij");
    EXPECT_EQ(con.row_text(2).substr(2, 4), "efgh");  // "abcd" scrolled out
    EXPECT_EQ(con.row_text(3).substr(2, 4), "ij  ");
    EXPECT_EQ(con.row_text(1), std::string(80, ' '));
    EXPECT_EQ(con.where_x(), 3);
    EXPECT_EQ(con.where_y(), 2);
    con.go_to(9, 1);  // outside the window: ignored
    EXPECT_EQ(con.where_x(), 3);
}

TEST(Console, InsertAndDeleteLineMoveOnlyTheWindow) {
    Console con;
    for (int r = 0; r < 6; ++r) con.put_text(0, r, 7, std::string(1, static_cast<char>('A' + r)) + "-row");
    con.window(1, 2, 80, 5);  // rows 1..4 zero-based
    con.go_to(1, 2);          // zero-based row 2
    con.insert_line();
    EXPECT_EQ(con.row_text(0).substr(0, 5), "A-row");
    EXPECT_EQ(con.row_text(2).substr(0, 5), "     ");
    EXPECT_EQ(con.row_text(3).substr(0, 5), "C-row");
    EXPECT_EQ(con.row_text(4).substr(0, 5), "D-row");  // E fell off the window bottom
    EXPECT_EQ(con.row_text(5).substr(0, 5), "F-row");  // outside the window
    con.delete_line();
    EXPECT_EQ(con.row_text(2).substr(0, 5), "C-row");
    EXPECT_EQ(con.row_text(4).substr(0, 5), "     ");
}

TEST(Console, TextColourAndBackgroundMakeTheAttribute) {
    Console con;
    con.set_text_colour(14);
    con.set_background(1);
    EXPECT_EQ(con.text_attr(), 0x1E);
    con.set_text_colour(20);  // above 15: blink bit with colour 4
    EXPECT_EQ(con.text_attr(), 0x94);
}

TEST(Screen, FrameAndAreas) {
    test::Harness h;
    h.ui.draw_frame();
    h.ui.put_prompt(30, 10, "inside");
    h.ui.put_prompt(30, 21, "prompt");
    EXPECT_FALSE(h.con.cursor_visible());
    EXPECT_EQ(h.con.at(0, 0).attr, h.ui.settings.frame_attr);
    h.ui.clear_prompt_area();  // also blanks the lower frame
    EXPECT_TRUE(rows_are(h.con, 9, R"(
|╬╬                                                                            ╬╬|
|╬╬                            inside                                          ╬╬|
)"));
    EXPECT_TRUE(rows_are(h.con, 19, R"(
|╬╬                                                                            ╬╬|
|                                                                                |
|                                                                                |
|                                                                                |
|                                                                                |
|                                                                                |
)"));
    h.ui.clear_inner_area();
    EXPECT_TRUE(rows_are(h.con, 10, R"(
|╬╬                                                                            ╬╬|
)"));
    EXPECT_EQ(h.con.at(5, 10).attr, h.ui.settings.normal_attr);  // cleared in the text colours
}

TEST(Keys, ReadKeyFoldsTheCursorPad) {
    test::Harness h;
    h.keys.type("{Del}{Ins}{End}{Down}{PgDn}{Left}{Keypad5}{Right}{Home}{Up}{PgUp}{F1}{F10}a{Enter}");
    std::string got;
    for (int i = 0; i < 15; ++i) got.push_back(h.ui.read_key());
    EXPECT_EQ(got, ".0123456789;Da\r");
    EXPECT_EQ(h.ui.last_key, '\r');
}

TEST(Keys, ExtendedKeyAtAYesNoQuestionIsNoAndConsumedWhole) {
    test::Harness h;
    h.keys.type("{Up}yN");
    EXPECT_FALSE(h.ui.read_yes());  // Up: its scan code 72 ("H") must not arrive later
    EXPECT_TRUE(h.ui.read_yes());
    EXPECT_FALSE(h.ui.read_yes());
    EXPECT_EQ(h.keys.remaining(), 0u);
}

}  // namespace
}  // namespace books
