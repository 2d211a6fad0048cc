// The small values that place a rectangle.
#pragma once

#include "engine/serial/codecs.h"

namespace Engine::Ui {

/// Indices into a `Vec2`.
constexpr int horizontal = 0;
constexpr int vertical = 1;

/// Two points of the parent, as fractions of its size from its bottom left. Where they differ, a rectangle stretches.
///
/// In content: [x, y], [minX, minY, maxX, maxY], or a name:
///
///     TopLeft     Top     TopRight       TopEdge, BottomEdge, MiddleRow       stretch across
///     Left        Center  Right          LeftEdge, RightEdge, MiddleColumn    stretch from bottom to top
///     BottomLeft  Bottom  BottomRight    Fill
struct Anchors {
    Vec2 min{0.0f};
    Vec2 max{1.0f};

    static Anchors At(const Vec2& point) { return {point, point}; }

    bool Stretches(int axis) const { return min[axis] != max[axis]; }
    bool operator==(const Anchors&) const = default;
};

/// Distances inwards from four edges. In content: one number, [left and right, top and bottom], or all four.
struct Insets {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    Vec2 Low() const { return {left, bottom}; }
    Vec2 High() const { return {right, top}; }
    Vec2 Total() const { return Low() + High(); }
    Rect Shrink(const Rect& rect) const { return {rect.min + Low(), rect.size - Total()}; }
    bool operator==(const Insets&) const = default;
};

}  // namespace Engine::Ui

namespace Engine {

template <>
struct Codec<Ui::Anchors> {
    static void Read(const Json& json, Ui::Anchors& anchors, Reader& reader);
};

template <>
struct Codec<Ui::Insets> {
    static void Read(const Json& json, Ui::Insets& insets, Reader& reader);
};

}  // namespace Engine
