#include "ledger/ledger_command.h"

#include <array>

#include "ledger/balance_sheet.h"
#include "ledger/general_ledger_report.h"
#include "ledger/income_statement.h"
#include "ledger/journal_export.h"
#include "ledger/ledger_csv.h"
#include "ledger/ledger_files.h"
#include "ledger/listings.h"
#include "ledger/report_date.h"

namespace books::ledger {

namespace {

using Kind = CommandRequest::Kind;

// The chart is loaded for every output; an output that also reads the
// transactions loads them first. (Reading 6000 transactions costs more
// than the balance sheet itself.)
template <bool (*write)(Ledger&)>
bool with_transactions(Ledger& l) {
    load_transactions(l);
    return write(l);
}
bool transaction_listing(Ledger& l) { return write_transaction_listing(l, "ALL", true); }
bool transaction_two_columns(Ledger& l) { return write_transaction_listing(l, "ALL", false); }

constexpr auto outputs = std::to_array<CommandOutput<Ledger>>({
    {Kind::report, "chart", "", "the chart of accounts with the balances",
     [](Ledger& l) { return write_chart_listing(l, true); }},
    {Kind::report, "chart-two-columns", "", "the chart of accounts, two a line, without balances",
     [](Ledger& l) { return write_chart_listing(l, false); }},
    {Kind::report, "transactions", "", "the transaction listing with descriptions",
     with_transactions<transaction_listing>},
    {Kind::report, "transactions-two-columns", "", "the transaction listing, two a line, without descriptions",
     with_transactions<transaction_two_columns>},
    {Kind::report, "general-ledger", "", "the general ledger (never counts as printed)",
     with_transactions<write_general_ledger>},
    {Kind::report, "income-statement", "", "the income statement", write_income_statement},
    {Kind::report, "balance-sheet", "", "the balance sheet", write_balance_sheet},
    {Kind::export_data, "csv", "accounts", "the chart of accounts with the balances, as CSV", write_accounts_csv},
    {Kind::export_data, "csv", "transactions", "the current transactions, as CSV",
     with_transactions<write_transactions_csv>},
    {Kind::export_data, "journal", "", "a plain-text accounting journal, as ledger reads it",
     with_transactions<write_journal>},
});

constexpr std::array<BooksFileSize, 2> files = {{
    {chart_file_name, AccountRecord::size},
    {transactions_file_name, TransactionRecord::size},
}};

}  // namespace

void load_for_command(Ledger& l, const std::optional<std::string>& date) {
    set_file_names(l);
    load_chart(l);
    if (l.account_count() > 0 && l.accounts.back().description == no_gl_printed) {
        l.accounts.pop_back();
        l.gl_printed = false;
    }
    l.company_name = l.account_count() > 0 ? l.accounts[1].description.str() : std::string();
    l.report_date = date && !date->empty() ? as_typed(*date, report_date_length)
                                           : month_end_default(l.ui.platform.today());
}

const CommandProgram<Ledger> command_program{"ledra", ProgramKind::ledger, outputs, files, load_for_command};

}  // namespace books::ledger
