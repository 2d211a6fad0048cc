/*
 * Describes a look that can be painted into any rectangle: a box, a picture, a sliced picture, or
 * an icon or text, with or without a plate behind it. Paint picks one of these and appends its
 * quads in drawing order, so whatever comes later lies on top. Named and OfTexture make sprites in
 * code, and the codec at the end lets content name one by a string.
 */
#include "engine/ui/graphics/sprite.h"

#include "engine/render/assets/texture.h"
#include "engine/ui/text/internal/icons.h"
#include "engine/ui/text/internal/paragraph.h"

namespace Engine::Ui {
namespace {

constexpr std::string_view iconPrefix = "icon:";

// As fractions of the height of a plate.
constexpr float iconOnPlate = 0.8f;
constexpr float labelSize = 0.56f;
// Added at both ends of the label.
constexpr float labelPadding = 0.24f;

Rect Centered(const Vec2& center, const Vec2& size) {
    return {center - size * 0.5f, size};
}

}  // namespace

void Sprite::Describe(Type<Sprite>& type) {
    type.Field("color", &Sprite::color)
        .Field("radius", &Sprite::radius)
        .Field("border", &Sprite::border)
        .Field("rim", &Sprite::rim)
        .Field("softness", &Sprite::softness)
        .Field("fade", &Sprite::fade)
        .Field("texture", &Sprite::texture)
        .Field("slice", &Sprite::slice)
        .Field("icon", &Sprite::icon)
        .Field("text", &Sprite::text)
        .Field("ink", &Sprite::ink)
        .AfterRead(&Sprite::Validate);
}

void Sprite::Validate() {
    // Runs after reading and from Named, so a wrong icon name fails on loading and not while
    // painting.
    if (!icon.empty() && !Icons::Exists(icon)) {
        throw DataError("there is no icon \"{}\"", icon);
    }
}

std::shared_ptr<Sprite> Sprite::Named(std::string_view name) {
    // The prefix is tested first, then a texture's file name; anything else is loaded as a sprite
    // asset. For example, icon:map yields a new sprite whose icon is map.
    if (name.starts_with(iconPrefix)) {
        auto sprite = std::make_shared<Sprite>();
        sprite->icon = name.substr(iconPrefix.size());
        sprite->SetName(sprite->icon);
        sprite->Validate();
        return sprite;
    }
    if (name.find(".png") != std::string_view::npos) {
        return OfTexture(Assets::Load<Texture>(name));
    }
    return Assets::Load<Sprite>(name);
}

std::shared_ptr<Sprite> Sprite::OfTexture(std::shared_ptr<Texture> texture) {
    auto sprite = std::make_shared<Sprite>();
    // The name must be read before the texture is moved away. A null texture gives a plain box.
    sprite->SetName(texture ? texture->Name() : "");
    sprite->texture = std::move(texture);
    return sprite;
}

std::optional<float> Sprite::Aspect() const {
    // A sliced picture stretches to any shape, so it has no aspect to keep.
    if (!texture || slice != Insets()) {
        return std::nullopt;
    }
    return static_cast<float>(texture->Width()) / static_cast<float>(texture->Height());
}

void Sprite::Paint(const Rect& rect, Quads& quads) const {
    if (rect.size.x <= 0.0f || rect.size.y <= 0.0f) {
        return;
    }
    // A symbol wins over a texture, and slices win over a plain picture.
    if (HasSymbol()) {
        PaintSymbol(rect, quads);
    } else if (texture && slice != Insets()) {
        PaintSlices(rect, quads);
    } else {
        PaintBox(rect, quads);
    }
}

Quad Sprite::Box(const Rect& rect) const {
    // The radius stops at half the shorter side: 30 on a box of 200 by 40 becomes 20. With a rim
    // the border is 0 here, so the box is filled and PaintBox draws the rim over it.
    return {.kind = texture ? Quad::Kind::Picture : Quad::Kind::Shape,
            .rect = rect,
            .texture = texture,
            .color = color,
            .fade = fade,
            .radius = std::min({radius, rect.size.x * 0.5f, rect.size.y * 0.5f}),
            .border = rim ? 0.0f : border,
            .softness = softness};
}

void Sprite::PaintBox(const Rect& rect, Quads& quads) const {
    // A copy, because the push below may move the vector's storage and leave a reference dangling.
    const Quad box = quads.emplace_back(Box(rect));
    if (rim && border > 0.0f) {
        quads.push_back({.rect = rect, .color = *rim, .isTinted = false, .radius = box.radius, .border = border});
    }
}

void Sprite::PaintSlices(const Rect& rect, Quads& quads) const {
    // Shrinks the slices where they do not fit: 40 units of them across a width of 20 give 0.5, so
    // opposite corners meet instead of overlapping. The floor of 1 avoids dividing by zero when
    // one axis has no slices.
    const Vec2 squeeze = glm::min(rect.size / glm::max(slice.Total(), Vec2(1.0f)), Vec2(1.0f));
    const Vec2 texels(texture->Size());
    // Four lines per axis bound three cells. Slices count as units in the rectangle but as texels
    // in the texture, hence the division for the uvs. Cell 5 is column 2, row 1.
    const std::array edges{rect.min, rect.min + slice.Low() * squeeze, rect.Max() - slice.High() * squeeze, rect.Max()};
    const std::array uvs{Vec2(0.0f), slice.Low() / texels, 1.0f - slice.High() / texels, Vec2(1.0f)};
    const auto cell = [](const std::array<Vec2, 4>& lines, int column, int row) {
        return Rect::FromMinMax({lines[column].x, lines[row].y}, {lines[column + 1].x, lines[row + 1].y});
    };
    for (int index = 0; index < 9; ++index) {
        quads.push_back({.kind = Quad::Kind::Picture,
                         .rect = cell(edges, index % 3, index / 3),
                         .uv = cell(uvs, index % 3, index / 3),
                         .texture = texture,
                         .color = color});
    }
}

void Sprite::PaintSymbol(const Rect& rect, Quads& quads) const {
    const float side = std::min(rect.size.x, rect.size.y);
    const Paragraph label(ParseMarkup(text, {.size = side * labelSize, .isBold = true}, true), *Font::Default(), {});
    // Ink means that the symbol stands on a plate, painted first so that it lies beneath. A long
    // label widens it: with a side of 50 and a label of 60, the width is at least 60 + 2 * 0.24 *
    // 50 = 84.
    if (ink) {
        const float width = std::max(rect.size.x, label.size.x + 2.0f * labelPadding * side);
        PaintBox(Centered(rect.Center(), {width, rect.size.y}), quads);
    }
    const size_t first = quads.size();
    // An icon takes precedence over text.
    if (icon.empty()) {
        label.PaintLine(0, rect.Center() + label.size * Vec2(-0.5f, 0.5f), quads);
    } else {
        Icons::Paint(icon, Centered(rect.Center(), Vec2(ink ? side * iconOnPlate : side)), quads);
    }
    // Skips the plate's quads. On a plate the symbol keeps its ink whatever the graphic's tint;
    // without one it takes the sprite's colour and is tinted.
    for (Quad& glyph : std::span(quads).subspan(first)) {
        glyph.color = ink.value_or(color);
        glyph.isTinted = !ink;
    }
}

}  // namespace Engine::Ui

namespace Engine {

void Codec<std::shared_ptr<Ui::Sprite>>::Read(const Json& json, std::shared_ptr<Ui::Sprite>& sprite, Reader& reader) {
    // Short names such as icon:map are resolved for a string from a strict reader; everything else
    // is read like any asset.
    sprite = json.IsString() && reader.IsStrict()
                 ? Ui::Sprite::Named(json.AsString())
                 : Detail::CastAsset<Ui::Sprite>(Detail::ReadAsset(json, AssetTypeOf<Ui::Sprite>(), reader));
}

}  // namespace Engine
