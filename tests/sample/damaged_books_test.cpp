// Every report and export of the three programs on book files with every
// kind of damage a disk or another program can leave: no crash and nothing
// undefined (the sanitizer build runs these too), but the output written or
// a clear error that names the damaged file.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <random>
#include <sys/stat.h>

#include "ledger/ledger_command.h"
#include "payables/payables_command.h"
#include "payroll/payroll_command.h"
#include "sample/sample_company.h"
#include "tests/support/command_run.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_platform.h"

namespace books {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A 6-byte real keeps its exponent in its first byte; the sample's amounts
// of 1 to 2^31 have exponents 0x81 to 0xA0, which no text or count byte of
// its records reaches. Setting those bytes moves each such amount to the
// edge of what the format holds (0xFF: up to 1.7E38; 0x01: about 3E-39).
void set_exponents(Bytes& b, std::uint8_t to) {
    for (std::uint8_t& x : b)
        if (x >= 0x81 && x <= 0xA0) x = to;
}

struct Damage {
    const char* what;
    std::function<void(Bytes&, std::size_t record_size)> apply;
    bool partial_record = false;  // the command line refuses the file as damaged
};

const std::vector<Damage>& damages() {
    static const std::vector<Damage> all = {
        {"every byte FF", [](Bytes& b, std::size_t) { std::fill(b.begin(), b.end(), 0xFF); }},
        {"random bytes",
         [](Bytes& b, std::size_t) {
             std::mt19937 random(20);
             for (std::uint8_t& x : b) x = static_cast<std::uint8_t>(random());
         }},
        {"the largest amounts", [](Bytes& b, std::size_t) { set_exponents(b, 0xFF); }},
        {"the smallest amounts", [](Bytes& b, std::size_t) { set_exponents(b, 0x01); }},
        {"a partial record at the end", [](Bytes& b, std::size_t size) { b.resize(b.size() - size / 2); }, true},
    };
    return all;
}

// Runs every output of `program` on the sample books with each damage to
// each of `names` in turn.
template <typename Books>
void every_output_on_damaged_books(const CommandProgram<Books>& program, const std::vector<std::string>& names) {
    test::TestPlatform platform;
    test::TempDir dir;
    ASSERT_EQ(sample::create_sample_directory(dir.file("books"), 2026, 11), "");
    const std::string data = dir.path() + "books/";
    for (const std::string& name : names) {
        const BooksFileSize& file = *std::find_if(program.files.begin(), program.files.end(),
                                                  [&](const BooksFileSize& f) { return f.name == name; });
        const Bytes healthy = dir.read("books/" + name);  // the file as the sample has it
        ASSERT_FALSE(healthy.empty()) << name;
        for (const Damage& damage : damages()) {
            Bytes damaged = healthy;
            damage.apply(damaged, file.record_size);
            std::ofstream(data + name, std::ios::binary | std::ios::trunc)
                .write(reinterpret_cast<const char*>(damaged.data()), static_cast<std::streamsize>(damaged.size()));
            for (const CommandOutput<Books>& output : program.outputs) {
                std::vector<std::string> args = {output.kind == CommandRequest::Kind::report ? "--report" : "--export",
                                                 std::string(output.name), data};
                if (!output.table.empty()) args.insert(args.end() - 1, {"--table", std::string(output.table)});
                SCOPED_TRACE(std::string(program.name) + " " + args[1] + " " + output.table.data() + ", " + name +
                             " with " + damage.what);
                const test::CommandOutcome o = test::run_command_line(program, args, platform);
                if (damage.partial_record) {
                    EXPECT_EQ(o.code, 1);
                    EXPECT_EQ(o.error, data + name + " is damaged: " + std::to_string(damaged.size()) +
                                           " bytes are not whole " + std::to_string(file.record_size) + "-byte records");
                } else if (o.code == 0) {
                    EXPECT_FALSE(o.out.empty());
                } else {
                    // Refused: in plain words, naming the damaged file.
                    EXPECT_EQ(o.code, 1) << o.error;
                    EXPECT_NE(o.error.find(name), std::string::npos) << o.error;
                    EXPECT_EQ(o.out, "");
                }
            }
        }
        std::ofstream(data + name, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(healthy.data()), static_cast<std::streamsize>(healthy.size()));
    }
}

TEST(DamagedBooks, LedgerReportsAndExports) {
    every_output_on_damaged_books(ledger::command_program, {"LEDRA.COA", "LEDRA.TRN", "GL1.TRN"});
}

TEST(DamagedBooks, PayablesReportsAndExports) {
    every_output_on_damaged_books(payables::command_program, {"BILRA.VND", "LEDRA.COA", "BILRA.INV", "AP1.INV"});
}

TEST(DamagedBooks, PayrollReportsAndExports) {
    every_output_on_damaged_books(payroll::command_program, {"WAGRA.EMP", "WAGRA.PRC", "PR1.PRC"});
}

}  // namespace
}  // namespace books
