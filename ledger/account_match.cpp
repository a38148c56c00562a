#include "ledger/account_match.h"

#include <algorithm>
#include <cctype>

#include "common/cp437.h"

namespace books::ledger {

namespace {

char folded(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool holds(std::string_view text, std::string_view pattern) {
    return std::search(text.begin(), text.end(), pattern.begin(), pattern.end(),
                       [](char a, char b) { return folded(a) == folded(b); }) != text.end();
}

// One run of words in the books' character set, cut to `length`.
std::string stored_text(std::string_view utf8, std::size_t length) {
    std::string words;
    for (char c : utf8_to_cp437(utf8)) {
        if (c == ' ' && (words.empty() || words.back() == ' ')) continue;
        words += c;
    }
    while (!words.empty() && words.back() == ' ') words.pop_back();
    if (words.size() > length) words.resize(length);
    while (!words.empty() && words.back() == ' ') words.pop_back();
    return words;
}

}  // namespace

MatchedLine match_line(const ImportRules& rules, const StatementLine& line) {
    MatchedLine m;
    for (const MatchRule& r : rules.rules) {
        if (holds(line.description, r.pattern)) {
            m.rule = &r;
            break;
        }
    }
    m.account = m.rule != nullptr ? m.rule->account : rules.suspense_account;
    m.description = stored_text(m.rule != nullptr && !m.rule->description.empty() ? m.rule->description : line.description, 21);
    // A bank's reference is often long; its end tells lines apart.
    std::string reference = stored_text(m.rule != nullptr && !m.rule->reference.empty() ? m.rule->reference : line.reference, 64);
    if (reference.size() > 5) reference.erase(0, reference.size() - 5);
    m.reference = reference;
    return m;
}

}  // namespace books::ledger
