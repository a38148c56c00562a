// A bank statement as the import reads it, whatever file it came from: its
// lines in the file's order and, when the bank gives it, the closing
// balance.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/platform.h"

namespace books::ledger {

using Cents = long long;

struct StatementLine {
    int line = 0;             // where it is: the file's line (CSV) or the transaction's number (OFX)
    Date date;
    Cents amount = 0;         // money in positive, money out negative
    std::string description;  // UTF-8
    std::string reference;    // the bank's check or reference number, "" when none
    std::string id;           // the bank's own identity of the line (OFX), "" when none
};

struct Statement {
    std::string file;    // as named on the command line
    std::string where;   // "line" or "transaction": what StatementLine::line counts
    std::vector<StatementLine> lines;
    std::optional<Cents> closing_balance;
};

// A statement that cannot be read: the message names the file and the line.
struct StatementError {
    std::string message;
};

}  // namespace books::ledger
