#include "payroll/history_checks.h"

#include <cstring>
#include <string>

#include "common/record_file.h"
#include "payroll/payroll_routines.h"

namespace books::payroll {

namespace {

void tell_unreadable(Ui& ui, int number, int error) {
    ui.beep();
    ui.clear_prompt_area();
    const std::string name = "PR" + std::to_string(number) + ".PRC";
    ui.put_prompt(2, 20, ("The history file " + name + " cannot be read (" + std::strerror(error) + ").").substr(0, 76));
    ui.put_prompt(2, 21, "The report stops; nothing has changed.");
    ui.put_prompt(2, 22, "Press any key to continue");
    (void)ui.read_plain_key();
}

}  // namespace

std::optional<std::vector<HistoryPeriod>> read_history_periods(Payroll& p) {
    std::vector<HistoryPeriod> periods;
    for (int n = p.params.history_file_count; n >= 1; --n) {
        const RecordFileRead r = read_record_file(history_check_file_name(p, n), CheckRecord::size);
        if (r.status == RecordFileRead::Status::missing) continue;
        if (r.status != RecordFileRead::Status::ok) {
            tell_unreadable(p.ui, n, r.error);
            return std::nullopt;
        }
        HistoryPeriod& period = periods.emplace_back();
        period.number = n;
        decode_records(r, period.checks);
    }
    return periods;
}

}  // namespace books::payroll
