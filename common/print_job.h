// One print job handed to the printer from a screen: when the printer does
// not take it, the job is kept in a file and the user is told where, so
// nothing printed is lost without a word.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/printed_pages.h"
#include "common/ui.h"

namespace books {

// The text of a print job: lines ended with CR LF, as raw printers need;
// printer codes and form feeds go into `bytes` as they are.
struct PrintText {
    std::string bytes;
    void line(std::string_view text = {}) {
        bytes += text;
        bytes += "\r\n";
    }
    void empty_lines(int n) {
        for (int i = 0; i < n; ++i) line();
    }
};

// Hands `job` to the printer (`form`: the paper a PDF file draws it on).
// When it is refused the job is kept in a file "<program>-print-N.prn" and
// the user told: "The printer did not take the <what>: <why>", where the
// <what> is kept, and `afterwards` when given. A job that became a PDF file
// is told by its name. True when the printer took the job. `settle`, when
// given, hears the outcome before the user is told anything, so the books
// agree with it even when the run is cut off while a message is shown.
bool print_or_keep(Ui& ui, std::string_view job, std::string_view what, const PrintForm& form = {},
                   std::string_view afterwards = {}, const std::function<void(bool printed)>& settle = {});

// Tells the user which PDF file a print job became; `what` names the job
// ("report", "check").
void tell_pdf_file(Ui& ui, std::string_view what, const std::string& file);

}  // namespace books
