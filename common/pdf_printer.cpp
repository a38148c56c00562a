#include "common/pdf_printer.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

#include "common/cp437.h"
#include "common/pdf_fonts.h"
#include "common/pdf_stream.h"
#include "common/printer.h"

namespace books {

namespace {

constexpr double points_per_unit = 72.0 / units_per_inch;
constexpr double glyph_height = 10.5;    // points: the type of a 10 cpi printer
constexpr double baseline_offset = 9.5;  // points below the top of the line

// The number N of a file "<program>-N.pdf", or 0.
long job_number(const std::string& name, std::string_view program) {
    const std::string prefix = std::string(program) + "-";
    if (!name.starts_with(prefix) || !name.ends_with(".pdf")) return 0;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size() - 4;
    long n = 0;
    const auto [end, error] = std::from_chars(first, last, n);
    return error == std::errc() && end == last && first != last ? n : 0;
}

long highest_job_number(const std::string& folder, std::string_view program) {
    long highest = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder.empty() ? "." : folder, ec))
        highest = std::max(highest, job_number(entry.path().filename().string(), program));
    return highest;
}

std::string numbered_name(long n, std::string_view program) {
    std::string digits = std::to_string(n);
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    return std::string(program) + "-" + digits + ".pdf";
}

// Draws pages on a cairo PDF surface: every character in its cell of the
// pitch, whatever the font's own widths.
class PageDrawer {
public:
    PageDrawer(cairo_t* cr, double top) : cr_(cr), top_(top) {
        use_pdf_font(cr_, PdfFont::mono);
        cairo_set_font_size(cr_, 1);
        cairo_text_extents_t extents;
        cairo_text_extents(cr_, "0", &extents);
        unit_advance_ = extents.x_advance > 0 ? extents.x_advance : 0.6;
    }

    void draw(const PrintedPage& page) {
        for (const PrintedRun& run : page.runs) draw(run);
        cairo_show_page(cr_);
    }

private:
    void draw(const PrintedRun& run) {
        const double advance = run.char_width * points_per_unit;
        // Characters are narrowed or widened to the pitch, never made lower.
        cairo_matrix_t size;
        cairo_matrix_init_scale(&size, advance / unit_advance_, glyph_height);
        cairo_set_font_matrix(cr_, &size);
        const double left = pdf_left_margin + run.x * points_per_unit;
        const double baseline = top_ + run.line * pdf_points_per_line + baseline_offset;
        const std::string text = cp437_to_utf8(run.text);

        cairo_glyph_t* glyphs = nullptr;
        cairo_text_cluster_t* clusters = nullptr;
        int glyph_count = 0, cluster_count = 0;
        cairo_text_cluster_flags_t flags{};
        cairo_scaled_font_t* font = cairo_get_scaled_font(cr_);
        if (cairo_scaled_font_text_to_glyphs(font, left, baseline, text.data(), static_cast<int>(text.size()), &glyphs,
                                             &glyph_count, &clusters, &cluster_count, &flags) != CAIRO_STATUS_SUCCESS)
            return;  // the surface's status tells the caller
        // One cluster per character here; each cluster's glyphs start in the
        // character's cell.
        std::size_t byte = 0;
        int glyph = 0, character = 0;
        for (int k = 0; k < cluster_count; ++k) {
            for (int g = 0; g < clusters[k].num_glyphs && glyph < glyph_count; ++g, ++glyph)
                glyphs[glyph].x = left + character * advance;
            for (int b = 0; b < clusters[k].num_bytes; ++b, ++byte)
                if ((static_cast<unsigned char>(text[byte]) & 0xc0) != 0x80) ++character;
        }
        cairo_show_text_glyphs(cr_, text.data(), static_cast<int>(text.size()), glyphs, glyph_count, clusters,
                               cluster_count, flags);
        cairo_glyph_free(glyphs);
        cairo_text_cluster_free(clusters);
    }

    cairo_t* cr_;
    double top_;  // points above the form's first line
    double unit_advance_ = 0.6;
};

// Writes the pages to `fd`; "" or what went wrong.
std::string write_pdf(int fd, const std::vector<PrintedPage>& pages, const PrintForm& form, const std::string& title,
                      std::string_view program) {
    PdfStream out{fd};
    const double height = form.lines_per_page * pdf_points_per_line;
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(write_pdf_stream, &out, pdf_page_width, height);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, std::string(program).c_str());
    cairo_t* cr = cairo_create(surface);
    {
        PageDrawer drawer(cr, pdf_top_margin(pages, form));
        for (const PrintedPage& page : pages) drawer.draw(page);
    }
    return finish_pdf(cr, surface, out);
}

}  // namespace

PdfOutcome print_to_pdf(std::string_view job, const PrintForm& form, std::string_view program,
                        const std::string& folder) {
    PdfOutcome result;
    std::string prefix = folder;
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    long n = highest_job_number(folder, program);
    int fd = -1;
    std::string path;
    for (int attempt = 0; attempt < 1000 && fd < 0; ++attempt) {
        path = prefix + numbered_name(++n, program);
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        result.problem = (folder.empty() ? std::string("the current directory") : folder) + ": " + std::strerror(errno);
        return result;
    }
    const std::string title = std::string(program) + " print job " + std::to_string(n);
    result.problem = write_pdf(fd, printed_pages(job, form), form, title, program);
    if (::close(fd) != 0 && result.problem.empty()) result.problem = std::strerror(errno);
    if (result.problem.empty()) result.file = path;
    else ::unlink(path.c_str());
    return result;
}

}  // namespace books
