#include "ledger/monthly_summary.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <cctype>

#include "common/chart_search.h"
#include "common/csv.h"
#include "common/fields.h"
#include "common/number_text.h"
#include "common/record_file.h"
#include "common/report_output.h"
#include "ledger/income_statement.h"
#include "ledger/ledger_files.h"
#include "ledger/report_parts.h"

namespace books::ledger {

namespace {

constexpr std::array<const char*, 12> month_names = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                     "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// What one period's transactions add up to.
struct PeriodSums {
    double income = 0, expenses = 0;
    double balance_change = 0;  // every entry on the shown accounts, opening ones too
    std::array<int, 13> months{};
};

// The month most of the period's dated entries (opening ones aside) fall in.
std::string usual_month(const PeriodSums& s) {
    int best = 0;
    for (int m = 1; m <= 12; ++m)
        if (s.months[static_cast<std::size_t>(m)] > s.months[static_cast<std::size_t>(best)]) best = m;
    return best == 0 ? std::string() : month_names[static_cast<std::size_t>(best - 1)];
}

// The month a report date such as "NOVEMBER 30, 2026" begins with.
std::string month_of_date(std::string_view date) {
    const std::string head = upper_case(date.substr(0, 3));
    for (const char* m : month_names)
        if (head == m) return head;
    return {};
}

bool is_income(const AccountRecord& a) { return digit_value(class_char(a)) % 2 == 1; }

// An account number as a number: its length and its characters.
std::uint32_t number_key(std::string_view number) {
    std::uint32_t key = static_cast<std::uint32_t>(std::min<std::size_t>(number.size(), 3));
    for (std::size_t i = 0; i < 3; ++i)
        key = key << 8 | (i < number.size() ? static_cast<unsigned char>(number[i]) : 0u);
    return key;
}

// What a period's entries go to: each account number of the chart and the
// slot the chart's lookup gives it (none for a title), worked out once, so
// twelve files of entries cost a table lookup each.
class Postings {
public:
    Postings(const Ledger& l, const std::vector<long>& shown)
        : l_(l), first_profit_and_loss_(find_sales_base(l).first_profit_and_loss), shown_(l.accounts.size(), 0) {
        for (const long slot : shown) shown_[static_cast<std::size_t>(slot)] = 1;
        slots_.reserve(l.accounts.size() * 2);
        for (std::size_t i = 1; i < l.accounts.size(); ++i) {
            const std::string_view number = l.accounts[i].number.view();
            slots_.emplace(number_key(number), search_chart(l.accounts, number));
        }
    }

