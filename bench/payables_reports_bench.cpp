// The payables reports on full books (2000 vendors, 2000 invoices and six
// history files of 2000 paid lines) written to a report file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/bench_support.h"
#include "common/console.h"
#include "common/record_file.h"
#include "common/ui.h"
#include "payables/aging.h"
#include "payables/aging_report.h"
#include "payables/invoice_dates.h"
#include "payables/invoice_listing.h"
#include "payables/payables_files.h"
#include "payables/vendor_activity.h"
#include "payables/vendor_listing.h"

namespace {

using namespace books;
using namespace books::payables;

std::string padded(std::string s, std::size_t n) {
    s.resize(n, ' ');
    return s;
}

struct FullPayables {
    Console con;
    bench::AnswerKeys keys;
    bench::QuietPlatform platform;
    Ui ui{con, keys, platform, ProgramKind::payables};
    Payables p{ui};
    std::filesystem::path dir, old_cwd = std::filesystem::current_path();

    explicit FullPayables(std::string script) : keys(std::move(script)) {
        dir = std::filesystem::temp_directory_path() / "books-bench-payables-reports";
        std::filesystem::create_directories(dir);
        std::filesystem::current_path(dir);
        ui.settings.data_path = dir.string() + "/";
        set_file_names(p);
        for (int i = 0; i < 2000; ++i) {
            VendorRecord v = VendorRecord::blank();
            v.code = padded("V" + std::to_string(10000 + i), 10);
            v.name_1 = padded("Vendor " + std::to_string(i), 31);
            v.street = padded(std::to_string(i) + " Main Street", 31);
            v.city = padded("Springfield IL 62701", 31);
            v.ytd_invoices = 100.0 + i;
            p.vendors.push_back(v);
        }
        auto line = [&](int i, const char* check) {
            InvoiceRecord r = InvoiceRecord::blank();
            r.vendor_code = p.vendors[static_cast<std::size_t>(1 + (i * 7) % 2000)].code;
            r.invoice_date = "0601";
            r.due_date = "0630";
            r.number = padded("INV" + std::to_string(i), 14);
            r.account = "500";
            r.amount = 12.34 + i;
            r.check_field = check;
            r.check_date = "0610";
            return r;
        };
        for (int i = 0; i < 2000; ++i) p.invoices.push_back(line(i, i % 3 == 0 ? "1001 " : i % 3 == 1 ? " pay " : "     "));
        for (int n = 1; n <= 6; ++n) {
            std::vector<InvoiceRecord> paid;
            for (int i = 0; i < 2000; ++i) paid.push_back(line(i + n, "900  "));
            (void)write_file_atomic(history_invoice_file_name(p, n), record_bytes(paid));
        }
        p.company_name = "BENCH COMPANY";
        p.report_date = "NOVEMBER 30, 2026  ";
    }
    ~FullPayables() {
        std::filesystem::current_path(old_cwd);
        std::filesystem::remove_all(dir);
    }
    void run(void (*report)(Payables&), benchmark::State& state) {
        for (auto _ : state) {
            ui.last_key = key_enter;
            report(p);
            p.report.close();
        }
        state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(dir / "out.txt"));
    }
};

// Paid lines included, no sort, a file with headings.
void BM_InvoiceListingToFile(benchmark::State& state) {
    FullPayables("y\rFout.txt\rn").run(print_invoice_listing, state);
}
BENCHMARK(BM_InvoiceListingToFile)->Unit(benchmark::kMillisecond);

// All vendors over the six history files and the current lines.
void BM_VendorActivityToFile(benchmark::State& state) {
    FullPayables("\r\rFout.txt\rn").run(print_vendor_activity, state);
}
BENCHMARK(BM_VendorActivityToFile)->Unit(benchmark::kMillisecond);

// All vendors in full.
void BM_VendorListingToFile(benchmark::State& state) {
    FullPayables("\r\ryFout.txt\rn").run(print_vendor_listing, state);
}
BENCHMARK(BM_VendorListingToFile)->Unit(benchmark::kMillisecond);

// The aging of the 2000 lines as of 12/13/2026, gathered and written as
// the command line writes it (to memory): the lines dated over the year,
// due 10 to 70 days later, so they fall in every column.
void aging(benchmark::State& state, bool csv) {
    FullPayables full("");
    Payables& p = full.p;
    for (std::size_t i = 1; i < p.invoices.size(); ++i) {
        InvoiceRecord& r = p.invoices[i];
        r.invoice_date = two_digits(static_cast<long>(i % 12 + 1)) + two_digits(static_cast<long>(i % 28 + 1));
        r.due_date = *date_after(r.invoice_date.view(), static_cast<long>(10 + i % 61));
    }
    p.report_date = "12/13/2026";
    std::size_t bytes = 0;
    for (auto _ : state) {
        p.report.open_memory(false);
        const Aging a = gather_aging(p, *read_aging_date(p.report_date, {2026, 12, 13}));
        if (csv) write_aging_csv(p, a);
        else (void)write_aging_report(p, a);
        bytes = p.report.take_text().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_AgingReport(benchmark::State& state) { aging(state, false); }
BENCHMARK(BM_AgingReport)->Unit(benchmark::kMillisecond);

void BM_AgingCsv(benchmark::State& state) { aging(state, true); }
BENCHMARK(BM_AgingCsv)->Unit(benchmark::kMillisecond);

}  // namespace
