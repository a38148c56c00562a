#include "common/pdf_fonts.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>

namespace books {

namespace {

struct FontFile {
    const char* path;
    const char* family;
    cairo_font_weight_t weight;
};

constexpr std::array<FontFile, 3> font_files = {{
    {"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", "DejaVu Sans Mono", CAIRO_FONT_WEIGHT_NORMAL},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "DejaVu Sans", CAIRO_FONT_WEIGHT_NORMAL},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "DejaVu Sans", CAIRO_FONT_WEIGHT_BOLD},
}};

FT_Library freetype() {
    static FT_Library const library = [] {
        FT_Library l = nullptr;
        return FT_Init_FreeType(&l) == 0 ? l : nullptr;
    }();
    return library;
}

// nullptr when the file cannot be read.
cairo_font_face_t* face_of(const FontFile& file) {
    FT_Face face = nullptr;
    if (freetype() == nullptr || FT_New_Face(freetype(), file.path, 0, &face) != 0) return nullptr;
    return cairo_ft_font_face_create_for_ft_face(face, 0);
}

}  // namespace

void use_pdf_font(cairo_t* cr, PdfFont font) {
    static std::array<cairo_font_face_t*, 3> faces = {face_of(font_files[0]), face_of(font_files[1]),
                                                       face_of(font_files[2])};
    const auto i = static_cast<std::size_t>(font);
    if (faces[i] != nullptr) cairo_set_font_face(cr, faces[i]);
    else cairo_select_font_face(cr, font_files[i].family, CAIRO_FONT_SLANT_NORMAL, font_files[i].weight);
}

}  // namespace books
