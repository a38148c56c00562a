/*
 * Orders the invoice table in place by one of eight keys, and shows those keys as a prompt. Slot 0
 * stays where it is; only slots 1 onward are sorted. Keys '1' to '7' compare the fields' raw
 * bytes, while '8' compares the amounts as numbers.
 */
#include "payables/invoice_sort.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace books::payables {

namespace {

constexpr std::array<std::string_view, 5> question = {
    "Enter the number to sort by or press return for no sorting:",
    "<1> Vendor Code     <5> Account Number",
    "<2> Invoice Date    <6> Check Number",
    "<3> Due Date        <7> Check Date",
    "<4> Invoice Number  <8> Invoice Amount",
};

// The text a line sorts by under a text key.
std::string_view text_key(const InvoiceRecord& r, char key) {
    // The default case serves only '7': '8' is handled before the comparator is built, and other
    // keys are turned away by is_invoice_sort_key.
    switch (key) {
    case '1': return r.vendor_code.view();
    case '2': return r.invoice_date.view();
    case '3': return r.due_date.view();
    case '4': return r.number.view();
    case '5': return r.account.view();
    case '6': return r.check_field.view();
    default: return r.check_date.view();
    }
}

}  // namespace

bool is_invoice_sort_key(char key) { return key >= '1' && key <= '8'; }

void sort_invoices(std::vector<InvoiceRecord>& invoices, char key) {
    // Below size 3 the table is slot 0 plus at most one line, so there is nothing to order.
    if (!is_invoice_sort_key(key) || invoices.size() < 3) return;
    const auto first = invoices.begin() + 1;
    if (key == '8') {
        std::stable_sort(first, invoices.end(), [](const InvoiceRecord& a, const InvoiceRecord& b) {
            // The Real48 amounts are compared after conversion to double.
            return static_cast<double>(a.amount) < static_cast<double>(b.amount);
        });
        return;
    }
    std::stable_sort(first, invoices.end(), [key](const InvoiceRecord& a, const InvoiceRecord& b) {
        return CountedText<14>::compare_bytes(text_key(a, key), text_key(b, key)) < 0;
    });
}

char ask_and_sort_invoices(Payables& p, SortQuestion where) {
    Ui& ui = p.ui;
    const bool editor = where == SortQuestion::editor;
    if (editor) ui.clear_prompt_area();
    const int column = editor ? 3 : 10;
    int row = editor ? 20 : 9;
    // The five lines go on rows 20 to 24 in the editor and on rows 9 to 13 before a report.
    for (std::string_view line : question) ui.put_prompt(column, row++, line);
    const char key = ui.read_key();
    if (key == 12) return key;
    if (editor) ui.clear_prompt_area();
    // Enter or any key outside '1' to '8' reaches sort_invoices and leaves the order unchanged.
    sort_invoices(p.invoices, key);
    return key;
}

}  // namespace books::payables
