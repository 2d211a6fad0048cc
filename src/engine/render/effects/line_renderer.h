// A ribbon through a list of points, turned to face the camera. Its u runs along it in metres, and its v across.
#pragma once

#include "engine/render/scene/renderer.h"

namespace Engine {

class LineRenderer : public Renderer {
public:
    static void Describe(Type<LineRenderer>& type);

    LineRenderer() { castShadows = ShadowCasting::Off; }

    Bounds WorldBounds() const override;
    void Draw(Camera& camera) override;

    std::vector<Vec3> points;
    bool useWorldSpace = false;  ///< Otherwise the points are in its object's space.
    // From 0 at the first point to 1 at the last, by distance; they are read at the points.
    Curve width{{{0.0f, 0.05f}}};  ///< Metres.
    Gradient color{{{0.0f, Color::White()}}};

private:
    Vec3 WorldPoint(size_t index) const {
        return useWorldSpace ? points[index] : Owner().TransformPoint(points[index]);
    }
    float Length() const;

    std::shared_ptr<Mesh> ribbon;
};

}  // namespace Engine
