#include "sample/sample_company.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

#include "common/chart_file.h"
#include "common/offscreen.h"
#include "common/record_file.h"
#include "ledger/ledger_files.h"
#include "payables/payables_files.h"
#include "payroll/payroll_files.h"
#include "payroll/payroll_routines.h"

namespace books::sample {

SampleCompany make_sample_company(int year, int month) {
    SampleCompany c;
    c.year = year;
    c.month = month < 1 || month > 12 ? 1 : month;
    c.payables = make_payables(year, c.month);
    c.payroll = make_payroll(year, c.month);
    Journal journal(c.month);
    add_business_entries(journal, year, c.month);
    add_payables_entries(journal, c.payables, year);
    add_payroll_entries(journal, c.payroll);
    for (int m = 1; m <= c.month; ++m) c.ledger.push_back(journal.transactions(m));
    c.chart = posted_chart(journal, c.month);
    return c;
}

Date sample_month(const Date& today) {
    return today.month == 1 ? Date{today.year - 1, 12, 1} : Date{today.year, today.month - 1, 1};
}

namespace {

// Every file of the books, named as the programs name them.
BooksFiles book_files(const SampleCompany& c) {
    Offscreen screen(ProgramKind::ledger, {c.year, c.month, 1});
    ledger::Ledger l(screen.ui);
    payables::Payables p(screen.ui);
    payroll::Payroll w(screen.ui);
    BooksFiles files;

    // The chart ends with the "not printed" record: the open month has not
    // been through a printed general ledger, so no new period is offered.
    files.push_back({ledger::chart_file_name, chart_bytes(c.chart, false)});
    files.push_back({ledger::transactions_file_name, record_bytes(c.ledger.back())});
    for (int n = 1; n < c.month; ++n)
        files.push_back({ledger::history_file_name(l, n), record_bytes(c.ledger[static_cast<std::size_t>(c.month - 1 - n)])});

    constexpr NewFileAccess private_file = NewFileAccess::owner_only;
    files.push_back({payables::vendor_file_name, record_bytes(c.payables.vendors), private_file});
    files.push_back({payables::invoice_file_name, record_bytes(c.payables.invoices), private_file});
    const int closed = static_cast<int>(c.payables.paid.size());
    for (int n = 1; n <= std::min(closed, p.params.invoice_history_count); ++n)
        files.push_back({payables::history_invoice_file_name(p, n),
                         record_bytes(c.payables.paid[static_cast<std::size_t>(closed - n)]), private_file});

    std::vector<std::uint8_t> employees(2 * payroll::EmployeeRecord::size);
    payroll::encode_employer(c.payroll.employer, employees.data(), employees.data() + payroll::EmployeeRecord::size);
    const std::vector<std::uint8_t> people = record_bytes(c.payroll.employees);
    employees.insert(employees.end(), people.begin(), people.end());
    files.push_back({payroll::employee_file_name, std::move(employees), private_file});
    const std::vector<Payday>& days = c.payroll.paydays;
    files.push_back({payroll::check_file_name, record_bytes(days.back().checks), private_file});
    const int earlier = static_cast<int>(days.size()) - 1;
    for (int n = 1; n <= std::min(earlier, w.params.history_file_count); ++n)
        files.push_back({payroll::history_check_file_name(w, n), record_bytes(days[static_cast<std::size_t>(earlier - n)].checks),
                         private_file});
    return files;
}

}  // namespace

std::string create_sample_directory(const std::string& directory, int year, int month) {
    return create_books_directory(directory, book_files(make_sample_company(year, month)));
}

std::string create_books_directory(const std::string& directory, const BooksFiles& files) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists(fs::symlink_status(directory, ec))) return directory + " exists already: nothing was made";
    std::string dir = directory;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    std::string work = dir + ".new-XXXXXX";
    if (::mkdtemp(work.data()) == nullptr) return "cannot make " + work + ": " + std::strerror(errno);
    ::chmod(work.c_str(), 0755);

    int error = 0;
    for (const BookFile& f : files) {
        error = write_file_atomic(work + "/" + f.name, f.bytes, f.access == NewFileAccess::owner_only ? 0600 : 0666);
        if (error != 0) break;
    }
    if (error == 0 && ::rename(work.c_str(), dir.c_str()) != 0) error = errno;
    if (error != 0) {
        fs::remove_all(work, ec);
        return "cannot write the sample books: " + std::string(std::strerror(error));
    }
    return {};
}

}  // namespace books::sample
