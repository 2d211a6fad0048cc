// A font file. Each glyph is drawn once, as a field of distances from its outline, which serves every size.
#pragma once

#include <unordered_map>

#include "engine/scene/assets.h"
#include "engine/ui/graphics/quad.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace Engine::Ui {

/// Lengths are fractions of the font size.
class Face final : public Asset {
public:
    /// How far from its outline a glyph's field reaches.
    static constexpr float fieldReach = 0.125f;

    static std::shared_ptr<Face> Load(const std::string& path);

    explicit Face(Bytes file);
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    ~Face() override;

    /// 0, which shows as an empty box, for a character that it lacks.
    unsigned GlyphOf(char32_t character) const;
    float Advance(unsigned glyph);
    /// Adds the glyph's quad, unless it is blank. `pen` is on the baseline.
    void Paint(unsigned glyph, const Vec2& pen, float size, Quads& quads);

private:
    Quad Rasterize(unsigned glyph);

    Bytes file;
    FT_LibraryRec_* library = nullptr;
    FT_FaceRec_* face = nullptr;
    std::unordered_map<unsigned, float> advances;
    std::unordered_map<unsigned, Quad> shapes;
};

}  // namespace Engine::Ui
