// make_sample_books [--full] DIRECTORY: makes the sample company's books in
// a new data directory (scripts/start runs it when ./books does not exist
// yet); --full makes books at the record limits instead. An existing
// directory is never touched.
#include <cstdio>
#include <string_view>

#include "common/platform.h"
#include "ledger/sample_books.h"

int main(int argc, char** argv) {
    const bool full = argc == 3 && std::string_view(argv[1]) == "--full";
    if (argc != 2 && !full) {
        std::fprintf(stderr, "usage: make_sample_books [--full] NEW-DATA-DIRECTORY\n");
        return 2;
    }
    books::LinuxPlatform platform;
    const books::Date today = platform.today();
    const int last_month = today.month == 1 ? 12 : today.month - 1;  // the month the reports propose
    const std::string problem = books::ledger::create_sample_directory(argv[argc - 1], last_month, full);
    if (!problem.empty()) {
        std::fprintf(stderr, "make_sample_books: %s\n", problem.c_str());
        return 1;
    }
    return 0;
}
