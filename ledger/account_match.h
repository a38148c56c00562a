// Which account a statement line goes to, and what it is called in the
// books: the first rule whose text the line's description holds (ignoring
// case), else the suspense account with the bank's own words.
#pragma once

#include <string>

#include "ledger/bank_statement.h"
#include "ledger/import_rules.h"

namespace books::ledger {

struct MatchedLine {
    std::string account;      // the account the line goes to
    std::string description;  // the books' text: code page 437, 21 characters at most
    std::string reference;    // 5 characters at most
    const MatchRule* rule = nullptr;  // nullptr: no rule matched (the suspense account)
};

MatchedLine match_line(const ImportRules& rules, const StatementLine& line);

}  // namespace books::ledger
