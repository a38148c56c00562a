// Where books-pdf's cairo surfaces put their bytes: straight to a file
// descriptor as cairo hands them over, the first error kept so the drawing
// ends with it. Used by books-pdf alone.
#pragma once

#include <cairo.h>

#include <cstring>
#include <string>
#include <string_view>

#include "common/printer.h"

namespace books {

struct PdfStream {
    int fd;
    int error = 0;  // errno of the first failed write
};

inline cairo_status_t write_pdf_stream(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<PdfStream*>(closure);
    if (out->error == 0) out->error = write_all(out->fd, std::string_view(reinterpret_cast<const char*>(data), length));
    return out->error == 0 ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

// Ends the drawing on `cr` and its PDF surface, writing out what is left;
// "" or what went wrong (the first failed write, else cairo's own word).
inline std::string finish_pdf(cairo_t* cr, cairo_surface_t* surface, const PdfStream& out) {
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (out.error != 0) return std::strerror(out.error);
    if (status != CAIRO_STATUS_SUCCESS) return cairo_status_to_string(status);
    return {};
}

}  // namespace books
