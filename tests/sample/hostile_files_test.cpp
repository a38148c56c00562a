// Something other than a readable file where a book file should be: each
// program's start and its command line stop with a message naming it,
// write nothing and never wait on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

#include "common/failure.h"
#include "ledger/ledger_command.h"
#include "ledger/ledger_shell.h"
#include "payables/payables_command.h"
#include "payables/payables_shell.h"
#include "payroll/payroll_command.h"
#include "payroll/payroll_shell.h"
#include "sample/sample_company.h"
#include "tests/support/command_run.h"
#include "tests/support/file_faults.h"
#include "tests/support/harness.h"

namespace books {
namespace {

// A hostile thing in place of a file, and the reason the programs give.
struct Hostile {
    const char* what;
    std::function<void(const std::string& path)> make;  // nullptr: the file stays, its opening is refused
    std::string reason;
};

const std::vector<Hostile>& hostiles() {
    static const std::vector<Hostile> all = {
        {"a named pipe", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }, "it is a named pipe, not a file"},
        {"a directory", [](const std::string& p) { ::mkdir(p.c_str(), 0700); }, "it is a directory, not a file"},
        {"a link to itself", [](const std::string& p) { (void)::symlink(p.c_str(), p.c_str()); },
         "Too many levels of symbolic links"},
        {"a file of another owner", nullptr, "Permission denied"},
    };
    return all;
}

// Every name in a directory: its kind and, for a file, its bytes. Never
// opens anything but files, so a pipe or a link loop is listed safely.
std::map<std::string, std::string> listing(const std::string& directory) {
    std::map<std::string, std::string> out;
    DIR* d = ::opendir(directory.c_str());
    if (d == nullptr) return out;
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == ".." || name == ".books.lock") continue;
        struct stat st {};
        if (::lstat((directory + name).c_str(), &st) != 0) continue;
        if (S_ISREG(st.st_mode)) {
            std::ifstream in(directory + name, std::ios::binary);
            out[name] = "file:" + std::string(std::istreambuf_iterator<char>(in), {});
        } else {
            out[name] = "kind " + std::to_string(st.st_mode & S_IFMT);
        }
    }
    ::closedir(d);
    return out;
}

// The sample company's books with `name` replaced by `hostile`; the
// opening of `name` is refused while the returned hook lives when the
// hostile is an unreadable file.
struct HostileBooks {
    HostileBooks(const std::string& name, const Hostile& hostile) {
        EXPECT_EQ(sample::create_sample_directory(dir.file("books"), 2026, 11), "");
        if (hostile.make) {
            std::filesystem::remove(path(name));
            hostile.make(path(name));
        } else {
            faults.refuse_paths([suffix = "/" + name](const std::string& p) { return p.ends_with(suffix); }, EACCES);
        }
        before = listing(data());
    }
    std::string data() const { return dir.path() + "books/"; }
    std::string path(const std::string& name) const { return data() + name; }
    test::TempDir dir;
    test::FileFaults faults;
    std::map<std::string, std::string> before;
};

struct ProgramFiles {
    ProgramKind kind;
    std::vector<std::string> names;  // a file of each kind the program reads or moves
    std::function<int(Ui&, const std::vector<std::string>&)> main;
};

const std::vector<ProgramFiles>& programs() {
    static const std::vector<ProgramFiles> all = {
        {ProgramKind::ledger, {"LEDRA.COA", "LEDRA.TRN", "AP_TO_GL.TRN", "GL1.TRN", "GL12.TRN"},
         [](Ui& ui, const std::vector<std::string>& a) { return ledger::ledger_main(ui, a); }},
        {ProgramKind::payables, {"BILRA.VND", "LEDRA.COA", "BILRA.INV", "AP_TO_GL.TRN", "AP1.INV", "AP6.INV"},
         [](Ui& ui, const std::vector<std::string>& a) { return payables::payables_main(ui, a); }},
        {ProgramKind::payroll, {"WAGRA.EMP", "WAGRA.PRC", "PR1.PRC", "PR9.PRC"},
         [](Ui& ui, const std::vector<std::string>& a) { return payroll::payroll_main(ui, a); }},
    };
    return all;
}

