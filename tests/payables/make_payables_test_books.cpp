// make_payables_test_books DIRECTORY: the books the payables' end-to-end
// tests run on, made by the test builders: a chart, three vendors, 30
// invoice lines of the current period and two closed periods.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/payables/payables_builders.h"

namespace {

using namespace books;

template <typename Record>
bool write(const std::string& path, const std::vector<Record>& records) {
    const std::vector<std::uint8_t> bytes = test::file_of(records);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

payables::VendorRecord with_address(payables::VendorRecord v, const std::string& street, const std::string& city) {
    v.street = street + std::string(31 - street.size(), ' ');
    v.city = city + std::string(31 - city.size(), ' ');
    return v;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_payables_test_books DATA-DIRECTORY/\n");
        return 2;
    }
    const std::string dir = argv[1];
    const std::vector vendors = {
        with_address(test::vendor("ACME", "ACME SUPPLY CO."), "12 MILL ROAD", "SPRINGFIELD IL 62701"),
        with_address(test::vendor("BOLTON", "BOLTON PAPER"), "4 HARBOUR ST", "PORTLAND ME 04101"),
        with_address(test::vendor("CRANE", "CRANE HAULAGE"), "RR 2", "AMES IA 50010"),
    };
    std::vector<payables::InvoiceRecord> invoices;
    for (int i = 1; i <= 30; ++i) invoices.push_back(test::invoice(i % 2 ? "ACME" : "BOLTON", "N" + std::to_string(i), i));
    invoices.push_back(test::invoice_line("CRANE", "0601", "0630", "C-1", "500", 123.45, "1001 ", "0610"));
    const bool ok = write(dir + "LEDRA.COA", std::vector{test::account("100", "MAPLE STREET BAKERY"),
                                                         test::account("510", "SUPPLIES")}) &&
                    write(dir + "BILRA.VND", vendors) && write(dir + "BILRA.INV", invoices) &&
                    write(dir + "AP1.INV", std::vector{test::invoice_line("ACME", "0505", "0605", "OLD-1", "500", 80.0, "975  ", "0520")}) &&
                    write(dir + "AP2.INV", std::vector{test::invoice_line("ACME", "0410", "0510", "OLDER-1", "500", 120.0, "950  ", "0415")});
    if (!ok) std::fprintf(stderr, "make_payables_test_books: cannot write into %s\n", dir.c_str());
    return ok ? 0 : 1;
}
