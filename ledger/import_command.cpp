#include "ledger/import_command.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "common/console.h"
#include "common/failure.h"
#include "common/file_calls.h"
#include "common/kept_work.h"
#include "common/printer.h"
#include "ledger/bank_csv.h"
#include "ledger/bank_ofx.h"
#include "ledger/import_record.h"
#include "ledger/journal_import.h"
#include "ledger/ledger_command.h"
#include "ledger/ledger_files.h"
#include "ledger/listings.h"
#include "ledger/statement_import.h"

namespace books::ledger {

namespace {

// No keyboard: an import asks nothing.
class NoKeyboard : public KeySource {
public:
    std::uint8_t read_char() override { throw std::logic_error("an import asked for a key"); }
    bool key_waiting() override { return false; }
};

struct ImportRequest {
    std::string kind, file, rules;
    bool dry_run = false;
    std::vector<std::string> parameters;
};

ImportRequest read_import_request(const std::vector<std::string>& args) {
    ImportRequest r;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!a.starts_with("--")) {
            r.parameters.push_back(a);
            continue;
        }
        if (a == "--dry-run") {
            r.dry_run = true;
            continue;
        }
        const auto equals = a.find('=');
        const std::string option = a.substr(0, equals);
        if (option != "--import" && option != "--rules") throw CommandError{exit_usage, "unknown option " + option + " with --import"};
        std::string value;
        if (equals != std::string::npos) value = a.substr(equals + 1);
        else if (i + 1 < args.size()) value = args[++i];
        else throw CommandError{exit_usage, option + " needs a value"};
        if (option == "--rules") {
            r.rules = value;
            continue;
        }
        if (!r.kind.empty()) throw CommandError{exit_usage, "one --import at a time"};
        r.kind = value;
        if (r.kind != "csv" && r.kind != "ofx" && r.kind != "journal")
            throw CommandError{exit_usage, "--import takes csv, ofx or journal, not " + r.kind};
        if (i + 1 >= args.size() || args[i + 1].starts_with("--"))
            throw CommandError{exit_usage, "--import " + r.kind + " needs the file to read"};
        r.file = args[++i];
    }
    const bool statement = r.kind != "journal";
    if (statement && r.rules.empty()) throw CommandError{exit_usage, "--import " + r.kind + " needs --rules RULES"};
    if (!statement && !r.rules.empty()) throw CommandError{exit_usage, "--rules goes with --import csv or ofx"};
    if (!statement && r.dry_run) throw CommandError{exit_usage, "--dry-run goes with --import csv or ofx"};
    if (!statement && r.parameters.empty())
        throw CommandError{exit_usage, "--import journal needs the directory of the new books"};
    if (r.parameters.size() > 1) throw CommandError{exit_usage, "one data directory at most, not " + r.parameters[1]};
    return r;
}

// A file given on the command line, whole. Statements and rules are small;
// anything past 256 MB is not one.
std::string read_input(const std::string& path, const char* what) {
    struct ::stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        throw CommandError{exit_failed, "cannot read the " + std::string(what) + " " + path + ": not a file"};
    if (::stat(path.c_str(), &st) == 0 && st.st_size > (256L << 20))
        throw CommandError{exit_failed, "the " + std::string(what) + " " + path + " is too large to be one"};
    std::vector<std::uint8_t> bytes;
    if (const int e = file_calls::read_whole_file(path, bytes); e != 0)
        throw CommandError{exit_failed, "cannot read the " + std::string(what) + " " + path + ": " + std::strerror(e)};
    return {bytes.begin(), bytes.end()};
}

// The files the import reads from the books, and their record sizes.
constexpr std::array<BooksFileSize, 3> import_files = {{
    {chart_file_name, AccountRecord::size},
    {transactions_file_name, TransactionRecord::size},
    {import_record_file_name, ImportedLine::size},
}};

std::vector<ImportedLine> load_import_record(const std::string& data_path) {
    const std::string path = data_path + import_record_file_name;
    std::vector<std::uint8_t> bytes;
    const int e = file_calls::read_whole_file(path, bytes);
    if (e == ENOENT) return {};
    if (e != 0) throw CommandError{exit_failed, "cannot read " + path + ": " + std::strerror(e)};
    std::vector<ImportedLine> lines(bytes.size() / ImportedLine::size);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!ImportedLine::decode(bytes.data() + i * ImportedLine::size, lines[i]))
            throw CommandError{exit_failed, path + " is damaged: record " + std::to_string(i + 1) + " is not one"};
    return lines;
}

// Work of a ledger run that could not save, waiting to be taken back,
// would undo the step when it is: the books stay as they are until the
// ledger has been started on them.
void refuse_under_kept_work(Ui& ui, const std::string& nothing_done) {
    if (!kept_work_waiting(ui)) return;
    const std::string& data = ui.settings.data_path;
    throw CommandError{exit_failed, "the books in " + (data.empty() ? std::string("the current directory") : data) +
                                        " have work of ledra kept from a run that could not save: start ledra on "
                                        "them to take it back or set it aside first; " + nothing_done};
}

