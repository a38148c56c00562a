#include "ledger/report_date.h"

#include <array>
#include <string_view>

#include "common/fields.h"

namespace books::ledger {

namespace {

// The month-end label offered in each month, January first.
constexpr std::array<std::string_view, 12> month_end_labels = {
    "DECEMBER 31", "JANUARY 31", "FEBRUARY 28", "MARCH 31",  "APRIL 30",     "MAY 31",
    "JUNE 30",     "JULY 31",    "AUGUST 31",   "SEPTEMBER 30", "OCTOBER 31", "NOVEMBER 30",
};

}  // namespace

std::string month_end_default(const Date& today) {
    const int month = today.month >= 1 && today.month <= 12 ? today.month : 1;
    const int year = month == 1 ? today.year - 1 : today.year;
    return std::string(month_end_labels[static_cast<std::size_t>(month - 1)]) + ", " + std::to_string(year);
}

void ask_report_date(Ledger& l) {
    Ui& ui = l.ui;
    if (l.report_date.empty()) l.report_date = month_end_default(ui.platform.today());
    ui.clear_inner_area();
    ui.put_prompt(14, 11, "Input the Report Date");
    ui.put_prompt(14, 13, "or press return to enter " + l.report_date);
    const TextEntry entry = text_field(ui, static_cast<int>(report_date_length), 12, 40);
    if (!entry.text.empty()) l.report_date = entry.text;
}

}  // namespace books::ledger
