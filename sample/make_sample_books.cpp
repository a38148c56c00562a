// make_sample_books DIRECTORY: makes the sample company's books in a new
// data directory (scripts/start runs it when ./books does not exist yet).
// An existing directory is never touched.
#include <cstdio>

#include "common/platform.h"
#include "sample/sample_company.h"

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: make_sample_books NEW-DATA-DIRECTORY\n");
        return 2;
    }
    books::LinuxPlatform platform;
    const books::Date month = books::sample::sample_month(platform.today());
    const std::string problem = books::sample::create_sample_directory(argv[1], month.year, month.month);
    if (!problem.empty()) {
        std::fprintf(stderr, "make_sample_books: %s\n", problem.c_str());
        return 1;
    }
    return 0;
}
