/*
 * Checks the measures of the simple shapes and scales them into geometry for the simulation.
 * Setters check a value, store it and call `Reshape`; after a read, `Validate` sends the loaded
 * fields through the same setters. In `BuildGeometry` the centre keeps the sign of the scale, so a
 * mirrored object mirrors it, while lengths take the absolute value.
 */
#include "engine/physics/primitive_colliders.h"

#include "engine/physics/internal/checks.h"
#include "engine/physics/internal/geometry.h"

namespace Engine {

using namespace Dynamics;

namespace {

/// A round shape stays round: its radius takes the larger of the scales across its axis.
float ScaleAcross(const Vec3& scale, int axis) {
    // The other two axes are found by wrapping round: for axis 1 they are 2 and 0, so a scale of
    // (2, 5, -3) gives 3.
    return std::max(std::abs(scale[(axis + 1) % 3]), std::abs(scale[(axis + 2) % 3]));
}

}  // namespace

void PrimitiveCollider::Describe(Type<PrimitiveCollider>& type) {
    type.Base<Collider>().Field("center", &PrimitiveCollider::center);
}

void PrimitiveCollider::SetCenter(const Vec3& value) {
    center = RequireFinite(value, "center");
    Reshape();
}

void BoxCollider::Describe(Type<BoxCollider>& type) {
    type.Base<PrimitiveCollider>().Field("size", &BoxCollider::size).AfterRead(&BoxCollider::Validate);
}

void BoxCollider::Validate() {
    SetSize(size);
}

void BoxCollider::SetSize(const Vec3& value) {
    size = RequirePositive(value, "size");
    Reshape();
}

Geometry BoxCollider::BuildGeometry(const Vec3& scale) const {
    return Geometry::Box(Center() * scale, size * glm::abs(scale));
}

void RoundCollider::Describe(Type<RoundCollider>& type) {
    type.Base<PrimitiveCollider>().Field("radius", &RoundCollider::radius).AfterRead(&RoundCollider::Validate);
}

void RoundCollider::Validate() {
    SetRadius(radius);
}

void RoundCollider::SetRadius(float value) {
    radius = RequirePositive(value, "radius");
    Reshape();
}

Geometry SphereCollider::BuildGeometry(const Vec3& scale) const {
    // A sphere is a capsule of length zero, so its axis does not matter. The largest of the three
    // scales counts: radius 0.5 at (1, 3, 2) becomes 1.5.
    return Geometry::Capsule(Center() * scale, Radius() * std::max(std::abs(scale.x), ScaleAcross(scale, 0)), 0.0f, 0);
}

void CapsuleCollider::Describe(Type<CapsuleCollider>& type) {
    type.Base<RoundCollider>()
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction)
        .AfterRead(&CapsuleCollider::Validate);
}

void CapsuleCollider::Validate() {
    SetHeight(height);
    SetDirection(direction);
}

void CapsuleCollider::SetHeight(float value) {
    height = RequirePositive(value, "height");
    Reshape();
}

void CapsuleCollider::SetDirection(Direction value) {
    // An enum can hold a number that has no name. `BuildGeometry` uses this one as an index into
    // the scale, so such a value must stop here.
    if (EnumName(value).empty()) {
        throw DataError("direction must be X, Y or Z");
    }
    direction = value;
    Reshape();
}

Geometry CapsuleCollider::BuildGeometry(const Vec3& scale) const {
    const int axis = static_cast<int>(direction);
    const float scaledRadius = Radius() * ScaleAcross(scale, axis);
    // Both round ends come off the height: height 2 with radius 0.5 at scale 1 leaves 1. Where the
    // ends need more than the height, the length stays at zero and the shape becomes a sphere.
    const float length = std::max(height * std::abs(scale[axis]) - 2.0f * scaledRadius, 0.0f);
    return Geometry::Capsule(Center() * scale, scaledRadius, length, axis);
}

void WheelCollider::Describe(Type<WheelCollider>& type) {
    type.Base<RoundCollider>().Field("width", &WheelCollider::width).AfterRead(&WheelCollider::Validate);
}

void WheelCollider::Validate() {
    SetWidth(width);
}

void WheelCollider::SetWidth(float value) {
    width = RequirePositive(value, "width");
    Reshape();
}

Geometry WheelCollider::BuildGeometry(const Vec3& scale) const {
    // The axle is x, so the x scale stretches the width, and the larger of y and z the radius.
    return Geometry::Wheel(Center() * scale, Radius() * ScaleAcross(scale, 0), width * std::abs(scale.x));
}

}  // namespace Engine
