// Loading and saving full payables books (2000 vendors, 2000 invoices, a
// chart of 800 accounts).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/bench_support.h"
#include "common/console.h"
#include "common/record_file.h"
#include "common/ui.h"
#include "payables/check_form.h"
#include "payables/invoice_sort.h"
#include "payables/payables_files.h"

namespace {

using namespace books;
using namespace books::payables;

struct FullPayables {
    Console con;
    bench::NoKeys keys;
    bench::QuietPlatform platform;
    Ui ui{con, keys, platform, ProgramKind::payables};
    Payables p{ui};
    std::string dir;

    FullPayables() {
        dir = (std::filesystem::temp_directory_path() / "books-bench-payables/").string();
        std::filesystem::create_directories(dir);
        ui.settings.data_path = dir;
        set_file_names(p);
        for (int i = 0; i < 800; ++i) {
            AccountRecord a = AccountRecord::blank();
            a.number = std::to_string(100 + i);
            a.description = "Account " + std::to_string(i);
            p.accounts.push_back(a);
        }
        (void)write_file_atomic(p.chart_file, encode_records(std::span(p.accounts).subspan(1), AccountRecord::size,
                                                             [](const AccountRecord& a, std::uint8_t* out) { a.encode(out); }));
        for (int i = 0; i < 2000; ++i) {
            VendorRecord v = VendorRecord::blank();
            std::string code = std::to_string(10000 + i);
            code.insert(code.begin(), 'V');
            v.code = code.append(4, ' ');
            v.name_1 = "Vendor " + std::to_string(i);
            v.ytd_invoices = 100.0 + i;
            p.vendors.push_back(v);
            InvoiceRecord r = InvoiceRecord::blank();
            r.vendor_code = v.code;
            r.number = "INV" + std::to_string(i);
            r.account = "500";
            r.amount = 12.34 + i;
            p.invoices.push_back(r);
        }
    }
    ~FullPayables() { std::filesystem::remove_all(dir); }
};

void BM_SavePayables(benchmark::State& state) {
    FullPayables f;
    for (auto _ : state) {
        save_books(f.p);
    }
}
BENCHMARK(BM_SavePayables)->Unit(benchmark::kMicrosecond);

void BM_LoadPayables(benchmark::State& state) {
    FullPayables f;
    save_books(f.p);
    for (auto _ : state) {
        load_books(f.p);
        benchmark::DoNotOptimize(f.p.invoices.size());
    }
}
BENCHMARK(BM_LoadPayables)->Unit(benchmark::kMicrosecond);

// The invoice sort of the editor and the listings, on lines in reverse
// order of their check numbers.
void BM_SortInvoices(benchmark::State& state) {
    FullPayables f;
    for (std::size_t i = 1; i < f.p.invoices.size(); ++i) f.p.invoices[i].check_field = std::to_string(99999 - i);
    for (auto _ : state) {
        std::vector<InvoiceRecord> lines = f.p.invoices;
        sort_invoices(lines, sort_by_check_number);
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(BM_SortInvoices)->Unit(benchmark::kMicrosecond);

// The print job of a check run paying every vendor: 2000 checks with stubs.
void BM_CheckRunJob(benchmark::State& state) {
    FullPayables f;
    for (auto _ : state) {
        std::string job;
        for (std::size_t i = 1; i < f.p.vendors.size(); ++i) {
            VendorCheck c;
            c.payee = f.p.vendors[i];
            c.number = "1234 ";
            c.printed_date = "12/12/26";
            c.total = 1234.56;
            c.groups = {{"1201", "INV1          ", 1234.56}};
            job += check_form(payables_parameters, c);
        }
        benchmark::DoNotOptimize(job.data());
    }
}
BENCHMARK(BM_CheckRunJob)->Unit(benchmark::kMicrosecond);

}  // namespace
