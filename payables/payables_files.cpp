/*
 * Names, loads, saves and searches the payables books. set_file_names must run before any load,
 * since the loads read the paths it builds. load_books reads the vendors, the chart and the
 * invoices, and then start_values resets slot 0 of each table and the session fields. Each table
 * keeps a blank record in slot 0, and only slots 1 onward are written to disk. Vendor lookups use
 * a binary search on a code prefix, so they rely on the vendor table being in code order. Each
 * invoice line entered or removed moves its vendor's year-to-date totals.
 */
#include "payables/payables_files.h"

#include <span>
#include <utility>

#include "common/chart_file.h"
#include "common/chart_search.h"
#include "common/failure.h"
#include "common/fields.h"
#include "common/record_file.h"

namespace books::payables {

// A compile-time check that the record sizes in the suite's file table equal those the record
// types declare.
static_assert(VendorRecord::size == record_sizes::vendor && InvoiceRecord::size == record_sizes::invoice,
              "the record sizes of the suite's file table are the records' own");

namespace {

using Status = RecordFileRead::Status;

// Restores the colours, cursor and screen before writing the two lines, then ends with status 1.
// The message names the data path, or "./" when the path is empty.
[[noreturn]] void stop_without_chart(Payables& p) {
    Ui& ui = p.ui;
    ui.con.set_text_colour(7);
    ui.con.set_background(0);
    ui.show_cursor();
    ui.clear_screen();
    const std::string first = std::string("Unable to open the file ") + chart_file_name;
    const std::string second = "Start ledra on these books first: it makes the chart of accounts.";
    ui.con.go_to(12, 12);
    ui.con.write(first);
    ui.con.go_to(12, 13);
    ui.con.write(second);
    // The payables program cannot run: a failure, not a normal end.
    throw ProgramStop(1, {first + " in " + (ui.settings.data_path.empty() ? std::string("./") : ui.settings.data_path),
                          second});
}

}  // namespace

void set_file_names(Payables& p) {
    const std::string& path = p.ui.settings.data_path;
    p.vendor_file = path + vendor_file_name;
    p.invoice_file = path + invoice_file_name;
    p.chart_file = path + chart_file_name;
    p.transfer_file = path + transfer_file_name;
}

void load_vendors(Payables& p) {
    const RecordFileRead r = read_record_file(p.vendor_file, VendorRecord::size);
    // Cut back to slot 0 before decoding. When check_loaded returns false, the table holds only
    // slot 0.
    p.vendors.resize(1);
    if (check_loaded(p.ui, p.vendor_file, r)) decode_records(r, p.vendors);
}

void load_chart(Payables& p) {
    const RecordFileRead r = read_record_file(p.chart_file, AccountRecord::size);
    // A missing file or directory stops the program; any other read status is left to
    // check_loaded.
    if (r.status == Status::missing || r.status == Status::no_directory) stop_without_chart(p);
    (void)check_loaded(p.ui, p.chart_file, r);
    p.accounts.resize(1);  // the chart replaces what a load before left
    decode_records(r, p.accounts);
    (void)take_no_gl_printed_marker(p.accounts);
    // Taken after the marker is gone, so a chart holding only the marker
    // gives no company name rather than the marker's text.
    p.company_name = trim_right(chart_company_name(p.accounts));
}

void load_invoices(Payables& p) {
    const RecordFileRead r = read_record_file(p.invoice_file, InvoiceRecord::size);
    p.invoices.resize(1);
    if (check_loaded(p.ui, p.invoice_file, r)) decode_records(r, p.invoices);
}

std::vector<std::string> books_file_paths(const Payables& p) {
    return start_check_paths(payables_book_files, p.ui.settings.data_path, p.params.invoice_history_count);
}

void start_values(Payables& p) {
    p.vendors[0] = VendorRecord::blank();
    p.invoices[0] = InvoiceRecord::blank();
    p.accounts[0] = Payables::placeholder_account();
    p.current_account = 1;
    p.current_vendor = 1;
    p.report_date.clear();
    p.menu_choice = PayablesEntry::invoices;
    // The next check number starts at "1", padded to five characters.
    p.next_check_number = "1    ";
}

void load_books(Payables& p) {
    load_vendors(p);
    load_chart(p);
    load_invoices(p);
    start_values(p);
}

// subspan(1) leaves slot 0 out of the file bytes.
std::vector<std::uint8_t> vendor_file_bytes(const Payables& p) { return record_bytes(std::span(p.vendors).subspan(1)); }
std::vector<std::uint8_t> invoice_file_bytes(const Payables& p) { return record_bytes(std::span(p.invoices).subspan(1)); }

UnsavedWork unsaved_work(const Payables& p) {
    UnsavedWork w;
    w.files = {{vendor_file_name, vendor_file_bytes(p)}, {invoice_file_name, invoice_file_bytes(p)}};
    w.access = NewFileAccess::owner_only;
    return w;
}

void save_books(Payables& p) { save_work(p.ui, unsaved_work(p)); }

std::string history_invoice_file_name(const Payables& p, int n) {
    return history_path(p.ui.settings.data_path, payables_book_files.history, n);
}

bool read_invoice_history(const Payables& p, int n, std::vector<InvoiceRecord>& lines) {
    const RecordFileRead r = read_record_file(history_invoice_file_name(p, n), InvoiceRecord::size);
    // Any status other than ok, including a missing file, skips this file without a message.
    if (r.status != Status::ok) return false;
    decode_records(r, lines);
    return true;
}

std::vector<InvoiceHistory> read_invoice_histories(Payables& p) {
    // A read made ahead is used once: the exchange leaves nullopt, so the next call reads the disk
    // again.
    if (p.history_read_ahead) return *std::exchange(p.history_read_ahead, std::nullopt);
    std::vector<InvoiceHistory> files;
    // The loop counts down from the highest number to 1, so files come out in that order; a file
    // that cannot be read is left out.
    for (int n = p.params.invoice_history_count; n >= 1; --n) {
        InvoiceHistory f{n, {}};
        if (read_invoice_history(p, n, f.lines)) files.push_back(std::move(f));
    }
    return files;
}

VendorFound find_vendor(const Payables& p, std::string_view code) {
    // Trailing spaces are trimmed, so "AB   " searches as "AB". A code of all spaces keeps its
    // first character, so the key is never empty.
    std::string_view key = code.substr(0, code.find_last_not_of(' ') + 1);
    if (key.empty()) key = code.substr(0, 1);
    auto leading = [&](long slot) {
        const std::string_view c = p.vendors[static_cast<std::size_t>(slot)].code.view();
        // Each vendor code is cut to the key's length, so the key matches any code that begins
        // with it.
        return c.substr(0, std::min(c.size(), key.size()));
    };
    // The search window runs from slot 0 to the count plus one, so both ends lie outside the
    // vendors.
    long low = 0, high = p.vendor_count() + 1, middle = 0;
    bool found = true;
    do {
        middle = (low + high) / 2;
        // A window of width one means there is no slot left to try, so the search ends unfound.
        // For example, with one vendor "B" and key "A": middle 1, high becomes 1, then middle 0
        // equals low, and the result is {0, false}.
        if (middle == low) found = false;
        if (CountedText<10>::compare_bytes(key, leading(middle)) < 0) high = middle;
        else low = middle;
    } while (found && key != leading(middle));
    return {middle, found};
}

long vendor_of(const Payables& p, const CountedText<10>& code) {
    const VendorFound f = find_vendor(p, code.view());
    if (!f.found) return 0;
    // A prefix hit is not enough here: the key "AB" finds "ABC", but the trimmed codes differ, so
    // the result is 0.
    return trim_right(p.vendors[static_cast<std::size_t>(f.slot)].code.view()) == trim_right(code.view()) ? f.slot : 0;
}

void count_in_vendor_totals(Payables& p, long slot, const InvoiceRecord& line, int sign) {
    // Slot 0 (no vendor) or a slot past the count changes nothing.
    if (slot < 1 || slot > p.vendor_count()) return;
    VendorRecord& v = p.vendors[static_cast<std::size_t>(slot)];
    // A sign of +1 counts the line and -1 takes it back; a paid line also moves ytd_checks by the
    // same amount.
    const double amount = sign * static_cast<double>(line.amount);
    v.ytd_invoices += amount;
    if (line.is_paid()) v.ytd_checks += amount;
}

bool find_account(Payables& p, std::string_view number) {
    const long slot = search_chart(p.accounts, number);
    // current_account changes only when the chart holds the number.
    if (slot != 0) p.current_account = slot;
    return slot != 0;
}

}  // namespace books::payables
