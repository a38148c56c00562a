#include "common/chart_file.h"

#include "common/record_file.h"

namespace books {

namespace {

// The marker record's description.
constexpr std::string_view no_gl_printed = "NO GL PRINTED";

}  // namespace

std::vector<std::uint8_t> chart_bytes(std::span<const AccountRecord> accounts, bool gl_printed) {
    std::vector<std::uint8_t> bytes = record_bytes(accounts);
    if (!gl_printed) {
        AccountRecord marker = AccountRecord::blank();
        marker.description = no_gl_printed;
        bytes.resize(bytes.size() + AccountRecord::size);
        marker.encode(bytes.data() + bytes.size() - AccountRecord::size);
    }
    return bytes;
}

bool take_no_gl_printed_marker(std::vector<AccountRecord>& accounts) {
    if (accounts.size() < 2 || !(accounts.back().description == no_gl_printed)) return false;
    accounts.pop_back();
    return true;
}

std::string chart_company_name(const std::vector<AccountRecord>& accounts) {
    return accounts.size() > 1 ? accounts[1].description.str() : std::string();
}

bool sorts_before_company(const std::vector<AccountRecord>& accounts, const CountedText<3>& number) {
    if (number == "   ") return true;
    return accounts.size() > 1 && number < accounts[1].number;
}

AccountRecord company_account(std::string_view name) {
    AccountRecord company = AccountRecord::blank();
    company.number = "000";
    company.code = "10";
    company.description = name;
    company.current_balance = real48c::title_marker();
    company.ytd_balance = real48c::title_marker();
    return company;
}

}  // namespace books
