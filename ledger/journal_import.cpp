/*
 * Reads a plain-text accounting journal and makes new books from it in a directory of their own.
 * read_journal turns the text into entries of postings; journal_date, journal_posting and
 * journal_amount parse each part, and a shared Reader carries the line number and the journal's
 * one commodity for its messages. read_journal then fills the one posting per entry that may lack
 * an amount and checks that each entry balances. import_journal takes the accounts in first-seen
 * order, gives each a code and a three-digit number, and keeps the latest month's entries as
 * transactions while the earlier ones and the opening balances become balances brought forward.
 * Only then does it check and lock the directory and write the chart and transactions files in one
 * FileStep.
 */
#include "ledger/journal_import.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <vector>

#include "common/chart_file.h"
#include "common/command_mode.h"
#include "common/cp437.h"
#include "common/data_lock.h"
#include "common/fields.h"
#include "common/file_calls.h"
#include "common/file_step.h"
#include "common/kept_work.h"
#include "ledger/bank_statement.h"
#include "ledger/import_record.h"
#include "ledger/ledger_files.h"

namespace books::ledger {

namespace {

// One posting line; its line number points a message at it.
struct JPosting {
    int line = 0;
    std::string account;
    // None when the line gives no amount; the balancing pass in read_journal sets it to minus the
    // other postings.
    std::optional<Cents> amount;
    std::string note;
    std::optional<Date> date;  // a date of its own, "[YYYY/MM/DD]" in its note
};

// One entry from its header line: the date, the code from "(…)", the payee, and the indented
// postings that follow.
struct JEntry {
    int line = 0;
    Date date;
    std::string code, payee;
    std::vector<JPosting> postings;
};

// Parsing state shared by every reader function. `file` is held by reference, so the string passed
// in must outlive the Reader.
struct Reader {
    explicit Reader(const std::string& journal) : file(journal) {}
    const std::string& file;
    int line = 0;
    std::string commodity;  // the one commodity the journal uses ("" none)
    // Separates "no amount read yet" from "the commodity is none", since an empty `commodity` is a
    // real value.
    bool commodity_seen = false;

