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

// The transfer file could not take the postings; append_records has cut it
// back to what it held, and nothing else has changed yet.
void tell_append_failed(Ui& ui, int error) {
    ui.clear_inner_area();
    ui.beep();
    ui.put_prompt(9, 9, std::string("The postings could not be added to ") + transfer_file_name + ":");
    ui.put_prompt(9, 10, std::strerror(error));
    ui.put_prompt(9, 12, "Nothing was changed.  Press any key to return to the MENU.");
    (void)ui.read_key();
    ui.clear_inner_area();
}

}  // namespace

bool is_posted(const Payables& p, const InvoiceRecord& invoice) {
    return p.params.post_paid_invoices ? invoice.is_paid() : invoice.this_period == 1;
}

TransactionRecord posting_of(const Payables& p, const InvoiceRecord& invoice) {
    TransactionRecord t = TransactionRecord::blank();
    const long v = vendor_of(p, invoice.vendor_code);
    t.description = v != 0 ? p.vendors[static_cast<std::size_t>(v)].name_1.view() : invoice.vendor_code.view();
    t.reference = invoice.check_field.view();
    t.date = p.params.post_paid_invoices ? invoice.check_date.view() : invoice.invoice_date.view();
    t.account = invoice.account.view();
    t.amount = invoice.amount;
    return t;
}

std::vector<std::uint8_t> postings_bytes(const Payables& p) {
    std::vector<TransactionRecord> postings;
    for (std::size_t i = 1; i < p.invoices.size(); ++i)
        if (is_posted(p, p.invoices[i])) postings.push_back(posting_of(p, p.invoices[i]));
    return encode_records(postings, TransactionRecord::size,
                          [](const TransactionRecord& t, std::uint8_t* out) { t.encode(out); });
}

void rotate_invoice_history(const Payables& p) {
    const int count = p.params.invoice_history_count;
    if (count < 1) return;
    (void)std::remove(history_invoice_file_name(p, count).c_str());
    for (int k = count - 1; k >= 1; --k)
        (void)std::rename(history_invoice_file_name(p, k).c_str(), history_invoice_file_name(p, k + 1).c_str());
}

bool back_up_before_new_period(Payables& p, std::string& folder) {
    std::vector<BackupFile> files = {{vendor_file_name, vendor_file_bytes(p)}, {invoice_file_name, invoice_file_bytes(p)}};
    std::vector<std::string> names;
    for (int n = 1; n <= p.params.invoice_history_count; ++n) names.push_back("AP" + std::to_string(n) + ".INV");
    names.push_back(transfer_file_name);
    BackupResult r;
    r.error = collect_files(p.ui.settings.data_path, names, files);
    if (r.error == 0) r = write_backup(p.ui.settings.data_path, p.ui.platform.today(), "new-period", files);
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

    // The postings are worked out on a sorted copy and appended whole before
    // anything else changes: when the append fails the period stays open
    // with the table as it was, so no posting is lost or made twice.
    ui.clear_inner_area();
    ui.put_prompt(31, 13, "Posting to LEDRA   ");
    std::vector<InvoiceRecord> before = p.invoices;
    if (p.params.post_paid_invoices) sort_invoices(p.invoices, sort_by_check_number);
    if (const int error = append_records(p.transfer_file, postings_bytes(p)); error != 0) {
        p.invoices = std::move(before);
        tell_append_failed(ui, error);
        return;
    }

    ui.put_prompt(31, 13, "Saving paid invoices");
    rotate_invoice_history(p);
    std::vector<const InvoiceRecord*> paid;
    for (std::size_t i = 1; i < p.invoices.size(); ++i)
        if (p.invoices[i].is_paid()) paid.push_back(&p.invoices[i]);
    // The postings are in the transfer file now, so the paid lines must
    // reach the history file: the write is tried again until it succeeds.
    const std::vector<std::uint8_t> history = lines_bytes(paid);
    save_file(ui, history_invoice_file_name(p, 1), history);

    std::vector<InvoiceRecord> kept;
    kept.reserve(p.invoices.size());
    kept.push_back(p.invoices[0]);
    for (std::size_t i = 1; i < p.invoices.size(); ++i) {
        if (p.invoices[i].is_paid()) continue;
        kept.push_back(p.invoices[i]);
        kept.back().this_period = 0;
    }
    p.invoices = std::move(kept);

    // The files on disk follow at once: an invoice file still holding the
    // paid lines would post them again at the next new period.
    save_vendors(p);
    save_invoices(p);
    if (!folder.empty()) {
        show_backup_folder(ui, folder, 15);
        ui.delay(2500);  // long enough to read where before the menu comes back
    }
}

}  // namespace books::payables
