// Boxes, spheres, capsules and wheels. Their measures are in the object's space, and must be above zero.
#pragma once

#include "engine/physics/collider.h"

namespace Engine {

class PrimitiveCollider : public Collider {
public:
    static void Describe(Type<PrimitiveCollider>& type);

    const Vec3& Center() const { return center; }
    void SetCenter(const Vec3& value);

private:
    Vec3 center;
};

class BoxCollider : public PrimitiveCollider {
public:
    static void Describe(Type<BoxCollider>& type);

    const Vec3& Size() const { return size; }
    void SetSize(const Vec3& value);

    Dynamics::Geometry BuildGeometry(const Vec3& scale) const override;

private:
    void Validate();

    Vec3 size{1.0f};
};

/// The base of the shapes that have a radius.
class RoundCollider : public PrimitiveCollider {
public:
    static void Describe(Type<RoundCollider>& type);

    float Radius() const { return radius; }
    void SetRadius(float value);

private:
    void Validate();

    float radius = 0.5f;
};

class SphereCollider : public RoundCollider {
public:
    Dynamics::Geometry BuildGeometry(const Vec3& scale) const override;
};

class CapsuleCollider : public RoundCollider {
public:
    enum class Direction { X, Y, Z };

    static void Describe(Type<CapsuleCollider>& type);

    /// From tip to tip.
    float Height() const { return height; }
    void SetHeight(float value);
    Direction GetDirection() const { return direction; }
    void SetDirection(Direction value);

    Dynamics::Geometry BuildGeometry(const Vec3& scale) const override;

private:
    void Validate();

    float height = 2.0f;
    Direction direction = Direction::Y;
};

/// A cylinder about x that rolls smoothly over a height field. It has no springs or motors of its own.
class WheelCollider : public RoundCollider {
public:
    static void Describe(Type<WheelCollider>& type);

    float Width() const { return width; }
    void SetWidth(float value);

    Dynamics::Geometry BuildGeometry(const Vec3& scale) const override;

private:
    void Validate();

    float width = 0.4f;
};

}  // namespace Engine
