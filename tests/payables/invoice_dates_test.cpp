// The dates of an invoice line as typed: partial invoice and check dates,
// and due dates typed as a date or as a number of days.
#include <gtest/gtest.h>

#include "payables/invoice_dates.h"

namespace books::payables {
namespace {

TEST(InvoiceDates, TypedOverTheEndOfTheOldDate) {
    struct Case {
        const char* old_date;
        const char* entry;  // as the text field gives it: padded to 4 when typed
        bool escaped;
        const char* date;
    } cases[] = {
        {"0301", "15  ", false, "0315"},
        {"0301", "4   ", false, "0304"},
        {"0301", "0410", false, "0410"},
        {"0301", "", false, "0301"},      // nothing typed keeps it
        {"0301", "0   ", false, "    "},  // not above "00": blanked
        {"0301", "", true, "    "},       // Esc blanks it
        {"    ", "15  ", false, "  15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.old_date) + " + '" + c.entry + "'");
        EXPECT_EQ(typed_date(c.old_date, c.entry, c.escaped), c.date);
    }
}

TEST(InvoiceDates, DueDateAsADateOrAsDaysAfterTheInvoiceDate) {
    struct Case {
        const char* invoice_date;
        const char* entry;
        bool escaped;
        const char* due;  // the old due date is 0999
    } cases[] = {
        {"0131", "30  ", false, "0302"},  // 61 days: January's 31, then February's 28
        {"1220", "45  ", false, "0203"},  // through December into the new year
        {"0601", "0   ", false, "0601"},
        {"0601", "29  ", false, "0630"},
        {"0601", "30  ", false, "0701"},
        {"0215", "14  ", false, "0301"},  // February always has 28 days
        {"0601", "0715", false, "0715"},  // four characters: the date itself
        {"0601", "715 ", false, "715 "},  // three characters: taken as typed
        {"06  ", "30  ", false, "0999"},  // the invoice date has no day: unchanged
        {"1301", "30  ", false, "0999"},  // nor a month
        {"0601", "x   ", false, "0999"},  // not a number of days
        {"0601", "", false, "0999"},      // nothing typed keeps it
        {"0601", "", true, "    "},       // Esc blanks it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.invoice_date) + " + '" + c.entry + "'");
        EXPECT_EQ(typed_due_date("0999", c.invoice_date, c.entry, c.escaped), c.due);
    }
}

}  // namespace
}  // namespace books::payables
