#include "ledger/bank_ofx.h"

#include <cmath>
#include <ctime>
#include <set>

#include <libofx/libofx.h>

namespace books::ledger {

namespace {

struct Reading {
    Statement statement;
    std::set<std::string> accounts;
    std::string fault;  // the first transaction that cannot come in
    bool any = false;
};

Cents cents_of(double amount) { return static_cast<Cents>(std::llround(amount * 100.0)); }

Date date_of(time_t t) {
    std::tm tm{};
    (void)::localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

int on_transaction(const struct OfxTransactionData data, void* context) {
    auto& r = *static_cast<Reading*>(context);
    r.any = true;
    StatementLine line;
    line.line = static_cast<int>(r.statement.lines.size()) + 1;
    if (data.account_id_valid) r.accounts.insert(data.account_id);
    if (!data.date_posted_valid || !data.amount_valid) {
        if (r.fault.empty())
            r.fault = "transaction " + std::to_string(line.line) + (data.fi_id_valid ? std::string(" (") + data.fi_id + ")" : "") +
                      " has no " + (data.date_posted_valid ? "amount" : "date");
        return 0;
    }
    line.date = date_of(data.date_posted);
    line.amount = cents_of(data.amount);
    if (data.name_valid) line.description = data.name;
    if (data.memo_valid && *data.memo != '\0' && line.description.find(data.memo) == std::string::npos)
        line.description += (line.description.empty() ? "" : " ") + std::string(data.memo);
    if (data.check_number_valid) line.reference = data.check_number;
    else if (data.reference_number_valid) line.reference = data.reference_number;
    if (data.fi_id_valid) line.id = data.fi_id;
    r.statement.lines.push_back(std::move(line));
    return 0;
}

int on_statement(const struct OfxStatementData data, void* context) {
    auto& r = *static_cast<Reading*>(context);
    r.any = true;
    if (data.account_id_valid) r.accounts.insert(data.account_id);
    if (data.ledger_balance_valid) r.statement.closing_balance = cents_of(data.ledger_balance);
    return 0;
}

}  // namespace

Statement read_ofx_statement(const std::string& path) {
    // The library tells what it does on the standard error unless told not to.
    ofx_PARSER_msg = ofx_DEBUG_msg = ofx_DEBUG1_msg = ofx_DEBUG2_msg = ofx_DEBUG3_msg = ofx_DEBUG4_msg = ofx_DEBUG5_msg = 0;
    ofx_STATUS_msg = ofx_INFO_msg = ofx_WARNING_msg = ofx_ERROR_msg = 0;
    Reading r;
    r.statement.file = path;
    r.statement.where = "transaction";
    LibofxContextPtr context = libofx_get_new_context();
    ofx_set_transaction_cb(context, on_transaction, &r);
    ofx_set_statement_cb(context, on_statement, &r);
    const int result = libofx_proc_file(context, path.c_str(), OFX);
    libofx_free_context(context);
    if (result != 0 || !r.any) throw StatementError{path + ": not an OFX bank statement"};
    if (!r.fault.empty()) throw StatementError{path + " " + r.fault};
    if (r.accounts.size() > 1)
        throw StatementError{path + ": holds the statements of " + std::to_string(r.accounts.size()) +
                             " accounts; import one account's at a time"};
    return std::move(r.statement);
}

}  // namespace books::ledger
