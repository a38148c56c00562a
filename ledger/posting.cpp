#include "ledger/posting.h"

#include "ledger/ledger_files.h"

namespace books::ledger {

bool find_posting_account(Ledger& l, std::string_view number) {
    if (find_account(l, number)) return true;
    // The binary search stops at the first slot with an equal number; when
    // that is a title account, a regular account of the same number can sit
    // next to it.
    const CountedText<3> key(number);
    for (long i = 1; i <= l.account_count(); ++i) {
        const AccountRecord& a = l.accounts[at(i)];
        if (a.number == key && !a.is_title()) {
            l.found_slot = i;
            return true;
        }
    }
    return false;
}

void post_to_slot(Ledger& l, long slot, const TransactionRecord& t, double sign) {
    AccountRecord& a = l.accounts[at(slot)];
    a.ytd_balance += sign * t.amount;
    if (!t.is_opening()) a.current_balance += sign * t.amount;
}

bool post(Ledger& l, const TransactionRecord& t) {
    if (!find_posting_account(l, t.account.view())) return false;
    post_to_slot(l, l.found_slot, t, 1.0);
    return true;
}

bool unpost(Ledger& l, const TransactionRecord& t) {
    if (!find_posting_account(l, t.account.view())) return false;
    post_to_slot(l, l.found_slot, t, -1.0);
    return true;
}

}  // namespace books::ledger
