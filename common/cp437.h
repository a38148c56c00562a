// Code page 437 as Unicode, for showing the console's bytes on a terminal
// and for reading typed characters back into bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace books {

char32_t cp437_to_unicode(std::uint8_t byte);
std::optional<std::uint8_t> unicode_to_cp437(char32_t c);
// A row of bytes as UTF-8 text (for tests that read a real terminal).
std::string cp437_to_utf8(const std::string& bytes);
// UTF-8 text as code page 437 bytes, for texts that come into the books from
// outside; a character the code page lacks, or a broken sequence, is "?".
std::string utf8_to_cp437(std::string_view text);

}  // namespace books
