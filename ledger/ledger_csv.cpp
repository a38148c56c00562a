#include "ledger/ledger_csv.h"

#include <string>

#include "common/csv.h"

namespace books::ledger {

bool write_accounts_csv(Ledger& l) {
    std::string out;
    csv_record(out, {"number", "code", "description", "title", "prior_year_percent", "current_balance",
                     "year_to_date_balance"});
    for (std::size_t i = 1; i < l.accounts.size(); ++i) {
        const AccountRecord& a = l.accounts[i];
        const bool title = a.is_title();
        csv_record(out, {csv_text(a.number.view()), csv_text(a.code.view()), csv_text(a.description.view()),
                         title ? "yes" : "no", csv_amount(a.prior_percent), title ? "" : csv_amount(a.current_balance),
                         title ? "" : csv_amount(a.ytd_balance)});
    }
    l.report.write(out);
    return true;
}

bool write_transactions_csv(Ledger& l) {
    std::string out;
    csv_record(out, {"description", "reference", "date", "account", "amount", "opening"});
    for (std::size_t i = 1; i < l.transactions.size(); ++i) {
        const TransactionRecord& t = l.transactions[i];
        csv_record(out, {csv_text(t.description.view()), csv_text(t.reference.view()), csv_month_day(t.date.view()),
                         csv_text(t.account.view()), csv_amount(t.amount), t.is_opening() ? "yes" : "no"});
    }
    l.report.write(out);
    return true;
}

}  // namespace books::ledger
