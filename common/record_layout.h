// A record's layout written down once: a table of its fields, each with its
// name, its offset and the member it holds, the length following from the
// member's stored type. Encoding, decoding and the blank record are made
// from the table, and the table is checked while compiling: the fields
// follow one another from offset 0 without overlap or gap (a gap is declared
// as filler) and end at the record's size.
//
//   inline constexpr auto vendor_layout = record_layout<VendorRecord>(
//       field("name_1", 0, &VendorRecord::name_1),
//       field("name_2", 32, &VendorRecord::name_2), ...);
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "common/counted_text.h"
#include "common/real48.h"

namespace books {

// How a value of one type is stored: its length in bytes, its writing and
// reading, its blank value, and its text for the record tool of the tests
// (text() and set_text(), false for a text that is no value of the type).
template <typename T>
struct Stored;

template <std::size_t N>
struct Stored<CountedText<N>> {
    static constexpr std::size_t length = N + 1;
    static void put(std::uint8_t* out, const CountedText<N>& t) { t.store(out); }
    static void get(const std::uint8_t* in, CountedText<N>& t) { t.load(in); }
    // Blank to its capacity.
    static void blank(CountedText<N>& t) { t = std::string(N, ' '); }
    static std::string text(const CountedText<N>& t) { return t.str(); }
    static bool set_text(CountedText<N>& t, std::string_view s) {
        t = s;
        return s.size() <= N;
    }
};

template <>
struct Stored<Real48> {
    static constexpr std::size_t length = 6;
    static void put(std::uint8_t* out, const Real48& r) { store_real48(r, out); }
    static void get(const std::uint8_t* in, Real48& r) {
        Real48Bytes b;
        std::memcpy(b.data(), in, b.size());
        r = Real48::from_bytes(b);
    }
    static void blank(Real48&) {}
    static std::string text(const Real48& r) {
        char s[40];
        std::snprintf(s, sizeof s, "%.11g", static_cast<double>(r));
        return s;
    }
    static bool set_text(Real48& r, std::string_view s) {
        const std::string t(s);
        char* end = nullptr;
        const double v = std::strtod(t.c_str(), &end);
        if (t.empty() || *end != '\0') return false;
        r = v;
        return true;
    }
};

// A whole number in as many bytes as its type, little-endian.
template <typename T>
struct StoredInteger {
    static constexpr std::size_t length = sizeof(T);
    static void put(std::uint8_t* out, T v) {
        using U = std::make_unsigned_t<T>;
        const auto u = static_cast<U>(v);
        for (std::size_t i = 0; i < sizeof(T); ++i) out[i] = static_cast<std::uint8_t>(u >> (8 * i));
    }
    static void get(const std::uint8_t* in, T& v) {
        using U = std::make_unsigned_t<T>;
        U u = 0;
        for (std::size_t i = sizeof(T); i-- > 0;) u = static_cast<U>((u << 8) | in[i]);
        v = static_cast<T>(u);
    }
    static void blank(T&) {}
    static std::string text(T v) { return std::to_string(v); }
    static bool set_text(T& v, std::string_view s) {
        const std::string t(s);
        char* end = nullptr;
        const long long n = std::strtoll(t.c_str(), &end, 10);
        if (t.empty() || *end != '\0') return false;
        v = static_cast<T>(n);
        return static_cast<long long>(v) == n;
    }
};
template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, char> && !std::is_same_v<T, bool>)
struct Stored<T> : StoredInteger<T> {};

// One character of text.
template <>
struct Stored<char> {
    static constexpr std::size_t length = 1;
    static void put(std::uint8_t* out, char c) { out[0] = static_cast<std::uint8_t>(c); }
    static void get(const std::uint8_t* in, char& c) { c = static_cast<char>(in[0]); }
    static void blank(char&) {}
    static std::string text(char c) { return std::string(1, c); }
    static bool set_text(char& c, std::string_view s) {
        if (s.size() != 1) return false;
        c = s[0];
        return true;
    }
};

// Values of one type one after another; their text is the values' texts
// separated by commas.
template <typename T, std::size_t N>
struct Stored<std::array<T, N>> {
    using Item = Stored<T>;
    static constexpr std::size_t length = N * Item::length;
    static void put(std::uint8_t* out, const std::array<T, N>& a) {
        for (std::size_t i = 0; i < N; ++i) Item::put(out + i * Item::length, a[i]);
    }
    static void get(const std::uint8_t* in, std::array<T, N>& a) {
        for (std::size_t i = 0; i < N; ++i) Item::get(in + i * Item::length, a[i]);
    }
    static void blank(std::array<T, N>& a) {
        for (T& v : a) Item::blank(v);
    }
    static std::string text(const std::array<T, N>& a) {
        std::string s;
        for (std::size_t i = 0; i < N; ++i) s += (i == 0 ? "" : ",") + Item::text(a[i]);
        return s;
    }
    static bool set_text(std::array<T, N>& a, std::string_view s) {
        for (std::size_t i = 0; i < N; ++i) {
            const std::size_t comma = s.find(',');
            if ((comma == std::string_view::npos) != (i + 1 == N)) return false;
            if (!Item::set_text(a[i], s.substr(0, comma))) return false;
            s = comma == std::string_view::npos ? std::string_view() : s.substr(comma + 1);
        }
        return true;
    }
};

