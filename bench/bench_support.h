// What the benchmarks run programs with: platform services that neither wait
// nor ask the machine, and a key source that is never read.
#pragma once

#include <cstdlib>
#include <string>

#include "common/keyboard.h"
#include "common/platform.h"

namespace books::bench {

class QuietPlatform : public Platform {
public:
    Date today() override { return {2026, 12, 12}; }
    void delay(int) override {}
    void beep() override {}
    std::int32_t free_memory() override { return 1 << 30; }
    std::int32_t free_disk(const std::string&) override { return 1 << 30; }
    std::string setting(const std::string&) override { return {}; }
};

// Answers a report's questions over and over from one script; no key is
// ever waiting.
class AnswerKeys : public KeySource {
public:
    explicit AnswerKeys(std::string script) : script_(std::move(script)) {}
    std::uint8_t read_char() override {
        const std::uint8_t c = static_cast<std::uint8_t>(script_[at_]);
        at_ = (at_ + 1) % script_.size();
        return c;
    }
    bool key_waiting() override { return false; }

private:
    std::string script_;
    std::size_t at_ = 0;
};

class NoKeys : public KeySource {
public:
    std::uint8_t read_char() override { std::abort(); }
    bool key_waiting() override { return false; }
};

}  // namespace books::bench
