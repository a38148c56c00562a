#include "ledger/sample_books.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

#include "common/record_file.h"
#include "ledger/ledger_files.h"

namespace books::ledger {

namespace {

struct SampleAccount {
    const char* number;
    const char* code;  // class and level: where the account stands in the statements
    const char* description;
    bool title;
};

// Balance sheet (classes 1 and 2) then income statement (3 and above).
constexpr SampleAccount chart[] = {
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
    {"210", "21", "Accounts payable", false},
    {"220", "21", "Sales tax payable", false},
    {"230", "21", "Payroll taxes payable", false},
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
    {"540", "61", "Payroll taxes", false},
    {"550", "61", "Depreciation", false},
    {"560", "62", "TOTAL OPERATING EXPENSES", true},
    {"590", "74", "NET INCOME", true},
};

struct SampleLine {
    const char* account;
    double amount;
};
struct SampleEntry {
    const char* day;  // "80" and above: an opening balance
    const char* description;
    const char* reference;
    std::vector<SampleLine> lines;  // sum to zero
};

const std::vector<SampleEntry>& entries() {
    static const std::vector<SampleEntry> e = {
        {"80", "Opening balances", "OPEN",
         {{"110", 12000.00}, {"130", 3000.00}, {"150", 25000.00}, {"155", -5000.00}, {"210", -2500.00},
          {"260", -32500.00}}},
        {"01", "Rent for the month", "1001", {{"520", 1800.00}, {"110", -1800.00}}},
        {"03", "Flour from the mill", "1002", {{"410", 950.00}, {"110", -950.00}}},
        {"05", "Boxes and bags", "INV88", {{"420", 320.00}, {"210", -320.00}}},
        {"07", "Week's counter sales", "DEP1", {{"110", 4200.00}, {"310", -3900.00}, {"220", -300.00}}},
        {"10", "Wedding catering", "C-17", {{"120", 1500.00}, {"320", -1500.00}}},
        {"14", "Week's counter sales", "DEP2", {{"110", 4536.00}, {"310", -4200.00}, {"220", -336.00}}},
        {"15", "Payroll", "PR15",
         {{"510", 3200.00}, {"540", 244.80}, {"110", -2750.00}, {"230", -694.80}}},
        {"18", "Electricity and gas", "1003", {{"530", 410.25}, {"110", -410.25}}},
        {"20", "Paid the mill", "1004", {{"210", 1200.00}, {"110", -1200.00}}},
        {"21", "Week's counter sales", "DEP3", {{"110", 3888.00}, {"310", -3600.00}, {"220", -288.00}}},
        {"24", "Catering paid", "C-17", {{"110", 1500.00}, {"120", -1500.00}}},
        {"25", "Owner's draw", "1005", {{"270", 1000.00}, {"110", -1000.00}}},
        {"28", "Flour on account", "INV93", {{"410", 1120.50}, {"210", -1120.50}}},
        {"30", "Depreciation", "ADJ1", {{"550", 250.00}, {"155", -250.00}}},
    };
    return e;
}

std::string padded(std::string_view text, std::size_t width) {
    std::string s(text);
    s.resize(width, ' ');
    return s;
}

std::string two_digits(int n) { return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10); }

}  // namespace

SampleBooks make_sample_books(int month) {
    SampleBooks b;
    for (const SampleAccount& s : chart) {
        AccountRecord a = AccountRecord::blank();
        a.number = s.number;
        a.code = s.code;
        a.description = padded(s.description, 27);
        if (s.title) a.current_balance = a.ytd_balance = real48c::title_marker();
        b.accounts.push_back(a);
    }
    const std::string mm = two_digits(month < 1 || month > 12 ? 1 : month);
    for (const SampleEntry& e : entries()) {
        for (const SampleLine& line : e.lines) {
            TransactionRecord t = TransactionRecord::blank();
            t.description = padded(e.description, 21);
            t.reference = padded(e.reference, 5);
            t.date = mm + e.day;
            t.account = line.account;
            t.amount = line.amount;
            b.transactions.push_back(t);
            for (AccountRecord& a : b.accounts) {
                if (a.number != t.account) continue;
                a.ytd_balance += t.amount;
                if (!t.is_opening()) a.current_balance += t.amount;
            }
        }
    }
    return b;
}

std::string create_sample_directory(const std::string& directory, int month, bool full) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists(fs::symlink_status(directory, ec))) return directory + " exists already: nothing was made";
    std::string dir = directory;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    std::string work = dir + ".new-XXXXXX";
    if (::mkdtemp(work.data()) == nullptr) return "cannot make " + work + ": " + std::strerror(errno);
    ::chmod(work.c_str(), 0755);

    const SampleBooks b = full ? make_full_books(month) : make_sample_books(month);
    // The chart ends with the "not printed" record: the month's entries have
    // not been through a printed general ledger, so no new period is offered.
    std::vector<AccountRecord> chart_records = b.accounts;
    AccountRecord marker = AccountRecord::blank();
    marker.description = no_gl_printed;
    chart_records.push_back(marker);
    const auto encode = [](const auto& r, std::uint8_t* out) { r.encode(out); };
    int error = write_file_atomic(work + "/" + transactions_file_name,
                                  encode_records(b.transactions, TransactionRecord::size, encode));
    if (error == 0) error = write_file_atomic(work + "/" + chart_file_name, encode_records(chart_records, AccountRecord::size, encode));
    if (error == 0 && ::rename(work.c_str(), dir.c_str()) != 0) error = errno;
    if (error != 0) {
        fs::remove_all(work, ec);
        return "cannot write the sample books: " + std::string(std::strerror(error));
    }
    return {};
}

}  // namespace books::ledger
