// books-pdf's drawing of a chart (linked into books-pdf alone: cairo).
#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/chart_geometry.h"
#include "common/chart_pdf.h"
#include "common/pdf_fonts.h"
#include "common/pdf_stream.h"
#include "common/printer.h"

namespace books {

namespace {

constexpr double page_width = 612, page_height = 792;  // letter, in points
constexpr double margin = 54;
constexpr double title_size = 14, label_size = 8;
constexpr double least_plot_height = 200;

// A tick's figure: whole units with thousands commas ("-12,500"), or two
// decimals when the step is below one.
std::string axis_figure(double value, double step) {
    char buf[64];
    if (step < 1) {
        std::snprintf(buf, sizeof buf, "%.2f", value);
        return buf;
    }
    const long long whole = std::llround(value);
    const std::string digits = std::to_string(whole < 0 ? -whole : whole);
    std::string out = whole < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

void font(cairo_t* cr, PdfFont face, double size) {
    use_pdf_font(cr, face);
    cairo_set_font_size(cr, size);
}

double text_width(cairo_t* cr, const std::string& text) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    return e.x_advance;
}

void show(cairo_t* cr, double x, double y, const std::string& text) {
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

// The fill of the n-th bar series: light grey, white with hatching, dark
// grey, white with cross-hatching; each outlined in black.
void fill_bar(cairo_t* cr, std::size_t n, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    const std::size_t style = n % 4;
    const double grey = style == 0 ? 0.78 : style == 2 ? 0.42 : 1.0;
    cairo_set_source_rgb(cr, grey, grey, grey);
    cairo_fill_preserve(cr);
    if (style == 1 || style == 3) {
        cairo_save(cr);
        cairo_clip_preserve(cr);
        cairo_new_path(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_line_width(cr, 0.6);
        for (double d = -h; d < w + h; d += 4) {
            cairo_move_to(cr, x + d, y + h);
            cairo_line_to(cr, x + d + h, y);
            if (style == 3) {
                cairo_move_to(cr, x + d, y);
                cairo_line_to(cr, x + d + h, y + h);
            }
        }
        cairo_stroke(cr);
        cairo_restore(cr);
        cairo_rectangle(cr, x, y, w, h);
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The n-th line series: solid with round marks, dashed with open squares,
// dotted with diamonds.
void line_style(cairo_t* cr, std::size_t n) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1.6);
    const double dashes[] = {5, 3};
    const double dots[] = {1.5, 2.5};
    switch (n % 3) {
    case 0: cairo_set_dash(cr, nullptr, 0, 0); break;
    case 1: cairo_set_dash(cr, dashes, 2, 0); break;
    default: cairo_set_dash(cr, dots, 2, 0); break;
    }
}

void mark(cairo_t* cr, std::size_t n, double x, double y) {
    cairo_save(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_set_line_width(cr, 1);
    cairo_new_path(cr);
    switch (n % 3) {
    case 0:
        cairo_arc(cr, x, y, 2.8, 0, 2 * M_PI);
        cairo_fill(cr);
        break;
    case 1:
        cairo_rectangle(cr, x - 2.8, y - 2.8, 5.6, 5.6);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_stroke(cr);
        break;
    default:
        cairo_move_to(cr, x, y - 3.5);
        cairo_line_to(cr, x + 3.5, y);
        cairo_line_to(cr, x, y + 3.5);
        cairo_line_to(cr, x - 3.5, y);
        cairo_close_path(cr);
        cairo_fill(cr);
        break;
    }
    cairo_restore(cr);
}

// The text lines from `top`, over as many pages as they need; returns the
// y below the last.
double draw_text(cairo_t* cr, const Chart& chart, double top) {
    std::size_t longest = 1;
    for (const std::string& t : chart.text_lines) longest = std::max(longest, t.size());
    // The widest line fits between the margins; never larger than 9 points.
    const double size = std::min(9.0, (page_width - 2 * margin) / (0.602 * static_cast<double>(longest)));
    font(cr, PdfFont::mono, size);
    double y = top;
    for (const std::string& t : chart.text_lines) {
        y += size * 1.25;
        if (y > page_height - margin) {  // a long report goes on over further pages
            cairo_show_page(cr);
            font(cr, PdfFont::mono, size);
            y = top + size * 1.25;
        }
        show(cr, margin, y, t);
    }
    return y;
}

void draw_plot(cairo_t* cr, const Chart& chart, double top, double bottom) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    font(cr, PdfFont::sans_bold, title_size);
    show(cr, (page_width - text_width(cr, chart.title)) / 2, top + title_size, chart.title);

    // Below the plot: the category labels, then the legend.
    const double legend_y = bottom - 6;
    const double labels_y = legend_y - 22;
    const ChartArea area{margin + 62, top + title_size + 16, page_width - 2 * margin - 62,
                         labels_y - 14 - (top + title_size + 16)};
    const ChartGeometry g = chart_geometry(chart, area);

    // Grid lines and the axis's figures, the zero line heavier.
    font(cr, PdfFont::sans, label_size);
    for (const double tick : g.ticks) {
        const double y = chart_y(g.scale, area, tick);
        cairo_set_source_rgb(cr, 0.8, 0.8, 0.8);
        cairo_set_line_width(cr, 0.5);
        cairo_move_to(cr, area.left, y);
        cairo_line_to(cr, area.left + area.width, y);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        const std::string figure = axis_figure(tick, g.scale.step);
        show(cr, area.left - 4 - text_width(cr, figure), y + 3, figure);
    }
    cairo_save(cr);
    cairo_move_to(cr, margin + 8, area.top + area.height / 2 + text_width(cr, chart.axis_label) / 2);
    cairo_rotate(cr, -M_PI / 2);
    cairo_show_text(cr, chart.axis_label.c_str());
    cairo_restore(cr);

    for (const ChartBar& b : g.bars) {
        std::size_t n = 0;
        for (std::size_t s = 0; s < b.series; ++s) n += chart.series[s].kind == ChartSeries::Kind::bar ? 1 : 0;
        fill_bar(cr, n, b.x, b.top, b.width, b.bottom - b.top);
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, area.left, g.zero_y);
    cairo_line_to(cr, area.left + area.width, g.zero_y);
    cairo_move_to(cr, area.left, area.top);
    cairo_line_to(cr, area.left, area.top + area.height);
    cairo_stroke(cr);

    for (std::size_t n = 0; n < g.lines.size(); ++n) {
        line_style(cr, n);
        bool drawing = false;
        for (const auto& p : g.lines[n]) {
            if (!p) {  // a gap: the figure is not known
                drawing = false;
                continue;
            }
            if (drawing) cairo_line_to(cr, p->x, p->y);
            else cairo_move_to(cr, p->x, p->y);
            drawing = true;
        }
        cairo_stroke(cr);
        for (const auto& p : g.lines[n])
            if (p) mark(cr, n, p->x, p->y);
    }
    cairo_set_dash(cr, nullptr, 0, 0);

    font(cr, PdfFont::sans, label_size);
    for (std::size_t c = 0; c < g.category_x.size(); ++c)
        show(cr, g.category_x[c] - text_width(cr, chart.categories[c]) / 2, labels_y, chart.categories[c]);

    // The legend, one entry after another along a line.
    double x = area.left;
    std::size_t bars = 0, lines = 0;
    for (const ChartSeries& s : chart.series) {
        if (s.kind == ChartSeries::Kind::bar) {
            fill_bar(cr, bars++, x, legend_y - 8, 14, 9);
        } else {
            line_style(cr, lines);
            cairo_move_to(cr, x - 2, legend_y - 3.5);
            cairo_line_to(cr, x + 16, legend_y - 3.5);
            cairo_stroke(cr);
            cairo_set_dash(cr, nullptr, 0, 0);
            mark(cr, lines++, x + 7, legend_y - 3.5);
        }
        cairo_set_source_rgb(cr, 0, 0, 0);
        show(cr, x + 20, legend_y, s.name);
        x += 20 + text_width(cr, s.name) + 18;
    }
}

}  // namespace

std::string draw_chart_pdf(const Chart& chart, int fd) {
    PdfStream out{fd};
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(write_pdf_stream, &out, page_width, page_height);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, chart.title.c_str());
    cairo_t* cr = cairo_create(surface);
    double y = draw_text(cr, chart, margin - 10);
    if (page_height - margin - y < least_plot_height + 60) {
        cairo_show_page(cr);  // the chart gets a page of its own
        y = margin - 20;
    }
    draw_plot(cr, chart, y + 24, page_height - margin);
    cairo_show_page(cr);
    return finish_pdf(cr, surface, out);
}

}  // namespace books
