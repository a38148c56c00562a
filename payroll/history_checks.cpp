#include "payroll/history_checks.h"

#include <string>
#include <utility>

#include "common/record_file.h"
#include "common/suite_files.h"
#include "payroll/payroll_routines.h"

namespace books::payroll {

std::optional<std::vector<HistoryPeriod>> read_history_periods(Payroll& p) {
    if (p.history_read_ahead) return std::exchange(p.history_read_ahead, std::nullopt);
    std::vector<HistoryPeriod> periods;
    for (int n = p.params.history_file_count; n >= 1; --n) {
        const RecordFileRead r = read_record_file(history_check_file_name(p, n), CheckRecord::size);
        if (r.status == RecordFileRead::Status::missing) continue;
        if (r.status != RecordFileRead::Status::ok) {
            tell_problem(p.ui, {"The history file " + history_name(payroll_book_files.history, n).str() + " cannot be read (" +
                                    r.problem + ").",
                                "The report stops; nothing has changed."});
            return std::nullopt;
        }
        HistoryPeriod& period = periods.emplace_back();
        period.number = n;
        decode_records(r, period.checks);
    }
    return periods;
}

}  // namespace books::payroll
