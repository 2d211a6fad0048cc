// The winch cable as it is drawn: a camera-facing ribbon over a few nodes that sag, lie on the ground and drape over
// bumps. It carries no load; the winch's joint does the pulling.
#pragma once

#include "engine/render/assets/mesh.h"
#include "engine/render/assets/texture.h"
#include "engine/scene/prelude.h"

namespace Korvane::Physics::Trucks {

class Rope final : public Engine::Component {
public:
    static constexpr int MAX_NUM_ROPE_SEGMENTS = 16;
    static constexpr float fGroundOffset = 0.12f;   ///< Metres kept between a node and the ground.
    static constexpr float fSegmenthLenght = 0.2f;  ///< Metres a segment, when the count is chosen.
    static constexpr float fStretchConstant = 2.0f;
    static constexpr float fPressConstant = 0.1f;
    static constexpr float fMaxOffset = 0.04f;
    static constexpr float fFrictionConstant = 0.2f;
    static constexpr float fAirFrictionConstant = 0.01f;
    static constexpr float fGravitation = -0.002f;
    static constexpr float fGroundFrictionConstant = 0.25f;
    static constexpr float fParentLinVelParam = 0.95f;
    static constexpr int nIterations = 2;
    static constexpr std::string_view shaderPath = "shaders/unlit.glsl";

    /// Lays the rope straight between two world points, then over the ground between them.
    void Create(Engine::Vec3 _vA, Engine::Vec3 _vB, std::shared_ptr<Engine::Texture> texture, float fThinkness,
                float fExtraLenght);
    /// One step of the nodes, with the anchors where they are now and the velocity of what carries the rope.
    void OnUpdate(const Engine::Vec3& vA, const Engine::Vec3& vB, const Engine::Vec3& vParentLinVel);

    float Length() const { return length; }
    /// Never below 0.1 m.
    void SetLength(float value) { length = std::max(value, 0.1f); }
    int SegmentCount() const { return static_cast<int>(nodes.size()) - 1; }
    float SegmentLength() const { return segmentLength; }
    float StartLength() const { return startLength; }
    const std::vector<Engine::Vec3>& Nodes() const { return nodes; }
    const std::shared_ptr<Engine::Mesh>& RopeMesh() const { return mesh; }

private:
    void OnLateFrame() override { Draw(); }

    /// Of the collision terrain; with none, the lowest float, so that nothing rests on it.
    static float GroundHeight(const Engine::Vec3& point);
    void Drape();
    void Substep(float seconds, int k);
    void Straighten(const Engine::Vec3& vA, const Engine::Vec3& vB);
    void Draw();

    std::vector<Engine::Vec3> nodes;  ///< World positions; 0 is the winching end, the last the target's.
    std::vector<Engine::Vec3> velocities;
    std::vector<Engine::Vec3> forces;
    std::vector<float> heights;  ///< Of the ground under each node.
    std::vector<Engine::Vec3> vertices;
    std::vector<Engine::Vec2> uvs;
    std::vector<Engine::Vec3> rights;
    std::vector<std::uint32_t> indices;
    std::shared_ptr<Engine::Mesh> mesh;
    float segmentLength = 0.0f;  ///< Metres.
    float thinkness = 0.0f;      ///< Metres across the ribbon.
    std::shared_ptr<Engine::Texture> texture;
    float length = 0.0f;       ///< Metres of cable now.
    float startLength = 0.0f;  ///< Metres of cable when it was laid.
};

}  // namespace Korvane::Physics::Trucks