TEST(HostileFiles, EveryProgramStopsAtStartNamingTheFileAndWritesNothing) {
    for (const ProgramFiles& program : programs()) {
        for (const std::string& name : program.names) {
            for (const Hostile& hostile : hostiles()) {
                SCOPED_TRACE(std::string(program_name(program.kind)) + ": " + name + " is " + hostile.what);
                HostileBooks books(name, hostile);
                test::Harness h(program.kind);
                try {
                    // No key is typed: a program that went on would ask for one.
                    program.main(h.ui, {books.data()});
                    ADD_FAILURE() << "no stop";
                } catch (const ProgramStop& stop) {
                    EXPECT_EQ(stop.exit_code, 1);
                    EXPECT_EQ(stop.lines, (std::vector<std::string>{
                                              "The file " + books.path(name) + " cannot be read: " + hostile.reason + ".",
                                              "Nothing was changed; the program starts once it can read the file."}));
                } catch (const test::ScriptExhausted&) {
                    ADD_FAILURE() << "the program went on to ask for a key";
                }
                EXPECT_EQ(listing(books.data()), books.before);
            }
        }
    }
}

// A read that fails part way (an I/O error of the disk) stops the start with
// the file's name too.
TEST(HostileFiles, AReadErrorAtStartNamesTheFile) {
    struct FailReadsOf : file_calls::Hook {
        std::string target;
        bool aimed = false;
        int before(file_calls::Call call, const char* path) override {
            if (call == file_calls::Call::open) aimed = path != nullptr && std::string_view(path).ends_with(target);
            return call == file_calls::Call::read && aimed ? EIO : 0;
        }
    };
    for (const auto& [kind, name] : std::vector<std::pair<ProgramKind, std::string>>{
             {ProgramKind::ledger, "LEDRA.TRN"}, {ProgramKind::payables, "BILRA.INV"}, {ProgramKind::payroll, "WAGRA.PRC"}}) {
        SCOPED_TRACE(name);
        test::TempDir dir;
        ASSERT_EQ(sample::create_sample_directory(dir.file("books"), 2026, 11), "");
        const std::string data = dir.path() + "books/";
        const auto before = listing(data);
        FailReadsOf hook;
        hook.target = "/" + name;
        file_calls::set_hook(&hook);
        test::Harness h(kind);
        h.keys.type("x");  // past the title screen of the ledger
        const auto& program = *std::find_if(programs().begin(), programs().end(),
                                            [&](const ProgramFiles& p) { return p.kind == kind; });
        try {
            program.main(h.ui, {data});
            ADD_FAILURE() << "no stop";
        } catch (const ProgramStop& stop) {
            EXPECT_EQ(stop.exit_code, 1);
            EXPECT_EQ(stop.lines, (std::vector<std::string>{"IO Error # 5 while reading from disk", "File: " + data + name}));
        }
        file_calls::set_hook(nullptr);
        EXPECT_EQ(listing(data), before);
    }
}

template <typename Books>
void command_line_refuses(const CommandProgram<Books>& program, const std::vector<std::string>& names) {
    test::TestPlatform platform;
    for (const std::string& name : names) {
        for (const Hostile& hostile : hostiles()) {
            SCOPED_TRACE(std::string(program.name) + ": " + name + " is " + hostile.what);
            HostileBooks books(name, hostile);
            const CommandOutput<Books>& first = program.outputs.front();
            const test::CommandOutcome o = test::run_command_line(
                program, {"--report", std::string(first.name), books.data()}, platform);
            EXPECT_EQ(o.code, 1);
            EXPECT_EQ(o.error, "cannot read " + books.path(name) + ": " + hostile.reason);
            EXPECT_EQ(o.out, "");
            EXPECT_EQ(listing(books.data()), books.before);
        }
    }
}

TEST(HostileFiles, TheCommandLineRefusesThemWithoutWaiting) {
    command_line_refuses(ledger::command_program, {"LEDRA.COA", "LEDRA.TRN", "GL1.TRN", "GL12.TRN"});
    command_line_refuses(payables::command_program, {"BILRA.VND", "LEDRA.COA", "BILRA.INV", "AP1.INV", "AP6.INV"});
    command_line_refuses(payroll::command_program, {"WAGRA.EMP", "WAGRA.PRC", "PR1.PRC", "PR9.PRC"});
}

}  // namespace
}  // namespace books
