#include "ledger/ledger_menu.h"

#include <array>

#include "common/chart_file.h"
#include "ledger/account_summary.h"
#include "ledger/balance_sheet.h"
#include "ledger/chart_editor.h"
#include "ledger/general_ledger_report.h"
#include "ledger/income_statement.h"
#include "ledger/ledger_shell.h"
#include "ledger/listings.h"
#include "ledger/transaction_editor.h"
#include "ledger/year_end.h"

namespace books::ledger {

namespace {

using E = LedgerEntry;
using Kind = CommandRequest::Kind;

// The reports lead on from one to the next: the transactions, the general
// ledger, the income statement, the balance sheet.
constexpr auto entries = std::to_array<MenuEntry<Ledger, LedgerEntry>>({
    {.entry = E::chart, .label = " Enter or Change Chart of Accounts ", .run = chart_editor},
    {.entry = E::transactions, .label = " Enter or Change Transactions ", .run = transaction_editor},
    {.entry = E::chart_listing, .label = " Print Chart of Accounts Listing ", .run = print_chart_listing,
     .command = {Kind::report, "chart"}, .closes_output = true},
    {.entry = E::transaction_listing, .label = " Print Transaction Listing ",
     .run = [](Ledger& l) { print_transaction_listing(l, "ALL"); }, .command = {Kind::report, "transactions"},
     .closes_output = true, .next = E::general_ledger},
    {.entry = E::general_ledger, .label = " Print General Ledger ",
     .run = [](Ledger& l) { print_general_ledger(l, false); }, .command = {Kind::report, "general-ledger"},
     .closes_output = true, .next = E::income_statement},
    {.entry = E::income_statement, .label = " Print Income Statement ", .run = print_income_statement,
     .command = {Kind::report, "income-statement"}, .closes_output = true, .next = E::balance_sheet},
    {.entry = E::balance_sheet, .label = " Print Balance Sheet ", .run = print_balance_sheet,
     .command = {Kind::report, "balance-sheet"}, .closes_output = true},
    {.entry = E::account_summary, .label = " Print Account Summary Report ", .run = print_account_summary,
     .command = {Kind::report, "account-summary"}, .closes_output = true},
    {.entry = E::year_end, .label = " Year End Update ", .run = close_year},
    {.entry = E::end, .label = " End of Processing ", .ends = end_of_processing},
});
static_assert(in_entry_order(entries));

}  // namespace

const Menu<Ledger, LedgerEntry> program_menu{
    .entries = entries,
    .layout = {
        .first_entry = {23, 7},
        .title = "LEDRA ACCOUNTING SYSTEM",
        .title_at = {26, 2},
        .menu_word_at = {34, 5},
        .hint_at = {14, 18},
        .shows_company = true,
        .company_at = {20, 22},
        .free_space_row = 20,
        .record_name = "transactions",
        .record_size = static_cast<int>(TransactionRecord::size),
        .record_limit = static_cast<int>(transaction_limit),
    },
    // The company is the chart's first account, which the chart editor may
    // have changed since the last menu.
    .company = [](Ledger& l) -> std::string_view {
        l.company_name = chart_company_name(l.accounts);
        return l.company_name;
    },
    .record_count = [](const Ledger& l) { return l.transaction_count(); },
};

LedgerEntry next_entry(LedgerEntry done) { return entry_after(program_menu, done); }

}  // namespace books::ledger
