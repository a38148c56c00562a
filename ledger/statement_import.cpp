#include "ledger/statement_import.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "common/chart_search.h"
#include "common/command_mode.h"
#include "common/fields.h"
#include "common/number_text.h"
#include "ledger/account_match.h"
#include "ledger/ledger_files.h"
#include "ledger/posting.h"

namespace books::ledger {

namespace {

constexpr std::array<const char*, 12> month_names = {"January", "February", "March",     "April",   "May",      "June",
                                                     "July",    "August",   "September", "October", "November", "December"};

int month_number(const Date& d) { return d.year * 12 + d.month - 1; }
int day_number(const Date& d) { return d.year * 10000 + d.month * 100 + d.day; }

std::string period_name(const Date& d) {
    return std::string(month_names[static_cast<std::size_t>(d.month - 1)]) + " " + std::to_string(d.year);
}

std::string date_text(const Date& d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year % 10000, d.month % 100, d.day % 100);
    return buf;
}

std::string amount_text(Cents c) {
    std::string s = format_amount_grouped(static_cast<double>(c) / 100.0, 20);
    return std::string(trim_right(std::string_view(s).substr(s.find_first_not_of(' '))));
}

[[noreturn]] void refuse(const std::string& why) { throw CommandError{exit_failed, why + "; nothing was imported"}; }

// The account must be one of the chart that takes postings.
void check_account(const Ledger& l, const std::string& number, const std::string& where) {
    if (search_chart(l.accounts, as_typed(number, 3)) != 0) return;
    const bool title = std::any_of(l.accounts.begin() + 1, l.accounts.end(), [&](const AccountRecord& a) {
        return a.number == CountedText<3>(as_typed(number, 3)) && a.is_title();
    });
    refuse(where + ": account " + number + (title ? " is a title account, which takes no postings" : " is not in the chart"));
}

// The current period: the month of the books' latest transaction of the
// period when there is one, in the year that puts it on or before today;
// else the month of the statement's latest new line.
Date current_period(const Ledger& l, const Statement& st, const std::vector<std::size_t>& fresh, const Date& today) {
    for (std::size_t i = l.transactions.size(); i-- > 1;) {
        const TransactionRecord& t = l.transactions[i];
        if (t.is_opening()) continue;
        const std::string_view date = t.date.view();
        const int month = date.size() >= 2 && date[0] >= '0' && date[0] <= '9' && date[1] >= '0' && date[1] <= '9'
                              ? (date[0] - '0') * 10 + (date[1] - '0')
                              : 0;
        if (month < 1 || month > 12) continue;
        return {month <= today.month ? today.year : today.year - 1, month, 1};
    }
    Date latest{0, 1, 1};
    for (std::size_t i : fresh)
        if (day_number(st.lines[i].date) > day_number(latest)) latest = st.lines[i].date;
    return {latest.year, latest.month, 1};
}

std::string two_digits(int n) {
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02d", n % 100);
    return buf;
}

}  // namespace

