// What the payables reports share: the pages of a report (the line count,
// the heading on top of every page, the page-length test and the pause
// after a line on the printer or in a file) and the dates of their columns.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/report_output.h"

namespace books::payables {

class ReportPages {
public:
    // `heading` is the heading's lines; a file without headings gets none.
    ReportPages(ReportState& report, std::vector<std::string> heading)
        : report_(report), heading_(std::move(heading)) {}

    bool headings() const { return !report_.without_headings; }
    // The heading of the pages from the next one on, for a report whose
    // second part has columns of its own.
    void set_heading(std::vector<std::string> heading) { heading_ = std::move(heading); }
    int line_count() const { return line_count_; }

    // Writes the heading, with which the page's line count starts.
    void heading();
    // Writes a line and counts it; on a page begun by the page-length test
    // the heading comes first.
    void line(std::string_view text = {});
    // When the line count has passed the page length: ends the page; the
    // next page's heading waits for its first line, so a report never ends
    // on a page that holds only its heading. True when the user stopped the
    // report.
    bool page_test();
    // On the screen, ends the page before `lines` more lines that would run
    // past the rows above its pause, so that none scrolls away unread (the
    // heading first of all). True when the user stopped the report.
    bool make_room(int lines);
    // The pause check after a line on the printer or in a file (the screen
    // pauses at its page ends only). True when the user stopped the report.
    bool pause();
    // Ends the page unless nothing has been written on it since the last
    // page end. True when the user stopped the report.
    bool end_page();

private:
    ReportState& report_;
    std::vector<std::string> heading_;
    int line_count_ = 0;
    bool heading_due_ = false;
};

// An MMDD date as MM/DD; five blanks for a blank date.
std::string slash_date(std::string_view mmdd);

}  // namespace books::payables
