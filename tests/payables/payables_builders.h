// Small builders for payables test data. Accounts, transactions and the
// file helpers come from the ledger's builders.
#pragma once

#include <string>
#include <vector>

#include "payables/payables_records.h"
#include "tests/ledger/ledger_builders.h"

namespace books::test {

// Pads the code to 10 characters and the name to 31 with trailing blanks. A longer value is kept
// whole, because the pad count falls to zero instead of going negative. For example, "ACME"
// becomes "ACME" followed by six blanks.
inline payables::VendorRecord vendor(const std::string& code, const std::string& name = "VENDOR") {
    payables::VendorRecord v = payables::VendorRecord::blank();
    v.code = code + std::string(code.size() < 10 ? 10 - code.size() : 0, ' ');
    v.name_1 = name + std::string(name.size() < 31 ? 31 - name.size() : 0, ' ');
    return v;
}

// Builds an open invoice dated 0601, due 0630, on account 500, whose check field defaults to five
// blanks. The vendor code is padded to 10 characters and the number to 14, so "A-1" gets eleven
// trailing blanks.
inline payables::InvoiceRecord invoice(const std::string& vendor_code, const std::string& number, double amount,
                                       const std::string& check = "     ") {
    payables::InvoiceRecord r = payables::InvoiceRecord::blank();
    r.vendor_code = vendor_code + std::string(vendor_code.size() < 10 ? 10 - vendor_code.size() : 0, ' ');
    r.number = number + std::string(number.size() < 14 ? 14 - number.size() : 0, ' ');
    r.invoice_date = "0601";
    r.due_date = "0630";
    r.account = "500";
    r.amount = amount;
    r.check_field = check;
    return r;
}

// An invoice line with every field given, as the invoice editor stores it.
inline payables::InvoiceRecord invoice_line(const std::string& vendor_code, const std::string& date,
                                            const std::string& due, const std::string& number,
                                            const std::string& account, double amount,
                                            const std::string& check = "     ", const std::string& check_date = "    ",
                                            bool this_period = true) {
    // Starts from invoice() so the padding of code and number is shared, then overwrites the
    // dates, account and check date. this_period maps true to 1 and false to 0.
    payables::InvoiceRecord r = invoice(vendor_code, number, amount, check);
    r.invoice_date = date;
    r.due_date = due;
    r.account = account;
    r.check_date = check_date;
    r.this_period = this_period ? 1 : 0;
    return r;
}

}  // namespace books::test
