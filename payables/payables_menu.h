// The payables' main menu: its entries by name and the table behind them.
#pragma once

#include "common/menu_table.h"

namespace books::payables {

struct Payables;

// The entries in the order the menu shows them.
enum class PayablesEntry {
    vendors,
    invoices,
    check_run,
    check_listing,
    invoice_listing,
    vendor_activity,
    mailing_labels,
    vendor_listing,
    new_period,
    export_vendors,
    end,
};

extern const Menu<Payables, PayablesEntry> program_menu;

// The entry the highlight goes to once `done` has done its work.
PayablesEntry next_entry(PayablesEntry done);

}  // namespace books::payables
