// A bank statement of 6000 lines into the books, whole process against
// whole process: `ledra --import csv` against `hledger import` of the same
// CSV with the same rules. The statement overlaps the last import: its
// first 3000 lines (the month before last) came in then and are left out,
// the 3000 of last month come in, 6000 transactions, as many as a period
// holds. Each run starts from the same files. The counters give the median
// wall-clock and CPU times, how many times faster ledra is (ratio_wall,
// ratio_cpu, best_ratio_wall of the fastest runs) and ledra's peak memory.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/process_runs.h"
#include "common/ledger_records.h"

namespace {

namespace fs = std::filesystem;
using books::bench::median_run;
using books::bench::Run;
using books::bench::run_once;
using books::AccountRecord;

constexpr int lines_per_month = 3000;

struct Payee {
    const char* words;
    const char* ours;    // our account for it
    const char* theirs;  // hledger's
    long cents;
};
constexpr std::array<Payee, 6> payees = {{{"CARD PAYMENT SHELL", "620", "expenses:fuel", -4510},
                                          {"FLOUR MILL CO", "410", "expenses:ingredients", -123450},
                                          {"COUNTER SALES DEPOSIT", "310", "income:sales", 55620},
                                          {"RENT PAYMENT", "520", "expenses:rent", -150000},
                                          {"BANK FEE", "610", "expenses:fees", -250},
                                          {"TRANSFER 88123", "999", "equity:suspense", 10000}}};

std::string date_text(int year, int month, int day) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year % 10000, month % 100, day % 100);
    return buf;
}

