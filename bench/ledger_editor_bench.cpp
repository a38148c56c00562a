// The transaction editor's find over a full journal whose references are
// all blank (one run of equal references): a search that matches nothing
// examines every transaction.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_support.h"
#include "common/console.h"
#include "common/ui.h"
#include "ledger/ledger_state.h"
#include "ledger/transaction_editor.h"

namespace {

using namespace books;
using namespace books::ledger;

// Keys read again and again in the same order.
class RepeatedKeys : public KeySource {
public:
    explicit RepeatedKeys(std::string keys) : keys_(std::move(keys)) {}
    std::uint8_t read_char() override {
        const char c = keys_[next_++ % keys_.size()];
        return static_cast<std::uint8_t>(c);
    }
    bool key_waiting() override { return false; }

private:
    std::string keys_;
    std::size_t next_ = 0;
};

void BM_FindWithoutMatch(benchmark::State& state) {
    Console con;
    // Esc leaves the adding mode; F, C (check number), ZZ and Enter search
    // the references; Esc leaves the editor.
    RepeatedKeys keys("\x1b" "FCZZ\r" "\x1b");
    bench::QuietPlatform platform;
    Ui ui{con, keys, platform, ProgramKind::ledger};
    Ledger l{ui};
    for (int i = 0; i < 6000; ++i) {
        TransactionRecord t = TransactionRecord::blank();
        t.description = "Transaction " + std::to_string(i);
        t.date = "0615";
        t.account = "100";
        l.transactions.push_back(t);
    }
    for (auto _ : state) {
        ui.estimates.memory_remaining = ui.estimates.disk_remaining = 1 << 30;
        transaction_editor(l);
    }
}
BENCHMARK(BM_FindWithoutMatch)->Unit(benchmark::kMillisecond);

}  // namespace
