#include "ledger/account_summary.h"

#include <algorithm>
#include <cctype>

#include "common/failure.h"
#include "common/fields.h"
#include "common/number_text.h"
#include "common/record_file.h"
#include "ledger/general_ledger_report.h"
#include "ledger/ledger_files.h"
#include "ledger/listings.h"

namespace books::ledger {

namespace {

// "ALL" or an account that takes postings; empty on Esc.
std::string ask_selector(Ledger& l) {
    Ui& ui = l.ui;
    const int n = l.params.history_count;
    ui.clear_inner_area();
    ui.put_prompt(12, 5, "This selection will allow you to print all of");
    ui.put_prompt(12, 6, "the transactions posted to an account number");
    ui.put_prompt(12, 7, "for the past " + std::to_string(n) + " periods.");
    ui.put_prompt(12, 9, "Enter the account number or ALL for all accounts,");
    ui.put_prompt(12, 10, "or Esc to return to the menu.");
    for (;;) {
        const TextEntry e = text_field(ui, 3, 11, 49);
        if (e.key == key_esc) return {};
        const std::string selector = upper_case(e.text.substr(0, 3));
        if (selector == "ALL" || find_account(l, selector)) return selector;
        ui.beep();
    }
}

int ask_periods_back(Ledger& l) {
    Ui& ui = l.ui;
    const int n = l.params.history_count;
    ui.put_prompt(12, 13, "How many periods back? (0 to " + std::to_string(n) + ")");
    const TextEntry e = text_field(ui, 2, 14, 49);
    ui.put_prompt(48, 13, e.text);
    const int periods = text_to_integer(trim_right(e.text)).value_or(0);
    return periods < 0 || periods > n ? n : periods;
}

// The reports over the gathered transactions, until Esc.
void choose_reports(Ledger& l, const std::string& selector) {
    Ui& ui = l.ui;
    for (;;) {
        ui.draw_frame();
        ui.put_prompt(27, 8, "Choices are:");
        ui.put_prompt(27, 10, "<U> Unsorted Transaction Listing");
        ui.put_prompt(27, 11, "<S> Sorted Transaction Listing");
        if (selector == "ALL") {
            ui.put_prompt(27, 12, "<G> General Ledger Report");
            ui.put_prompt(27, 13, "<Esc> Select Another Account");
        } else {
            ui.put_prompt(27, 12, "<Esc> Select Another Account");
        }
        const char key = static_cast<char>(std::toupper(static_cast<unsigned char>(ui.read_key())));
        switch (key) {
        case 'U': print_transaction_listing(l, selector); break;
        case 'S':
            sort_transactions(l);
            print_transaction_listing(l, selector);
            break;
        case 'G': print_general_ledger(l, true); break;
        case key_esc: return;
        default: continue;
        }
        l.report.close();  // each report is complete before the next choice
    }
}

}  // namespace

bool gather_summary(Ledger& l, std::string_view selector, int periods, const std::function<void(int)>& reading) {
    l.transactions.resize(1);
    const CountedText<3> account(selector);
    const bool all = selector == "ALL";
    for (int d = periods; d >= 0; --d) {
        if (reading) reading(d);
        const std::string path = d == 0 ? l.transactions_file : history_file_name(l, d);
        const RecordFileRead r = read_record_file(path, TransactionRecord::size);
        if (!check_loaded(l.ui, path, r)) continue;
        const long count = static_cast<long>(r.count);
        if (static_cast<double>(count) > 0.85 * l.ui.platform.free_memory() ||
            l.transaction_count() + count + 10 > transaction_limit) {
            l.transactions.resize(1);
            return false;
        }
        for (std::size_t i = 0; i < r.count; ++i) {
            TransactionRecord t = TransactionRecord::decode(r.bytes.data() + i * TransactionRecord::size);
            if (all || t.account == account) l.transactions.push_back(t);
        }
    }
    return true;
}

void print_account_summary(Ledger& l) {
    Ui& ui = l.ui;
    ui.clear_inner_area();
    ui.put_prompt(22, 15, "Saving Current Transactions");
    save_books(l);
    // The table holds earlier periods while the reports run; a stop on the
    // way puts the period's own transactions back first.
    const std::vector<TransactionRecord> period = l.transactions;
    UndoOnUnwind restore([&] { l.transactions = period; });
    for (;;) {
        l.transactions.resize(1);
        const std::string selector = ask_selector(l);
        if (selector.empty()) break;
        ui.put_normal(48, 10, selector);
        const int periods = ask_periods_back(l);
        ui.put_prompt(12, 16, "Reading Old Transactions   ");
        if (!gather_summary(l, selector, periods, [&](int d) { ui.put_normal(40, 16, std::to_string(d) + " "); })) {
            ui.beep();
            ui.clear_inner_area();
            ui.put_prompt(23, 12, "Not Enough Memory Available");
            load_transactions(l);
            (void)ui.read_plain_key();
            return;
        }
        choose_reports(l, selector);
    }
    ui.clear_inner_area();
    ui.put_prompt(35, 12, "Reading...");
    load_transactions(l);
}

}  // namespace books::ledger
