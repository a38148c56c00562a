// The payables program's two record layouts: the vendor (164 bytes) and the
// invoice line (58 bytes). The chart and the postings for the ledger use the
// ledger's own AccountRecord and TransactionRecord.
#pragma once

#include <cstdint>

#include "common/counted_text.h"
#include "common/real48.h"
#include "common/record_layout.h"

namespace books::payables {

struct VendorRecord {
    static constexpr std::size_t size = 164;

    CountedText<31> name_1;
    CountedText<31> name_2;
    CountedText<10> code;  // upper case, blank-padded to 10
    CountedText<31> street;
    CountedText<31> city;  // city, state and zip
    Real48 ytd_invoices;
    Real48 ytd_checks;
    Real48 auto_amount;           // above 0.01 in magnitude: takes part in automatic invoices
    CountedText<3> default_account;  // three blanks: none
    CountedText<2> auto_due_day;

    // Name line 2 is present when it sorts after 31 blanks.
    bool has_name_2() const;

    void encode(std::uint8_t* out) const;
    static VendorRecord decode(const std::uint8_t* in);
    // Every text blank to its capacity, the amounts zero.
    static VendorRecord blank();
};

inline constexpr auto vendor_layout = record_layout<VendorRecord>(
    field("name_1", 0, &VendorRecord::name_1),
    field("name_2", 32, &VendorRecord::name_2),
    field("code", 64, &VendorRecord::code),
    field("street", 75, &VendorRecord::street),
    field("city", 107, &VendorRecord::city),
    field("ytd_invoices", 139, &VendorRecord::ytd_invoices),
    field("ytd_checks", 145, &VendorRecord::ytd_checks),
    field("auto_amount", 151, &VendorRecord::auto_amount),
    field("default_account", 157, &VendorRecord::default_account),
    field("auto_due_day", 161, &VendorRecord::auto_due_day));

// The check field of an invoice selected for payment.
inline constexpr const char* selected_for_payment = " pay ";

struct InvoiceRecord {
    static constexpr std::size_t size = 58;

    CountedText<10> vendor_code;
    CountedText<4> invoice_date;  // MMDD
    CountedText<4> due_date;      // MMDD
    CountedText<14> number;
    CountedText<3> account;       // the expense account of the chart
    Real48 amount;                // credits are negative
    CountedText<5> check_field;   // five blanks, " pay ", or the paying check's number
    CountedText<4> check_date;    // MMDD
    std::uint8_t this_period = 1; // 1: entered in the current accounting period

    // Paid: the check field holds a check number (neither " pay " nor blank).
    bool is_paid() const;
    bool is_selected() const { return check_field == selected_for_payment; }
    // Neither selected nor paid: the check field is five blanks.
    bool is_unselected() const { return check_field == "     "; }

    void encode(std::uint8_t* out) const;
    static InvoiceRecord decode(const std::uint8_t* in);
    static InvoiceRecord blank();
};

inline constexpr auto invoice_layout = record_layout<InvoiceRecord>(
    field("vendor_code", 0, &InvoiceRecord::vendor_code),
    field("invoice_date", 11, &InvoiceRecord::invoice_date),
    field("due_date", 16, &InvoiceRecord::due_date),
    field("number", 21, &InvoiceRecord::number),
    field("account", 36, &InvoiceRecord::account),
    field("amount", 40, &InvoiceRecord::amount),
    field("check_field", 46, &InvoiceRecord::check_field),
    field("check_date", 52, &InvoiceRecord::check_date),
    field("this_period", 57, &InvoiceRecord::this_period));

}  // namespace books::payables
