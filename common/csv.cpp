#include "common/csv.h"

#include "common/cp437.h"
#include "common/fields.h"
#include "common/number_text.h"

namespace books {

void csv_record(std::string& out, const std::vector<std::string>& fields) {
    bool first = true;
    for (const std::string& f : fields) {
        if (!first) out += ',';
        first = false;
        if (f.find_first_of(",\"\r\n") == std::string::npos) {
            out += f;
            continue;
        }
        out += '"';
        for (char c : f) {
            if (c == '"') out += '"';
            out += c;
        }
        out += '"';
    }
    out += "\r\n";
}

std::string csv_text(std::string_view stored) { return cp437_to_utf8(trim_right(stored)); }

std::string csv_amount(double value, int decimals) {
    std::string t = real_to_text(value, 0, decimals);
    if (t.front() == '-' && t.find_first_of("123456789") == std::string::npos) t.erase(0, 1);
    return t;
}

std::string csv_month_day(std::string_view mmdd) {
    if (mmdd.size() != 4) return csv_text(mmdd);
    return csv_text(mmdd.substr(0, 2)) + "-" + csv_text(mmdd.substr(2));
}

}  // namespace books
