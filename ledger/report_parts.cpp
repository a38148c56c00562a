#include "ledger/report_parts.h"

namespace books::ledger {

bool print_two_columns(ReportState& report, long count, int& line_count, const std::function<void()>& heading,
                       const std::function<void(long, bool)>& entry, bool end_last_page) {
    const long page_length = report.page_length;
    long first = 1;
    for (;;) {
        heading();
        // A full page when more remains than a page holds; otherwise this
        // page takes all that remains (in one run when there are no headings).
        const bool full = !report.without_headings && count - first > 2 * page_length - 11;
        const long last_left = full ? first + page_length - 6 : first + (count - first) / 2;
        for (long i = first; i <= last_left && i <= count; ++i) {
            entry(i, false);
            const long right = i + (last_left - first) + 1;
            if (right <= count) entry(right, true);
            report.end_line();
            ++line_count;
            if (report.on_paper() && pause_check(report)) return false;
        }
        if ((full || end_last_page) && end_page(report, line_count)) return false;
        if (!full) return true;
        first += 2 * page_length - 10;
    }
}

}  // namespace books::ledger
