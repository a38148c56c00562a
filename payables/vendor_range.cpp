/*
 * Asks which vendors a vendor report covers: a starting code through choose_vendor, then a count,
 * turned into the first and last slots of a VendorRange.
 */
#include "payables/vendor_range.h"

#include <algorithm>

#include "common/fields.h"
#include "common/number_text.h"
#include "payables/vendor_editor.h"

namespace books::payables {

namespace {

// The number typed: a whole number above 0, 0 for an empty entry, -1 for
// anything else.
long count_typed(const std::string& entry) {
    std::string text = trim_right(entry);
    text.erase(0, text.find_first_not_of(' '));
    if (text.empty()) return 0;
    const auto n = text_to_integer(text);
    // For example, "  12 " gives 12, while "0" or "x" gives -1, and the entry loop below asks
    // again on -1.
    return n && *n > 0 ? *n : -1;
}

void tell_no_vendors(Ui& ui) {
    ui.clear_inner_area();
    ui.put_prompt(18, 11, "There are no vendors to print.");
    ui.put_prompt(18, 13, "Press any key to return to the menu.");
    (void)ui.read_key();
}

}  // namespace

bool ask_vendor_range(Payables& p, VendorRange& range) {
    Ui& ui = p.ui;
    if (p.vendor_count() == 0) {
        tell_no_vendors(ui);
        return false;
    }
    ui.clear_inner_area();
    ui.clear_prompt_area();
    ui.put_text(0, 19, ui.settings.frame_attr, make_run(80, cp437::cross));
    ui.put_prompt(18, 7, "Enter the starting Vendor code or");
    ui.put_prompt(18, 8, "press <enter> to start with the first Vendor.");
    // With the current vendor set to 1, an empty code entry chooses the first vendor.
    p.current_vendor = 1;
    long first = 1;
    if (!choose_vendor(p, 11, 24, first)) {
        ui.draw_frame();
        return false;
    }
    ui.put_normal(23, 10, p.vendors[static_cast<std::size_t>(first)].code.view());

    ui.put_prompt(18, 12, "How many do you want to print?");
    ui.put_prompt(18, 13, "Press <enter> to print them all.");
    long count = -1;
    while (count < 0) count = count_typed(text_field(ui, 4, 16, 24).text);
    range.first = first;
    // The count is cut at the last vendor: with 30 vendors, first 25 and count 10 give last 30
    // rather than 34.
    range.last = count == 0 ? p.vendor_count() : std::min(first + count - 1, p.vendor_count());
    ui.draw_frame();
    return true;
}

}  // namespace books::payables