    // Message lines come from `line`, so callers that report on an earlier line set `line` before
    // calling this.
    [[noreturn]] void fail(const std::string& why) const {
        throw CommandError{exit_failed, file + " line " + std::to_string(line) + ": " + why + "; no books were made"};
    }
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Blanks and tabs go from both ends; a carriage return goes only from the end.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// `month` must be 1 to 12; journal_date checks that before calling. For example, 2000 is a leap
// year and 1900 is not.
int days_in_month(int year, int month) {
    static constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[static_cast<std::size_t>(month - 1)];
}

// "YYYY-MM-DD", "YYYY/MM/DD" or "YYYY.MM.DD" (one-digit months and days
// too) at the start of `s`; `used` the characters it took.
std::optional<Date> journal_date(std::string_view s, std::size_t& used) {
    // Example: "2026/1/05 Rent" gives 2026-01-05 with `used` 9. "2026-01/05" is refused because
    // the two separators differ.
    std::size_t i = 0;
    int parts[3] = {0, 0, 0};
    char separator = 0;
    for (int p = 0; p < 3; ++p) {
        const std::size_t start = i;
        while (i < s.size() && is_digit(s[i]) && i - start < (p == 0 ? 4u : 2u)) parts[p] = parts[p] * 10 + (s[i++] - '0');
        // The year must have exactly four digits, so a date without its year fails here.
        if (i == start || (p == 0 && i - start != 4)) return std::nullopt;
        if (p < 2) {
            if (i >= s.size() || (s[i] != '-' && s[i] != '/' && s[i] != '.')) return std::nullopt;
            if (separator != 0 && s[i] != separator) return std::nullopt;
            separator = s[i++];
        }
    }
    const Date d{parts[0], parts[1], parts[2]};
    // A date that is not in the calendar, such as 2026/02/30, is refused.
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > days_in_month(d.year, d.month)) return std::nullopt;
    used = i;
    return d;
}

// The amount of a posting: a number with a commodity before or after it, a
// sign before either; a balance assertion after "=" is left aside.
std::optional<Cents> journal_amount(Reader& in, std::string_view text) {
    // Cuts off a balance assertion, such as "$10 = $500", before parsing the amount.
    if (const auto at = text.find('='); at != std::string_view::npos) text = trim(text.substr(0, at));
    if (text.empty()) return std::nullopt;
    if (text.find('@') != std::string_view::npos) in.fail("a price (\"@\") converts commodities, which the books do not keep");
    if (text.find('{') != std::string_view::npos) in.fail("a lot price converts commodities, which the books do not keep");
    bool negative = false;
    std::string symbol, number;
    std::size_t i = 0;
    // Each "-" flips the sign, so "--5" is positive. The lambda is called both before and after a
    // front commodity, so "-$5" and "$-5" both read as minus five.
    const auto take_sign = [&] {
        while (i < text.size() && (text[i] == '-' || text[i] == '+' || text[i] == ' ')) {
            if (text[i] == '-') negative = !negative;
            ++i;
        }
    };
    take_sign();
    // The commodity in front: anything up to the number.
    while (i < text.size() && !is_digit(text[i]) && text[i] != '-' && text[i] != '+' && text[i] != '.' && text[i] != ',')
        symbol += text[i++];
    take_sign();
    while (i < text.size() && (is_digit(text[i]) || text[i] == '.' || text[i] == ',')) number += text[i++];
    // A quoted commodity loses its first and last characters.
    std::string after(trim(text.substr(i)));
    if (!after.empty() && after.front() == '"') after = after.substr(1, after.size() >= 2 ? after.size() - 2 : 0);
    std::string front(trim(symbol));
    if (!front.empty() && front.front() == '"') front = front.substr(1, front.size() >= 2 ? front.size() - 2 : 0);
    // A number is required, and a commodity on both sides, as in "$5 USD", is refused.
    if (number.empty() || (!front.empty() && !after.empty())) in.fail("\"" + std::string(text) + "\" is not an amount");
    const std::string commodity = front.empty() ? after : front;
    // The first amount in the journal fixes the commodity, even when it is none. After that, "$5"
    // followed by a bare "5" fails.
    if (!in.commodity_seen) {
        in.commodity_seen = true;
        in.commodity = commodity;
    } else if (commodity != in.commodity) {
        in.fail("the commodity \"" + commodity + "\" beside \"" + in.commodity + "\": the books keep one currency");
    }
    // The decimal mark: the last of "." and "," when both stand; a lone ","
    // with three digits after it groups thousands.
    const auto last_dot = number.rfind('.'), last_comma = number.rfind(',');
    // Examples: "1.234,56" has its last "," after its last ".", so "," is the mark. "1,5" uses ","
    // as the mark and reads as 1.50. "1,234" has three digits after its only ",", so the ","
    // groups thousands and the amount is 1234.00.
    char mark = '.';
    if (last_dot != std::string::npos && last_comma != std::string::npos) mark = last_dot > last_comma ? '.' : ',';
    else if (last_comma != std::string::npos)
        mark = std::count(number.begin(), number.end(), ',') == 1 && number.size() - last_comma - 1 != 3 ? ',' : '.';
    Cents whole = 0, cents = 0;
    int places = -1, digits = 0;
    // Other characters before the mark, the grouping signs, are skipped. After the mark, any
    // non-digit fails, and so does a second mark.
    for (char c : number) {
        if (c == mark && places < 0) {
            places = 0;
        } else if (is_digit(c)) {
            if (places < 0) {
                // More than 15 whole digits fails, which keeps whole * 100 within the range of
                // Cents.
                if (++digits > 15) in.fail("\"" + std::string(text) + "\" is too large an amount");
                whole = whole * 10 + (c - '0');
            } else {
                // Only two decimals count. Further decimals must be zeros, so "1.230" is accepted
                // and "1.235" fails.
                if (places < 2) cents = cents * 10 + (c - '0');
                else if (c != '0') in.fail("\"" + std::string(text) + "\" holds a fraction of a cent");
                ++places;
            }
        } else if (c == mark || places >= 0) {
            in.fail("\"" + std::string(text) + "\" is not an amount");
        }
    }
    // A single decimal is tenths: "1.5" gives cents 5, which becomes 50.
    if (places == 1) cents *= 10;
    // Example: "12.34" gives 12 * 100 + 34, which is 1234.
    const Cents value = whole * 100 + cents;
    return negative ? -value : value;
}

// A posting line: an account up to two blanks or a tab, then the amount,
// then a note after ";".
JPosting journal_posting(Reader& in, std::string_view text) {
    JPosting p;
    p.line = in.line;
    std::string_view body = text;
    // The note after ";" is split off before the account and amount are looked for.
    if (const auto semi = body.find(';'); semi != std::string_view::npos) {
        p.note = std::string(trim(body.substr(semi + 1)));
        body = body.substr(0, semi);
    }
    body = trim(body);
    // Drops a posting's status mark, "*" or "!".
    if (!body.empty() && (body.front() == '*' || body.front() == '!')) body = trim(body.substr(1));
    std::size_t end = body.find('\t');
    const std::size_t two = body.find("  ");
    // The account ends at whichever comes first, a tab or two blanks. Single blanks stay inside
    // the name.
    if (two != std::string_view::npos && (end == std::string_view::npos || two < end)) end = two;
    const std::string_view account = end == std::string_view::npos ? body : body.substr(0, end);
    if (account.empty()) in.fail("a posting without an account");
    // Accounts in parentheses or brackets are refused, because only postings that must balance can
    // go into the books.
    if (account.front() == '(' || account.front() == '[')
        in.fail("the virtual posting " + std::string(account) + " stands outside the balance");
    p.account = std::string(account);
    // With nothing after the account, `amount` stays empty and is left for the balancing pass.
    if (end != std::string_view::npos) p.amount = journal_amount(in, trim(body.substr(end)));
    // A date of its own, as "[2026/12/03]" (or ledger's "[=2026/12/03]").
    if (const auto open = p.note.find('['); open != std::string::npos) {
        const auto close = p.note.find(']', open);
        // With no "]", `inside` is empty and no date is taken. The whole bracket content must
        // parse as a date, or the note is kept as it is.
        std::string_view inside = std::string_view(p.note).substr(open + 1, close == std::string::npos ? 0 : close - open - 1);
        if (!inside.empty() && inside.front() == '=') inside.remove_prefix(1);
        std::size_t used = 0;
        if (const auto d = journal_date(inside, used); d && used == inside.size()) {
            p.date = d;
            // The bracketed date is taken out of the note. This is the form the ledger's own
            // export writes for a line dated apart from its entry.
            p.note = std::string(trim(p.note.substr(0, open))) + std::string(trim(p.note.substr(close + 1)));
        }
    }
    return p;
}

std::vector<JEntry> read_journal(Reader& in, const std::string& text) {
    // Directives whose content the books do not need. Their indented lines are skipped as well.
    static constexpr std::array<std::string_view, 16> skipped = {
        "account", "commodity", "payee", "tag", "alias", "end", "apply", "decimal-mark", "P", "D", "Y", "year",
        "define", "bucket", "A", "N"};
    std::vector<JEntry> entries;
    // `in_entry` lets indented posting lines attach to the last entry. `in_directive` makes
    // indented lines under a skipped directive ignored. A blank line ends both.
    bool in_entry = false, in_directive = false;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string_view raw(text.data() + at, end - at);
        at = end + 1;
        ++in.line;
        // A UTF-8 byte order mark is removed from the first line only.
        if (in.line == 1 && raw.starts_with("\xEF\xBB\xBF")) raw.remove_prefix(3);
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        const bool indented = !raw.empty() && (raw[0] == ' ' || raw[0] == '\t');
        const std::string_view line = trim(raw);
        if (line.empty()) {
            in_entry = in_directive = false;
            continue;
        }
        if (indented) {
            // Indented comments, and indented lines under a directive, are skipped before the
            // check that an entry is open.
            if (in_directive || line.front() == ';' || line.front() == '#') continue;
            if (!in_entry) in.fail("an indented line outside an entry");
            entries.back().postings.push_back(journal_posting(in, line));
            continue;
        }
        // Any unindented line ends the current entry or directive.
        in_entry = in_directive = false;
        const char first = line.front();
        if (first == ';' || first == '#' || first == '%' || first == '|' || first == '*') continue;
        if (first == '~' || first == '=') in.fail("periodic and automated entries are not books to bring in");
        // A line starting with a digit is an entry header: a date, perhaps "=second date", perhaps
        // a status mark, perhaps "(code)", then the payee.
        if (is_digit(first)) {
            JEntry e;
            e.line = in.line;
            std::size_t used = 0;
            const std::optional<Date> d = journal_date(line, used);
            if (!d) in.fail("\"" + std::string(line.substr(0, line.find(' '))) + "\" is not a date with its year");
            e.date = *d;
            std::string_view rest = line.substr(used);
            if (!rest.empty() && rest.front() == '=') {  // a second date
                rest.remove_prefix(1);
                while (!rest.empty() && rest.front() != ' ' && rest.front() != '\t') rest.remove_prefix(1);
            }
            rest = trim(rest);
            if (!rest.empty() && (rest.front() == '*' || rest.front() == '!')) rest = trim(rest.substr(1));
            if (!rest.empty() && rest.front() == '(') {
                const auto close = rest.find(')');
                if (close != std::string_view::npos) {
                    // The code is taken only when a ")" closes it; otherwise the parenthesis stays
                    // in the payee.
                    e.code = std::string(rest.substr(1, close - 1));
                    rest = trim(rest.substr(close + 1));
                }
            }
            if (const auto semi = rest.find(';'); semi != std::string_view::npos) rest = trim(rest.substr(0, semi));
            // Only the text after " | " is kept as the payee.
            if (const auto bar = rest.find(" | "); bar != std::string_view::npos) rest = rest.substr(bar + 3);  // hledger's payee | note
            e.payee = std::string(rest);
            entries.push_back(std::move(e));
            in_entry = true;
            continue;
        }
        const std::string_view word = line.substr(0, line.find_first_of(" \t"));
        // An include is refused, because only this one file is read.
        if (word == "include" || word == "!include")
            in.fail("an include: bring in the whole journal as one file (hledger print writes one)");
        if (std::find(skipped.begin(), skipped.end(), word) != skipped.end()) {
            in_directive = true;
            continue;
        }
        in.fail("\"" + std::string(word) + "\" is neither an entry nor a directive the books need");
    }
    // Each entry balances; one posting may leave its amount to the others.
    for (JEntry& e : entries) {
        // Points balance messages at the entry's header line.
        in.line = e.line;
        if (e.postings.empty()) in.fail("an entry without postings");
        Cents sum = 0;
        JPosting* open = nullptr;
        for (JPosting& p : e.postings) {
            if (p.amount) {
                sum += *p.amount;
            } else if (open != nullptr) {
                in.line = p.line;
                in.fail("a second posting without an amount");
            } else {
                open = &p;
            }
        }
        // After this pass, every posting holds an amount, and import_journal relies on that.
        if (open != nullptr) open->amount = -sum;
        else if (sum != 0)
            in.fail("the entry does not balance: its postings come to " + std::to_string(sum / 100) + "." +
                    std::to_string((sum < 0 ? -sum : sum) % 100 / 10) + std::to_string((sum < 0 ? -sum : sum) % 10));
    }
    return entries;
}

// An integer that sorts like the date: 2026-03-05 becomes 20260305.
int day_number(const Date& d) { return d.year * 10000 + d.month * 100 + d.day; }

// Month 3 gives "03". Values are taken modulo 100.
std::string two_digits(int n) {
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02d", n % 100);
    return buf;
}

// Lowercases ASCII letters only.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
}

