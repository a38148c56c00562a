#include "tests/support/scripted_keys.h"

#include <map>

namespace books::test {

namespace {
const std::map<std::string, int, std::less<>>& names() {
    // Ordinary keys are their code; extended keys are 256 + scan code.
    static const std::map<std::string, int, std::less<>> m = {
        {"Enter", 13},   {"Esc", 27},       {"Bs", 8},          {"Tab", 9},
        {"Up", 256 + scan::up},             {"Down", 256 + scan::down},
        {"Left", 256 + scan::left},         {"Right", 256 + scan::right},
        {"Home", 256 + scan::home},         {"End", 256 + scan::end},
        {"PgUp", 256 + scan::page_up},      {"PgDn", 256 + scan::page_down},
        {"Ins", 256 + scan::insert},        {"Del", 256 + scan::del},
        {"Keypad5", 256 + scan::centre},    {"F1", 256 + 59},  {"F2", 256 + 60},
        {"F3", 256 + 61}, {"F4", 256 + 62}, {"F5", 256 + 63},  {"F6", 256 + 64},
        {"F7", 256 + 65}, {"F8", 256 + 66}, {"F9", 256 + 67},  {"F10", 256 + 68},
    };
    return m;
}
}  // namespace

ScriptedKeys& ScriptedKeys::type(std::string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '{' && i + 1 < s.size() && s[i + 1] == '{') {
            queue_.push_back('{');
            ++i;
            continue;
        }
        if (s[i] == '{') {
            const auto close = s.find('}', i);
            if (close == std::string_view::npos) throw std::invalid_argument("unclosed key name");
            const std::string_view name = s.substr(i + 1, close - i - 1);
            const auto it = names().find(name);
            if (it == names().end()) throw std::invalid_argument("unknown key name: " + std::string(name));
            if (it->second >= 256) {
                queue_.push_back(0);
                queue_.push_back(static_cast<std::uint8_t>(it->second - 256));
            } else {
                queue_.push_back(static_cast<std::uint8_t>(it->second));
            }
            i = close;
            continue;
        }
        queue_.push_back(static_cast<std::uint8_t>(s[i]));
    }
    return *this;
}

std::uint8_t ScriptedKeys::read_char() {
    if (before_read) before_read();
    return next_char();
}

std::uint8_t ScriptedKeys::next_char() {
    if (queue_.empty()) throw ScriptExhausted();
    ++reads_;
    const std::uint8_t c = queue_.front();
    queue_.pop_front();
    return c;
}

}  // namespace books::test
