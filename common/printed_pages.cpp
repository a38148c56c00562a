#include "common/printed_pages.h"

#include <algorithm>

namespace books {

namespace {

constexpr char esc = '\x1b';

bool is_control(unsigned char c) { return c < 32 || c == 127; }

// ESC/P commands that take one parameter byte, and those whose parameters
// run to a NUL byte; every other ESC command is taken as two bytes.
constexpr std::string_view one_parameter = "!%+-/3ACIJNQRSUWaijklpqrstwx";
constexpr std::string_view to_nul = "BDb";

class Reader {
public:
    explicit Reader(const PrintForm& form) : form_(form) {}

    std::vector<PrintedPage> read(std::string_view job) {
        for (std::size_t at = 0; at < job.size();) at = step(job, at);
        if (page_used_ || pages_.empty()) end_page();
        return std::move(pages_);
    }

private:
    // Reads what starts at `at` and returns where the next thing starts.
    std::size_t step(std::string_view job, std::size_t at) {
        const auto c = static_cast<unsigned char>(job[at]);
        if (!is_control(c)) {
            put(c);
            return at + 1;
        }
        if (const PitchCode* code = form_code_at(job.substr(at))) {
            pitch_ = units_per_inch / std::max(1, code->characters_per_inch);
            condensed_ = double_wide_ = double_line_ = false;
            return at + code->bytes.size();
        }
        switch (c) {
        case '\n':
        case '\v': line_feed(); break;
        case '\r': x_ = 0; break;
        case '\f': end_page(); break;
        case '\b': x_ = std::max(0, x_ - width()); break;
        case '\t': {
            const int stop = (x_ / (8 * width()) + 1) * 8 * width();
            if (stop < print_line_units) x_ = stop;
            break;
        }
        case 0x0e: double_line_ = true; break;
        case 0x0f: condensed_ = true; break;
        case 0x12: condensed_ = false; break;
        case 0x14: double_line_ = false; break;
        case esc: return escape(job, at + 1);
        default: break;  // bell, NUL and the like print nothing
        }
        return at + 1;
    }

    // An ESC/P command after its ESC at `at - 1`.
    std::size_t escape(std::string_view job, std::size_t at) {
        if (at >= job.size()) return at;
        const char command = job[at++];
        const auto parameter = [&](std::size_t k) {
            return at + k < job.size() ? static_cast<unsigned char>(job[at + k]) : 0;
        };
        const auto skip = [&](std::size_t n) { return std::min(job.size(), at + n); };
        switch (command) {
        case 'P': pitch_ = 12; return at;
        case 'M': pitch_ = 10; return at;
        case 'g': pitch_ = 8; return at;
        case 0x0f: condensed_ = true; return at;
        case 0x0e: double_line_ = true; return at;
        case '@':
            pitch_ = 12;
            condensed_ = double_wide_ = double_line_ = false;
            return at;
        case 'W': double_wide_ = (parameter(0) & 1) != 0; return skip(1);
        case '!': {
            const unsigned mode = parameter(0);
            pitch_ = (mode & 1) != 0 ? 10 : 12;
            condensed_ = (mode & 4) != 0;
            double_wide_ = (mode & 32) != 0;
            return skip(1);
        }
        case 'C': return skip(parameter(0) == 0 ? 2 : 1);  // page length in lines or inches
        case '$':
        case '\\': return skip(2);
        case 'K':
        case 'L':
        case 'Y':
        case 'Z': return skip(2 + parameter(0) + 256u * parameter(1));  // graphics columns
        case '*': {
            const unsigned mode = parameter(0), bytes = mode < 32 ? 1 : mode < 64 ? 3 : 6;
            return skip(3 + bytes * (parameter(1) + 256u * parameter(2)));
        }
        case '(': return skip(3 + parameter(1) + 256u * parameter(2));  // ESC ( c nL nH data
        default: break;
        }
        if (one_parameter.find(command) != std::string_view::npos) return skip(1);
        if (to_nul.find(command) != std::string_view::npos) {
            const std::size_t nul = job.find('\0', at);
            return nul == std::string_view::npos ? job.size() : nul + 1;
        }
        return at;
    }

    // The longest of the form's codes that `rest` begins with. A code that
    // begins with a printable character is text to the printer, not a code.
    const PitchCode* form_code_at(std::string_view rest) const {
        const PitchCode* found = nullptr;
        for (const PitchCode& code : form_.pitch_codes) {
            if (code.bytes.empty() || !is_control(static_cast<unsigned char>(code.bytes.front()))) continue;
            if (rest.starts_with(code.bytes) && (found == nullptr || code.bytes.size() > found->bytes.size()))
                found = &code;
        }
        return found;
    }

    int width() const {
        int w = pitch_;
        if (condensed_ && pitch_ != 8) w = pitch_ == 12 ? 7 : 6;  // 17 and 20 cpi
        return double_wide_ || double_line_ ? 2 * w : w;
    }

    void put(unsigned char c) {
        const int w = width();
        if (x_ + w > print_line_units) line_feed();
        page_used_ = true;
        const bool blank = c == ' ' || c == 255;
        PrintedRun* run = page_.runs.empty() ? nullptr : &page_.runs.back();
        const bool continues = run != nullptr && run->line == line_ && run->char_width == w &&
                               run->x + static_cast<int>(run->text.size()) * w == x_;
        if (continues) run->text.push_back(static_cast<char>(c));
        else if (!blank) page_.runs.push_back({line_, x_, w, std::string(1, static_cast<char>(c))});
        x_ += w;
    }

    void line_feed() {
        page_used_ = true;
        x_ = 0;
        double_line_ = false;
        if (++line_ >= form_.lines_per_page) end_page();
    }

    void end_page() {
        for (PrintedRun& run : page_.runs) {
            const std::size_t end = run.text.find_last_not_of(std::string_view(" \xff", 2));
            run.text.erase(end + 1);
        }
        pages_.push_back(std::move(page_));
        page_ = {};
        line_ = x_ = 0;
        double_line_ = false;
        page_used_ = false;
    }

    const PrintForm& form_;
    std::vector<PrintedPage> pages_;
    PrintedPage page_;
    bool page_used_ = false;  // something printed, or the paper moved, on this page
    int line_ = 0, x_ = 0;
    int pitch_ = 12;  // the character width of the chosen pitch, 10 cpi at first
    bool condensed_ = false, double_wide_ = false, double_line_ = false;
};

}  // namespace

std::vector<PrintedPage> printed_pages(std::string_view job, const PrintForm& form) {
    return Reader(form).read(job);
}

}  // namespace books
