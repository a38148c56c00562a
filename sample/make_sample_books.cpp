// make_sample_books [--full] DIRECTORY: makes the sample company's books in
// a new data directory (scripts/start runs it when ./books does not exist
// yet); --full makes books at the record limits instead. An existing
// directory is never touched.
#include <cstdio>
#include <string_view>

#include "common/platform.h"
#include "sample/full_books.h"
#include "sample/sample_company.h"

int main(int argc, char** argv) {
    constexpr const char* usage = "usage: make_sample_books [--full] NEW-DATA-DIRECTORY\n";
    if (argc == 2 && std::string_view(argv[1]) == "--help") {
        std::fputs(usage, stdout);
        std::puts("Makes the books of a sample company (ledger, payables and payroll) in a\n"
                  "new data directory; --full makes ledger books at the record limits\n"
                  "instead (800 accounts, 6000 transactions).\n"
                  "An existing directory is never touched.");
        return 0;
    }
    const bool full = argc == 3 && std::string_view(argv[1]) == "--full";
    if ((argc != 2 && !full) || argv[argc - 1][0] == '-') {
        std::fputs(usage, stderr);
        return 2;
    }
    books::LinuxPlatform platform;
    const books::Date month = books::sample::sample_month(platform.today());
    const std::string problem = full ? books::sample::create_full_directory(argv[2], month.month)
                                     : books::sample::create_sample_directory(argv[1], month.year, month.month);
    if (!problem.empty()) {
        std::fprintf(stderr, "make_sample_books: %s\n", problem.c_str());
        return 1;
    }
    return 0;
}
