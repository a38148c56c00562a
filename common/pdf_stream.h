// Where books-pdf's cairo surfaces put their bytes: straight to a file
// descriptor as cairo hands them over, the first error kept so the drawing
// ends with it. Used by books-pdf alone.
#pragma once

#include <cairo.h>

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

}  // namespace books
