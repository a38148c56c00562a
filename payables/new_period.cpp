/*
 * Closes an accounting period. is_posted and posting_of decide which lines post and turn each one
 * into a ledger transaction. start_new_period asks for "Y" and takes a backup. It then works on a
 * copy of the table, splitting paid lines from kept ones, and writes every file through one
 * FileStep. p.invoices takes the new lines only after commit_step.
 */
#include "payables/new_period.h"

#include <cstdio>
#include <cstring>
#include <span>
#include <utility>

#include "common/books_backup.h"
#include "common/failure.h"
#include "common/record_file.h"
#include "payables/invoice_sort.h"
#include "payables/payables_files.h"

namespace books::payables {

namespace {

// Takes pointers so the paid lines are encoded without being copied. The pointers point into the
// local copy, which is not resized before they are used.
std::vector<std::uint8_t> lines_bytes(const std::vector<const InvoiceRecord*>& lines) {
    return encode_records(lines, InvoiceRecord::size, [](const InvoiceRecord* r, std::uint8_t* out) { r->encode(out); });
}

void ask(Ui& ui, bool paid_basis) {
    ui.clear_inner_area();
    ui.put_prompt(25, 3, "Start a New Accounting Period");
    ui.put_prompt(9, 9, "This selection will start a new accounting period");
    ui.put_prompt(9, 10, std::string("and send all of the ") + (paid_basis ? "paid" : "current") + " invoices to LEDRA");
    ui.put_prompt(9, 12, "Type Y to continue.  Any other response will return to");
    ui.put_prompt(9, 13, "the MENU with no changes made. ");
}

}  // namespace

bool is_posted(const Payables& p, const InvoiceRecord& invoice) {
    // Without post_paid_invoices, only the value 1 counts; a line with any other value does not
    // post.
    return p.params.post_paid_invoices ? invoice.is_paid() : invoice.this_period == 1;
}

TransactionRecord posting_of(const Payables& p, const InvoiceRecord& invoice) {
    TransactionRecord t = TransactionRecord::blank();
    // vendor_of gives 0 when no vendor matches, and slot 0 is the blank record, so 0 means "not
    // found".
    const long v = vendor_of(p, invoice.vendor_code);
    t.description = v != 0 ? p.vendors[static_cast<std::size_t>(v)].name_1.view() : invoice.vendor_code.view();
    t.reference = invoice.check_field.view();
    // Posting paid lines dates each transaction by its payment; posting the period's lines dates
    // it by the invoice.
    t.date = p.params.post_paid_invoices ? invoice.check_date.view() : invoice.invoice_date.view();
    t.account = invoice.account.view();
    t.amount = invoice.amount;
    return t;
}

std::vector<std::uint8_t> postings_bytes(const Payables& p, const std::vector<InvoiceRecord>& invoices) {
    std::vector<TransactionRecord> postings;
    // Slot 0 is skipped; the postings keep the order of `invoices`.
    for (std::size_t i = 1; i < invoices.size(); ++i)
        if (is_posted(p, invoices[i])) postings.push_back(posting_of(p, invoices[i]));
    return encode_records(postings, TransactionRecord::size,
                          [](const TransactionRecord& t, std::uint8_t* out) { t.encode(out); });
}

bool back_up_before_new_period(Payables& p, std::string& folder) {
    std::vector<BackupFile> files = {{vendor_file_name, vendor_file_bytes(p)}, {invoice_file_name, invoice_file_bytes(p)}};
    std::vector<std::string> names;
    // History files 1 to the count, for example AP1 to AP3 when the count is 3. The shift
    // overwrites the oldest of these, so it is copied here first.
    for (int n = 1; n <= p.params.invoice_history_count; ++n) names.push_back(history_name(payables_book_files.history, n).str());
    names.push_back(transfer_file_name);
    BackupResult r;
    // write_backup runs only when every named file was collected; otherwise the collection error
    // goes to backup_made_or_waived.
    r.error = collect_files(p.ui.settings.data_path, names, files);
    if (r.error == 0) r = write_backup(p.ui.settings.data_path, p.ui.platform.today(), "bilra-new-period", files);
    folder = r.folder;
    return backup_made_or_waived(p.ui, r);
}

void start_new_period(Payables& p) {
    Ui& ui = p.ui;
    ask(ui, p.params.post_paid_invoices);
    if (!ui.read_yes()) return;
    ui.clear_inner_area();

    // What cannot be undone (the oldest history file, the postings) is
    // copied first.
    std::string folder;
    if (!back_up_before_new_period(p, folder)) return;

    // The new state is worked out beside the table; the table takes it only
    // once the files hold it.
    ui.clear_inner_area();
    ui.put_prompt(31, 13, "Posting to LEDRA   ");
    // Working on a copy means the check-number sort and the prior-period marks do not touch
    // p.invoices until the step is committed.
    std::vector<InvoiceRecord> invoices = p.invoices;
    // With paid lines posted, the postings and AP1.INV come out in check-number order.
    if (p.params.post_paid_invoices) sort_invoices(invoices, sort_by_check_number);
    std::vector<const InvoiceRecord*> paid;
    std::vector<InvoiceRecord> kept;
    kept.reserve(invoices.size());
    // Slot 0 is carried over so the kept table keeps the blank-slot layout.
    kept.push_back(invoices[0]);
    for (std::size_t i = 1; i < invoices.size(); ++i) {
        if (invoices[i].is_paid()) {
            paid.push_back(&invoices[i]);
            continue;
        }
        kept.push_back(invoices[i]);
        // Lines kept in the table become prior-period lines, so is_posted no longer treats them as
        // this period's.
        kept.back().this_period = 0;
    }

    // One step: the postings, the history shifted back by one, the paid
    // lines in AP1.INV, and the vendor and invoice files without them, so
    // that a line is posted once whatever stops the program.
    ui.put_prompt(31, 13, "Saving paid invoices");
    const std::string& data = ui.settings.data_path;
    FileStep step(data);
    // The postings come from `invoices`, not `kept`, because the kept lines already have
    // this_period set to 0 and would no longer post.
    step.append(p.transfer_file, postings_bytes(p, invoices), TransactionRecord::size, NewFileAccess::owner_only);
    // Shifting from the highest number down moves each file before it is overwritten. With a count
    // of 3, AP2 goes to AP3, then AP1 to AP2, and then a new AP1 is written.
    for (int k = p.params.invoice_history_count - 1; k >= 1; --k)
        step.shift(history_invoice_file_name(p, k), history_invoice_file_name(p, k + 1));
    step.put(history_invoice_file_name(p, 1), lines_bytes(paid), NewFileAccess::owner_only);
    step.put(p.vendor_file, vendor_file_bytes(p), NewFileAccess::owner_only);
    // Slot 0 is dropped from the file, as in invoice_file_bytes.
    step.put(p.invoice_file, record_bytes(std::span(kept).subspan(1)), NewFileAccess::owner_only);
    commit_step(ui, step);
    // The table takes the new state only once the step holding it is committed.
    p.invoices = std::move(kept);

    tell_backup_folder(ui, folder, 15);
}

}  // namespace books::payables
