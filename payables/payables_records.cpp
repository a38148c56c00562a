#include "payables/payables_records.h"

#include <string>

namespace books::payables {

namespace {
const CountedText<5> five_blanks("     ");
const CountedText<31> blank_name(std::string(31, ' '));
}  // namespace

void VendorRecord::encode(std::uint8_t* out) const { vendor_layout.encode(*this, out); }
VendorRecord VendorRecord::decode(const std::uint8_t* in) { return vendor_layout.decode(in); }
VendorRecord VendorRecord::blank() { return vendor_layout.blank(); }

bool VendorRecord::has_name_2() const { return name_2 > blank_name; }

bool InvoiceRecord::is_paid() const { return !is_selected() && check_field > five_blanks; }

void InvoiceRecord::encode(std::uint8_t* out) const { invoice_layout.encode(*this, out); }
InvoiceRecord InvoiceRecord::decode(const std::uint8_t* in) { return invoice_layout.decode(in); }
InvoiceRecord InvoiceRecord::blank() { return invoice_layout.blank(); }

}  // namespace books::payables