StatementPlan plan_statement_import(Ledger& l, const Statement& st, const ImportRules& rules,
                                    const std::vector<ImportedLine>& recorded, const std::string& rules_file) {
    StatementPlan plan;
    check_account(l, rules.bank_account, rules_file + ": the bank's account");
    check_account(l, rules.suspense_account, rules_file + ": the suspense account");

    std::vector<ImportedLine> keys;
    keys.reserve(st.lines.size());
    for (const StatementLine& line : st.lines) keys.push_back(imported_line(rules.bank_account, line));
    std::vector<std::size_t> fresh = lines_not_imported(recorded, keys);
    plan.new_lines = static_cast<long>(fresh.size());
    plan.known_lines = static_cast<long>(st.lines.size() - fresh.size());

    const Date today = l.ui.platform.today();
    plan.period = current_period(l, st, fresh, today);
    // In date order; lines of one day keep the statement's order (or its
    // reverse, when the statement lists the newest first).
    const bool newest_first =
        !st.lines.empty() && day_number(st.lines.front().date) > day_number(st.lines.back().date);
    if (newest_first) std::reverse(fresh.begin(), fresh.end());
    std::stable_sort(fresh.begin(), fresh.end(), [&](std::size_t a, std::size_t b) {
        return day_number(st.lines[a].date) < day_number(st.lines[b].date);
    });

    const long room = transaction_limit - l.transaction_count();
    if (2 * plan.new_lines > room)
        refuse(st.file + ": its " + std::to_string(plan.new_lines) + " new lines make " +
               std::to_string(2 * plan.new_lines) + " transactions, and the ledger has room for " +
               std::to_string(std::max(0L, room)) + " more (at most " + std::to_string(transaction_limit) + ")");

    for (std::size_t i : fresh) {
        const StatementLine& line = st.lines[i];
        const std::string where = st.file + " " + st.where + " " + std::to_string(line.line);
        if (day_number(line.date) > day_number(today))
            refuse(where + ": dated " + date_text(line.date) + ", after today");
        if (month_number(line.date) != month_number(plan.period))
            refuse(where + ": dated " + date_text(line.date) + ", outside the current period (" +
                   period_name(plan.period) + ")");
        const MatchedLine m = match_line(rules, line);
        if (m.rule != nullptr) check_account(l, m.account, where + " (the rule of " + rules_file + " line " +
                                                               std::to_string(m.rule->line) + ")");
        else ++plan.suspense_lines;

        TransactionRecord t = TransactionRecord::blank();
        t.description = as_typed(m.description, 21);
        t.reference = as_typed(m.reference, 5);
        t.date = two_digits(line.date.month) + two_digits(line.date.day);
        t.account = as_typed(rules.bank_account, 3);
        t.amount = static_cast<double>(line.amount) / 100.0;
        plan.added.push_back(t);
        t.account = as_typed(m.account, 3);
        t.amount = -static_cast<double>(line.amount) / 100.0;
        plan.added.push_back(t);
        plan.record_lines.push_back(keys[i]);
    }
    return plan;
}

void apply_statement_plan(Ledger& l, const StatementPlan& plan) {
    for (const TransactionRecord& t : plan.added) {
        l.transactions.push_back(t);
        l.transaction_total += t.amount;
        (void)post(l, t);
    }
    if (!plan.added.empty()) l.gl_printed = false;
}

FileStep statement_import_step(const Ledger& l, const std::vector<ImportedLine>& recorded, const StatementPlan& plan) {
    FileStep step(l.ui.settings.data_path);
    step.put(l.transactions_file, transactions_file_bytes(l));
    step.put(l.chart_file, chart_file_bytes(l));
    step.put(l.ui.settings.data_path + import_record_file_name,
             import_record_bytes(recorded, plan.record_lines, l.ui.platform.today()));
    return step;
}

std::string import_summary(Ledger& l, const Statement& st, const ImportRules& rules, const StatementPlan& plan,
                           bool dry_run) {
    const auto lines = [](long n) { return std::to_string(n) + (n == 1 ? " line" : " lines"); };
    std::string out = (dry_run ? "Would import " : "Imported ") + lines(plan.new_lines) + " of " + st.file +
                      " into account " + rules.bank_account;
    if (plan.new_lines > 0) out += ", " + period_name(plan.period);
    out += ".\n";
    if (plan.known_lines > 0) out += lines(plan.known_lines) + " had been imported before and " +
                                     (plan.known_lines == 1 ? "was" : "were") + " left out.\n";
    if (plan.suspense_lines > 0)
        out += lines(plan.suspense_lines) + " matched no rule and " + (dry_run ? "would go" : "went") +
               " to the suspense account " + rules.suspense_account + ".\n";
    if (st.closing_balance) {
        const long slot = search_chart(l.accounts, as_typed(rules.bank_account, 3));
        const auto ledger_cents = static_cast<Cents>(
            static_cast<double>(l.accounts[static_cast<std::size_t>(slot)].ytd_balance) * 100.0 +
            (l.accounts[static_cast<std::size_t>(slot)].ytd_balance < 0 ? -0.5 : 0.5));
        const Cents bank = *st.closing_balance;
        out += "The statement's closing balance is " + amount_text(bank) + "; account " + rules.bank_account +
               (dry_run ? " would hold " : " holds ") + amount_text(ledger_cents);
        out += ledger_cents == bank ? ": they agree.\n"
                                    : ", " + amount_text(ledger_cents > bank ? ledger_cents - bank : bank - ledger_cents) +
                                          (ledger_cents > bank ? " more than the bank.\n" : " less than the bank.\n");
    }
    return out;
}

}  // namespace books::ledger
