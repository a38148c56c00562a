#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <sys/stat.h>

#include "common/record_file.h"
#include "ledger/ledger_files.h"
#include "payables/new_period.h"
#include "payables/payables_files.h"
#include "payroll/payroll_files.h"
#include "payroll/payroll_routines.h"
#include "payroll/withholding.h"
#include "sample/sample_company.h"
#include "tests/support/harness.h"

namespace books::sample {
namespace {

using payables::InvoiceRecord;
using payroll::CheckRecord;
using payroll::EmployeeRecord;

// November of a year whose first Friday is January 2: paydays every other
// Friday, the current period's on November 20 and nine earlier ones back to
// July 17 in the history files.
constexpr int year = 2026, month = 11;

template <typename Record>
std::vector<Record> records_of(const std::string& path) {
    const RecordFileRead r = read_record_file(path, Record::size);
    std::vector<Record> out;
    decode_records(r, out);
    return out;
}

double sum_of(const std::vector<TransactionRecord>& t) {
    double s = 0;
    for (const TransactionRecord& r : t) s += r.amount;
    return s;
}

// A program's books loaded from the sample's directory, as its start-up loads them.
struct LoadedPayables {
    explicit LoadedPayables(const std::string& path) {
        h.ui.settings.data_path = path;
        payables::set_file_names(p);
        payables::load_books(p);
    }
    test::Harness h{ProgramKind::payables};
    payables::Payables p{h.ui};
};
struct LoadedPayroll {
    explicit LoadedPayroll(const std::string& path) {
        h.ui.settings.data_path = path;
        payroll::set_file_names(w);
        payroll::load_employees(w);
        payroll::load_checks(w);
    }
    test::Harness h{ProgramKind::payroll};
    payroll::Payroll w{h.ui};
};

// The books written once for all tests here.
class SampleBooks : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new test::TempDir;
        ASSERT_EQ(create_sample_directory(dir_->file("books"), year, month), "");
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    static std::string path() { return dir_->file("books/"); }
    static std::string file(const std::string& name) { return path() + name; }

