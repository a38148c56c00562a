// A counted text of fixed capacity: one length byte and N character bytes.
// Bytes beyond the length keep whatever an earlier, longer value left there,
// so a record read and written back unchanged is the same byte for byte.
#pragma once

#include <algorithm>
#include <array>
#include <compare>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace books {

template <std::size_t N>
class CountedText {
    static_assert(N >= 1 && N <= 255);

public:
    static constexpr std::size_t capacity = N;
    static constexpr std::size_t stored_size = N + 1;

    CountedText() { chars_.fill(' '); }
    CountedText(std::string_view s) : CountedText() { assign(s); }  // NOLINT

    // Keeps the first N characters; stale bytes beyond them stay.
    void assign(std::string_view s) {
        len_ = static_cast<std::uint8_t>(std::min(s.size(), N));
        std::memcpy(chars_.data(), s.data(), len_);
    }
    CountedText& operator=(std::string_view s) {
        assign(s);
        return *this;
    }

    std::string_view view() const { return {chars_.data(), len_}; }
    std::string str() const { return std::string(view()); }
    std::size_t size() const { return len_; }
    bool empty() const { return len_ == 0; }
    char operator[](std::size_t i) const { return chars_[i]; }

    // Byte-wise unsigned comparison; a prefix sorts first.
    friend std::strong_ordering operator<=>(const CountedText& a, const CountedText& b) {
        return compare_bytes(a.view(), b.view());
    }
    friend bool operator==(const CountedText& a, const CountedText& b) { return a.view() == b.view(); }
    friend bool operator==(const CountedText& a, std::string_view b) { return a.view() == b; }

    void store(std::uint8_t* out) const {
        out[0] = len_;
        std::memcpy(out + 1, chars_.data(), N);
    }
    // A length byte above N (a damaged file) is read as N.
    void load(const std::uint8_t* in) {
        len_ = static_cast<std::uint8_t>(std::min<std::size_t>(in[0], N));
        std::memcpy(chars_.data(), in + 1, N);
    }

    static std::strong_ordering compare_bytes(std::string_view a, std::string_view b) {
        const std::size_t n = std::min(a.size(), b.size());
        for (std::size_t i = 0; i < n; ++i) {
            const auto x = static_cast<unsigned char>(a[i]);
            const auto y = static_cast<unsigned char>(b[i]);
            if (x != y) return x <=> y;
        }
        return a.size() <=> b.size();
    }

private:
    std::uint8_t len_ = 0;
    std::array<char, N> chars_;
};

}  // namespace books