// One account of the new chart, as the journal names it.
struct NewAccount {
    // `brought` and `current` are in cents. The defaults, code "61" and numbers from 600, apply
    // when the name's top part is none of the words classify knows.
    std::string name;
    int first_line = 0;
    std::string number;  // "" until given one
    std::string code = "61";
    int range = 600;
    std::string description;
    Cents brought = 0, current = 0;
};

// Example: "Expenses:110 Fuel" takes code "41" and range 500. Its leaf gives number "110" and
// description "Fuel". A top word is matched case-insensitively and is removed from the description
// only when a colon follows it.
void classify(NewAccount& a) {
    std::string_view name = a.name;
    const auto colon = name.find(':');
    const std::string top = lower(name.substr(0, colon));
    struct Type {
        std::string_view word;
        const char* code;
        int range;
    };
    static constexpr std::array<Type, 10> types = {{{"assets", "11", 100},
                                                    {"asset", "11", 100},
                                                    {"liabilities", "21", 200},
                                                    {"liability", "21", 200},
                                                    {"equity", "21", 300},
                                                    {"income", "31", 400},
                                                    {"revenue", "31", 400},
                                                    {"revenues", "31", 400},
                                                    {"expenses", "41", 500},
                                                    {"expense", "41", 500}}};
    for (const Type& t : types)
        if (colon != std::string_view::npos && top == t.word) {
            a.code = t.code;
            a.range = t.range;
            name = name.substr(colon + 1);
        } else if (colon == std::string_view::npos && top == t.word) {
            a.code = t.code;
            a.range = t.range;
        }
    // The last part may be "NNN Description", as the ledger's export writes it.
    const auto last_colon = name.rfind(':');
    std::string_view leaf = last_colon == std::string_view::npos ? name : name.substr(last_colon + 1);
    std::size_t digits = 0;
    while (digits < leaf.size() && digits < 4 && is_digit(leaf[digits])) ++digits;
    // One to three digits, followed by a blank or the end of the leaf, make the account number.
    // "1234 Fuel" has four digits, so it stays in the description whole.
    if (digits >= 1 && digits <= 3 && (digits == leaf.size() || leaf[digits] == ' ')) {
        a.number = std::string(leaf.substr(0, digits));
        a.description = std::string(trim(leaf.substr(digits)));
    } else {
        // With no number, the description is the whole name left after the top word, colons
        // included, such as "Car:Fuel".
        a.description = std::string(name);
    }
    // "999 (not in the chart)": the export's words for an account it lacked.
    if (a.description == "(not in the chart)") a.description.clear();
}

