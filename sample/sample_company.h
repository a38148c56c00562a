// The sample company new users start with, Maple Street Bakery, kept this
// year by all three programs: the ledger's chart and a year of months, the
// payables' vendors, bills and history, the payroll's employees and checks;
// and the new data directory that holds its books.
#pragma once

#include <string>
#include <vector>

#include "common/file_step.h"
#include "sample/sample_ledger.h"
#include "sample/sample_payables.h"
#include "sample/sample_payroll.h"

namespace books::sample {

struct SampleCompany {
    int year = 0, month = 0;  // the month the books stand in, not yet closed
    std::vector<AccountRecord> chart;                      // balances posted
    std::vector<std::vector<TransactionRecord>> ledger;    // [0] January ... [month - 1] the open month
    PayablesSample payables;
    PayrollSample payroll;
};

// The books of `year` up to `month` (1-12). The ledger holds every closed
// payables month's postings and every reported payday; the open month's
// paid bills and the current payroll period are still to be posted.
SampleCompany make_sample_company(int year, int month);

// The month the books of a sample made on `today` stand in: the one before.
Date sample_month(const Date& today);

// Writes the sample as a new data directory `directory`, which must not
// exist yet: the books are made in a directory beside it and renamed into
// place, so a failure leaves nothing half made. "" or a message.
std::string create_sample_directory(const std::string& directory, int year, int month);

// One file of a data directory: its name, its bytes, and who may read it
// (the payables' and the payroll's files are the owner's alone, as the
// programs make them).
struct BookFile {
    std::string name;
    std::vector<std::uint8_t> bytes;
    NewFileAccess access = NewFileAccess::shared;
};
using BooksFiles = std::vector<BookFile>;
// Writes `files` as the new data directory `directory` as above.
std::string create_books_directory(const std::string& directory, const BooksFiles& files);

}  // namespace books::sample
