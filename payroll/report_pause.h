// How the payroll's reports let the user stop them: the key test after each
// line, and the pause that ends each page of a report sent to a chosen
// destination.
#pragma once

#include "common/report_output.h"

namespace books::payroll {

// The key test after a report line: a waiting key is read, and Esc asks the
// report to stop (true).
bool stop_requested(Ui& ui);

// The end of a page of a report to the printer, the screen or a file, after
// `line_count` lines. On the screen it asks for a key and clears the screen
// for the next page. Elsewhere a key already pressed is read without a
// message and the page is ended (a form feed, or blank lines to line 66); a
// file without headings is one run of lines and gets no page end. True when
// the key read was Esc: the report stops.
bool payroll_pause(ReportState& out, int line_count);

}  // namespace books::payroll
