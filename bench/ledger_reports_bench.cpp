// The general ledger report on full books (800 accounts, 6000
// transactions) written to a report file: the longest report of the ledger.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_support.h"
#include "common/console.h"
#include "common/platform.h"
#include "common/ui.h"
#include "ledger/general_ledger_report.h"

namespace {

using namespace books;
using namespace books::ledger;

using bench::AnswerKeys;
using bench::QuietPlatform;

std::string padded(std::string s, std::size_t n) {
    s.resize(n, ' ');
    return s;
}

struct FullBooks {
    Console con;
    AnswerKeys keys{"\rFgl.txt\rn"};  // the report date kept, a file with headings
    QuietPlatform platform;
    Ui ui{con, keys, platform, ProgramKind::ledger};
    Ledger l{ui};
    std::filesystem::path dir, old_cwd = std::filesystem::current_path();

    FullBooks() {
        dir = std::filesystem::temp_directory_path() / "books-report-bench";
        std::filesystem::create_directories(dir);
        std::filesystem::current_path(dir);
        for (int i = 0; i < 800; ++i) {
            AccountRecord a = AccountRecord::blank();
            a.number = std::to_string(100 + i);
            a.code = "11";
            a.description = padded("Account " + std::to_string(i), 27);
            if (i % 20 == 0) {
                a.current_balance = a.ytd_balance = real48c::title_marker();
            } else {
                a.current_balance = i * 10.25;
                a.ytd_balance = i * 20.5;
            }
            l.accounts.push_back(a);
        }
        for (int i = 0; i < 6000; ++i) {
            TransactionRecord t = TransactionRecord::blank();
            t.description = padded("Transaction " + std::to_string(i), 21);
            t.reference = padded(std::to_string(i % 1000), 5);
            t.date = i % 10 == 0 ? "0685" : "0615";
            t.account = std::to_string(101 + (i * 7) % 799);
            t.amount = (i % 2 ? -1 : 1) * (12.34 + i);
            l.transactions.push_back(t);
        }
        l.company_name = padded("BENCH COMPANY", 27);
        l.report_date = "NOVEMBER 30, 2026";
    }
    ~FullBooks() {
        std::filesystem::current_path(old_cwd);
        std::filesystem::remove_all(dir);
    }
};

void BM_GeneralLedgerToFile(benchmark::State& state) {
    FullBooks b;
    for (auto _ : state) {
        print_general_ledger(b.l, false);
        b.l.report.close();
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(b.dir / "gl.txt"));
}
BENCHMARK(BM_GeneralLedgerToFile)->Unit(benchmark::kMillisecond);

}  // namespace