std::string import_statement(Ui& ui, const ImportRequest& request) {
    const std::string rules_text = read_input(request.rules, "rules file");
    ImportRules rules;
    Statement statement;
    try {
        rules = read_import_rules(rules_text, request.rules, request.kind == "csv");
        statement = request.kind == "csv"
                        ? read_csv_statement(read_input(request.file, "statement"), request.file, rules)
                        : (read_input(request.file, "statement"), read_ofx_statement(request.file));
    } catch (const RulesError& e) {
        throw CommandError{exit_failed, e.message};
    } catch (const StatementError& e) {
        throw CommandError{exit_failed, e.message + "; nothing was imported"};
    }

    std::optional<Ledger> books;
    books.emplace(ui);
    ui.settings.data_path = std::string(books->params.default_data_path);
    read_command_line(request.parameters, ui.settings);
    const std::string& data = ui.settings.data_path;
    std::vector<ImportedLine> recorded;
    DataLock lock;
    const auto load = [&] {
        books.reset();
        books.emplace(ui);
        check_books_files(data, import_files);
        load_for_command(*books, std::nullopt);
        load_transactions(*books);
        recorded = load_import_record(data);
    };
    if (request.dry_run) {
        read_books_whole(ui.platform, data, import_files, load);
    } else {
        take_books(ui, lock);  // held until the run ends
        refuse_under_kept_work(ui, "nothing was imported");
        load();
    }
    Ledger& l = *books;

    const StatementPlan plan = plan_statement_import(l, statement, rules, recorded, request.rules);
    apply_statement_plan(l, plan);
    std::string out;
    if (request.dry_run) {
        // The lines that would come in, as the transaction listing shows them.
        std::vector<TransactionRecord> all = {l.transactions[0]};
        all.insert(all.end(), plan.added.begin(), plan.added.end());
        std::swap(all, l.transactions);
        l.report.open_memory(false);
        (void)write_transaction_listing(l, "ALL", true);
        out = l.report.take_text();
        std::swap(all, l.transactions);
    } else if (!plan.added.empty()) {
        FileStep step = statement_import_step(l, recorded, plan);
        const int e = step.commit();
        if (e != 0 && !step.committed())
            throw CommandError{exit_failed, "cannot write the books in " + (data.empty() ? std::string(".") : data) +
                                                ": " + std::strerror(e) + "; nothing was imported"};
    }
    return out + import_summary(l, statement, rules, plan, request.dry_run);
}

}  // namespace

bool is_import_request(const std::vector<std::string>& args) {
    bool asked = false;
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h" || a == "--version") return false;
        if (a == "--import" || a.starts_with("--import=")) asked = true;
    }
    return asked;
}

CommandResult run_import(const std::vector<std::string>& args, Platform& platform, int out_fd) {
    try {
        const ImportRequest request = read_import_request(args);
        Console console;
        NoKeyboard keys;
        Ui ui(console, keys, platform, ProgramKind::ledger);
        std::string text;
        try {
            text = request.kind == "journal" ? import_journal(ui, request.file, request.parameters.front())
                                             : import_statement(ui, request);
        } catch (const ProgramStop& stop) {
            std::string line;
            for (const std::string& part : stop.lines) line += (line.empty() ? "" : " ") + part;
            throw CommandError{exit_failed, line};
        }
        const int error = write_all(out_fd, text);
        // A reader that has gone away (| head) wanted no more. The import is
        // done by then, so it is not told as a failure (exit 1 says nothing
        // changed).
        if (error != 0 && error != EPIPE)
            throw CommandError{exit_failed, std::string("cannot write to the standard output: ") + std::strerror(error)};
        return {};
    } catch (const CommandError& e) {
        return {e.code, e.message};
    } catch (const std::exception& e) {
        return {exit_failed, std::string("internal error: ") + e.what()};
    }
}

const char* const import_help =
    "\n"
    "Bringing data in (under the books' lock, all or nothing; exit code 0 when\n"
    "done, 1 when a file or the books cannot be used, 2 for a wrong command line):\n"
    "  --import csv FILE --rules RULES [--dry-run] [DATA-DIRECTORY]\n"
    "                      a bank statement as CSV into the ledger; lines\n"
    "                      imported before are left out\n"
    "  --import ofx FILE --rules RULES [--dry-run] [DATA-DIRECTORY]\n"
    "                      the same from an OFX statement (1.x or 2.x)\n"
    "  --dry-run           list what would come in; change nothing\n"
    "  --import journal FILE DATA-DIRECTORY\n"
    "                      new books from a plain-text accounting journal\n"
    "                      (as ledger and hledger read it)\n";

}  // namespace books::ledger
