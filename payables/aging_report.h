// The aging as a report, as CSV and as a chart, written from the figures of
// `gather_aging` as of the report date.
#pragma once

#include "common/chart.h"
#include "payables/aging.h"

namespace books::payables {

// The report: a row of columns per vendor with the totals, then the bills
// due in the next 30 days with the totals of 7, 14 and 30 days. Without
// headings: the vendor rows and the bills' lines alone. False when the user
// stopped it.
bool write_aging_report(Payables& p, const Aging& aging);

// vendor_code, vendor_name, not_yet_due, past_due_1_30, past_due_31_60,
// past_due_61_90, past_due_over_90, total, due_in_7_days, due_in_14_days,
// due_in_30_days: one record per vendor with unpaid lines.
void write_aging_csv(Payables& p, const Aging& aging);

// The chart of the totals: a bar a column, not yet due to over 90 days
// past due, titled with the company and the report date.
Chart aging_chart(const Payables& p, const Aging& aging);

}  // namespace books::payables
