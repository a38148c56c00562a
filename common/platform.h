// The services a program gets from the machine, behind one interface so the
// programs never call the clock, sleep, getenv or the free-space query
// directly and tests can run them with a fixed date and no waits.
#pragma once

#include <cstdint>
#include <string>

namespace books {

struct Date {
    int year = 2000, month = 1, day = 1;
};

class Platform {
public:
    virtual ~Platform() = default;
    virtual Date today() = 0;
    virtual void delay(int milliseconds) = 0;
    virtual void beep() = 0;
    // Free memory and the free bytes of the disk holding `directory`, each
    // capped at 2^31-1 so the 32-bit figures never wrap negative.
    virtual std::int32_t free_memory() = 0;
    virtual std::int32_t free_disk(const std::string& directory) = 0;
    // A setting from the environment (empty when unset).
    virtual std::string setting(const std::string& name) = 0;
};

// The real services of a Linux machine; `bell` sounds the terminal bell.
class LinuxPlatform : public Platform {
public:
    explicit LinuxPlatform(void (*bell)() = nullptr) : bell_(bell) {}
    Date today() override;
    void delay(int milliseconds) override;
    void beep() override;
    std::int32_t free_memory() override;
    std::int32_t free_disk(const std::string& directory) override;
    std::string setting(const std::string& name) override;

private:
    void (*bell_)();
};

std::int32_t cap_to_int32(long long value);

}  // namespace books
