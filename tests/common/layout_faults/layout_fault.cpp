// A record layout with one fault, chosen by LAYOUT_FAULT, which must not
// compile; without a fault it compiles. Built by the tests with the
// compiler only (tests/CMakeLists.txt), never linked.
#include <cstdint>

#include "common/record_layout.h"

namespace {

struct Sample {
    static constexpr std::size_t size = 20;
    books::CountedText<5> name;  // 6 bytes
    books::Real48 amount;        // 6 bytes
    std::uint8_t flag = 0;       // 1 byte
};

#if LAYOUT_FAULT == 1  // the amount starts inside the name
constexpr std::size_t amount_at = 5, flag_at = 12, filler_at = 13, filler_length = 7;
#elif LAYOUT_FAULT == 2  // a byte between the name and the amount holds nothing
constexpr std::size_t amount_at = 7, flag_at = 13, filler_at = 14, filler_length = 6;
#elif LAYOUT_FAULT == 3  // the fields end before the record does
constexpr std::size_t amount_at = 6, flag_at = 12, filler_at = 13, filler_length = 6;
#else
constexpr std::size_t amount_at = 6, flag_at = 12, filler_at = 13, filler_length = 7;
#endif

[[maybe_unused]] constexpr auto sample_layout = books::record_layout<Sample>(
    books::field("name", 0, &Sample::name),
    books::field("amount", amount_at, &Sample::amount),
    books::field("flag", flag_at, &Sample::flag),
    books::filler(filler_at, filler_length));

}  // namespace
