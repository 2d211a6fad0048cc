// The one primitive that all UI is made of. The shader gives it smooth edges at any scale.
#pragma once

#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/shapes.h"

namespace Engine {
class Texture;
}

namespace Engine::Ui {

/// Keeps the part of a quad that lies on the positive side of two lines, or of either. A line (a, b, c) is
/// a x + b y + c = 0, with (a, b) of unit length.
struct Cut {
    static constexpr float farAway = 1e4f;

    Vec3 first{0.0f, 0.0f, farAway};
    Vec3 second{0.0f, 0.0f, farAway};
    bool keepsEither = false;
};

/// Lengths are in the space of its graphic's object.
struct Quad {
    enum class Kind {
        Shape,    ///< A box with round corners.
        Picture,  ///< A texture, which may have round corners too.
        Glyph,    ///< The texture holds distances from an outline.
    };

    Kind kind = Kind::Shape;
    Rect rect;
    Rect uv{Vec2(0.0f), Vec2(1.0f)};
    std::shared_ptr<Texture> texture;
    Color color = Color::White();
    bool isTinted = true;  ///< Otherwise it takes only the alpha of its graphic's colour.
    Vec2 fade;             ///< The direction in which it fades out, if any.

    float radius = 0.0f;
    float border = 0.0f;    ///< Above 0, only a rim of that width is drawn.
    float softness = 0.0f;  ///< The width of a blurred edge.
    float swell = 0.0f;     ///< For a glyph: how far its outline is pushed outwards.
    float range = 0.0f;     ///< For a glyph: the distance between the texture's values 0 and 1.
    Cut cut;
};

using Quads = std::vector<Quad>;

}  // namespace Engine::Ui
