/*
 * Builds the vendor export as text and writes it to a file in one step. vendor_export_text walks
 * the vendor slots from 1, past the blank template in slot 0. export_vendors shows a notice,
 * builds the text and hands its bytes to write_file_atomic.
 */
#include "payables/vendor_export.h"

#include <cstring>
#include <span>

#include "common/fields.h"
#include "common/number_text.h"
#include "common/record_file.h"

namespace books::payables {

namespace {
// Closes one quoted field and opens the next, so the five name and address texts form one run of
// quoted values.
constexpr const char* separator = "\",\"";
}

std::string vendor_export_text(const Payables& p) {
    std::string out;
    for (std::size_t i = 1; i < p.vendors.size(); ++i) {
        const VendorRecord& v = p.vendors[i];
        out += '"';
        // Trailing blanks of the fixed-width texts are dropped, while the account and due day
        // below keep their stored width.
        out += trim_right(v.code.view()) + separator + trim_right(v.name_1.view()) + separator +
               trim_right(v.name_2.view()) + separator + trim_right(v.street.view()) + separator +
               trim_right(v.city.view());
        out += "\",";
        // The amounts stand unquoted between the quoted groups.
        out += real_to_text(v.auto_amount, 8, 2);
        out += ",\"" + v.default_account.str() + separator + v.auto_due_day.str() + "\",";
        out += real_to_text(v.ytd_invoices, 10, 2) + "," + real_to_text(v.ytd_checks, 10, 2);
        out += "\r\n";
    }
    return out;
}

void export_vendors(Payables& p, const std::string& file) {
    Ui& ui = p.ui;
    ui.clear_inner_area();
    ui.put_prompt(24, 11, std::string("Writing Vendor Data to ") + vendor_export_file_name);
    const std::string text = vendor_export_text(p);
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    // A nonzero result is taken as an error number and shown through strerror.
    if (const int error = write_file_atomic(file, bytes); error != 0) {
        // Nothing is lost (the vendors stay as they are), but the user must
        // not take a missing export for a written one.
        ui.beep();
        ui.clear_prompt_area();
        ui.put_prompt(14, 20, std::string(vendor_export_file_name) + " could not be written: " + std::strerror(error));
        ui.put_prompt(14, 21, "Press any key to return to the menu");
        (void)ui.read_plain_key();
    }
}

}  // namespace books::payables
