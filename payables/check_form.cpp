#include "payables/check_form.h"

#include <string_view>

#include "common/amount_in_words.h"
#include "common/number_text.h"
#include "common/print_job.h"
#include "common/report_output.h"
#include "payables/report_pages.h"

namespace books::payables {

namespace {

// The check: 9 lines.
void check_body(PrintText& out, const PayablesParameters& o, const VendorCheck& c) {
    out.line("       " + amount_in_words(c.total, WordsForm::payables));
    out.empty_lines(1);
    const std::string figures = amount_in_figures(c.total);
    if (o.check_number_on_check)
        out.line(right_aligned(c.printed_date, 48) + right_aligned(c.number, 10) + right_aligned(figures, 17));
    else
        out.line(right_aligned(c.printed_date, 57) + right_aligned(figures, 19));
    if (!o.stub_before_check) out.empty_lines(1);
    out.empty_lines(1);
    const VendorRecord& v = c.payee;
    out.line(right_aligned(v.name_1.str(), 36));
    if (v.has_name_2()) out.line(right_aligned(v.name_2.str(), 36));
    out.line(right_aligned(v.street.str(), 36));
    out.line(right_aligned(v.city.str(), 36));
    if (!v.has_name_2()) out.empty_lines(1);
    if (o.stub_before_check) out.empty_lines(1);
}

// The stub: 15 lines.
void stub(PrintText& out, const VendorCheck& c) {
    for (const StubGroup& g : c.groups)
        out.line(right_aligned(slash_date(g.date), 8) + right_aligned(g.number, 33) +
                 right_aligned(format_amount_grouped(g.total, 14), 39));
    out.empty_lines(14 - static_cast<int>(c.groups.size()));
    out.line(right_aligned(c.printed_date, 8) + right_aligned(c.number, 10) + right_aligned(c.payee.name_1.str(), 46) +
             format_amount_grouped(c.total, 15));
}

}  // namespace

std::string check_form(const PayablesParameters& o, const VendorCheck& c) {
    PrintText out;
    if (o.stub_before_check) {
        if (o.form_feed) out.empty_lines(1);
        stub(out, c);
        out.empty_lines(10);
        check_body(out, o, c);
    } else {
        if (o.form_feed) out.empty_lines(5);
        check_body(out, o, c);
        out.empty_lines(9);
        stub(out, c);
        out.empty_lines(1);
    }
    if (o.form_feed) {
        if (o.second_stub) {
            out.empty_lines(o.stub_before_check ? 9 : 6);
            stub(out, c);
        }
        out.bytes += '\f';
    } else {
        out.empty_lines(8);
    }
    return out.bytes;
}

}  // namespace books::payables
