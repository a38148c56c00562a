// The vendor export: every vendor as one line of comma-separated, quoted
// fields in "BILRA.PRN" in the current directory, for other programs.
#pragma once

#include <string>

#include "payables/payables_state.h"

namespace books::payables {

inline constexpr const char* vendor_export_file_name = "BILRA.PRN";

// The whole export: one line per vendor in table order, each ended by CR LF.
std::string vendor_export_text(const Payables& p);

// Writes the export to `file` (replacing it), with "Writing Vendor Data to
// BILRA.PRN" on the screen. A file that cannot be written is reported and
// waits for a key; the vendors are untouched either way.
void export_vendors(Payables& p, const std::string& file = vendor_export_file_name);

}  // namespace books::payables
