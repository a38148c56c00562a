#include "payables/vendor_activity.h"

#include <span>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/number_text.h"
#include "payables/payables_files.h"
#include "payables/payables_shell.h"
#include "payables/report_pages.h"
#include "payables/vendor_range.h"

namespace books::payables {

namespace {

const std::vector<std::string> heading = {
    " VENDOR ACTIVITY REPORT AS OF ",  // the report date follows
    " VENDOR     INV    DUE    INVOICE      ACCOUNT    INVOICE",
    " CODE       DATE   DATE   NUMBER       NUMBER     AMOUNT    CHECK #   DATE",
    std::string(76, '='),
    "",
};

// Lines of one file grouped by vendor code, each vendor's in file order, so
// a vendor's lines are found without going through the whole file again.
// It points into the lines it is given, which must stay where they are.
class LinesByVendor {
public:
    explicit LinesByVendor(std::span<const InvoiceRecord> lines) {
        for (const InvoiceRecord& r : lines) by_code_[r.vendor_code.view()].push_back(&r);
    }
    std::span<const InvoiceRecord* const> of(std::string_view code) const {
        const auto found = by_code_.find(code);
        if (found == by_code_.end()) return {};
        return found->second;
    }

private:
    std::unordered_map<std::string_view, std::vector<const InvoiceRecord*>> by_code_;
};

// A history file with its lines by vendor (moving it keeps the lines where
// they are, so the index stays good).
struct HistoryFile {
    explicit HistoryFile(InvoiceHistory h) : file(std::move(h)), by_vendor(file.lines) {}
    InvoiceHistory file;
    LinesByVendor by_vendor;
};

// The history files that can be read, oldest first. Read once for the
// whole report rather than once for every vendor.
std::vector<HistoryFile> read_history(Payables& p) {
    std::vector<HistoryFile> files;
    for (InvoiceHistory& h : read_invoice_histories(p)) files.emplace_back(std::move(h));
    return files;
}

// Built in one string: the report has a line for every line of the
// history files.
std::string detail_line(const InvoiceRecord& r, bool paid) {
    std::string text;
    text.reserve(96);
    text.append(r.vendor_code.view());
    append_right_aligned(text, slash_date(r.invoice_date.view()), 7);
    append_right_aligned(text, slash_date(r.due_date.view()), 7);
    append_right_aligned(text, r.number.view(), 17);
    append_right_aligned(text, r.account.view(), 5);
    append_apart(text, format_amount_grouped(r.amount, 12));
    if (paid) {
        append_right_aligned(text, r.check_field.view(), 8);
        append_right_aligned(text, slash_date(r.check_date.view()), 8);
    }
    return text;
}

class ActivityReport {
public:
    ActivityReport(Payables& p, std::vector<std::string> heading_lines)
        : p_(p), pages_(p.report, std::move(heading_lines)), history_(read_history(p)),
          current_(std::span(p.invoices).subspan(1)) {}

    // False when the user stopped the report.
    bool run(const VendorRange& range) {
        pages_.heading();
        for (long slot = range.first; slot <= range.last; ++slot)
            if (!vendor(p_.vendors[static_cast<std::size_t>(slot)])) return false;
        return true;
    }
    void end() { (void)pages_.end_page(); }

private:
    bool next() { return pages_.page_test() || pages_.pause(); }

    bool vendor(const VendorRecord& v) {
        const std::string_view code = v.code.view();
        Real48 total_paid, total_unpaid;
        pages_.line(" FOR " + std::string(v.name_1.view()));
        for (const HistoryFile& f : history_) {
            if (p_.report.on_paper()) p_.ui.put_prompt(28, 15, std::to_string(f.file.number) + " Months ago");
            for (const InvoiceRecord* r : f.by_vendor.of(code)) {
                total_paid += r->amount;
                pages_.line(detail_line(*r, true));
                if (next()) return false;
            }
            if (next()) return false;
        }
        for (const InvoiceRecord* r : current_.of(code)) {
            const bool paid = r->is_paid();
            (paid ? total_paid : total_unpaid) += r->amount;
            pages_.line(detail_line(*r, paid));
            if (next()) return false;
        }
        if (pages_.headings()) {
            pages_.line();
            pages_.line(right_aligned("TOTAL PAID  ", 44) + format_amount_grouped(total_paid, 14));
            pages_.line(joined_apart(right_aligned("TOTAL UNPAID", 44), format_amount_grouped(total_unpaid, 14)));
        }
        return !next();
    }

    Payables& p_;
    ReportPages pages_;
    std::vector<HistoryFile> history_;
    LinesByVendor current_;
};

}  // namespace

void print_vendor_activity(Payables& p) {
    Ui& ui = p.ui;
    ask_report_date(p);
    VendorRange range;
    if (!ask_vendor_range(p, range)) return;
    if (!choose_destination(p.report)) return;
    if (p.report.on_paper()) ui.put_prompt(32, 11, "Vendor Activity Report");
    (void)write_vendor_activity(p, range);
}

bool write_vendor_activity(Payables& p, const VendorRange& range) {
    std::vector<std::string> lines = heading;
    lines[0] += p.report_date;
    ActivityReport report(p, std::move(lines));
    if (!report.run(range)) return false;
    report.end();
    return true;
}

}  // namespace books::payables
