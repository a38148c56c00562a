#include "payables/check_run.h"

#include <string_view>
#include <vector>

#include "common/failure.h"
#include "common/fields.h"
#include "common/number_text.h"
#include "common/print_job.h"
#include "common/real48.h"
#include "payables/check_form.h"
#include "payables/invoice_dates.h"
#include "payables/payables_files.h"

namespace books::payables {

namespace {

// The check field of a line going on the check being assembled; no key
// typed in the editor can make it.
const std::string marker = std::string("pRn") + static_cast<char>(223) + static_cast<char>(222);

// The check's amount in figures has room for 11 characters with the cents.
constexpr double largest_check = 9999999.995;

constexpr std::size_t number_width = 5;

// Asks until Enter, a whole number below 99999, or Esc (false).
bool ask_starting_number(Payables& p) {
    Ui& ui = p.ui;
    for (;;) {
        ui.put_prompt(18, 12, "Please enter the starting check number or");
        ui.put_prompt(18, 13, "Press <enter> to start with " + p.next_check_number);
        const TextEntry e = text_field(ui, 5, 16, 24);
        if (e.key == key_esc) return false;
        if (e.text.empty()) return true;
        if (whole_number(trim_right(e.text)) && CountedText<5>::compare_bytes(e.text, "99999") < 0) {
            p.next_check_number = e.text;
            return true;
        }
        ui.beep();
        ui.put_prompt(18, 17, "The check number must be a whole number below 99999.");
    }
}

class CheckRun {
public:
    explicit CheckRun(Payables& p) : p_(p), ui_(p.ui) {
        const Date d = ui_.platform.today();
        stored_date_ = two_digits(d.month) + two_digits(d.day);
        printed_date_ = std::to_string(d.month) + "/" + std::to_string(d.day) + "/" + two_digits(d.year % 100);
    }
    void run();

private:
    InvoiceRecord& line(long slot) { return p_.invoices[static_cast<std::size_t>(slot)]; }
    bool pay_from(long first);
    // Puts the lines of a check not written back as they were: selected,
    // with the check date they had.
    void release();

