// The end the two financial statements share: the footer line near the
// foot of the page (on paper only) and the page end.
#pragma once

#include <string>

#include "common/report_output.h"

namespace books::ledger {

// True when the user stopped the report in the page end's pause.
bool finish_statement(ReportState& r, const std::string& footer, int line_count);

}  // namespace books::ledger
