#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <sys/statvfs.h>
#include <thread>

#include "common/platform.h"

namespace books {

std::int32_t cap_to_int32(long long value) {
    if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

Date LinuxPlatform::today() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return Date{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

void LinuxPlatform::delay(int milliseconds) {
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void LinuxPlatform::beep() {
    // The two-tone warning becomes the terminal bell; its 300 ms stay.
    if (bell_ != nullptr) bell_();
    delay(300);
}

std::int32_t LinuxPlatform::free_memory() {
    std::FILE* f = std::fopen("/proc/meminfo", "r");
    if (f == nullptr) return std::numeric_limits<std::int32_t>::max();
    char line[256];
    long long kb = -1;
    while (std::fgets(line, sizeof line, f) != nullptr)
        if (std::sscanf(line, "MemAvailable: %lld kB", &kb) == 1) break;
    std::fclose(f);
    if (kb < 0) return std::numeric_limits<std::int32_t>::max();
    return cap_to_int32(kb * 1024);
}

std::int32_t LinuxPlatform::free_disk(const std::string& directory) {
    struct statvfs st {};
    if (::statvfs(directory.empty() ? "." : directory.c_str(), &st) != 0) return 0;
    return cap_to_int32(static_cast<long long>(st.f_bavail) * static_cast<long long>(st.f_frsize));
}

std::string LinuxPlatform::setting(const std::string& name) {
    const char* v = std::getenv(name.c_str());
    return v == nullptr ? std::string() : std::string(v);
}

}  // namespace books
