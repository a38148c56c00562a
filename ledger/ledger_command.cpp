#include "ledger/ledger_command.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "common/chart_file.h"
#include "common/chart_search.h"
#include "common/number_text.h"
#include "ledger/account_summary.h"
#include "ledger/balance_sheet.h"
#include "ledger/general_ledger_report.h"
#include "ledger/income_statement.h"
#include "ledger/journal_export.h"
#include "ledger/ledger_csv.h"
#include "ledger/ledger_files.h"
#include "ledger/listings.h"
#include "ledger/monthly_summary.h"
#include "ledger/report_date.h"

namespace books::ledger {

namespace {

using Kind = CommandRequest::Kind;

// The chart is loaded for every output; an output that also reads the
// transactions loads them in the same whole read. (Reading 6000
// transactions costs more than the balance sheet itself.)
void read_transactions(Ledger& l, const CommandRequest&) { load_transactions(l); }

bool transaction_listing(Ledger& l) { return write_transaction_listing(l, "ALL", true); }
bool transaction_two_columns(Ledger& l) { return write_transaction_listing(l, "ALL", false); }
bool summary_listing(Ledger& l) { return write_transaction_listing(l, l.summary_selector, true); }
bool summary_two_columns(Ledger& l) { return write_transaction_listing(l, l.summary_selector, false); }

constexpr std::string_view summary_listing_options = "--account --periods --sort";

void monthly_chart(const Ledger& l, Chart& chart) { chart = monthly_summary_chart(l); }

constexpr auto outputs = std::to_array<CommandOutput<Ledger>>({
    {Kind::report, "chart", "", "the chart of accounts with the balances",
     [](Ledger& l) { return write_chart_listing(l, true); }},
    {Kind::report, "chart-two-columns", "", "the chart of accounts, two a line, without balances",
     [](Ledger& l) { return write_chart_listing(l, false); }},
    {Kind::report, "transactions", "", "the transaction listing with descriptions", transaction_listing, false,
     read_transactions},
    {Kind::report, "transactions-two-columns", "", "the transaction listing, two a line, without descriptions",
     transaction_two_columns, false, read_transactions},
    {Kind::report, "general-ledger", "", "the general ledger (never counts as printed)", write_general_ledger, false,
     read_transactions},
    {Kind::report, "income-statement", "", "the income statement", write_income_statement},
    {Kind::report, "balance-sheet", "", "the balance sheet", write_balance_sheet},
    {Kind::report, "account-summary", "", "past periods listed (--account, --periods, --sort)",
     summary_listing, false, read_account_summary, summary_listing_options},
    {Kind::report, "account-summary-two-columns", "", "the same, two a line, without descriptions",
     summary_two_columns, false, read_account_summary, summary_listing_options},
    {Kind::report, "account-summary-general-ledger", "",
     "the general ledger over past periods (--periods)", write_general_ledger, false,
     read_account_summary, "--periods"},
    {Kind::report, "monthly-summary", "",
     "income, expenses and cash by period (--account)", write_monthly_summary, false,
     read_monthly_summary, "--account", monthly_chart},
    {Kind::export_data, "csv", "accounts", "the chart of accounts with the balances, as CSV", write_accounts_csv},
    {Kind::export_data, "csv", "transactions", "the current transactions, as CSV", write_transactions_csv, false,
     read_transactions},
    {Kind::export_data, "csv", "monthly-summary", "the monthly summary, as CSV", write_monthly_summary_csv, false,
     read_monthly_summary, "--account"},
    {Kind::export_data, "journal", "", "a plain-text accounting journal, as ledger reads it", write_journal, false,
     read_transactions},
});

constexpr auto options = std::to_array<CommandOption>({
    {"--account", "NNN|ALL", "the account summary's account, or ALL (the default);\n"
                             "                      the monthly summary's in place of cash: NNN[,NNN]..."},
    {"--periods", "N", "how many periods back it reads, 0 to 12 (default 12)"},
    {"--sort", "KEY", "its order: description, date, check or account"},
});

// The history files too: the account summary must not leave out a file
// that cannot be read.
constexpr const auto& files = report_files<ledger_book_files>;

}  // namespace

void read_account_summary(Ledger& l, const CommandRequest& request) {
    const int history = l.params.history_count;

    int periods = history;
    if (const auto text = request.option("--periods")) {
        const std::optional<long> n = whole_number(*text);
        if (!n || *n > history)
            throw CommandError{exit_usage, "--periods takes a number from 0 to " + std::to_string(history) + ", not " + *text};
        periods = static_cast<int>(*n);
    }

    char sort = 0;
    if (const auto key = request.option("--sort")) {
        constexpr std::array<std::pair<std::string_view, char>, 4> keys = {
            {{"description", 'T'}, {"date", 'D'}, {"check", 'C'}, {"account", 'A'}}};
        const auto it = std::find_if(keys.begin(), keys.end(), [&](const auto& k) { return k.first == *key; });
        if (it == keys.end())
            throw CommandError{exit_usage, "--sort takes description, date, check or account, not " + *key};
        sort = it->second;
    }

    // The account as the summary's field takes it: three characters, upper case.
    std::string selector = "ALL";
    if (const auto account = request.option("--account")) {
        selector = upper_case(as_typed(*account, 3));
        const bool fits = !account->empty() && account->size() <= 3;
        if (!fits || (selector != "ALL" && !find_account(l, selector))) {
            const bool title = fits && std::any_of(l.accounts.begin() + 1, l.accounts.end(), [&](const AccountRecord& a) {
                return a.number == CountedText<3>(selector) && a.is_title();
            });
            throw CommandError{exit_usage, "--account " + *account +
                                               (title ? " is a title account, which takes no postings"
                                                      : " is not an account of the chart")};
        }
    }
    l.summary_selector = selector;

    if (!gather_summary(l, selector, periods))
        throw CommandError{exit_failed, "Not Enough Memory Available: the periods asked for hold more "
                                        "transactions than the account summary takes at once (" +
                                            std::to_string(transaction_limit) + ")" +
                                            (periods > 0 ? "; ask for fewer periods" : "")};
    if (sort != 0) sort_transactions_by(l, sort);
}

void read_monthly_summary(Ledger& l, const CommandRequest& request) {
    std::vector<long> accounts;
    const std::optional<std::string> named = request.option("--account");
    if (named) {
        const long first_profit_and_loss = find_sales_base(l).first_profit_and_loss;
        std::string_view list = *named;
        while (true) {
            const std::size_t comma = list.find(',');
            const std::string number(list.substr(0, comma));
            const long slot = number.empty() || number.size() > 3 ? 0 : search_chart(l.accounts, as_typed(number, 3));
            if (slot == 0)
                throw CommandError{exit_usage, "--account " + number + " is not an account of the chart that takes postings"};
            if (slot >= first_profit_and_loss)
                throw CommandError{exit_usage, "--account " + number +
                                                   " is a profit-and-loss account: the summary shows its figures "
                                                   "as income or expenses; name balance-sheet accounts"};
            if (std::find(accounts.begin(), accounts.end(), slot) == accounts.end()) accounts.push_back(slot);
            if (comma == std::string_view::npos) break;
            list.remove_prefix(comma + 1);
        }
    } else {
        accounts = cash_accounts(l);
    }
    load_transactions(l);
    gather_monthly_summary(l, std::move(accounts), named.has_value());
}

void load_for_command(Ledger& l, const std::optional<std::string>& date) {
    set_file_names(l);
    load_chart(l);
    if (take_no_gl_printed_marker(l.accounts)) l.gl_printed = false;
    l.company_name = chart_company_name(l.accounts);
    l.report_date = date && !date->empty() ? as_typed(*date, report_date_length)
                                           : month_end_default(l.ui.platform.today());
}

const CommandProgram<Ledger> command_program{"ledra", ProgramKind::ledger, outputs, files, load_for_command, options};

}  // namespace books::ledger
