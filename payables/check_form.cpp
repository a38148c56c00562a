#include "payables/check_form.h"

#include <string_view>

#include "common/amount_in_words.h"
#include "common/number_text.h"
#include "common/report_output.h"

namespace books::payables {

namespace {

constexpr std::string_view line_end = "\r\n";

void empty_lines(std::string& out, int n) {
    for (int i = 0; i < n; ++i) out += line_end;
}

void line(std::string& out, std::string_view text) {
    out += text;
    out += line_end;
}

// MMDD as MM/DD.
std::string slashed(const std::string& date) {
    std::string d = date;
    d.resize(4, ' ');
    return d.substr(0, 2) + "/" + d.substr(2, 2);
}

bool has_second_name(const VendorRecord& v) { return v.name_2 > CountedText<31>(std::string(31, ' ')); }

// The check: 9 lines.
void check_body(std::string& out, const PayablesParameters& o, const VendorCheck& c) {
    line(out, "       " + amount_in_words(c.total, WordsForm::payables));
    empty_lines(out, 1);
    const std::string figures = amount_in_figures(c.total);
    if (o.check_number_on_check)
        line(out, right_aligned(c.printed_date, 48) + right_aligned(c.number, 10) + right_aligned(figures, 17));
    else
        line(out, right_aligned(c.printed_date, 57) + right_aligned(figures, 19));
    if (!o.stub_before_check) empty_lines(out, 1);
    empty_lines(out, 1);
    const VendorRecord& v = c.payee;
    line(out, right_aligned(v.name_1.str(), 36));
    if (has_second_name(v)) line(out, right_aligned(v.name_2.str(), 36));
    line(out, right_aligned(v.street.str(), 36));
    line(out, right_aligned(v.city.str(), 36));
    if (!has_second_name(v)) empty_lines(out, 1);
    if (o.stub_before_check) empty_lines(out, 1);
}

// The stub: 15 lines.
void stub(std::string& out, const VendorCheck& c) {
    for (const StubGroup& g : c.groups)
        line(out, right_aligned(slashed(g.date), 8) + right_aligned(g.number, 33) +
                      right_aligned(format_amount_grouped(g.total, 14), 39));
    empty_lines(out, 14 - static_cast<int>(c.groups.size()));
    line(out, right_aligned(c.printed_date, 8) + right_aligned(c.number, 10) + right_aligned(c.payee.name_1.str(), 46) +
                  format_amount_grouped(c.total, 15));
}

}  // namespace

std::string check_form(const PayablesParameters& o, const VendorCheck& c) {
    std::string out;
    if (o.stub_before_check) {
        if (o.form_feed) empty_lines(out, 1);
        stub(out, c);
        empty_lines(out, 10);
        check_body(out, o, c);
    } else {
        if (o.form_feed) empty_lines(out, 5);
        check_body(out, o, c);
        empty_lines(out, 9);
        stub(out, c);
        empty_lines(out, 1);
    }
    if (o.form_feed) {
        if (o.second_stub) {
            empty_lines(out, o.stub_before_check ? 9 : 6);
            stub(out, c);
        }
        out += '\f';
    } else {
        empty_lines(out, 8);
    }
    return out;
}

}  // namespace books::payables
