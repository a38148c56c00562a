// books-record: reads and writes the fields of one record of a book file by
// name, through the records' own field tables, so the end-to-end tests make
// and check books without offsets of their own.
//
//   books-record KIND FILE                   the number of records (a file that
//                                            is not whole records fails)
//   books-record KIND FILE N                 every field of record N (from 1),
//                                            "name=value" a line
//   books-record KIND FILE N FIELD           the field's value
//   books-record KIND FILE N FIELD=VALUE...  sets the fields; N one past the
//                                            last record adds a blank record
//
// KIND is one of the record kinds below. Amounts are decimal numbers, a
// field of several amounts holds them separated by commas.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/ledger_records.h"
#include "common/record_file.h"
#include "ledger/import_record.h"
#include "payables/payables_records.h"
#include "payroll/payroll_records.h"

namespace {

using namespace books;

int fail(const std::string& message) {
    std::cerr << "books-record: " << message << "\n";
    return 1;
}

// n 0: the number of records.
template <typename Layout>
int run(const Layout& layout, const std::string& path, long n, const std::vector<std::string_view>& fields) {
    constexpr std::size_t size = Layout::size;
    const RecordFileRead file = read_record_file(path, size);
    if (file.status != RecordFileRead::Status::ok && file.status != RecordFileRead::Status::missing)
        return fail(path + ": " + file.problem);
    if (n == 0) {
        if (file.status != RecordFileRead::Status::ok) return fail(path + ": " + file.problem);
        if (file.size % size != 0)
            return fail(path + " holds " + std::to_string(file.count) + " records and " +
                        std::to_string(file.size % size) + " bytes more");
        std::cout << file.count << "\n";
        return 0;
    }
    const bool adding = n == static_cast<long>(file.count) + 1;
    if (n < 1 || (n > static_cast<long>(file.count) && !adding))
        return fail(path + " has " + std::to_string(file.count) + " records: no record " + std::to_string(n));
    const auto at = static_cast<std::size_t>(n - 1) * size;
    auto record = adding ? layout.blank() : layout.decode(file.bytes.data() + at);

    const bool setting = !fields.empty() && fields[0].find('=') != std::string_view::npos;
    if (adding && !setting) return fail(path + " has no record " + std::to_string(n));
    if (!setting && fields.size() > 1) return fail("one field at a time");
    int errors = 0;
    for (const std::string_view wanted : fields.empty() ? std::vector<std::string_view>{""} : fields) {
        const std::size_t eq = wanted.find('=');
        const std::string_view name = wanted.substr(0, eq);
        bool found = false;
        layout.each([&](const auto& f) {
            using F = std::remove_cvref_t<decltype(f)>;
            if constexpr (!F::is_filler) {
                if (!name.empty() && f.name != name) return;
                found = true;
                if (!setting && name.empty()) std::cout << f.name << "=" << F::codec::text(record.*f.member) << "\n";
                else if (!setting) std::cout << F::codec::text(record.*f.member) << "\n";
                else if (!F::codec::set_text(record.*f.member, wanted.substr(eq + 1)))
                    errors += fail("\"" + std::string(wanted.substr(eq + 1)) + "\" is no value of " +
                                   std::string(name));
            }
        });
        if (!found) errors += fail("no field \"" + std::string(name) + "\"");
        if (setting && eq == std::string_view::npos) errors += fail("\"" + std::string(wanted) + "\" sets no value");
    }
    if (errors != 0 || !setting) return errors != 0 ? 1 : 0;

    std::vector<std::uint8_t> bytes = file.bytes;
    if (adding) bytes.resize(bytes.size() + size);
    layout.encode(record, bytes.data() + at);
    if (const int e = write_file_atomic(path, bytes); e != 0) return fail(path + ": " + std::strerror(e));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: books-record KIND FILE [N [FIELD | FIELD=VALUE...]]\n"
                     "kinds: account transaction vendor invoice employee check employer-1 employer-2 imported-line\n";
        return 2;
    }
    const std::string_view kind = argv[1];
    const std::string path = argv[2];
    long n = 0;
    if (argc > 3) {
        char* end = nullptr;
        n = std::strtol(argv[3], &end, 10);
        if (*argv[3] == '\0' || *end != '\0' || n < 1)
            return fail(std::string("\"") + argv[3] + "\" is no record number");
    }
    const std::vector<std::string_view> fields(argv + std::min(argc, 4), argv + argc);
    if (kind == "account") return run(account_layout, path, n, fields);
    if (kind == "transaction") return run(transaction_layout, path, n, fields);
    if (kind == "vendor") return run(payables::vendor_layout, path, n, fields);
    if (kind == "invoice") return run(payables::invoice_layout, path, n, fields);
    if (kind == "employee") return run(payroll::employee_layout, path, n, fields);
    if (kind == "check") return run(payroll::check_layout, path, n, fields);
    if (kind == "employer-1") return run(payroll::employer_layout_1, path, n, fields);
    if (kind == "employer-2") return run(payroll::employer_layout_2, path, n, fields);
    if (kind == "imported-line") return run(ledger::imported_line_layout, path, n, fields);
    return fail("no record kind \"" + std::string(kind) + "\"");
}
