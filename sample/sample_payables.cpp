#include "sample/sample_payables.h"

#include <cstdlib>
#include <string>

#include "common/fields.h"
#include "common/offscreen.h"
#include "payables/invoice_sort.h"
#include "payables/new_period.h"
#include "payables/payables_files.h"
#include "payroll/payroll_routines.h"
#include "sample/sample_calendar.h"

namespace books::sample {

using payables::InvoiceRecord;
using payables::VendorRecord;

namespace {

struct SampleVendor {
    const char* code;
    const char* name_1;
    const char* name_2;
    const char* street;
    const char* city;
    const char* account;
    double auto_amount;
    const char* due_day;
    int terms;  // days from the invoice to its due date
};

// In order of their codes, none the beginning of another.
constexpr SampleVendor suppliers[] = {
    {"BOXCO", "CITY PAPER & BOX CO.", "", "88 INDUSTRIAL PKWY", "SPRINGFIELD IL 62703", "420", 0, "", 30},
    {"DAIRY", "HILLSIDE DAIRY FARMS", "ACCOUNTS RECEIVABLE", "RR 2 BOX 140", "PETERSBURG IL 62675", "410", 0, "", 10},
    {"ELMPROP", "ELM STREET PROPERTIES LLC", "", "600 S SECOND ST SUITE 4", "SPRINGFIELD IL 62701", "520", 1800.00,
     "01", 0},
    {"MILL", "NORTHERN FLOUR MILL INC.", "", "1200 RIVER RD", "PEORIA IL 61602", "410", 0, "", 30},
    {"OVENFIX", "PRAIRIE OVEN SERVICE", "", "45 COMMERCE DR", "DECATUR IL 62526", "535", 0, "", 15},
    {"VALLEYGE", "VALLEY GAS & ELECTRIC", "CUSTOMER SERVICE", "PO BOX 19230", "SPRINGFIELD IL 62794", "530", 0, "",
     20},
};
enum Supplier { boxco, dairy, elmprop, mill, ovenfix, valleyge };

constexpr int check_run_days[] = {5, 20};
constexpr int pay_days_before_due = 10;
constexpr int first_check_number = 1001;

VendorRecord vendor_record(const SampleVendor& s) {
    VendorRecord v = VendorRecord::blank();
    v.code = as_typed(s.code, 10);
    v.name_1 = as_typed(s.name_1, 31);
    v.name_2 = as_typed(s.name_2, 31);
    v.street = as_typed(s.street, 31);
    v.city = as_typed(s.city, 31);
    v.default_account = s.account;
    v.auto_amount = s.auto_amount;
    if (*s.due_day != 0) v.auto_due_day = s.due_day;
    return v;
}

struct Bill {
    Supplier supplier;
    int day;
    std::string number;
    std::vector<std::pair<const char*, double>> lines;  // account, amount
};

// The bills of month `m`, in the order of their dates.
std::vector<Bill> bills_of(int m, int last_month) {
    const std::string mm = mmdd(m, 1).substr(0, 2);
    std::vector<Bill> b;
    b.push_back({elmprop, 1, "Monthly Pmnt. ", {{"520", 1800.00}}});  // as the automatic invoices make it
    b.push_back({mill, 2, "NF-" + std::to_string(3300 + 2 * m), {{"410", 2100.00 + 31.20 * (m % 6)}}});
    b.push_back({dairy, 3, std::to_string(55000 + 2 * m), {{"410", 640.80 + 11.35 * ((2 * m) % 5)}}});
    // Boxes and cleaning supplies on one invoice, charged to two accounts.
    b.push_back({boxco, 8, "B" + std::to_string(7100 + 3 * m), {{"420", 340.00 + 12.50 * (m % 4)}, {"535", 58.50}}});
    if (m % 3 == 2) b.push_back({ovenfix, 12, "SVC-" + std::to_string(880 + m), {{"535", 285.00}}});
    b.push_back({mill, 16, "NF-" + std::to_string(3301 + 2 * m), {{"410", 2100.00 + 31.20 * ((m + 1) % 6)}}});
    b.push_back({dairy, 17, std::to_string(55001 + 2 * m), {{"410", 640.80 + 11.35 * ((2 * m + 1) % 5)}}});
    b.push_back({valleyge, 22, "7731-" + mm, {{"530", 480.00 + 35.00 * std::abs(m - 7)}}});
    // A credit for damaged boxes, held against the next bill.
    if (m == last_month - 1) b.push_back({boxco, 26, "CM-" + std::to_string(7100 + 3 * m), {{"420", -45.00}}});
    return b;
}

// The dates an invoice line carries, with their years.
Date invoice_date(const InvoiceRecord& r, int year) {
    const std::string d = r.invoice_date.str();
    return {year, std::stoi(d.substr(0, 2)), std::stoi(d.substr(2, 2))};
}
Date due_date(const InvoiceRecord& r, int year) {
    const std::string d = r.due_date.str(), i = r.invoice_date.str();
    return {year + (d.substr(0, 2) < i.substr(0, 2) ? 1 : 0), std::stoi(d.substr(0, 2)), std::stoi(d.substr(2, 2))};
}

// A bill is paid by the first check run at least ten days before it falls
// due; credits wait for the vendor's next bill.
bool to_pay_by(const InvoiceRecord& r, int year, const Date& run) {
    if (r.amount <= 0 || r.is_paid()) return false;
    const long due = day_number(due_date(r, year));
    return day_number(run) >= due - pay_days_before_due && day_number(run) >= day_number(invoice_date(r, year));
}

// The check run: one check a vendor for its selected lines, in the order of
// the table, numbered on from `number`, the check added to the vendor's
// year-to-date checks.
void check_run(payables::Payables& p, const Date& run, int& number) {
    for (std::size_t j = 1; j < p.invoices.size(); ++j) {
        if (!p.invoices[j].is_selected()) continue;
        const std::string code = p.invoices[j].vendor_code.str();
        const std::string check = as_typed(std::to_string(number++), 5);
        double total = 0;
        for (std::size_t i = j; i < p.invoices.size(); ++i) {
            InvoiceRecord& r = p.invoices[i];
            if (!r.is_selected() || r.vendor_code.str() != code) continue;
            r.check_field = check;
            r.check_date = mmdd(run);
            total += r.amount;
        }
        const payables::VendorFound v = payables::find_vendor(p, code);
        p.vendors[static_cast<std::size_t>(v.slot)].ytd_checks += total;
    }
}

// The month's end: the lines sorted by check field, the paid ones posted
// for the ledger and kept as history, the rest carried as prior-period lines.
void new_period(payables::Payables& p, PayablesSample& out) {
    payables::sort_invoices(p.invoices, payables::sort_by_check_number);
    std::vector<InvoiceRecord> paid, kept{p.invoices.front()};
    std::vector<TransactionRecord> postings;
    for (std::size_t i = 1; i < p.invoices.size(); ++i) {
        if (p.invoices[i].is_paid()) {
            postings.push_back(payables::posting_of(p, p.invoices[i]));
            paid.push_back(p.invoices[i]);
        } else {
            kept.push_back(p.invoices[i]);
            kept.back().this_period = 0;
        }
    }
    p.invoices = std::move(kept);
    out.paid.push_back(std::move(paid));
    out.postings.push_back(std::move(postings));
}

}  // namespace

PayablesSample make_payables(int year, int month) {
    PayablesSample out;
    Offscreen screen(ProgramKind::payables, {year, month, 1});
    payables::Payables p(screen.ui);
    for (const SampleVendor& s : suppliers) p.vendors.push_back(vendor_record(s));

    int number = first_check_number;
    for (int m = 1; m <= month; ++m) {
        const std::vector<Bill> bills = bills_of(m, month);
        std::size_t next_bill = 0;
        for (int day = 1; day <= days_in_month(year, m); ++day) {
            for (; next_bill < bills.size() && bills[next_bill].day == day; ++next_bill) {
                const Bill& b = bills[next_bill];
                const Date on{year, m, day};
                VendorRecord& v = p.vendors[static_cast<std::size_t>(b.supplier) + 1];
                for (const auto& [account, amount] : b.lines) {
                    InvoiceRecord r = InvoiceRecord::blank();
                    r.vendor_code = v.code;
                    r.invoice_date = mmdd(on);
                    r.due_date = mmdd(add_days(on, suppliers[b.supplier].terms));
                    r.number = as_typed(b.number, 14);
                    r.account = account;
                    r.amount = payroll::round_cents(amount);
                    v.ytd_invoices += r.amount;
                    p.invoices.push_back(r);
                }
            }
            for (int run_day : check_run_days) {
                if (day != run_day) continue;
                for (std::size_t i = 1; i < p.invoices.size(); ++i)
                    if (to_pay_by(p.invoices[i], year, {year, m, day})) p.invoices[i].check_field = payables::selected_for_payment;
                check_run(p, {year, m, day}, number);
            }
        }
        if (m < month) new_period(p, out);
    }
    // The bills the next check run pays are selected already.
    const Date next_run = add_days(Date{year, month, days_in_month(year, month)}, check_run_days[0]);
    for (std::size_t i = 1; i < p.invoices.size(); ++i)
        if (to_pay_by(p.invoices[i], year, next_run)) p.invoices[i].check_field = payables::selected_for_payment;

    out.vendors.assign(p.vendors.begin() + 1, p.vendors.end());
    out.invoices.assign(p.invoices.begin() + 1, p.invoices.end());
    return out;
}

void add_payables_entries(Journal& journal, const PayablesSample& payables, int year) {
    for (std::size_t k = 0; k < payables.postings.size(); ++k) {
        const int m = static_cast<int>(k) + 1;
        std::vector<TransactionRecord> lines = payables.postings[k];
        if (lines.empty()) continue;
        double total = 0;
        for (const TransactionRecord& t : lines) total += t.amount;
        const int last_day = days_in_month(year, m);
        lines.push_back(transaction(m, last_day, "Vendor checks", "AP", "110", -total));
        journal.add_lines(m, last_day, std::move(lines));
    }
}

}  // namespace books::sample
