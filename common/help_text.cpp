#include "common/help_text.h"

namespace books {

namespace {

constexpr const char* common_keys =
    "\n"
    "Keys (the same in every program):\n"
    "  Up, Down        move in menus and lists (also 8 and 2)\n"
    "  Home, End       first and last (also 7 and 1)\n"
    "  Insert, Delete  insert and delete in lists (also 0 and .)\n"
    "  Enter or +      choose a menu entry, accept a field\n"
    "  Esc             cancel a field, go back, leave an editor\n"
    "  Backspace       erase a character; in an amount, clear it\n"
    "  -               end an amount as a negative one\n"
    "  Y               yes to a question; any other key is no\n"
    "  Amounts are typed with their cents: 1234 is 12.34. A field that is\n"
    "  typed full ends by itself, without Enter (a 4-character date, a\n"
    "  3-character account number, a 1-character status). Ctrl-C does not\n"
    "  end the program: leave through the menu's last entry, which saves.\n";

constexpr const char* ledger_keys =
    "\n"
    "In the chart of accounts and the transactions: + add, C change,\n"
    "T totals, Esc back to the menu; 999 in an account field browses the\n"
    "chart. Transactions: F find, S save now, R read the postings of the\n"
    "payables program. Chart: Z zero the balances.\n";

constexpr const char* payables_keys =
    "\n"
    "F10 anywhere opens the calculator. In the vendor editor: + add, C change,\n"
    "G find by code, T this period's totals, Z zero the year-to-date totals,\n"
    "Esc back to the menu; 999 in an account field browses the chart.\n";

constexpr const char* payroll_keys =
    "\n"
    "In the employee editor: + add, C change, G find, T totals, E enter\n"
    "balances. In the check entry: X keep, C change, P print the check,\n"
    "T totals, Esc back to the menu.\n";

constexpr const char* printer_setting =
    "\n"
    "Printing: reports, checks and listings for the printer go to CUPS as\n"
    "one raw job each (lp -o raw). The environment variable BOOKS_PRINTER\n"
    "sends them elsewhere:\n"
    "  BOOKS_PRINTER='|COMMAND'   to the command's standard input,\n"
    "                             e.g. '|lp -d office -o raw'\n"
    "  BOOKS_PRINTER=pdf:FOLDER   each job a new numbered PDF file in FOLDER,\n"
    "                             as the printer would print it\n"
    "  BOOKS_PRINTER=FILE         added to the end of a file or a device,\n"
    "                             e.g. /dev/usb/lp0 or ~/printout.prn\n"
    "A job the printer does not take is kept in a file whose name is shown.\n";

// Where files named without a folder go: each program names its own.
constexpr const char* ledger_files =
    "Report files named without a folder are written in the directory the\n"
    "program was started in.\n";

constexpr const char* payables_files =
    "Report files named without a folder, and the vendor export BILRA.PRN,\n"
    "are written in the directory the program was started in.\n";

constexpr const char* payroll_files =
    "Report files named without a folder, and the employee export PR.PRN,\n"
    "are written in the directory the program was started in.\n";

}  // namespace

std::string help_text(ProgramKind kind, const char* usage) {
    struct ProgramHelp {
        const char* keys;
        const char* files;
    };
    static constexpr ProgramHelp by_kind[] = {
        {ledger_keys, ledger_files}, {payables_keys, payables_files}, {payroll_keys, payroll_files}};
    const ProgramHelp& own = by_kind[static_cast<int>(kind)];
    std::string text = usage;
    text += "  --version       the version of the suite\n";
    text += common_keys;
    text += own.keys;
    text += printer_setting;
    text += own.files;
    return text;
}

std::string version_text(const char* program, const char* version) {
    return std::string(program) + " (booksuite) " + version + "\n";
}

}  // namespace books