    void add(const TransactionRecord& t, PeriodSums& s) const {
        const auto found = slots_.find(number_key(t.account.view()));
        if (found == slots_.end() || found->second == 0) return;  // no statement shows it
        const long slot = found->second;
        const double amount = t.amount;
        if (shown_[static_cast<std::size_t>(slot)]) s.balance_change += amount;
        if (t.is_opening()) return;
        const std::string_view mm = month_of(t);
        if (mm.size() == 2 && is_digit_char(mm[0]) && is_digit_char(mm[1])) {
            const int m = (mm[0] - '0') * 10 + (mm[1] - '0');
            if (m >= 1 && m <= 12) ++s.months[static_cast<std::size_t>(m)];
        }
        if (slot < first_profit_and_loss_) return;
        if (is_income(l_.accounts[static_cast<std::size_t>(slot)])) s.income -= amount;
        else s.expenses += amount;
    }

private:
    const Ledger& l_;
    long first_profit_and_loss_;
    std::vector<char> shown_;
    std::unordered_map<std::uint32_t, long> slots_;
};

std::string balance_heading(const MonthlySummary& m) { return m.named ? "BALANCE" : "CASH"; }

// The newest period without figures, whose absence leaves the balances
// before it unknown; nullptr when every period has them.
const PeriodFigures* newest_gap(const MonthlySummary& m) {
    for (auto it = m.periods.rbegin(); it != m.periods.rend(); ++it)
        if (!it->problem.empty()) return &*it;
    return nullptr;
}

}  // namespace

std::vector<long> cash_accounts(const Ledger& l) {
    const long first_profit_and_loss = find_sales_base(l).first_profit_and_loss;
    std::vector<long> assets, cash;
    for (long i = 1; i < first_profit_and_loss; ++i) {
        const AccountRecord& a = l.accounts[static_cast<std::size_t>(i)];
        if (a.is_title() || class_char(a) != '1') continue;
        assets.push_back(i);
        const std::string words = upper_case(a.description.view());
        if (words.find("CASH") != std::string::npos || words.find("BANK") != std::string::npos) cash.push_back(i);
    }
    if (cash.empty() && !assets.empty()) cash.push_back(assets.front());
    return cash;
}

void gather_monthly_summary(Ledger& l, std::vector<long> accounts, bool named) {
    MonthlySummary& m = l.monthly;
    m = {};
    m.accounts = std::move(accounts);
    m.named = named;
    const long first_profit_and_loss = find_sales_base(l).first_profit_and_loss;
    const Postings postings(l, m.accounts);

    // The current period: its income and expenses as the income statement
    // takes them, from the chart's current balances; the balance at its end
    // from the year-to-date balances, as the balance sheet shows them.
    PeriodFigures current;
    current.file = transactions_file_name;
    for (long i = first_profit_and_loss; i <= l.account_count(); ++i) {
        const AccountRecord& a = l.accounts[static_cast<std::size_t>(i)];
        if (a.is_title()) continue;
        if (is_income(a)) current.income -= a.current_balance;
        else current.expenses += a.current_balance;
    }
    double balance = 0;
    for (const long slot : m.accounts) balance += l.accounts[static_cast<std::size_t>(slot)].ytd_balance;
    if (!m.accounts.empty()) current.balance = balance;
    PeriodSums sums;
    for (long i = 1; i <= l.transaction_count(); ++i)
        postings.add(l.transactions[static_cast<std::size_t>(i)], sums);
    current.month = usual_month(sums);
    if (current.month.empty()) current.month = month_of_date(l.report_date);
    current.net_income = current.income - current.expenses;
    m.periods.push_back(current);

    // Back through the history files to the oldest there is; each period's
    // closing balance is the next one's less the entries made after it.
    int oldest = 0;
    for (int n = l.params.history_count; n >= 1 && oldest == 0; --n)
        if (look_at_record_file(history_file_name(l, n), TransactionRecord::size).status != RecordFileRead::Status::missing)
            oldest = n;
    std::optional<double> later_balance = current.balance;
    double later_change = sums.balance_change;
    bool later_known = true;
    for (int n = 1; n <= oldest; ++n) {
        PeriodFigures p;
        p.file = history_name(ledger_book_files.history, n).str();
        if (later_known && later_balance) p.balance = *later_balance - later_change;
        const RecordFileRead r = read_record_file(history_file_name(l, n), TransactionRecord::size);
        if (r.status == RecordFileRead::Status::missing) p.problem = "missing";
        else if (r.status != RecordFileRead::Status::ok) p.problem = r.problem;
        else if (r.size % TransactionRecord::size != 0)
            p.problem = "damaged: " + std::to_string(r.size) + " bytes are not whole " +
                        std::to_string(TransactionRecord::size) + "-byte records";
        PeriodSums s;
        if (p.problem.empty()) {
            for (std::size_t i = 0; i < r.count; ++i)
                postings.add(TransactionRecord::decode(r.bytes.data() + i * TransactionRecord::size), s);
            p.income = s.income;
            p.expenses = s.expenses;
            p.net_income = s.income - s.expenses;
            p.month = usual_month(s);
        } else {
            later_known = false;
        }
        later_balance = p.balance;
        later_change = s.balance_change;
        m.periods.insert(m.periods.begin(), p);
    }
}

bool write_monthly_summary(Ledger& l) {
    ReportState& r = l.report;
    const MonthlySummary& m = l.monthly;
    int line_count = 0;
    auto line = [&](std::string_view text) {
        r.line(text);
        ++line_count;
    };
    if (!r.without_headings) {
        line(right_aligned(l.company_name, 48));
        line(std::string(30, ' ') + "MONTHLY SUMMARY");
        line(trim_right(std::string(30, ' ') + "AS OF " + l.report_date));
        line("");
        const std::string balance = balance_heading(m);
        std::string columns = "PERIOD  FILE      ";
        for (const std::string_view title : {std::string_view("INCOME"), std::string_view("EXPENSES"),
                                             std::string_view("NET INCOME"), std::string_view(balance)})
            columns += right_aligned(title, 14) + " ";
        line(trim_right(columns));
        line("");
    }
    for (const PeriodFigures& p : m.periods) {
        std::string text = left_aligned(p.month, 8) + left_aligned(p.file, 10);
        if (!p.problem.empty()) {
            text += "no figures: " + p.problem;
        } else {
            for (const double v : {p.income, p.expenses, p.net_income}) text += format_amount_grouped(v, 14);
            text += p.balance ? format_amount_grouped(*p.balance, 14) : right_aligned("unknown", 14);
        }
        line(trim_right(text));
        if (r.on_paper() && pause_check(r)) return false;
    }
    line("");
    const std::string label = balance_heading(m) + ": ";
    if (m.accounts.empty()) line(label + "no asset account in the chart");
    for (std::size_t i = 0; i < m.accounts.size(); ++i) {
        const AccountRecord& a = l.accounts[static_cast<std::size_t>(m.accounts[i])];
        line((i == 0 ? label : std::string(label.size(), ' ')) + a.number.str() + " " + trim_right(a.description.view()));
    }
    if (const PeriodFigures* gap = newest_gap(m))
        line("Balances before " + gap->file + " are unknown: it has no figures.");
    return !end_page(r, line_count);
}

bool write_monthly_summary_csv(Ledger& l) {
    std::string out;
    csv_record(out, {"file", "month", "income", "expenses", "net_income", "balance", "problem"});
    for (const PeriodFigures& p : l.monthly.periods) {
        const bool known = p.problem.empty();
        csv_record(out, {p.file, p.month, known ? csv_amount(p.income) : "", known ? csv_amount(p.expenses) : "",
                         known ? csv_amount(p.net_income) : "", known && p.balance ? csv_amount(*p.balance) : "",
                         p.problem});
    }
    l.report.write(out);
    return true;
}

Chart monthly_summary_chart(const Ledger& l) {
    const MonthlySummary& m = l.monthly;
    Chart c;
    c.title = trim_right(l.company_name) + (l.company_name.empty() ? "" : ": ") + "income, expenses and " +
              (m.named ? "balance" : "cash") + " by period";
    c.axis_label = "Dollars";
    ChartSeries income{ChartSeries::Kind::bar, "Income", {}};
    ChartSeries expenses{ChartSeries::Kind::bar, "Expenses", {}};
    ChartSeries net{ChartSeries::Kind::line, "Net income", {}};
    ChartSeries balance{ChartSeries::Kind::line, m.named ? "Balance" : "Cash", {}};
    for (const PeriodFigures& p : m.periods) {
        c.categories.push_back(p.month.empty() ? p.file : p.month);
        const bool known = p.problem.empty();
        income.values.push_back(known ? std::optional<double>(p.income) : std::nullopt);
        expenses.values.push_back(known ? std::optional<double>(p.expenses) : std::nullopt);
        net.values.push_back(known ? std::optional<double>(p.net_income) : std::nullopt);
        balance.values.push_back(known ? p.balance : std::nullopt);
    }
    c.series = {income, expenses, net, balance};
    return c;
}

}  // namespace books::ledger
