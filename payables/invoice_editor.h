// The invoice editor (the payables program's second menu entry): a list of
// invoice lines around a current line, on which lines are entered, inserted,
// changed, deleted, selected for payment, entered as paid by a check written
// by hand, made for the monthly automatic invoices, found, sorted and
// totalled.
#pragma once

#include "payables/payables_state.h"

namespace books::payables {

// Draws the screen, runs the adding mode and then the command mode until
// Esc. Every line entered, changed or deleted moves its vendor's
// year-to-date totals at once. Works on the tables in memory only.
void invoice_editor(Payables& p);

}  // namespace books::payables
