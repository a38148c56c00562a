#include "sample/full_books.h"

#include <array>
#include <string>

#include "common/chart_file.h"
#include "common/fields.h"
#include "common/record_file.h"
#include "ledger/ledger_files.h"
#include "sample/sample_company.h"

namespace books::sample {

namespace {

struct Section {
    const char* code;  // of the detail accounts
    const char* word;  // their descriptions: word and a number
    int count;
};

// The chart in order: each section's title, its detail accounts, the
// titles that close it. 16 titles and 784 detail accounts: 800 in all.
struct Title {
    const char* code;
    const char* description;
};
struct Block {
    std::array<Title, 2> before;  // a code of "" ends the list
    Section details;
    std::array<Title, 4> after;
};
constexpr std::array<Block, 5> blocks = {{
    {{{{"10", "FULL BOOKS TRADING COMPANY"}, {"11", "ASSETS"}}},
     {"11", "Asset", 200},
     {{{"14", "TOTAL ASSETS"}, {"21", "LIABILITIES"}, {"", ""}, {"", ""}}}},
    {{{{"", ""}, {"", ""}}},
     {"21", "Liability", 100},
     {{{"22", "TOTAL LIABILITIES"}, {"21", "CAPITAL"}, {"", ""}, {"", ""}}}},
    {{{{"", ""}, {"", ""}}},
     {"21", "Owner's capital", 1},
     {{{"25", "CURRENT EARNINGS"}, {"24", "TOTAL LIABILITIES & CAPITAL"}, {"31", "SALES"}, {"", ""}}}},
    {{{{"", ""}, {"", ""}}},
     {"31", "Sales line", 100},
     {{{"32", "TOTAL SALES"}, {"41", "COST OF SALES"}, {"", ""}, {"", ""}}}},
    {{{{"", ""}, {"", ""}}},
     {"41", "Cost item", 150},
     {{{"42", "TOTAL COST OF SALES"}, {"53", "GROSS PROFIT"}, {"61", "OPERATING EXPENSES"}, {"", ""}}}},
}};
constexpr Section expenses = {"61", "Expense", 233};
constexpr std::array<Title, 2> closing = {{{"62", "TOTAL OPERATING EXPENSES"}, {"74", "NET INCOME"}}};

std::string digits(int n, int width) {
    std::string s = std::to_string(n);
    return std::string(static_cast<std::size_t>(width) - s.size(), '0') + s;
}

// A fixed sequence of numbers, so the books are the same on every run.
struct Sequence {
    unsigned long long state = 12345;
    int next(int limit) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((state >> 33) % static_cast<unsigned long long>(limit));
    }
    double amount(int dollars) { return next(dollars * 100 + 1) / 100.0 + 1.0; }
};

}  // namespace

FullBooks make_full_books(int month) {
    FullBooks b;
    int number = 0;
    auto add = [&](const char* code, const std::string& description, bool title) {
        AccountRecord a = AccountRecord::blank();
        a.number = digits(number++, 3);
        a.code = code;
        a.description = as_typed(description, 27);
        if (title) a.current_balance = a.ytd_balance = real48c::title_marker();
        b.accounts.push_back(a);
        return static_cast<int>(b.accounts.size()) - 1;
    };
    struct Range {
        int first = 0, count = 0;
    };
    std::array<Range, 6> detail{};
    auto add_section = [&](const Section& s) {
        Range r{static_cast<int>(b.accounts.size()), s.count};
        for (int i = 1; i <= s.count; ++i) add(s.code, s.count == 1 ? s.word : std::string(s.word) + " " + std::to_string(i), false);
        return r;
    };
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        for (const Title& t : blocks[k].before)
            if (*t.code != '\0') add(t.code, t.description, true);
        detail[k] = add_section(blocks[k].details);
        for (const Title& t : blocks[k].after)
            if (*t.code != '\0') add(t.code, t.description, true);
    }
    detail[5] = add_section(expenses);
    for (const Title& t : closing) add(t.code, t.description, true);
    const Range assets = detail[0], liabilities = detail[1], capital = detail[2], sales = detail[3],
                costs = detail[4], expense = detail[5];

    Sequence seq;
    auto pick = [&](const Range& r) { return r.first + seq.next(r.count); };
    auto post = [&](int slot, double amount, bool current) {
        AccountRecord& a = b.accounts[static_cast<std::size_t>(slot)];
        a.ytd_balance += amount;
        if (current) a.current_balance += amount;
    };
    const std::string mm = digits(month < 1 || month > 12 ? 1 : month, 2);
    int reference = 1000;
    auto entry = [&](const std::string& description, const std::string& day,
                     std::initializer_list<std::pair<int, double>> lines) {
        ++reference;
        for (const auto& [slot, amount] : lines) {
            TransactionRecord t = TransactionRecord::blank();
            t.description = as_typed(description, 21);
            t.reference = as_typed(std::to_string(reference), 5);
            t.date = mm + day;
            t.account = b.accounts[static_cast<std::size_t>(slot)].number;
            t.amount = amount;
            b.transactions.push_back(t);
            post(slot, t.amount, !t.is_opening());
        }
    };

    // Earlier periods of the year, which only the year-to-date balances hold.
    for (int i = 0; i < sales.count; ++i) {
        const double amount = seq.amount(20000);
        post(sales.first + i, -amount, false);
        post(assets.first, amount, false);
    }
    for (int i = 0; i < expense.count; ++i) {
        const double amount = seq.amount(3000);
        post(expense.first + i, amount, false);
        post(assets.first, -amount, false);
    }
    // The opening balances, then the month: 200 entries of two lines, then
    // 2800 more, 6000 transactions in all.
    for (int i = 0; i < assets.count; ++i) entry("Opening balance", "80", {{assets.first + i, 5000.00}, {capital.first, -5000.00}});
    for (int i = 0; i < 2800; ++i) {
        const std::string day = digits(1 + i * 28 / 2800, 2);
        const double amount = seq.amount(900);
        switch (i % 4) {
        case 0: entry("Sale " + std::to_string(i), day, {{pick(assets), amount}, {pick(sales), -amount}}); break;
        case 1: entry("Stock bought", day, {{pick(costs), amount}, {pick(liabilities), -amount}}); break;
        case 2: entry("Bill paid", day, {{pick(expense), amount}, {pick(assets), -amount}}); break;
        default: entry("Supplier paid", day, {{pick(liabilities), amount}, {pick(assets), -amount}}); break;
        }
    }
    return b;
}

std::string create_full_directory(const std::string& directory, int month) {
    FullBooks b = make_full_books(month);
    // The month has not been through a printed general ledger.
    return create_books_directory(directory, {{ledger::chart_file_name, chart_bytes(b.accounts, false)},
                                              {ledger::transactions_file_name, record_bytes(b.transactions)}});
}

}  // namespace books::sample
