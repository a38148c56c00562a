#include "ledger/import_record.h"

#include <cstdio>
#include <unordered_map>

#include "common/file_calls.h"

namespace books::ledger {

namespace {

void put64(std::uint8_t* out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint64_t get64(const std::uint8_t* in) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | in[i];
    return v;
}

int day_number(const Date& d) { return d.year * 10000 + d.month * 100 + d.day; }

struct KeyHash {
    std::size_t operator()(const ImportedLine& l) const {
        return static_cast<std::size_t>(l.fingerprint ^ (static_cast<std::uint64_t>(l.amount) * 0x9E3779B97F4A7C15ULL) ^
                                        static_cast<std::uint64_t>(day_number(l.date)));
    }
};

}  // namespace

void ImportedLine::encode(std::uint8_t* out) const {
    char date_text[16];
    std::snprintf(date_text, sizeof date_text, "%04d%02d%02d", date.year % 10000, date.month % 100, date.day % 100);
    for (int i = 0; i < 8; ++i) out[i] = static_cast<std::uint8_t>(date_text[i]);
    put64(out + 8, static_cast<std::uint64_t>(amount));
    put64(out + 16, fingerprint);
    for (std::size_t i = 0; i < 8; ++i) out[24 + i] = i < account.size() && i < 3 ? static_cast<std::uint8_t>(account[i]) : ' ';
}

bool ImportedLine::decode(const std::uint8_t* in, ImportedLine& line) {
    int parts[3] = {0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        if (in[i] < '0' || in[i] > '9') return false;
        int& part = parts[i < 4 ? 0 : i < 6 ? 1 : 2];
        part = part * 10 + (in[i] - '0');
    }
    line.date = {parts[0], parts[1], parts[2]};
    line.amount = static_cast<Cents>(get64(in + 8));
    line.fingerprint = get64(in + 16);
    line.account.assign(reinterpret_cast<const char*>(in + 24), 3);
    while (!line.account.empty() && line.account.back() == ' ') line.account.pop_back();
    return true;
}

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
