// The rules of a bank statement import: how the bank's CSV file is laid out,
// which of the books' accounts is the bank's, and which account each line
// goes to. One setting a line; a "match" line starts a rule whose indented
// lines set what a line it matches gets:
//
//     bank-account 110
//     suspense-account 999
//     separator ;
//     decimal-comma yes
//     ...
//     match SHELL
//         account 620
//         description Fuel
//
// Blank lines and lines starting with "#" are comments.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace books::ledger {

enum class TextEncoding { utf8, latin1 };

struct MatchRule {
    std::string pattern;      // found anywhere in the line's description, ignoring case
    std::string account;      // the account the line goes to
    std::string description;  // "" keeps the bank's own
    std::string reference;    // "" keeps the bank's own
    int line = 0;             // where the rule starts in the rules file
};

struct ImportRules {
    std::string bank_account;
    std::string suspense_account;

    // The CSV layout. Columns count from 1; 0 is none.
    char separator = ',';
    bool decimal_comma = false;
    int skip_lines = 0;  // lines of the file before the statement's first (its headings)
    std::string date_format = "YYYY-MM-DD";
    int date_column = 0;
    int description_column = 0;
    std::vector<int> more_description_columns;  // joined after the first, with a blank
    int amount_column = 0;
    int debit_column = 0;   // money out
    int credit_column = 0;  // money in
    int balance_column = 0;
    int reference_column = 0;
    TextEncoding encoding = TextEncoding::utf8;

    std::vector<MatchRule> rules;
};

// A rules file that cannot be used: the message names the file and line.
struct RulesError {
    std::string message;
};

// Reads the rules from `text`; `file` names it in the messages. Throws
// RulesError for an unknown setting, a bad value, or a CSV layout without
// a date, a description and an amount (or debit and credit) column. The
// CSV settings are needed only for CSV: `for_csv` false checks the
// accounts and rules alone.
ImportRules read_import_rules(const std::string& text, const std::string& file, bool for_csv);

}  // namespace books::ledger
