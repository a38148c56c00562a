#include "ledger/transfer_import.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/chart_file.h"
#include "common/failure.h"
#include "common/fields.h"
#include "common/number_text.h"
#include "common/record_file.h"
#include "common/scrolling_list.h"
#include "ledger/ledger_files.h"
#include "ledger/posting.h"

namespace books::ledger {

namespace {

// Shows a message in the prompt area and waits for a key.
void tell(Ui& ui, std::initializer_list<std::string> lines) {
    ui.clear_prompt_area();
    show_prompt_lines(ui, 20, lines);
    (void)ui.read_key();
}

// The number of placeholder accounts the import would create: one for each
// distinct account number that no regular account of the chart has.
long placeholders_needed(Ledger& l, const std::vector<TransactionRecord>& records) {
    std::vector<CountedText<3>> missing;
    for (const TransactionRecord& t : records) {
        if (std::find(missing.begin(), missing.end(), t.account) != missing.end()) continue;
        if (!find_posting_account(l, t.account.view())) missing.push_back(t.account);
    }
    return static_cast<long>(missing.size());
}

// The refusal when the file does not fit the tables; nothing has changed.
bool refuse_overflow(Ledger& l, const std::vector<TransactionRecord>& records) {
    Ui& ui = l.ui;
    const long n = static_cast<long>(records.size());
    const long room_t = std::max(0L, transaction_limit - l.transaction_count());
    if (n > room_t) {
        ui.beep();
        tell(ui, {"The BILRA transactions were NOT read: the file holds " + std::to_string(n) + " transactions",
                  "and the ledger has room for " + std::to_string(room_t) + " more (at most " +
                      std::to_string(transaction_limit) + "). Nothing was changed;",
                  "the file is kept.  Press any key to continue."});
        return true;
    }
    const long k = placeholders_needed(l, records);
    const long room_a = std::max(0L, account_limit - l.account_count());
    if (k > room_a) {
        ui.beep();
        tell(ui, {"The BILRA transactions were NOT read: they need " + std::to_string(k) + " new accounts",
                  "and the chart has room for " + std::to_string(room_a) + " more (at most " +
                      std::to_string(account_limit) + "). Nothing was changed;",
                  "the file is kept.  Press any key to continue."});
        return true;
    }
    return false;
}


// Postings without an account of their own (blank, or numbered below the
// company's account) go to an account of the chart the user names; on Esc
// the file stays unread. False on Esc.
bool place_postings_without_account(Ledger& l, std::vector<TransactionRecord>& records) {
    long count = 0;
    double amount = 0;
    for (const TransactionRecord& t : records) {
        if (find_posting_account(l, t.account.view()) || !sorts_before_company(l.accounts, t.account)) continue;
        ++count;
        amount += static_cast<double>(t.amount);
    }
    if (count == 0) return true;
    const std::string figure = format_amount_signed(amount, SignRule::ledger, 14);
    const std::string total = trim_right(figure.substr(figure.find_first_not_of(' ')));
    Ui& ui = l.ui;
    ui.beep();
    for (;;) {
        ui.clear_prompt_area();
        show_prompt_lines(ui, 20,
                          {std::to_string(count) + (count == 1 ? " BILRA posting has" : " BILRA postings have") +
                               " no account number of the chart (total " + total + ").",
                           "Enter the account number to post them to,",
                           "or press <Esc> to leave the file unread."});
        const TextEntry e = text_field(ui, 3, 22, 47);  // after the second line
        if (e.key == key_esc) return false;
        if (find_posting_account(l, e.text)) {
            const CountedText<3> chosen(e.text);
            for (TransactionRecord& t : records)
                if (!find_posting_account(l, t.account.view()) && sorts_before_company(l.accounts, t.account))
                    t.account = chosen;
            return true;
        }
        ui.beep();
    }
}

void add_placeholder(Ledger& l, const CountedText<3>& number) {
    AccountRecord a = l.accounts[0];
    a.number = number;
    a.code = placeholder_code;
    a.description = placeholder_description;
    a.prior_percent = 0.0;
    a.current_balance = 0.0;
    a.ytd_balance = 0.0;
    l.accounts.push_back(a);
    sort_chart(l);
}

}  // namespace

ImportResult read_transfer_file(Ledger& l) {
    Ui& ui = l.ui;
    if (l.transfer_read) {
        // Reading the same file twice in one run would post every record twice.
        tell(ui, {"The BILRA transactions have already been read in this run; reading them",
                  "again would post them twice. Nothing was changed.",
                  "Press any key to continue."});
        return ImportResult::already_read;
    }
    ui.clear_prompt_area();
    ui.put_prompt(3, 20, "Do you want to read BILRA transactions now? (Y/N)");
    if (!ui.read_yes()) return ImportResult::declined;

    const RecordFileRead r = read_record_file(l.transfer_file, TransactionRecord::size);
    if (r.status == RecordFileRead::Status::missing) return ImportResult::no_file;
    if (r.status != RecordFileRead::Status::ok) {
        // Told, not a stop: the transactions typed in this run stay.
        tell(ui, {"The file " + l.transfer_file + " cannot be read: " + r.problem + ".",
                  "Nothing was read; the transactions are as they were.", "Press any key to continue."});
        return ImportResult::no_file;
    }
    std::vector<TransactionRecord> records;
    decode_records(r, records);
    if (!place_postings_without_account(l, records)) return ImportResult::declined;
    if (refuse_overflow(l, records)) return ImportResult::too_many;

    for (const TransactionRecord& t : records) {
        l.transactions.push_back(t);
        l.transaction_total += t.amount;
    }
    l.transfer_available = false;
    l.transfer_read = true;
    l.transfer_taken = records.size();

    // Each record posts once; cut off at an announcement, the ones left
    // post without theirs, so the table and the balances agree.
    std::size_t posted = 0;
    auto post_next = [&] {
        const TransactionRecord& t = records[posted];
        if (!find_posting_account(l, t.account.view())) {
            add_placeholder(l, t.account);
            (void)find_posting_account(l, t.account.view());
        }
        post_to_slot(l, l.found_slot, t);
        ++posted;
    };
    UndoOnUnwind finish([&] {
        while (posted < records.size()) post_next();
    });
    while (posted < records.size()) {
        const TransactionRecord& t = records[posted];
        if (!find_posting_account(l, t.account.view())) {
            ui.beep();
            tell(ui, {"Account number " + t.account.str() + " not found - creating a new account.",
                      "You must enter the correct description and code for the account.",
                      "Press any key to continue."});
        }
        post_next();
    }
    l.gl_printed = false;
    return ImportResult::read;
}

}  // namespace books::ledger