    static test::TempDir* dir_;
};
test::TempDir* SampleBooks::dir_ = nullptr;

TEST(SampleCompany, EveryMonthBalancesAndTheChartHoldsItsPostings) {
    const SampleCompany c = make_sample_company(year, month);
    ASSERT_EQ(c.ledger.size(), static_cast<std::size_t>(month));
    std::map<std::string, double> ytd, current;
    for (int m = 1; m <= month; ++m) {
        const auto& transactions = c.ledger[static_cast<std::size_t>(m - 1)];
        EXPECT_NEAR(sum_of(transactions), 0.0, 1e-6) << "month " << m;
        for (const TransactionRecord& t : transactions) {
            EXPECT_EQ(std::stoi(t.date.str().substr(0, 2)), m) << t.description.str();
            EXPECT_EQ(t.is_opening(), m == 1 && t.description.str().starts_with("Opening balances"));
            ytd[t.account.str()] += t.amount;
            if (m == month) current[t.account.str()] += t.amount;
        }
    }
    double ytd_sum = 0;
    for (std::size_t i = 0; i < c.chart.size(); ++i) {
        const AccountRecord& a = c.chart[i];
        if (i > 0) {
            EXPECT_LT(c.chart[i - 1].number, a.number);
        }
        if (a.is_title()) {
            EXPECT_EQ(ytd.count(a.number.str()), 0u) << "a posting to the title " << a.number.str();
            continue;
        }
        EXPECT_NEAR(a.ytd_balance, ytd[a.number.str()], 1e-6) << a.number.str();
        EXPECT_NEAR(a.current_balance, current[a.number.str()], 1e-6) << a.number.str();
        ytd_sum += a.ytd_balance;
    }
    EXPECT_NEAR(ytd_sum, 0.0, 1e-6);
    for (const auto& [number, amount] : ytd) {
        const bool known = std::any_of(c.chart.begin(), c.chart.end(), [&](const AccountRecord& a) {
            return a.number == number && !a.is_title();
        });
        EXPECT_TRUE(known) << "posting to a missing account " << number;
    }
    // The bank never runs dry.
    double cash = 0;
    for (int m = 1; m <= month; ++m) {
        for (const TransactionRecord& t : c.ledger[static_cast<std::size_t>(m - 1)])
            if (t.account == "110") cash += t.amount;
        EXPECT_GT(cash, 0) << "month " << m;
    }
}

TEST(SampleCompany, JanuaryHoldsTheOpeningBalancesAndNoHistory) {
    test::TempDir dir;
    ASSERT_EQ(create_sample_directory(dir.file("books"), year, 1), "");
    const auto transactions = records_of<TransactionRecord>(dir.file("books/LEDRA.TRN"));
    ASSERT_FALSE(transactions.empty());
    EXPECT_EQ(transactions.front().date, "0180");
    EXPECT_FALSE(dir.exists("books/GL1.TRN"));
    EXPECT_FALSE(dir.exists("books/AP1.INV"));
    // Paydays January 2 and 16 in history, January 30 the current one.
    EXPECT_TRUE(dir.exists("books/PR2.PRC"));
    EXPECT_FALSE(dir.exists("books/PR3.PRC"));
}

// The payables' and the payroll's files are their owner's alone, as the
// programs make them; the ledger's as the umask leaves them.
TEST(SampleCompany, PayrollAndPayablesFilesArePrivate) {
    const mode_t umask_now = ::umask(022);
    ::umask(umask_now);
    test::TempDir dir;
    ASSERT_EQ(create_sample_directory(dir.file("books"), year, 3), "");
    const mode_t shared = 0666 & ~umask_now;
    for (const auto& [name, mode] : std::vector<std::pair<std::string, mode_t>>{
             {"LEDRA.COA", shared}, {"LEDRA.TRN", shared}, {"GL1.TRN", shared}, {"BILRA.VND", 0600}, {"BILRA.INV", 0600},
             {"AP1.INV", 0600}, {"WAGRA.EMP", 0600}, {"WAGRA.PRC", 0600}, {"PR1.PRC", 0600}}) {
        struct stat st {};
        ASSERT_EQ(::stat(dir.file("books/" + name).c_str(), &st), 0) << name;
        EXPECT_EQ(st.st_mode & 0777, mode) << name;
    }
}

TEST_F(SampleBooks, EveryProgramLoadsItsFiles) {
    test::Harness hl(ProgramKind::ledger);
    hl.ui.settings.data_path = path();
    ledger::Ledger l(hl.ui);
    ledger::set_file_names(l);
    ledger::load_chart(l);
    ledger::load_transactions(l);
    ASSERT_GT(l.account_count(), 40);
    EXPECT_EQ(l.accounts.back().description, "NO GL PRINTED");  // no new period offered at start-up
    EXPECT_EQ(l.accounts[1].description.str(), "MAPLE STREET BAKERY        ");
    EXPECT_NEAR(l.transaction_total, 0.0, 1e-6);
    for (int n = 1; n <= 12; ++n) {
        EXPECT_EQ(dir_->exists("books/GL" + std::to_string(n) + ".TRN"), n < month) << n;
        if (n < month) {
            EXPECT_NEAR(sum_of(records_of<TransactionRecord>(file("GL" + std::to_string(n) + ".TRN"))), 0, 1e-6);
        }
    }

    LoadedPayables payables(path());
    payables::Payables& p = payables.p;
    EXPECT_EQ(p.company_name, "MAPLE STREET BAKERY");
    EXPECT_EQ(p.vendor_count(), 6);
    std::map<std::string, int> kinds;
    for (long i = 1; i <= p.invoice_count(); ++i) {
        const InvoiceRecord& r = p.invoices[static_cast<std::size_t>(i)];
        EXPECT_TRUE(payables::find_vendor(p, r.vendor_code.view()).found);
        EXPECT_TRUE(payables::find_account(p, r.account.view())) << r.account.str();
        const std::string kind = r.is_paid() ? "paid" : r.is_selected() ? "selected" : "open";
        ++kinds[kind + (r.this_period == 1 ? "" : " earlier")];
    }
    EXPECT_GT(kinds["paid"], 0);
    EXPECT_GT(kinds["paid earlier"], 0);  // entered last month, paid this month
    EXPECT_GT(kinds["selected"], 0);
    EXPECT_GT(kinds["open"], 0);
    EXPECT_GT(kinds["open earlier"], 0);  // the credit held for the next bill
    for (int n = 1; n <= 7; ++n) {
        EXPECT_EQ(dir_->exists("books/AP" + std::to_string(n) + ".INV"), n <= 6) << n;
        for (const InvoiceRecord& r : records_of<InvoiceRecord>(file("AP" + std::to_string(n) + ".INV")))
            EXPECT_TRUE(r.is_paid());
    }

    LoadedPayroll payroll(path());
    payroll::Payroll& w = payroll.w;
    EXPECT_EQ(w.employer.name_1.str(), "MAPLE STREET BAKERY      ");
    EXPECT_EQ(w.employer.paydays_per_year, 26);
    EXPECT_FALSE(w.employer.period_reported);  // the period's checks wait for their listing
    EXPECT_EQ(w.employer.slot_names[3], "STATE");
    std::string kinds_of_staff;
    for (long i = 1; i <= w.employee_count(); ++i) {
        const EmployeeRecord& e = w.employees[static_cast<std::size_t>(i)];
        kinds_of_staff += std::string{e.marital_status, e.allowances, e.department} + " ";
        if (i > 1) {
            EXPECT_LT(w.employees[static_cast<std::size_t>(i - 1)].sort_code, e.sort_code);
        }
    }
    EXPECT_EQ(kinds_of_staff, "M42 M21 SE3 S1X S03 S12 ");  // by surname: CHEN, GONZALEZ, ... SMITH
    EXPECT_EQ(w.check_count(), 5);  // everyone but the ex-employee
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(dir_->exists("books/PR" + std::to_string(n) + ".PRC"), n <= 9) << n;

    // An existing directory, a user's own, is left alone.
    dir_->write("mine", {});
    EXPECT_NE(create_sample_directory(dir_->file("mine"), year, month), "");
    EXPECT_EQ(dir_->read("mine").size(), 0u);
    EXPECT_NE(create_sample_directory(path(), year, month), "");
}

// Each closed payables month's history file holds the lines the ledger's
// history file of that month took in as postings, balanced by one cash line.
TEST_F(SampleBooks, LedgerHistoryHoldsWhatThePayablesPosted) {
    LoadedPayables payables(path());
    payables::Payables& p = payables.p;
    for (int n = 1; n <= 6; ++n) {
        const auto paid = records_of<InvoiceRecord>(file("AP" + std::to_string(n) + ".INV"));
        const auto ledger = records_of<TransactionRecord>(file("GL" + std::to_string(n) + ".TRN"));
        ASSERT_FALSE(paid.empty()) << n;
        const TransactionRecord first = payables::posting_of(p, paid.front());
        const auto at = std::find_if(ledger.begin(), ledger.end(), [&](const TransactionRecord& t) {
            return t.description == first.description && t.reference == first.reference;
        });
        ASSERT_LE(static_cast<std::size_t>(at - ledger.begin()) + paid.size() + 1, ledger.size()) << n;
        double total = 0;
        for (std::size_t i = 0; i < paid.size(); ++i) {
            const TransactionRecord posting = payables::posting_of(p, paid[i]);
            const TransactionRecord& t = at[static_cast<std::ptrdiff_t>(i)];
            EXPECT_EQ(t.description, posting.description);
            EXPECT_EQ(t.reference, posting.reference);
            EXPECT_EQ(t.date, posting.date);
            EXPECT_EQ(t.account, posting.account);
            EXPECT_EQ(static_cast<double>(t.amount), static_cast<double>(posting.amount));
            EXPECT_EQ(std::stoi(t.date.str().substr(0, 2)), month - n);  // paid in that month
            total += posting.amount;
        }
        const TransactionRecord& cash = at[static_cast<std::ptrdiff_t>(paid.size())];
        EXPECT_EQ(cash.account, "110");
        EXPECT_NEAR(cash.amount, -total, 0.001);
    }
    // This month's paid lines wait for the new period: none is in the ledger yet.
    const auto open_month = records_of<TransactionRecord>(file("LEDRA.TRN"));
    for (long i = 1; i <= p.invoice_count(); ++i) {
        const InvoiceRecord& r = p.invoices[static_cast<std::size_t>(i)];
        if (!r.is_paid()) continue;
        EXPECT_FALSE(std::any_of(open_month.begin(), open_month.end(),
                                 [&](const TransactionRecord& t) { return t.reference == r.check_field; }));
    }
}

// Wages and the federal taxes owed in the ledger are the reported paychecks'.
TEST_F(SampleBooks, LedgerAgreesWithThePayroll) {
    LoadedPayroll payroll(path());
    payroll::Payroll& w = payroll.w;
    double ytd_gross = 0, current_gross = 0, owed_this_month = 0;
    for (long i = 1; i <= w.employee_count(); ++i) ytd_gross += w.employees[static_cast<std::size_t>(i)].year_to_date[0];
    for (long i = 1; i <= w.check_count(); ++i) current_gross += w.checks[static_cast<std::size_t>(i)].amounts[0];
    for (int n = 1; n <= 9; ++n) {
        for (const CheckRecord& c : records_of<CheckRecord>(file("PR" + std::to_string(n) + ".PRC")))
            if (c.month == month) owed_this_month += c.amounts[1] + 2 * c.amounts[2];  // 941: FWH and both FICA shares
    }
    const auto chart = records_of<AccountRecord>(file("LEDRA.COA"));
    const auto balance = [&](const char* number) {
        for (const AccountRecord& a : chart)
            if (a.number == number) return static_cast<double>(a.ytd_balance);
        return -1.0;
    };
    EXPECT_NEAR(balance("510"), ytd_gross - current_gross, 0.001);  // the current period is not posted yet
    EXPECT_NEAR(balance("230"), -owed_this_month, 0.001);           // last month's was deposited
    EXPECT_GT(owed_this_month, 0);
}

// Replayed from the oldest history file to the current period, every check
// is what the payroll's own computation makes of its hours and pay, and
// the employees' period and quarter totals are the sums of their checks.
TEST_F(SampleBooks, PaychecksAreWhatThePayrollComputes) {
    LoadedPayroll payroll(path());
    payroll::Payroll& w = payroll.w;
    const std::vector<EmployeeRecord> saved(w.employees.begin(), w.employees.end());
    std::vector<std::vector<CheckRecord>> periods;
    for (int n = 9; n >= 1; --n) periods.push_back(records_of<CheckRecord>(file("PR" + std::to_string(n) + ".PRC")));
    periods.emplace_back(w.checks.begin() + 1, w.checks.end());

    // Back to the totals before the oldest file.
    for (const auto& period : periods) {
        for (const CheckRecord& c : period) {
            payroll::find_check_employee(w, c);
            payroll::unpost_check(w, c);
        }
    }
    int previous_check = 0;
    for (const auto& period : periods) {
        for (auto& e : w.employees) e.current_period.fill(Real48());
        for (const CheckRecord& stored : period) {
            const int number = std::stoi(stored.check_number.str());
            if (previous_check != 0) {
                EXPECT_EQ(number, previous_check + 1);  // numbered on from check to check
            }
            previous_check = number;
            CheckRecord c = CheckRecord::blank();
            c.employee_name = stored.employee_name;
            c.total_hours = stored.total_hours;
            c.overtime_hours = stored.overtime_hours;
            c.other_income = stored.other_income;
            c.non_taxable = stored.non_taxable;
            w.checks = {CheckRecord::blank(), c};
            w.report_day = stored.day;
            w.report_month = stored.month;
            w.report_year = stored.year;
            payroll::find_check_employee(w, c);
            payroll::compute_check(w, 1);
            const CheckRecord& made = w.checks[1];
            EXPECT_EQ(static_cast<double>(made.regular_pay), static_cast<double>(stored.regular_pay));
            EXPECT_EQ(static_cast<double>(made.overtime_pay), static_cast<double>(stored.overtime_pay));
            for (std::size_t k = 0; k < payroll::check_slots; ++k)
                EXPECT_EQ(static_cast<double>(made.amounts[k]), static_cast<double>(stored.amounts[k]))
                    << stored.check_number.str() << " slot " << k;
            payroll::post_check(w, made);
        }
    }
    for (std::size_t i = 1; i < saved.size(); ++i)
        for (std::size_t k = 0; k < payroll::total_slots; ++k)
            EXPECT_NEAR(w.employees[i].current_period[k], saved[i].current_period[k], 0.001) << i << " " << k;
    // The fourth quarter's totals: the paydays of October 9 and 23 and November 6 and 20.
    double quarter_gross = 0, counted = 0;
    for (std::size_t p = periods.size() - 4; p < periods.size(); ++p)
        for (const CheckRecord& c : periods[p]) quarter_gross += c.amounts[0];
    for (std::size_t i = 1; i < saved.size(); ++i) counted += saved[i].quarter_to_date[0];
    EXPECT_NEAR(counted, quarter_gross, 0.001);
}

// One check worked out by hand: the salaried manager, married with two
// allowances, 80 hours at 16.50 on November 20.
//   federal: 26 x 1320 - 2 x 2050 = 30220 a year; (30220 - 3400) x 15% =
//            4023.00; / 26 = 154.73, withheld in whole dollars: 155.00
//   FICA:    7.65% of 1320.00 = 100.98
//   state:   34320 - 2 x 2070 = 30180; 8040 x 1% + 11016 x 2% + 11014 x 4%
//            + 110 x 6% = 747.88; - 2 x 55 = 637.88; / 26 = 24.53
//   SDI:     1% to 200.00 a year, reached in August: 0.00
//   city:    (1320 - 2 x 1000 / 26) x 1% = 12.43
//   local:   5% of the federal 155.00 = 7.75
//   net:     1320.00 - 155.00 - 100.98 - 24.53 - 12.43 - 7.75 = 1019.31
TEST_F(SampleBooks, TheManagersCheckWorkedByHand) {
    const auto checks = records_of<CheckRecord>(file("WAGRA.PRC"));
    const auto it = std::find_if(checks.begin(), checks.end(),
                                 [](const CheckRecord& c) { return c.employee_name.str().starts_with("MARIA GONZALEZ"); });
    ASSERT_NE(it, checks.end());
    EXPECT_EQ(std::vector<int>({it->month, it->day, it->year}), std::vector<int>({11, 20, 26}));
    const double expected[] = {1320.00, 155.00, 100.98, 24.53, 0.00, 12.43, 7.75, 1019.31};
    for (std::size_t k = 0; k < payroll::check_slots; ++k) EXPECT_NEAR(it->amounts[k], expected[k], 0.001) << k;
    const auto people = records_of<EmployeeRecord>(file("WAGRA.EMP"));
    const auto maria = std::find_if(people.begin() + 2, people.end(),
                                    [](const EmployeeRecord& e) { return e.name.str().starts_with("MARIA GONZALEZ"); });
    ASSERT_NE(maria, people.end());
    EXPECT_NEAR(maria->year_to_date[4], 200.00, 0.001);  // the SDI cap: 1% of 20000
}

}  // namespace
}  // namespace books::sample
