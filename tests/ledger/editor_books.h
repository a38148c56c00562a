// A ledger for the editor tests: a console, keys typed one at a time, a
// fixed platform that remembers the prompt row at each pause, and a
// temporary data directory.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ledger/ledger_files.h"
#include "ledger/ledger_state.h"
#include "tests/support/harness.h"

namespace books::test {

// The prompt area (rows 20 to 24) as text: its non-empty rows without
// their trailing blanks, one a line.
inline std::string prompt_area(const Console& con) {
    std::string out;
    for (int row = 20; row <= 24; ++row) {
        std::string r = screen_row(con, row);
        r.erase(r.find_last_not_of(' ') + 1);
        if (!r.empty()) out += (out.empty() ? "" : "\n") + r;
    }
    return out;
}

// Keys a person types: none is ever waiting ahead of the program, so
// "discard waiting keys" discards nothing of the script. Keeps the prompt
// area as it stood at each read.
struct TypedKeys : ScriptedKeys {
    const Console* con = nullptr;
    std::vector<std::string> prompts_at_reads;
    bool key_waiting() override { return false; }
    long reads_with_prompt(const std::string& text) const {
        long n = 0;
        for (const std::string& p : prompts_at_reads) n += p.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

protected:
    std::uint8_t next_char() override {
        if (con != nullptr) prompts_at_reads.push_back(prompt_area(*con));
        return ScriptedKeys::next_char();
    }
};

// Keeps the prompt area as it stood at each pause.
struct PausePlatform : TestPlatform {
    const Console* con = nullptr;
    std::vector<std::string> paused_prompts;
    void delay(int ms) override {
        TestPlatform::delay(ms);
        paused_prompts.push_back(prompt_area(*con));
    }
};

struct EditorBooks {
    Console con;
    TypedKeys keys;
    PausePlatform platform;
    Ui ui{con, keys, platform, ProgramKind::ledger};
    TempDir dir;
    ledger::Ledger l{ui};

    EditorBooks() {
        platform.con = &con;
        keys.con = &con;
        ui.settings.compute_attributes();
        ui.use_text_colours();
        ui.settings.data_path = dir.path();
        ledger::set_file_names(l);
        // What the main menu would have estimated.
        ui.estimates.memory_remaining = 400000;
        ui.estimates.disk_remaining = 10000000;
    }
    EditorBooks(const EditorBooks&) = delete;

    void chart(const std::vector<AccountRecord>& accounts) {
        for (const AccountRecord& a : accounts) l.accounts.push_back(a);
    }
    // Transactions as loaded from a file: counted in the total, not posted
    // again (the balances given with the chart already hold them).
    void journal(const std::vector<TransactionRecord>& ts) {
        for (const TransactionRecord& t : ts) {
            l.transactions.push_back(t);
            l.transaction_total += t.amount;
        }
    }
    // Runs an editor on the whole script, which must end by leaving it.
    void run(void (*editor)(ledger::Ledger&), const std::string& script) {
        keys.type(script);
        editor(l);
        EXPECT_EQ(keys.remaining(), 0u) << "keys left over";
    }
    // Runs an editor until the script runs out (the editor waits for more).
    void run_until_waiting(void (*editor)(ledger::Ledger&), const std::string& script) {
        keys.type(script);
        EXPECT_THROW(editor(l), ScriptExhausted);
    }
    std::vector<std::string> numbers() const {
        std::vector<std::string> out;
        for (std::size_t i = 1; i < l.accounts.size(); ++i) out.push_back(l.accounts[i].number.str());
        return out;
    }
    const AccountRecord& account_at(long slot) const { return l.accounts[static_cast<std::size_t>(slot)]; }
    const TransactionRecord& transaction_at(long slot) const {
        return l.transactions[static_cast<std::size_t>(slot)];
    }
};

// Typed texts are padded with blanks to the field length.
inline std::string pad(const std::string& s, std::size_t n) { return s + std::string(n - s.size(), ' '); }

}  // namespace books::test
