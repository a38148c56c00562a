#include "sample/sample_ledger.h"

#include <string>

#include "payroll/payroll_routines.h"
#include "sample/sample_calendar.h"

namespace books::sample {

namespace {

struct ChartLine {
    const char* number;
    const char* code;  // class and level: where the account stands in the statements
    const char* description;
    bool title;
};

// Balance sheet (classes 1 and 2) then income statement (3 and above).
constexpr ChartLine chart[] = {
    {"001", "10", "MAPLE STREET BAKERY", true},
    {"100", "11", "ASSETS", true},
    {"110", "11", "Cash in bank", false},
    {"120", "11", "Accounts receivable", false},
    {"130", "11", "Inventory", false},
    {"140", "12", "TOTAL CURRENT ASSETS", true},
    {"150", "11", "Ovens and equipment", false},
    {"155", "11", "Accumulated depreciation", false},
    {"160", "12", "TOTAL FIXED ASSETS", true},
    {"190", "14", "TOTAL ASSETS", true},
    {"200", "21", "LIABILITIES", true},
    {"210", "21", "Equipment loan", false},
    {"220", "21", "Sales tax payable", false},
    {"230", "21", "Federal payroll taxes", false},
    {"235", "21", "State and local taxes", false},
    {"240", "22", "TOTAL LIABILITIES", true},
    {"250", "21", "CAPITAL", true},
    {"260", "21", "Owner's capital", false},
    {"270", "21", "Owner's drawings", false},
    {"280", "25", "CURRENT EARNINGS", true},
    {"290", "24", "TOTAL LIABILITIES & CAPITAL", true},
    {"300", "31", "SALES", true},
    {"310", "31", "Bakery sales", false},
    {"320", "31", "Catering sales", false},
    {"330", "3-", "SALES UNDERLINE", true},
    {"340", "32", "TOTAL SALES", true},
    {"400", "41", "COST OF SALES", true},
    {"410", "41", "Flour and ingredients", false},
    {"420", "41", "Packaging", false},
    {"430", "42", "TOTAL COST OF SALES", true},
    {"450", "53", "GROSS PROFIT", true},
    {"500", "61", "OPERATING EXPENSES", true},
    {"510", "61", "Wages", false},
    {"520", "61", "Rent", false},
    {"530", "61", "Utilities", false},
    {"535", "61", "Repairs and maintenance", false},
    {"540", "61", "Payroll taxes", false},
    {"545", "61", "Delivery mileage", false},
    {"550", "61", "Depreciation", false},
    {"555", "61", "Interest", false},
    {"560", "62", "TOTAL OPERATING EXPENSES", true},
    {"590", "74", "NET INCOME", true},
};

constexpr double sales_tax_rate = 0.08;
constexpr double owner_draw = 2000.00;
constexpr double depreciation = 250.00;
constexpr double loan_opening = 12000.00, loan_principal = 300.00, loan_monthly_rate = 0.0075;

// A week's counter sales, before sales tax, varying from week to week.
double counter_sales(int month, int week) { return 4700.00 + 150.00 * ((3 * month + 5 * week) % 7); }
double catering(int month) { return 1400.00 + 125.00 * (month % 5); }

}  // namespace

std::vector<AccountRecord> sample_chart() {
    std::vector<AccountRecord> accounts;
    for (const ChartLine& c : chart) {
        AccountRecord a = AccountRecord::blank();
        std::string description = c.description;
        description.resize(27, ' ');
        a.number = c.number;
        a.code = c.code;
        a.description = description;
        if (c.title) a.current_balance = a.ytd_balance = real48c::title_marker();
        accounts.push_back(a);
    }
    return accounts;
}

void add_business_entries(Journal& j, int year, int month) {
    using payroll::round_cents;
    j.entry(1, 80, "Opening balances", "OPEN",
            {{"110", 14000.00}, {"130", 3000.00}, {"150", 25000.00}, {"155", -5000.00}, {"210", -loan_opening},
             {"260", -25000.00}});
    double loan = loan_opening;
    double tax_last_month = 0;
    for (int m = 1; m <= month; ++m) {
        const int last_day = days_in_month(year, m);
        const std::string mm = mmdd(m, 1).substr(0, 2);
        if (m > 1) {
            j.entry(m, 5, "Catering payment", "C-" + std::to_string(m - 1),
                    {{"110", catering(m - 1)}, {"120", -catering(m - 1)}});
            j.entry(m, 20, "Sales tax paid", "ST" + mmdd(m - 1, 1).substr(0, 2),
                    {{"220", tax_last_month}, {"110", -tax_last_month}});
        }
        double tax_this_month = 0;
        for (int week = 1; week <= 4; ++week) {
            const double sales = counter_sales(m, week);
            const double tax = round_cents(sales * sales_tax_rate);
            tax_this_month += tax;
            j.entry(m, 7 * week, "Counter sales", "DEP" + std::to_string(week),
                    {{"110", sales + tax}, {"310", -sales}, {"220", -tax}});
        }
        tax_last_month = round_cents(tax_this_month);
        j.entry(m, 10, "Catering invoice", "C-" + std::to_string(m), {{"120", catering(m)}, {"320", -catering(m)}});
        j.entry(m, 25, "Owner's draw", "EFT", {{"270", owner_draw}, {"110", -owner_draw}});
        const double interest = round_cents(loan * loan_monthly_rate);
        j.entry(m, 28, "Loan payment", "LOAN",
                {{"210", loan_principal}, {"555", interest}, {"110", -(loan_principal + interest)}});
        loan -= loan_principal;
        j.entry(m, last_day, "Depreciation", "ADJ" + mm, {{"550", depreciation}, {"155", -depreciation}});
    }
}

std::vector<AccountRecord> posted_chart(const Journal& journal, int month) {
    std::vector<AccountRecord> accounts = sample_chart();
    for (int m = 1; m <= journal.month_count(); ++m) {
        for (const TransactionRecord& t : journal.transactions(m)) {
            for (AccountRecord& a : accounts) {
                if (!(a.number == t.account) || a.is_title()) continue;
                a.ytd_balance += t.amount;
                if (m == month && !t.is_opening()) a.current_balance += t.amount;
            }
        }
    }
    return accounts;
}

}  // namespace books::sample
