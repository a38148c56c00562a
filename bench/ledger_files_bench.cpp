// Loading and saving a full set of ledger books, and the number formatting
// every report line goes through.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_support.h"
#include "common/console.h"
#include "common/number_text.h"
#include "common/platform.h"
#include "common/ui.h"
#include "ledger/ledger_files.h"

namespace {

using namespace books;
using namespace books::ledger;

using bench::NoKeys;
using bench::QuietPlatform;

struct Books {
    Console con;
    NoKeys keys;
    QuietPlatform platform;
    Ui ui{con, keys, platform, ProgramKind::ledger};
    Ledger l{ui};
    std::string dir;

    Books() {
        dir = (std::filesystem::temp_directory_path() / "books-bench/").string();
        std::filesystem::create_directories(dir);
        ui.settings.data_path = dir;
        set_file_names(l);
        for (int i = 0; i < 800; ++i) {
            AccountRecord a = AccountRecord::blank();
            a.number = std::to_string(100 + i);
            a.code = "61";
            a.description = "Account " + std::to_string(i);
            a.current_balance = i * 10.25;
            a.ytd_balance = i * 20.5;
            l.accounts.push_back(a);
        }
        for (int i = 0; i < 6000; ++i) {
            TransactionRecord t = TransactionRecord::blank();
            t.description = "Transaction " + std::to_string(i);
            t.date = "0615";
            t.account = std::to_string(100 + i % 800);
            t.amount = (i % 2 ? -1 : 1) * 12.34;
            l.transactions.push_back(t);
        }
    }
    ~Books() { std::filesystem::remove_all(dir); }
};

void BM_SaveBooks(benchmark::State& state) {
    Books b;
    for (auto _ : state) {
        save_books(b.l);
    }
}
BENCHMARK(BM_SaveBooks)->Unit(benchmark::kMicrosecond);

void BM_EncodeBooks(benchmark::State& state) {
    Books b;
    for (auto _ : state) {
        benchmark::DoNotOptimize(transactions_file_bytes(b.l));
        benchmark::DoNotOptimize(chart_file_bytes(b.l));
    }
}
BENCHMARK(BM_EncodeBooks)->Unit(benchmark::kMicrosecond);

void BM_LoadBooks(benchmark::State& state) {
    Books b;
    save_books(b.l);
    for (auto _ : state) {
        load_chart(b.l);
        load_transactions(b.l);
        benchmark::DoNotOptimize(b.l.transaction_total);
    }
}
BENCHMARK(BM_LoadBooks)->Unit(benchmark::kMicrosecond);

void BM_AmountTexts(benchmark::State& state) {
    double v = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(format_amount_grouped(v, 12));
        benchmark::DoNotOptimize(format_amount_signed(-v, SignRule::ledger));
        v += 1234.57;
        if (v > 1e7) v -= 1e7;  // amounts of everyday size
    }
}
BENCHMARK(BM_AmountTexts);

}  // namespace
