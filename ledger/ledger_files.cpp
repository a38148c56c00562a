#include "ledger/ledger_files.h"

#include <cerrno>
#include <algorithm>
#include <cstdio>
#include <span>
#include <type_traits>

#include "common/chart_file.h"
#include "common/chart_search.h"
#include "common/failure.h"
#include "common/file_step.h"
#include "common/record_file.h"

namespace books::ledger {

namespace {

template <typename Record>
void load_table(Ledger& l, const std::string& path, std::vector<Record>& table) {
    table.resize(1);  // keep the template
    const RecordFileRead r = read_record_file(path, Record::size);
    if (check_loaded(l.ui, path, r)) decode_records(r, table);
}

}  // namespace

void set_file_names(Ledger& l) {
    const std::string& p = l.ui.settings.data_path;
    l.transactions_file = p + transactions_file_name;
    l.chart_file = p + chart_file_name;
    l.transfer_file = p + transfer_file_name;
}

void load_chart(Ledger& l) { load_table(l, l.chart_file, l.accounts); }

void load_transactions(Ledger& l) {
    load_table(l, l.transactions_file, l.transactions);
    l.transaction_total = 0;
    for (std::size_t i = 1; i < l.transactions.size(); ++i) l.transaction_total += l.transactions[i].amount;
}

std::vector<std::string> books_file_paths(const Ledger& l) {
    return start_check_paths(ledger_book_files, l.ui.settings.data_path, l.params.history_count);
}

std::vector<std::uint8_t> transactions_file_bytes(const Ledger& l) {
    return record_bytes(std::span(l.transactions).subspan(1));
}

std::vector<std::uint8_t> chart_file_bytes(const Ledger& l) {
    return chart_bytes(std::span(l.accounts).subspan(1), l.gl_printed);
}

UnsavedWork unsaved_work(const Ledger& l) {
    UnsavedWork w;
    w.files = {{transactions_file_name, transactions_file_bytes(l)}, {chart_file_name, chart_file_bytes(l)}};
    if (l.transfer_taken > 0) w.taken.push_back({transfer_file_name, l.transfer_taken, TransactionRecord::size});
    return w;
}

void save_books(Ledger& l) {
    save_work(l.ui, unsaved_work(l));
    l.transfer_taken = 0;
}

void sort_chart(Ledger& l) {
    std::stable_sort(l.accounts.begin() + 1, l.accounts.end(),
                     [](const AccountRecord& a, const AccountRecord& b) { return a.number < b.number; });
}

bool find_account(Ledger& l, std::string_view number) {
    const long slot = search_chart(l.accounts, number);
    if (slot != 0) l.found_slot = slot;
    return slot != 0;
}

std::string history_file_name(const Ledger& l, int n) {
    return history_path(l.ui.settings.data_path, ledger_book_files.history, n);
}

void rotate_history(Ledger& l) {
    std::vector<AccountRecord> chart = l.accounts;
    for (std::size_t i = 1; i < chart.size(); ++i)
        if (!chart[i].is_title()) chart[i].current_balance = 0.0;
    FileStep step(l.ui.settings.data_path);
    step.put(l.chart_file, chart_bytes(std::span(chart).subspan(1), true));  // printed: no marker
    // A period file that cannot be read stops the program before anything
    // changes: the balances are never zeroed without its move to GL1.
    const RecordFileRead period = read_record_file(l.transactions_file, TransactionRecord::size);
    check_loaded(l.ui, l.transactions_file, period);
    if (period.count > 0) {
        l.ui.clear_inner_area();
        l.ui.put_prompt(22, 11, "Updating prior period transactions");
        // The oldest file goes as the one before it takes its name.
        const int h = l.params.history_count;
        for (int i = h - 1; i >= 1; --i) {
            step.shift(history_file_name(l, i), history_file_name(l, i + 1));
            if (count_records(history_file_name(l, i), TransactionRecord::size) >= 0)
                l.ui.put_prompt(32, 13, "Month number " + std::to_string(i) + "  ");
        }
        step.shift(l.transactions_file, history_file_name(l, 1));
        step.remove(l.transactions_file);
    }
    commit_step(l.ui, step);
    l.accounts = std::move(chart);
    l.gl_printed = false;
    l.transactions.resize(1);
    l.transaction_total = 0;
}

}  // namespace books::ledger
