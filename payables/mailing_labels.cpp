#include "payables/mailing_labels.h"

#include "payables/vendor_range.h"

namespace books::payables {

void print_mailing_labels(Payables& p) {
    Ui& ui = p.ui;
    ReportState& r = p.report;
    VendorRange range;
    if (!ask_vendor_range(p, range)) return;
    if (!choose_destination(r)) return;
    if (r.on_paper()) ui.put_prompt(32, 11, "Mailing Labels");
    (void)write_mailing_labels(p, range);
}

bool write_mailing_labels(Payables& p, const VendorRange& range) {
    ReportState& r = p.report;
    // Every label is six lines, so the labels stay in step with the label
    // stock: a missing second name line leaves one more empty line.
    for (long slot = range.first; slot <= range.last; ++slot) {
        const VendorRecord& v = p.vendors[static_cast<std::size_t>(slot)];
        r.line(v.name_1.view());
        if (v.has_name_2()) r.line(v.name_2.view());
        r.line(v.street.view());
        r.line(v.city.view());
        r.line();
        r.line();
        if (!v.has_name_2()) r.line();
        // The screen holds three labels; it waits after every third slot.
        if ((r.on_paper() || slot % 3 == 0) && pause_check(r)) return false;
    }
    return !pause_check(r);
}

}  // namespace books::payables
