#include "payables/payables_records.h"

#include <string>

#include "common/record_file.h"

namespace books::payables {

namespace {
// Offsets of the fields (the stored layouts).
namespace vnd {
constexpr std::size_t name_1 = 0, name_2 = 32, code = 64, street = 75, city = 107, ytd_invoices = 139,
                      ytd_checks = 145, auto_amount = 151, default_account = 157, auto_due_day = 161;
static_assert(auto_due_day + 3 == VendorRecord::size);
}  // namespace vnd
namespace inv {
constexpr std::size_t vendor_code = 0, invoice_date = 11, due_date = 16, number = 21, account = 36, amount = 40,
                      check_field = 46, check_date = 52, this_period = 57;
static_assert(this_period + 1 == InvoiceRecord::size);
}  // namespace inv

const CountedText<5> five_blanks("     ");
const CountedText<31> blank_name(std::string(31, ' '));
}  // namespace

void VendorRecord::encode(std::uint8_t* out) const {
    put_field(out, vnd::name_1, name_1);
    put_field(out, vnd::name_2, name_2);
    put_field(out, vnd::code, code);
    put_field(out, vnd::street, street);
    put_field(out, vnd::city, city);
    put_field(out, vnd::ytd_invoices, ytd_invoices);
    put_field(out, vnd::ytd_checks, ytd_checks);
    put_field(out, vnd::auto_amount, auto_amount);
    put_field(out, vnd::default_account, default_account);
    put_field(out, vnd::auto_due_day, auto_due_day);
}

VendorRecord VendorRecord::decode(const std::uint8_t* in) {
    VendorRecord v;
    get_field(in, vnd::name_1, v.name_1);
    get_field(in, vnd::name_2, v.name_2);
    get_field(in, vnd::code, v.code);
    get_field(in, vnd::street, v.street);
    get_field(in, vnd::city, v.city);
    get_field(in, vnd::ytd_invoices, v.ytd_invoices);
    get_field(in, vnd::ytd_checks, v.ytd_checks);
    get_field(in, vnd::auto_amount, v.auto_amount);
    get_field(in, vnd::default_account, v.default_account);
    get_field(in, vnd::auto_due_day, v.auto_due_day);
    return v;
}

bool VendorRecord::has_name_2() const { return name_2 > blank_name; }

VendorRecord VendorRecord::blank() {
    VendorRecord v;
    v.name_1 = std::string(31, ' ');
    v.name_2 = std::string(31, ' ');
    v.code = std::string(10, ' ');
    v.street = std::string(31, ' ');
    v.city = std::string(31, ' ');
    v.default_account = "   ";
    v.auto_due_day = "  ";
    return v;
}

bool InvoiceRecord::is_paid() const { return !is_selected() && check_field > five_blanks; }

void InvoiceRecord::encode(std::uint8_t* out) const {
    put_field(out, inv::vendor_code, vendor_code);
    put_field(out, inv::invoice_date, invoice_date);
    put_field(out, inv::due_date, due_date);
    put_field(out, inv::number, number);
    put_field(out, inv::account, account);
    put_field(out, inv::amount, amount);
    put_field(out, inv::check_field, check_field);
    put_field(out, inv::check_date, check_date);
    put_field(out, inv::this_period, this_period);
}

InvoiceRecord InvoiceRecord::decode(const std::uint8_t* in) {
    InvoiceRecord r;
    get_field(in, inv::vendor_code, r.vendor_code);
    get_field(in, inv::invoice_date, r.invoice_date);
    get_field(in, inv::due_date, r.due_date);
    get_field(in, inv::number, r.number);
    get_field(in, inv::account, r.account);
    get_field(in, inv::amount, r.amount);
    get_field(in, inv::check_field, r.check_field);
    get_field(in, inv::check_date, r.check_date);
    get_field(in, inv::this_period, r.this_period);
    return r;
}

InvoiceRecord InvoiceRecord::blank() {
    InvoiceRecord r;
    r.vendor_code = std::string(10, ' ');
    r.invoice_date = "    ";
    r.due_date = "    ";
    r.number = std::string(14, ' ');
    r.account = "   ";
    r.check_field = "     ";
    r.check_date = "    ";
    r.this_period = 1;
    return r;
}

}  // namespace books::payables
