// What the benchmarks run programs with: platform services that neither wait
// nor ask the machine, a key source that is never read, and one that
// answers a report's questions.
#pragma once

#include <string>
#include <utility>

#include "common/offscreen.h"

namespace books::bench {

class QuietPlatform : public FixedPlatform {
public:
    QuietPlatform() : FixedPlatform({2026, 12, 12}) {}
};

using books::NoKeys;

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

}  // namespace books::bench