void write_text(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

struct ImportBooks {
    fs::path dir = fs::temp_directory_path() / ("books-import-bench-" + std::to_string(getpid()));
    fs::path seed = dir / "seed", books = dir / "books", statement = dir / "bank.csv";
    std::string ledra = std::string(BOOKS_PROGRAM_DIR) + "/ledra";
    std::string latest;  // hledger's record of what it imported last time
    bool ready = false;

    ImportBooks() {
        fs::create_directories(seed);
        fs::create_directories(books);
        // The month before last and last month, whatever today is.
        std::time_t now = std::time(nullptr);
        std::tm today{};
        localtime_r(&now, &today);
        int year = today.tm_year + 1900, month = today.tm_mon + 1;
        const auto back = [&] { month == 1 ? (month = 12, --year) : --month; };
        back();
        const int last_year = year, last_month = month;
        back();
        const int early_year = year, early_month = month;

        std::string head = "Date,Description,Amount,Balance\n", early = head, whole = head;
        long balance = 0;
        int last_day_lines = 0;
        for (int i = 0; i < 2 * lines_per_month; ++i) {
            const bool first_half = i < lines_per_month;
            const int day = 1 + (i % lines_per_month) * 28 / lines_per_month;
            const Payee& p = payees[static_cast<std::size_t>(i) % payees.size()];
            balance += p.cents;
            char amount[32], total[32];
            std::snprintf(amount, sizeof amount, "%.2f", static_cast<double>(p.cents) / 100.0);
            std::snprintf(total, sizeof total, "%.2f", static_cast<double>(balance) / 100.0);
            const std::string line = date_text(first_half ? early_year : last_year, first_half ? early_month : last_month, day) +
                                     "," + p.words + " " + std::to_string(i) + "," + amount + "," + total + "\n";
            whole += line;
            if (first_half) {
                early += line;
                if (day == 28) ++last_day_lines;
            }
        }
        write_text(dir / "early.csv", early);
        write_text(statement, whole);
        for (int i = 0; i < last_day_lines; ++i) latest += date_text(early_year, early_month, 28) + "\n";

        std::string ours = "bank-account 110\nsuspense-account 999\nskip 1\ndate-column 1\ndescription-column 2\n"
                           "amount-column 3\nbalance-column 4\n";
        std::string theirs = "skip 1\nfields date, description, amount, balance\ndate-format %Y-%m-%d\n"
                             "account1 assets:bank\naccount2 equity:suspense\n";
        for (const Payee& p : payees) {
            const std::string words = std::string(p.words).substr(0, std::string(p.words).find(' ', 5));
            ours += "match " + words + "\n    account " + p.ours + "\n";
            theirs += "if " + words + "\n  account2 " + p.theirs + "\n";
        }
        write_text(dir / "bank.rules", ours);
        write_text(dir / "hledger.rules", theirs);

        std::vector<std::uint8_t> chart;
        const auto add = [&](const char* number, const char* description, bool title) {
            AccountRecord a = AccountRecord::blank();
            a.number = number;
            a.code = "11";
            a.description = description;
            if (title) a.current_balance = a.ytd_balance = books::real48c::title_marker();
            chart.resize(chart.size() + AccountRecord::size);
            a.encode(chart.data() + chart.size() - AccountRecord::size);
        };
        add("001", "BENCH BAKERY", true);
        for (const auto& [n, d] : std::array<std::pair<const char*, const char*>, 7>{{{"110", "Bank"}, {"310", "Sales"},
                                                                                  {"410", "Ingredients"}, {"520", "Rent"},
                                                                                  {"610", "Fees"}, {"620", "Fuel"},
                                                                                  {"999", "Suspense"}}})
            add(n, d, false);
        write_text(seed / "LEDRA.COA", std::string(chart.begin(), chart.end()));
        write_text(dir / "LEDRA.COA", std::string(chart.begin(), chart.end()));
        Run r;
        // The earlier import, whose record the runs start from.
        ready = run_once({ledra, "--import", "csv", (dir / "early.csv").string(), "--rules", (dir / "bank.rules").string(),
                          seed.string()},
                         r) &&
                fs::file_size(seed / "LEDRA.IMP") == lines_per_month * 32u;
    }
    ~ImportBooks() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    void fresh_books() const {
        fs::remove(books / "LEDRA.TRN");
        fs::copy_file(dir / "LEDRA.COA", books / "LEDRA.COA", fs::copy_options::overwrite_existing);
        fs::copy_file(seed / "LEDRA.IMP", books / "LEDRA.IMP", fs::copy_options::overwrite_existing);
    }
    void fresh_journal() const {
        write_text(dir / "books.journal", "");
        write_text(dir / ".latest.bank.csv", latest);
    }
};

void BM_BankStatementImportProcessVsHledgerImport(benchmark::State& state) {
    static ImportBooks b;
    if (!b.ready) {
        state.SkipWithError("the books of the earlier import could not be made");
        return;
    }
    Run ours, theirs;
    const std::vector<std::string> ledra = {b.ledra, "--import", "csv", b.statement.string(), "--rules",
                                            (b.dir / "bank.rules").string(), b.books.string()};
    const std::vector<std::string> hledger = {"hledger", "-f", (b.dir / "books.journal").string(), "import",
                                              b.statement.string(), "--rules-file", (b.dir / "hledger.rules").string()};
    for (auto _ : state) {
        if (!median_run(ledra, 21, ours, [&] { b.fresh_books(); }) ||
            !median_run(hledger, 3, theirs, [&] { b.fresh_journal(); })) {
            state.SkipWithError("a run failed (is hledger installed?)");
            return;
        }
        state.SetIterationTime(ours.wall_ms / 1e3);
    }
    // Both took the 3000 new lines and left the rest.
    std::ifstream journal(b.dir / "books.journal");
    int entries = 0;
    for (std::string line; std::getline(journal, line);)
        if (!line.empty() && line[0] >= '0' && line[0] <= '9') ++entries;
    if (entries != lines_per_month || fs::file_size(b.books / "LEDRA.TRN") != 2u * lines_per_month * 43u) {
        state.SkipWithError("the two imports did not take the same 3000 lines");
        return;
    }
    state.counters["statement_lines"] = 2 * lines_per_month;
    comparison_counters(state, ours, theirs, "hledger");
}
BENCHMARK(BM_BankStatementImportProcessVsHledgerImport)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
