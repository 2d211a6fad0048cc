/*
 * Paints a sprite into the object's rectangle, then gives each resulting quad the cut for the fill
 * and, for Cover, a narrower part of the texture. The setters repaint only on a real change. A
 * partial fill moves no corners: it is two lines stored in the quad, which the vertices later
 * carry as distances.
 */
#include "engine/ui/graphics/image.h"

namespace Engine::Ui {
namespace {

/// The line through `point` whose positive side `normal` points to.
Vec3 LineThrough(const Vec2& point, const Vec2& normal) {
    return {normal, -glm::dot(normal, point)};
}

/// The side of a clock's hand to which it moves next.
Vec2 AheadOfHand(float degrees) {
    return {std::cos(degrees * degToRad), -std::sin(degrees * degToRad)};
}

/// Degrees are clockwise from the top.
Cut Sector(const Vec2& center, float start, float sweep) {
    // A quarter from the top keeps what is right of the centre and above it. Past 180 degrees the
    // two half-planes overlap in too little, so either one suffices: for 270 degrees, the right
    // half or the lower half.
    return {LineThrough(center, AheadOfHand(start)), LineThrough(center, -AheadOfHand(start + sweep)), sweep > 180.0f};
}

Cut Band(const Rect& rect, const Vec2& growth, float amount) {
    // Growing right by 0.25 over x from 0 to 100 puts the line at 50 + 100 * (0.25 - 0.5) = 25 and
    // keeps what is left of it.
    return {.first = LineThrough(rect.Center() + growth * rect.size * (amount - 0.5f), -growth)};
}

/// The size of the largest box of that shape inside `size`.
Vec2 Contained(const Vec2& size, float aspect) {
    const float width = std::min(size.x, size.y * aspect);
    return {width, width / aspect};
}

}  // namespace

void Image::Describe(Type<Image>& type) {
    type.Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("scaling", &Image::scaling)
        .Field("fill", &Image::fill)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillStart", &Image::fillStart)
        .Method("SetSprite", &Image::SetSprite)
        .Method("SetFillAmount", &Image::SetFillAmount);
}

void Image::SetSprite(std::shared_ptr<Sprite> value) {
    if (sprite != value) {
        sprite = std::move(value);
        Repaint();
    }
}

void Image::SetFillAmount(float value) {
    // NaN becomes 0, since it would differ from itself and repaint at every call.
    const float amount = std::isnan(value) ? 0.0f : Clamp01(value);
    if (std::exchange(fillAmount, amount) != amount) {
        Repaint();
    }
}

void Image::Paint(Quads& quads) const {
    if (fill != Fill::None && fillAmount <= 0.0f) {
        return;
    }
    Rect rect = GetRectangle().LocalRect();
    const std::optional<float> aspect = sprite ? sprite->Aspect() : std::nullopt;
    if (aspect && scaling == Scaling::Contain) {
        const Vec2 size = Contained(rect.size, *aspect);
        rect = {rect.Center() - size * 0.5f, size};
    }
    sprite ? sprite->Paint(rect, quads) : Sprite().Paint(rect, quads);

    // Touches every quad in the list, which is right only because UpToDateQuads hands over an
    // empty one.
    for (Quad& quad : quads) {
        quad.cut = FillCut(rect);
        if (aspect && scaling == Scaling::Cover) {
            const Vec2 whole(*aspect, 1.0f);
            // The largest part of the texture with the rectangle's shape, as a fraction. A 2:1
            // texture in a square shows (0.5, 1), so its uv starts at (0.25, 0).
            const Vec2 shown = Contained(whole, rect.size.x / rect.size.y) / whole;
            quad.uv = {(1.0f - shown) * 0.5f, shown};
        }
    }
}

Cut Image::FillCut(const Rect& rect) const {
    const float sweep = 360.0f * fillAmount;
    // A full image takes the default cut, whose far lines keep everything.
    switch (fillAmount < 1.0f ? fill : Fill::None) {
        case Fill::Right:
            return Band(rect, {1.0f, 0.0f}, fillAmount);
        case Fill::Left:
            return Band(rect, {-1.0f, 0.0f}, fillAmount);
        case Fill::Up:
            return Band(rect, {0.0f, 1.0f}, fillAmount);
        case Fill::Down:
            return Band(rect, {0.0f, -1.0f}, fillAmount);
        case Fill::Clockwise:
            return Sector(rect.Center(), fillStart, sweep);
        case Fill::Anticlockwise:
            // Sector runs clockwise, so the start moves back by the sweep and the end stays at
            // fillStart.
            return Sector(rect.Center(), fillStart - sweep, sweep);
        case Fill::None:
            break;
    }
    return {};
}

}  // namespace Engine::Ui
