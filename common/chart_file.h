// The ledger's chart of accounts as the two programs that read it (the
// ledger and the payables) find it: the company's name and the record that
// marks a general ledger not printed.
//
// The company is the description of the chart's first record, a title
// account. A chart saved while the general ledger had not been printed
// since the transactions last changed ends with a marker record whose
// description is "NO GL PRINTED"; it is no account, and every reader takes
// it off before using the chart.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/ledger_records.h"

namespace books {

// The chart file's bytes: `accounts` (without the template) and, while the
// general ledger has not been printed, the marker record after them.
std::vector<std::uint8_t> chart_bytes(std::span<const AccountRecord> accounts, bool gl_printed);

// Takes the marker record off the end of a chart as loaded (slot 0 the
// template); true when it was there, that is when the general ledger has not
// been printed.
bool take_no_gl_printed_marker(std::vector<AccountRecord>& accounts);

// The company's name (untrimmed) of a chart as loaded (slot 0 the template)
// with its marker taken off; empty when the chart holds no record.
std::string chart_company_name(const std::vector<AccountRecord>& accounts);

// Whether an account numbered `number` would sort before the chart's first
// account, which names the company: a blank number always would.
bool sorts_before_company(const std::vector<AccountRecord>& accounts, const CountedText<3>& number);

// A title account numbered 000, so that it sorts first and names the
// company: for new books. `name` as stored (code page 437).
AccountRecord company_account(std::string_view name);

}  // namespace books
