// The figures of the monthly summary: income, expenses and net income of
// each period the ledger keeps, and the balance of chosen accounts at each
// period's end, gathered once from the chart and the transaction files.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace books::ledger {

struct PeriodFigures {
    std::string file;   // "GL3.TRN", or "LEDRA.TRN" for the current period
    std::string month;  // "MAR": the month of its latest dated entry; "" when it has none
    // "" when the file was read; otherwise why the period has no figures
    // ("missing", or what is wrong with the file).
    std::string problem;
    double income = 0, expenses = 0, net_income = 0;
    // The balance at the period's end; nothing when a later period's file
    // could not be read (its entries cannot be taken back out).
    std::optional<double> balance;
};

struct MonthlySummary {
    // The accounts whose balance is shown (chart slots), and whether they
    // are the cash accounts the ledger picked rather than ones named.
    std::vector<long> accounts;
    bool named = false;
    std::vector<PeriodFigures> periods;  // oldest first, the current period last
};

}  // namespace books::ledger
