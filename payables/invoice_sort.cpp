#include "payables/invoice_sort.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace books::payables {

namespace {

constexpr std::array<std::string_view, 5> sort_prompt = {
    "Enter the number to sort by or press return for no sorting:",
    "<1> Vendor Code     <5> Account Number",
    "<2> Invoice Date    <6> Check Number",
    "<3> Due Date        <7> Check Date",
    "<4> Invoice Number  <8> Invoice Amount",
};

// The text column a key sorts by; none for the amount and for other keys.
std::string_view (*text_key(char key))(const InvoiceRecord&) {
    switch (key) {
    case '1': return [](const InvoiceRecord& r) { return r.vendor_code.view(); };
    case '2': return [](const InvoiceRecord& r) { return r.invoice_date.view(); };
    case '3': return [](const InvoiceRecord& r) { return r.due_date.view(); };
    case '4': return [](const InvoiceRecord& r) { return r.number.view(); };
    case '5': return [](const InvoiceRecord& r) { return r.account.view(); };
    case '6': return [](const InvoiceRecord& r) { return r.check_field.view(); };
    case '7': return [](const InvoiceRecord& r) { return r.check_date.view(); };
    default: return nullptr;
    }
}

}  // namespace

void sort_invoices(std::vector<InvoiceRecord>& invoices, char key) {
    if (invoices.size() < 3) return;
    const auto first = invoices.begin() + 1;
    if (key == '8') {
        std::stable_sort(first, invoices.end(), [](const InvoiceRecord& a, const InvoiceRecord& b) {
            return static_cast<double>(a.amount) < static_cast<double>(b.amount);
        });
        return;
    }
    const auto column = text_key(key);
    if (column == nullptr) return;
    std::stable_sort(first, invoices.end(), [column](const InvoiceRecord& a, const InvoiceRecord& b) {
        return CountedText<1>::compare_bytes(column(a), column(b)) < 0;
    });
}

void offer_invoice_sort(Payables& p) {
    Ui& ui = p.ui;
    for (std::size_t i = 0; i < sort_prompt.size(); ++i) ui.put_prompt(10, 9 + static_cast<int>(i), sort_prompt[i]);
    sort_invoices(p.invoices, ui.read_key());
}

}  // namespace books::payables