// A string stored in N bytes, blank-padded, and read without its trailing
// blanks; longer strings keep their first N characters.
template <std::size_t N>
struct PaddedText {
    static constexpr std::size_t length = N;
    static void put(std::uint8_t* out, const std::string& s) {
        for (std::size_t i = 0; i < N; ++i) out[i] = i < s.size() ? static_cast<std::uint8_t>(s[i]) : ' ';
    }
    static void get(const std::uint8_t* in, std::string& s) {
        s.assign(reinterpret_cast<const char*>(in), N);
        s.erase(s.find_last_not_of(' ') + 1);
    }
    static void blank(std::string&) {}
    static std::string text(const std::string& s) { return s; }
    static bool set_text(std::string& s, std::string_view t) {
        s = t.substr(0, N);
        return t.size() <= N;
    }
};

// A field: a member of the record at an offset, stored as `Codec` says.
template <typename Record, typename T, typename Codec = Stored<T>>
struct Field {
    using codec = Codec;
    static constexpr bool is_filler = false;
    static constexpr std::size_t length = Codec::length;
    std::string_view name;
    std::size_t offset;
    T Record::*member;
};

// Bytes that hold no field: written as `fill`, never read.
struct Filler {
    static constexpr bool is_filler = true;
    std::string_view name;
    std::size_t offset;
    std::size_t length;
    std::uint8_t fill;
};

template <typename Record, typename T>
constexpr Field<Record, T> field(std::string_view name, std::size_t offset, T Record::*member) {
    return {name, offset, member};
}
// A member stored in a form of its own (a date as digits, a string padded).
template <typename Codec, typename Record, typename T>
constexpr Field<Record, T, Codec> field_as(std::string_view name, std::size_t offset, T Record::*member) {
    return {name, offset, member};
}
constexpr Filler filler(std::size_t offset, std::size_t length, std::uint8_t fill = 0) {
    return {"(filler)", offset, length, fill};
}

template <typename Record, typename... Fields>
class RecordLayout {
public:
    static constexpr std::size_t size = Record::size;
    constexpr explicit RecordLayout(Fields... fields) : fields_(fields...) {}

    void encode(const Record& r, std::uint8_t* out) const {
        std::apply([&](const auto&... f) { (put(f, r, out), ...); }, fields_);
    }
    // False when a field held no value of its kind (a damaged record).
    bool decode(const std::uint8_t* in, Record& r) const {
        return std::apply([&](const auto&... f) { return (get(f, in, r) & ...); }, fields_);
    }
    Record decode(const std::uint8_t* in) const {
        Record r;
        (void)decode(in, r);
        return r;
    }
    // The record's own defaults, each text blank to its capacity.
    Record blank() const {
        Record r{};
        std::apply([&](const auto&... f) { (blank_field(f, r), ...); }, fields_);
        return r;
    }
    // Calls `visit(field)` for each field and filler in the order stored.
    template <typename Visit>
    void each(Visit visit) const {
        std::apply([&](const auto&... f) { (visit(f), ...); }, fields_);
    }

private:
    template <typename F>
    static void put(const F& f, const Record& r, std::uint8_t* out) {
        if constexpr (F::is_filler) std::memset(out + f.offset, f.fill, f.length);
        else F::codec::put(out + f.offset, r.*f.member);
    }
    template <typename F>
    static bool get(const F& f, const std::uint8_t* in, Record& r) {
        if constexpr (F::is_filler) {
            return true;
        } else if constexpr (std::is_same_v<decltype(F::codec::get(in, r.*f.member)), bool>) {
            return F::codec::get(in + f.offset, r.*f.member);
        } else {
            F::codec::get(in + f.offset, r.*f.member);
            return true;
        }
    }
    template <typename F>
    static void blank_field(const F& f, Record& r) {
        if constexpr (!F::is_filler) F::codec::blank(r.*f.member);
    }

    std::tuple<Fields...> fields_;
};

namespace layout_check {
// Never defined: a layout that reaches one of these while it is checked
// does not compile, and the message names the fault.
void field_overlaps_the_one_before_or_leaves_a_gap();
void fields_do_not_end_at_the_record_size();
void field_of_no_length();
}  // namespace layout_check

// The layout of `Record` from its fields in the order stored, checked while
// compiling: each field starts where the one before ends (the first at 0),
// and the last ends at Record::size.
template <typename Record, typename... Fields>
consteval RecordLayout<Record, Fields...> record_layout(Fields... fields) {
    std::size_t end = 0;
    const auto follow = [&](std::size_t offset, std::size_t length) {
        if (length == 0) layout_check::field_of_no_length();
        if (offset != end) layout_check::field_overlaps_the_one_before_or_leaves_a_gap();
        end = offset + length;
    };
    (follow(fields.offset, fields.length), ...);
    if (end != Record::size) layout_check::fields_do_not_end_at_the_record_size();
    return RecordLayout<Record, Fields...>(fields...);
}

}  // namespace books
