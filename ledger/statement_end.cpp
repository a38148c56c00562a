#include "ledger/statement_end.h"

namespace books::ledger {

bool finish_statement(ReportState& r, const std::string& footer, int line_count) {
    if (!r.on_screen() && !footer.empty()) {
        if (line_count > 66) line_count -= 66;
        const int footer_line = r.form_feed ? 58 : 60;
        for (; line_count < footer_line; ++line_count) r.line();
        r.line(footer);
        ++line_count;
    }
    return end_page(r, line_count);
}

}  // namespace books::ledger
