#include "common/pdf_writer.h"

#include <charconv>

namespace books {

namespace {

constexpr char hex_digits[] = "0123456789abcdef";

std::string to_hex(std::string_view bytes) {
    std::string out;
    for (const unsigned char c : bytes) {
        out += hex_digits[c >> 4];
        out += hex_digits[c & 15];
    }
    return out;
}

bool from_hex(std::string_view text, std::string& out) {
    if (text.size() % 2 != 0) return false;
    out.clear();
    for (std::size_t i = 0; i < text.size(); i += 2) {
        unsigned value = 0;
        const auto [end, error] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
        if (error != std::errc() || end != text.data() + i + 2) return false;
        out += static_cast<char>(value);
    }
    return true;
}

bool to_int(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value > 0;
}

}  // namespace

std::vector<std::string> pdf_writer_command(const std::string& writer, const PdfWriterRequest& request) {
    std::vector<std::string> command{writer, request.program, request.folder,
                                     std::to_string(request.form.lines_per_page)};
    for (const PitchCode& code : request.form.pitch_codes) {
        command.push_back(to_hex(code.bytes));
        command.push_back(std::to_string(code.characters_per_inch));
    }
    return command;
}

bool parse_pdf_writer_arguments(int argc, char** argv, PdfWriterRequest& request) {
    if (argc < 4 || argc % 2 != 0) return false;
    request.program = argv[1];
    request.folder = argv[2];
    if (!to_int(argv[3], request.form.lines_per_page)) return false;
    request.form.pitch_codes.clear();
    for (int i = 4; i + 1 < argc; i += 2) {
        PitchCode code;
        if (!from_hex(argv[i], code.bytes) || !to_int(argv[i + 1], code.characters_per_inch)) return false;
        request.form.pitch_codes.push_back(std::move(code));
    }
    return true;
}

}  // namespace books
