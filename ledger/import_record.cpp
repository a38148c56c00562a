#include "ledger/import_record.h"

#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "common/file_calls.h"

namespace books::ledger {

namespace {

int day_number(const Date& d) { return d.year * 10000 + d.month * 100 + d.day; }

struct KeyHash {
    std::size_t operator()(const ImportedLine& l) const {
        return static_cast<std::size_t>(l.fingerprint ^ (static_cast<std::uint64_t>(l.amount) * 0x9E3779B97F4A7C15ULL) ^
                                        static_cast<std::uint64_t>(day_number(l.date)));
    }
};

}  // namespace

void DateDigits::put(std::uint8_t* out, const Date& d) {
    const std::string digits = text(d);
    for (std::size_t i = 0; i < length; ++i) out[i] = static_cast<std::uint8_t>(digits[i]);
}

bool DateDigits::get(const std::uint8_t* in, Date& d) {
    int parts[3] = {0, 0, 0};
    for (std::size_t i = 0; i < length; ++i) {
        if (in[i] < '0' || in[i] > '9') return false;
        int& part = parts[i < 4 ? 0 : i < 6 ? 1 : 2];
        part = part * 10 + (in[i] - '0');
    }
    d = {parts[0], parts[1], parts[2]};
    return true;
}

std::string DateDigits::text(const Date& d) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d%02d%02d", d.year % 10000, d.month % 100, d.day % 100);
    return digits;
}

bool DateDigits::set_text(Date& d, std::string_view s) {
    std::uint8_t in[length];
    if (s.size() != length) return false;
    std::memcpy(in, s.data(), length);
    return get(in, d);
}

void ImportedLine::encode(std::uint8_t* out) const { imported_line_layout.encode(*this, out); }
bool ImportedLine::decode(const std::uint8_t* in, ImportedLine& line) { return imported_line_layout.decode(in, line); }

ImportedLine imported_line(const std::string& bank_account, const StatementLine& line) {
    const std::string identity = line.id.empty() ? "text\n" + line.description + "\n" + line.reference : "id\n" + line.id;
    return {line.date, line.amount, file_calls::fingerprint(identity), bank_account.substr(0, 3)};
}

std::vector<std::size_t> lines_not_imported(const std::vector<ImportedLine>& recorded,
                                            const std::vector<ImportedLine>& statement) {
    std::unordered_map<ImportedLine, long, KeyHash> left;
    for (const ImportedLine& l : recorded) ++left[l];
    std::vector<std::size_t> fresh;
    for (std::size_t i = 0; i < statement.size(); ++i) {
        const auto it = left.find(statement[i]);
        if (it != left.end() && it->second > 0) --it->second;
        else fresh.push_back(i);
    }
    return fresh;
}

std::vector<std::uint8_t> import_record_bytes(const std::vector<ImportedLine>& recorded,
                                              const std::vector<ImportedLine>& added, const Date& today) {
    const int oldest_kept = day_number({today.year - 2, today.month, today.day});
    std::vector<std::uint8_t> bytes;
    bytes.reserve((recorded.size() + added.size()) * ImportedLine::size);
    auto put = [&](const ImportedLine& l) {
        bytes.resize(bytes.size() + ImportedLine::size);
        l.encode(bytes.data() + bytes.size() - ImportedLine::size);
    };
    for (const ImportedLine& l : recorded)
        if (day_number(l.date) > oldest_kept) put(l);
    for (const ImportedLine& l : added) put(l);
    return bytes;
}

}  // namespace books::ledger
