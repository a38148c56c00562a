// Whole-row screen assertions. Expected rows are written as a block, one row
// a line between two bars, 80 columns each, so trailing blanks and shifted
// columns show:
//
//   EXPECT_TRUE(rows_are(con, 20, R"(
//   |  Enter the ACCOUNT NUMBER ... 80 columns ...                               |
//   )"));
//
// Non-ASCII screen characters are written as their Unicode forms (╬ ► ◄).
// On failure the actual rows are printed with the differing ones flagged.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/console.h"

namespace books::test {

::testing::AssertionResult rows_are(const Console& con, int first_row, std::string_view block);

// The row as UTF-8 text (code page 437 shown as Unicode).
std::string screen_row(const Console& con, int row);

// The whole screen as 25 bar-delimited lines, for messages.
std::string screen_dump(const Console& con);

}  // namespace books::test