std::string company_from(const std::string& text, const std::string& file) {
    // The ledger's export opens with "; NAME: the general ledger as a journal, ...".
    const std::string_view first(text.data(), std::min(text.find('\n'), text.size()));
    constexpr std::string_view words = ": the general ledger as a journal";
    if (first.starts_with("; ")) {
        if (const auto at = first.find(words); at != std::string_view::npos) return std::string(first.substr(2, at - 2));
    }
    // Otherwise the file's base name without its extension, so "/tmp/shop.journal" gives "shop".
    // `dot > 0` keeps a name that starts with "." whole.
    std::string name = file.substr(file.rfind('/') == std::string::npos ? 0 : file.rfind('/') + 1);
    if (const auto dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

// Converts to code page 437, then passes the text to as_typed with the field's length.
std::string stored(std::string_view utf8, std::size_t length) { return as_typed(utf8_to_cp437(utf8), length); }

}  // namespace

std::string import_journal(Ui& ui, const std::string& file, const std::string& data_dir) {
    std::vector<std::uint8_t> bytes;
    if (const int e = file_calls::read_whole_file(file, bytes); e != 0)
        throw CommandError{exit_failed, "cannot read the journal " + file + ": " + std::strerror(e)};
    const std::string text(bytes.begin(), bytes.end());
    Reader in{file};
    std::vector<JEntry> entries = read_journal(in, text);
    if (entries.empty()) throw CommandError{exit_failed, file + ": no entries; no books were made"};

    // The accounts in the order they first appear.
    std::vector<NewAccount> accounts;
    // Maps the account name from the journal to its index in `accounts`.
    std::map<std::string, std::size_t> by_name;
    for (const JEntry& e : entries)
        for (const JPosting& p : e.postings)
            if (!by_name.contains(p.account)) {
                by_name[p.account] = accounts.size();
                NewAccount a;
                a.name = p.account;
                a.first_line = p.line;
                classify(a);
                accounts.push_back(std::move(a));
            }
    // The company's name takes one chart record, so the journal's accounts plus one must fit
    // `account_limit`.
    if (accounts.size() + 1 > static_cast<std::size_t>(account_limit))
        throw CommandError{exit_failed, file + ": " + std::to_string(accounts.size()) +
                                            " accounts, and the chart holds " + std::to_string(account_limit - 1) +
                                            " beside the company's name; no books were made"};
    // Number 0 is reserved for the company's name.
    std::map<int, const NewAccount*> used;
    used[0] = nullptr;  // the company's name
    // Numbers from the journal are claimed and checked for duplicates first, so automatic numbers
    // only fill the gaps around them.
    for (const NewAccount& a : accounts) {
        if (a.number.empty()) continue;
        const int n = std::stoi(a.number);
        if (used.contains(n)) {
            in.line = a.first_line;
            in.fail("account " + a.name + " has the number of " +
                    (used[n] != nullptr ? used[n]->name : std::string("the company's name (000)")));
        }
        used[n] = &a;
    }
    for (NewAccount& a : accounts) {
        if (!a.number.empty()) {
            // A short number is padded to three digits: "5" becomes "005".
            a.number = (a.number.size() < 3 ? std::string(3 - a.number.size(), '0') : "") + a.number;
            continue;
        }
        // The first free number from the account's range upward. If 500 and 501 are taken, an
        // expense account gets 502. The search may run past the range, up to 999.
        int n = a.range;
        while (n <= 999 && used.contains(n)) ++n;
        if (n > 999) {
            in.line = a.first_line;
            in.fail("no three-digit number is left for account " + a.name);
        }
        used[n] = &a;
        char buf[8];
        std::snprintf(buf, sizeof buf, "%03d", n);
        a.number = buf;
    }

    // The current period: the month of the latest entry that is not the
    // opening balances.
    const auto opening = [](const JEntry& e) { return lower(e.payee) == "opening balances"; };
    // `latest` keeps year 0 when every entry is an opening entry. The final message depends on
    // that.
    Date latest{0, 1, 1};
    for (const JEntry& e : entries)
        if (!opening(e) && day_number(e.date) > day_number(latest)) latest = e.date;
    std::vector<TransactionRecord> period;
    for (const JEntry& e : entries) {
        // Every entry in the latest entry's year and month is current. Earlier entries, and
        // opening entries in any month, only add to `brought`.
        const bool current = !opening(e) && e.date.year == latest.year && e.date.month == latest.month;
        for (const JPosting& p : e.postings) {
            NewAccount& a = accounts[by_name[p.account]];
            if (!current) {
                a.brought += *p.amount;
                continue;
            }
            a.current += *p.amount;
            TransactionRecord t = TransactionRecord::blank();
            // The posting's note wins over the payee as the description. Descriptions are fitted
            // to 21 characters and codes to 5.
            t.description = stored(p.note.empty() ? e.payee : p.note, 21);
            t.reference = stored(e.code, 5);
            const Date d = p.date.value_or(e.date);
            // The stored date is MMDD from the posting's own date when it has one; the year is
            // dropped.
            t.date = two_digits(d.month) + two_digits(d.day);
            t.account = a.number;
            t.amount = static_cast<double>(*p.amount) / 100.0;
            period.push_back(t);
        }
    }
    if (period.size() > static_cast<std::size_t>(transaction_limit))
        throw CommandError{exit_failed, file + ": the current period holds " + std::to_string(period.size()) +
                                            " postings, and the transactions hold at most " +
                                            std::to_string(transaction_limit) + "; no books were made"};

    // The new books' directory: made when missing, refused when it holds books.
    std::string data = data_dir;
    // `data` gets a trailing "/" so file names can be appended to it. `data_dir` is used as it is
    // for stat and mkdir.
    if (!data.empty() && data.back() != '/') data += '/';
    struct ::stat st {};
    // A missing directory is made. A path that exists but is not a directory is refused.
    if (::stat(data_dir.c_str(), &st) != 0) {
        if (file_calls::mkdir(data_dir.c_str(), 0755) != 0)
            throw CommandError{exit_failed, "cannot make the directory " + data_dir + ": " + std::strerror(errno)};
    } else if (!S_ISDIR(st.st_mode)) {
        throw CommandError{exit_failed, data_dir + " is not a directory; no books were made"};
    }
    // The data path is pointed at the new directory before take_books is called with ui and the
    // lock.
    ui.settings.data_path = data;
    DataLock lock;
    take_books(ui, lock);
    if (kept_work_waiting(ui))
        throw CommandError{exit_failed, data_dir + " holds work of ledra kept from a run that could not save: start "
                                                   "ledra on it to take it back or set it aside first; no books were made"};
    // Any book file that already exists there refuses the import, so existing books are never
    // overwritten.
    for (const DataFile& f : ledger_book_files.files)
        if (::stat((data + f.name).c_str(), &st) == 0)
            throw CommandError{exit_failed, data_dir + " holds books already (" + f.name +
                                                "): the journal goes into a directory of its own; no books were made"};

    Ledger l(ui);
    set_file_names(l);
    // The company record goes first, and sort_chart orders the chart after the accounts are added.
    l.accounts.push_back(company_account(stored(company_from(text, file), 27)));
    for (const NewAccount& a : accounts) {
        AccountRecord r = AccountRecord::blank();
        r.number = a.number;
        r.code = a.code;
        r.description = stored(a.description, 27);
        r.current_balance = static_cast<double>(a.current) / 100.0;
        // Example: 500.00 brought forward and -120.00 current give a current balance of -120.00
        // and a year-to-date balance of 380.00.
        r.ytd_balance = static_cast<double>(a.brought + a.current) / 100.0;
        l.accounts.push_back(r);
    }
    sort_chart(l);
    l.transactions.insert(l.transactions.end(), period.begin(), period.end());
    // `gl_printed` is set only when there are no current transactions.
    l.gl_printed = period.empty();

    // Both files are put into one step and committed together. An error is reported only when the
    // commit did not take place.
    FileStep step(data);
    step.put(l.chart_file, chart_file_bytes(l));
    step.put(l.transactions_file, transactions_file_bytes(l));
    const int e = step.commit();
    if (e != 0 && !step.committed())
        throw CommandError{exit_failed, "cannot write the books in " + data_dir + ": " + std::strerror(e) + "; no books were made"};

    static constexpr std::array<const char*, 12> months = {"January", "February", "March",     "April",   "May",      "June",
                                                           "July",    "August",   "September", "October", "November", "December"};
    const std::string made = "Made new books in " + data_dir + " from " + file + ": " + std::to_string(accounts.size()) +
                             " accounts, ";
    // Year 0 means no entry other than the opening balances, so no month is named.
    if (latest.year == 0) return made + "the opening balances brought forward, no transactions.\n";
    return made + std::to_string(period.size()) + " transactions of " + months[static_cast<std::size_t>(latest.month - 1)] +
           " " + std::to_string(latest.year) + ", the entries before it brought forward.\n";
}

}  // namespace books::ledger