    Payables& p_;
    Ui& ui_;
    std::string stored_date_, printed_date_;
    std::string job_;
    // Vendors whose selected lines get no check in this run: no vendor on
    // file, a total of zero or less, or one too large to print. Their later
    // lines wait too, so a vendor is never paid part of a selection that
    // was refused as a whole.
    std::vector<CountedText<10>> held_;
    // The lines on the check being assembled and their check dates before.
    std::vector<long> marked_;
    std::vector<CountedText<4>> dates_before_;
    bool held(const CountedText<10>& code) const {
        for (const CountedText<10>& c : held_)
            if (c == code) return true;
        return false;
    }
};

void CheckRun::release() {
    for (std::size_t k = 0; k < marked_.size(); ++k) {
        InvoiceRecord& r = line(marked_[k]);
        r.check_field = selected_for_payment;
        r.check_date = dates_before_[k];
    }
}

// One check for the vendor of the selected line `first`: that line and the
// vendor's later selected lines up to the 13th invoice. False when the run
// is to stop.
bool CheckRun::pay_from(long first) {
    const CountedText<10> code = line(first).vendor_code;
    if (held(code)) return true;
    const long payee = vendor_of(p_, code);
    if (payee == 0) {
        // No name or address to write the check to: the lines wait.
        held_.push_back(code);
        tell_problem(ui_, {"The vendor " + trim_right(code.view()) + " is no longer on file: its selected invoices",
                           "get no check and stay selected."});
        return true;
    }
    VendorCheck check;
    check.payee = p_.vendors[static_cast<std::size_t>(payee)];
    check.number = p_.next_check_number;
    check.printed_date = printed_date_;
    marked_.clear();
    dates_before_.clear();
    int groups = 0;
    CountedText<14> invoice;
    for (long i = first; i <= p_.invoice_count(); ++i) {
        InvoiceRecord& r = line(i);
        if (!(r.vendor_code == code) || !r.is_selected()) continue;
        if (i == first || !(r.number == invoice)) {
            invoice = r.number;
            ++groups;
        }
        if (groups > stub_groups) continue;  // paid by a check of their own later in the run
        r.check_field = marker;
        dates_before_.push_back(r.check_date);
        r.check_date = stored_date_;
        check.total += r.amount;
        marked_.push_back(i);
    }
    // The stub's lines: a new invoice at each marked line whose number
    // differs from the marked line before.
    for (long slot : marked_) {
        const InvoiceRecord& r = line(slot);
        if (check.groups.empty() || check.groups.back().number != r.number.str())
            check.groups.push_back({r.invoice_date.str(), r.number.str(), 0});
        check.groups.back().total += r.amount;
    }
    check.groups.back().date = line(marked_.back()).invoice_date.str();

    // Credits outweigh the invoices, or the lines cancel out to the cent:
    // nothing to pay.
    if (check.total < 0 || is_zero_amount(check.total)) {
        release();
        held_.push_back(code);
        return true;
    }
    if (check.total >= largest_check) {
        release();
        held_.push_back(code);
        const std::string amount = format_amount_grouped(check.total, 14);
        tell_problem(ui_, {"The check for " + trim_right(check.payee.name_1.view()) + " would be " +
                               trim_right(amount.substr(amount.find_first_not_of(' '))) + ":",
                           "more than a check can show; its invoices stay selected."});
        return true;
    }
    if (trim_right(p_.next_check_number).size() > number_width) {
        release();
        tell_problem(ui_, {"Check number " + trim_right(p_.next_check_number) + " does not fit on a check: the run stops here.",
                           "The invoices not paid stay selected; start the next run with a new number."});
        return false;
    }
    ui_.put_prompt(26, 12, "Check # " + p_.next_check_number + " For " + check.payee.name_1.str());
    p_.vendors[static_cast<std::size_t>(payee)].ytd_checks += check.total;
    job_ += check_form(p_.params, check);
    for (long slot : marked_) line(slot).check_field = p_.next_check_number;
    p_.next_check_number = next_number(p_.next_check_number);
    return true;
}

void CheckRun::run() {
    ui_.clear_inner_area();
    if (!ask_starting_number(p_)) return;
    ui_.clear_inner_area();
    if (p_.invoice_count() == 0) return;

    // Kept until the printer has taken the checks: a job it refuses leaves
    // the books as they were.
    const std::vector<InvoiceRecord> invoices = p_.invoices;
    const std::vector<VendorRecord> vendors = p_.vendors;
    const std::string number = p_.next_check_number;
    // Cut off before the checks go to the printer, the books stay as they were.
    const auto put_back = [&] {
        p_.invoices = invoices;
        p_.vendors = vendors;
        p_.next_check_number = number;
    };
    bool settled = false;
    UndoOnUnwind restore([&] {
        if (!settled) put_back();
    });
    for (long j = 1; j <= p_.invoice_count(); ++j)
        if (line(j).is_selected() && !pay_from(j)) break;
    if (job_.empty()) return;
    // Without form feeds the checks are continuous forms of their own length.
    PrintForm form;
    form.lines_per_page = p_.params.form_feed ? page_lines : check_form_lines;
    // The books follow the printer's answer before any message is shown, so
    // a run cut off at the message keeps what the printer did.
    (void)print_or_keep(ui_, job_, "check run", form, "No invoice is marked paid: they stay selected for the next run.",
                        [&](bool printed) {
                            settled = true;
                            if (!printed) put_back();
                        });
}

}  // namespace

std::string next_number(const std::string& number) {
    std::string next = std::to_string(whole_number(trim_right(number)).value_or(0) + 1);
    if (next.size() < number_width) next.resize(number_width, ' ');
    return next;
}

void check_run(Payables& p) { CheckRun(p).run(); }

}  // namespace books::payables
