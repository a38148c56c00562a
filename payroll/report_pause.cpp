#include "payroll/report_pause.h"

namespace books::payroll {

bool stop_requested(Ui& ui) { return ui.key_waiting() && ui.read_key() == key_esc; }

bool payroll_pause(ReportState& out, int line_count) {
    if (out.on_screen()) return pause_check(out);
    const bool stop = stop_requested(out.ui);
    if (!out.without_headings) (void)end_page(out, line_count);
    return stop;
}

}  // namespace books::payroll
