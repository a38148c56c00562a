#include "tests/support/pdf_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sys/wait.h>

namespace books::test {

namespace {

constexpr double points_per_inch = 72;
constexpr double line_height = points_per_inch / 6;
constexpr double print_line_start = points_per_inch / 4;

std::string command_output(const std::string& command, int& status) {
    std::string out;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        status = -1;
        return out;
    }
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
    status = ::pclose(pipe);
    return out;
}

double attribute(std::string_view tag, std::string_view name) {
    const std::size_t at = tag.find(std::string(name) + "=\"");
    if (at == std::string_view::npos) return NAN;
    return std::strtod(std::string(tag.substr(at + name.size() + 2)).c_str(), nullptr);
}

std::string unescaped(std::string_view s) {
    static const std::map<std::string, char> entities = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&#39;", '\''}};
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        bool replaced = false;
        if (s[i] == '&') {
            for (const auto& [entity, c] : entities) {
                if (s.substr(i).starts_with(entity)) {
                    out += c;
                    i += entity.size() - 1;
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced) out += s[i];
    }
    return out;
}

std::size_t characters(std::string_view utf8) {
    std::size_t n = 0;
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) ++n;
    return n;
}

// Puts `word` into `lines` at `row` and `column` (counted in characters).
void place(std::vector<std::string>& lines, std::size_t row, std::size_t column, const std::string& word) {
    if (lines.size() <= row) lines.resize(row + 1);
    std::string& line = lines[row];
    const std::size_t have = characters(line);
    if (have < column) line.append(column - have, ' ');
    line += word;  // pdftotext gives the words of a line from left to right
}

}  // namespace

std::vector<std::string> pdf_layout_lines(const std::string& file) {
    int status = 0;
    const std::string text = command_output("pdftotext -layout '" + file + "' - 2>&1", status);
    EXPECT_EQ(status, 0) << text;
    std::vector<std::string> lines;
    std::string line;
    auto finish = [&] {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        if (!line.empty()) lines.push_back(line);
        line.clear();
    };
    for (const char c : text) {
        if (c == '\n' || c == '\f') finish();
        else if (c != ' ' || (!line.empty() && line.back() != ' ')) line += c;
    }
    finish();
    return lines;
}

std::vector<PdfPage> pdf_pages(const std::string& file, int characters_per_inch, double top_margin) {
    int status = 0;
    const std::string html = command_output("pdftotext -bbox '" + file + "' - 2>&1", status);
    if (status != 0) {
        ADD_FAILURE() << "pdftotext (poppler-utils, which scripts/install-deps installs) did not read " << file
                      << ": " << html;
        return {};
    }
    const double pitch = points_per_inch / characters_per_inch;
    std::vector<PdfPage> pages;
    std::vector<std::string> lines;
    const auto end_page = [&] {
        if (pages.empty()) return;
        while (!lines.empty() && lines.back().empty()) lines.pop_back();
        for (const std::string& l : lines) pages.back().text += l + "\n";
        lines.clear();
    };
    for (std::size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
        const std::size_t close = html.find('>', at);
        if (close == std::string::npos) break;
        const std::string_view tag(html.data() + at, close - at + 1);
        if (tag.starts_with("<page ")) {
            end_page();
            pages.push_back({attribute(tag, "width"), attribute(tag, "height"), {}});
        } else if (tag.starts_with("<word ")) {
            const std::size_t end = html.find("</word>", close);
            const std::string word = unescaped(std::string_view(html).substr(close + 1, end - close - 1));
            const double x_min = attribute(tag, "xMin"), x_max = attribute(tag, "xMax");
            const double middle = (attribute(tag, "yMin") + attribute(tag, "yMax")) / 2 - top_margin;
            const double column = (x_min - print_line_start) / pitch;
            const double width = (x_max - x_min) / pitch;
            EXPECT_NEAR(column, std::round(column), 0.05) << "\"" << word << "\" is not on a column";
            EXPECT_NEAR(width, static_cast<double>(characters(word)), 0.05) << "\"" << word << "\" is not at the pitch";
            if (middle < 0 || column < -0.5) {
                ADD_FAILURE() << "\"" << word << "\" is outside the print area";
                continue;
            }
            place(lines, static_cast<std::size_t>(middle / line_height), static_cast<std::size_t>(std::lround(column)),
                  word);
        }
    }
    end_page();
    return pages;
}

std::string paper_text(std::string_view text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string line(text.substr(at, end - at));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        line.erase(line.find_last_not_of(' ') + 1);
        lines.push_back(std::move(line));
        at = end + 1;
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

}  // namespace books::test
