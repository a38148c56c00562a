// The type books-pdf draws with (DejaVu, which the fonts-dejavu-core
// package installs), read from its files by FreeType once for the life of
// the program: asking fontconfig would cost more time and memory than the
// rest of the drawing. Linked into books-pdf alone.
#pragma once

#include <cairo.h>

namespace books {

enum class PdfFont { mono, sans, sans_bold };

// Makes `font` the current font of `cr` (by name through fontconfig when
// its file is not there).
void use_pdf_font(cairo_t* cr, PdfFont font);

}  // namespace books
