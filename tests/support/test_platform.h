// Platform services for tests: a fixed date, no waits, counted beeps and
// settable free memory and disk figures (and the directory asked about).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/platform.h"

namespace books::test {

class TestPlatform : public Platform {
public:
    Date date{2026, 12, 12};
    std::int32_t memory = 400000;
    std::int32_t disk = 10000000;
    int beeps = 0;
    std::vector<int> delays;
    // Print jobs of a test that does not say where they go are dropped, so
    // no test ever reaches a real printer.
    std::map<std::string, std::string> settings = {{"BOOKS_PRINTER", "|cat >/dev/null"}};

    Date today() override { return date; }
    void delay(int ms) override { delays.push_back(ms); }
    void beep() override { ++beeps; }
    std::int32_t free_memory() override { return memory; }
    std::string disk_asked;  // the directory whose free space was asked last
    std::int32_t free_disk(const std::string& directory) override {
        disk_asked = directory;
        return disk;
    }
    std::string setting(const std::string& name) override {
        const auto it = settings.find(name);
        return it == settings.end() ? std::string() : it->second;
    }
};

}  // namespace books::test
