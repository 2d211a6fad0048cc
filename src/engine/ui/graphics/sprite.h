// What an image shows: a shape, a picture, an icon or a short label. Code holds one as a `std::shared_ptr<Sprite>`.
//
//     "icon:local_gas_station"                       from the icon font, by name
//     "pictures/lorry.png"                           a texture
//     "sprites/key_cap"                              a file with fields like those below
//     {"radius": 16}                                 a box with round corners; with a huge radius a pill or a disc
//     {"radius": 999, "border": 6}                   a ring
//     {"radius": 16, "border": 2, "rim": "#808080"}  a box with an outline
//     {"radius": 16, "softness": 30}                 a shadow or a glow
//     {"fade": [0, 1]}                               fades out upwards
//     {"texture": "frame.png", "slice": 12}          the edges keep their size
//     {"text": "Esc", "ink": "#000000", "radius": 8} a label or an icon on a plate, which widens to hold it
#pragma once

#include "engine/scene/assets.h"
#include "engine/ui/graphics/quad.h"
#include "engine/ui/layout/anchors.h"

namespace Engine::Ui {

class Sprite final : public Asset {
public:
    static void Describe(Type<Sprite>& type);

    /// From any of the text forms above. Throws `DataError` for an icon or a file that does not exist.
    static std::shared_ptr<Sprite> Named(std::string_view name);
    static std::shared_ptr<Sprite> OfTexture(std::shared_ptr<Texture> texture);

    /// Width over height, if it has a shape of its own.
    std::optional<float> Aspect() const;
    /// Adds the quads that show it in `rect`. Icons are never stretched.
    void Paint(const Rect& rect, Quads& quads) const;

    Color color = Color::White();  ///< Of the shape or the picture, before the image's colour.
    float radius = 0.0f;
    float border = 0.0f;
    std::optional<Color> rim;
    float softness = 0.0f;
    Vec2 fade;

    std::shared_ptr<Texture> texture;
    Insets slice;  ///< Texels, each drawn one unit wide.

    std::string icon;
    std::string text;
    std::optional<Color> ink;

private:
    void Validate();
    bool HasSymbol() const { return !icon.empty() || !text.empty(); }
    Quad Box(const Rect& rect) const;
    void PaintBox(const Rect& rect, Quads& quads) const;
    void PaintSlices(const Rect& rect, Quads& quads) const;
    void PaintSymbol(const Rect& rect, Quads& quads) const;
};

}  // namespace Engine::Ui

namespace Engine {

template <>
struct Codec<std::shared_ptr<Ui::Sprite>> {
    static void Read(const Json& json, std::shared_ptr<Ui::Sprite>& sprite, Reader& reader);
};

}  // namespace Engine
