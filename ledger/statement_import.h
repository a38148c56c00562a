// A bank statement into the ledger: each line not imported before becomes a
// balanced transaction of the current period (the bank's account against
// the account its rule names), posted to both accounts; the transactions,
// the chart and the record of imported lines are written as one
// all-or-nothing step. A preview writes nothing and lists what would come in.
#pragma once

#include <string>
#include <vector>

#include "common/file_step.h"
#include "ledger/bank_statement.h"
#include "ledger/import_record.h"
#include "ledger/import_rules.h"
#include "ledger/ledger_state.h"

namespace books::ledger {

// What the import found, before anything is written.
struct StatementPlan {
    std::vector<TransactionRecord> added;       // two a line, in date order
    std::vector<ImportedLine> record_lines;     // for the record of imported lines
    long new_lines = 0, known_lines = 0, suspense_lines = 0;
    Date period{};                              // the current period's month (day unused)
};

// Works out what the statement adds to the loaded books `l` given the lines
// already recorded; throws CommandError (exit 1) naming the file and line
// when anything cannot come in: an account not in the chart or a title
// account, a date outside the current period or after today, the
// transaction table past its limit. Changes nothing.
StatementPlan plan_statement_import(Ledger& l, const Statement& statement, const ImportRules& rules,
                                    const std::vector<ImportedLine>& recorded, const std::string& rules_file);

// Posts the plan to the tables of `l` (transactions appended, both accounts
// posted, the general ledger no longer printed).
void apply_statement_plan(Ledger& l, const StatementPlan& plan);

// The step that writes the books after apply_statement_plan: the
// transactions, the chart and the record of imported lines.
FileStep statement_import_step(const Ledger& l, const std::vector<ImportedLine>& recorded,
                               const StatementPlan& plan);

// The lines that end the run: how many lines came in (or would), how many
// were there before, how many went to the suspense account, and, when the
// statement has a closing balance, whether the bank's account in the ledger
// now agrees with it.
std::string import_summary(Ledger& l, const Statement& statement, const ImportRules& rules, const StatementPlan& plan,
                           bool dry_run);

}  // namespace books::ledger
