#include "payables/report_pages.h"

#include <algorithm>

namespace books::payables {

void ReportPages::heading() {
    heading_due_ = false;
    line_count_ = 0;
    if (!headings()) return;
    for (const std::string& text : heading_) line(text);
}

void ReportPages::line(std::string_view text) {
    if (heading_due_) heading();
    report_.line(text);
    ++line_count_;
}

bool ReportPages::page_test() {
    if (line_count_ <= report_.page_length) return false;
    if (end_page()) return true;
    heading_due_ = true;
    return false;
}

bool ReportPages::make_room(int lines) {
    // The screen shows one line more than its page length above the pause.
    if (!report_.on_screen() || heading_due_ || line_count_ + lines <= report_.page_length + 1) return false;
    if (end_page()) return true;
    heading_due_ = true;
    return false;
}

bool ReportPages::pause() { return report_.on_paper() && pause_check(report_); }

bool ReportPages::end_page() {
    if (line_count_ == 0) return false;
    const int at = line_count_;
    line_count_ = 0;
    heading_due_ = false;
    return books::end_page(report_, at);
}

std::string slash_date(std::string_view mmdd) {
    if (mmdd.find_first_not_of(' ') == std::string_view::npos) return "     ";
    return std::string(mmdd.substr(0, 2)) + "/" + std::string(mmdd.substr(std::min<std::size_t>(2, mmdd.size()), 2));
}

}  // namespace books::payables
