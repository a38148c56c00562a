// books-ofx: reads one bank statement in OFX (1.x SGML or 2.x XML) with
// the OFX library and writes what the ledger's import needs on its
// standard output, in the lines of ledger/ofx_reader_lines.h. The ledger
// runs it for `ledra --import ofx`, so the library (and the C++ runtime
// and SGML parser it brings) is loaded only while a statement is read.
//
//   books-ofx FILE
//
// Exit code 0 with the lines; 1 with one line on the standard error when
// the library cannot read FILE as an OFX bank statement or the lines
// cannot be written; 2 when not given one file.
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <set>
#include <string>
#include <unistd.h>

#include <libofx/libofx.h>

#include "ledger/ofx_reader_lines.h"

namespace {

using books::ledger::ofx_amount_text;
using books::ledger::ofx_record;

struct Reading {
    std::string lines;
    std::set<std::string> accounts;
    bool any = false;  // a statement or transaction at all
};

void account(Reading& r, bool valid, const char* id) {
    if (valid && r.accounts.insert(id).second) r.lines += ofx_record({"account", id});
}

// The day the bank posted it, in the local time zone; "" when the library
// gives a time no calendar day of years 1 to 9999 stands for.
std::string date_text(time_t t) {
    std::tm tm{};
    if (::localtime_r(&t, &tm) == nullptr || tm.tm_year + 1900 < 1 || tm.tm_year + 1900 > 9999) return {};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    return text;
}

const char* text_of(bool valid, const char* text) { return valid ? text : ""; }

int on_transaction(const struct OfxTransactionData data, void* context) {
    auto& r = *static_cast<Reading*>(context);
    r.any = true;
    account(r, data.account_id_valid, data.account_id);
    r.lines += ofx_record({"transaction", data.date_posted_valid ? date_text(data.date_posted) : "",
                           data.amount_valid ? ofx_amount_text(data.amount) : "",
                           text_of(data.name_valid, data.name), text_of(data.memo_valid, data.memo),
                           text_of(data.check_number_valid, data.check_number),
                           text_of(data.reference_number_valid, data.reference_number),
                           text_of(data.fi_id_valid, data.fi_id)});
    return 0;
}

int on_statement(const struct OfxStatementData data, void* context) {
    auto& r = *static_cast<Reading*>(context);
    r.any = true;
    account(r, data.account_id_valid, data.account_id);
    if (data.ledger_balance_valid) r.lines += ofx_record({"balance", ofx_amount_text(data.ledger_balance)});
    return 0;
}

// Points `fd` at /dev/null until the returned copy of it is put back.
int silence(int fd) {
    const int saved = ::dup(fd);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
        (void)::dup2(null, fd);
        ::close(null);
    }
    return saved;
}

void restore(int fd, int saved) {
    if (saved < 0) return;
    (void)::dup2(saved, fd);
    ::close(saved);
}

bool write_out(const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(1, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: books-ofx FILE\n", stderr);
        return 2;
    }
    // The library tells what it does unless told not to; its parser may
    // still write, so nothing but the lines reaches the standard output and
    // nothing but this program's one line the standard error.
    ofx_PARSER_msg = ofx_DEBUG_msg = ofx_DEBUG1_msg = ofx_DEBUG2_msg = ofx_DEBUG3_msg = ofx_DEBUG4_msg = ofx_DEBUG5_msg = 0;
    ofx_STATUS_msg = ofx_INFO_msg = ofx_WARNING_msg = ofx_ERROR_msg = 0;
    Reading r;
    r.lines = std::string(books::ledger::ofx_reader_version) + "\n";
    std::fflush(stdout);
    const int saved_out = silence(1);
    const int saved_err = silence(2);
    LibofxContextPtr context = libofx_get_new_context();
    ofx_set_transaction_cb(context, on_transaction, &r);
    ofx_set_statement_cb(context, on_statement, &r);
    const int result = libofx_proc_file(context, argv[1], OFX);
    libofx_free_context(context);
    std::fflush(stdout);
    std::fflush(stderr);
    restore(1, saved_out);
    restore(2, saved_err);
    if (result != 0 || !r.any) {
        std::fputs("not an OFX bank statement\n", stderr);
        return 1;
    }
    if (!write_out(r.lines)) {
        std::perror("books-ofx: cannot write its output");
        return 1;
    }
    return 0;
}
