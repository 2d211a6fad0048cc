/*
 * Turns glyphs into distance fields and packs them into textures that all faces share. Paint
 * rasterizes a glyph at its first use, keeps the quad in units of the font size, and from then on
 * only scales and moves a copy. Rasterize asks the atlas of the run for room and writes the texels
 * there.
 */
#include "engine/ui/text/internal/face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_MODULE_H

#include "engine/core/per_run.h"
#include "engine/render/assets/texture.h"

namespace Engine::Ui {
namespace {

constexpr int texelsPerEm = 64;
// In texels: 0.125 of 64 is 8.
constexpr int spread = static_cast<int>(Face::fieldReach * texelsPerEm);

/// The glyphs of all fonts share a texture, so that mixing them breaks no batch. A full one is followed by another.
struct Atlas {
    static constexpr int side = 2048;
    static constexpr int gutter = 1;

    // Fills the page in shelves from left to right. A glyph that is too wide for the rest of the
    // shelf starts a new one above the tallest glyph so far, and one that is too high for the rest
    // of the page starts a new page. Quads made earlier hold on to their own page.
    Int2 Allocate(const Int2& size) {
        if (cursor.x + size.x > side) {
            cursor = {0, cursor.y + std::exchange(shelfHeight, 0) + gutter};
        }
        if (!page || cursor.y + size.y > side) {
            page = std::make_shared<Texture>(Int2(side), TextureOptions{.format = TextureFormat::Alpha8});
            cursor = Int2();
            shelfHeight = 0;
        }
        shelfHeight = std::max(shelfHeight, size.y);
        return std::exchange(cursor, cursor + Int2(size.x + gutter, 0));
    }

    std::shared_ptr<Texture> page;
    Int2 cursor;
    int shelfHeight = 0;
};

// FreeType's first row is the top one. Rows lie `pitch` bytes apart, which may be more than their
// width.
Bytes BottomUpRows(const FT_Bitmap& bitmap) {
    Bytes texels;
    for (int row = static_cast<int>(bitmap.rows) - 1; row >= 0; --row) {
        const std::uint8_t* start = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        texels.insert(texels.end(), start, start + bitmap.width);
    }
    return texels;
}

}  // namespace

std::shared_ptr<Face> Face::Load(const std::string& path) {
    return std::make_shared<Face>(Content::Read(path));
}

Face::Face(Bytes bytes) : file(std::move(bytes)) {
    // FreeType reads from `file` for as long as the face lives and makes no copy of it.
    if (FT_Init_FreeType(&library) != 0 || FT_New_Memory_Face(library, file.data(), std::ssize(file), 0, &face) != 0 ||
        !FT_IS_SCALABLE(face)) {
        // The destructor does not run for a constructor that throws.
        FT_Done_FreeType(library);
        throw DataError("it is not a scalable font");
    }
    FT_Set_Pixel_Sizes(face, 0, texelsPerEm);
    // "bsdf" is the renderer that makes a field from a bitmap, the one that Rasterize ends up
    // using.
    FT_Property_Set(library, "bsdf", "spread", &spread);
}

Face::~Face() {
    // This closes the face as well, while `file` still exists.
    FT_Done_FreeType(library);
}

unsigned Face::GlyphOf(char32_t character) const {
    return FT_Get_Char_Index(face, character);
}

float Face::Advance(unsigned glyph) {
    const auto [entry, isNew] = advances.try_emplace(glyph);
    // Unscaled advances come in font units: 1024 of 2048 to the em gives 0.5. A glyph whose
    // advance can't be read keeps 0.
    if (FT_Fixed units = 0; isNew && FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &units) == 0) {
        entry->second = static_cast<float>(units) / face->units_per_EM;
    }
    return entry->second;
}

void Face::Paint(unsigned glyph, const Vec2& pen, float size, Quads& quads) {
    // Blank glyphs are remembered too, as quads without a texture, so they are not tried again.
    const auto [entry, isNew] = shapes.try_emplace(glyph);
    if (isNew) {
        entry->second = Rasterize(glyph);
    }
    if (entry->second.texture) {
        Quad& quad = quads.emplace_back(entry->second);
        quad.rect = {pen + quad.rect.min * size, quad.rect.size * size};
        quad.range *= size;
    }
}

Quad Face::Rasterize(unsigned glyph) {
    // Rendering twice makes the field from a bitmap, which is quicker than from the outline and safe with contours
    // that overlap.
    const FT_GlyphSlot slot = face->glyph;
    if (FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        slot->bitmap.width == 0 || slot->bitmap.rows == 0 || FT_Render_Glyph(slot, FT_RENDER_MODE_SDF) != 0) {
        return {};
    }
    const Int2 size(slot->bitmap.width, slot->bitmap.rows);
    Atlas& atlas = PerRun<Atlas>();
    const Int2 origin = atlas.Allocate(size);
    // The page is read only after Allocate, which may have replaced it.
    atlas.page->SetRaw(origin, size, BottomUpRows(slot->bitmap));

    // `bitmap_top` is the height of the upper edge above the baseline; less the height of the
    // bitmap, it gives the lower edge.
    const Vec2 corner(slot->bitmap_left, slot->bitmap_top - size.y);
    return {.kind = Quad::Kind::Glyph,
            .rect = {corner / float{texelsPerEm}, Vec2(size) / float{texelsPerEm}},
            .uv = {Vec2(origin) / float{Atlas::side}, Vec2(size) / float{Atlas::side}},
            .texture = atlas.page,
            .range = 2.0f * fieldReach};
}

}  // namespace Engine::Ui
