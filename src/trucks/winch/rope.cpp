/*
 * Simulates the cable as a chain of nodes joined by springs and turns it into a ribbon mesh.
 * Create picks the node count, sizes the arrays and drapes the chain over the terrain; until it
 * has run, OnUpdate and Draw return at once. OnUpdate pins the end nodes to the anchors and moves
 * those between them with Substep and Straighten, which share the nodes, velocities and sampled
 * ground heights. Draw then rebuilds the mesh from the nodes in world space.
 */
#include "trucks/winch/rope.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/render/assets/material.h"
#include "engine/render/scene/camera.h"
#include "engine/render/scene/mesh_renderer.h"
#include "terrain/world/terrain_world.h"

namespace Korvane::Physics::Trucks {
namespace {

using namespace Engine;

const PropertyId baseMapId("_BaseMap");

/// Bumps higher than this over the best one so far are needed to take its place as the peak of a draped stretch.
constexpr float peakMargin = 0.06f;
/// Draping splits stretches at their peaks; on ground that keeps producing new ones, it stops after this many.
constexpr int maxDrapedStretches = 256;

Vec3 Horizontal(const Vec3& v) {
    return {v.x, 0.0f, v.z};
}

}  // namespace

float Rope::GroundHeight(const Vec3& point) {
    const auto& terrain = GameTerrain::TerrainWorld::Instance();
    return terrain ? terrain->HeightMap().SampleHeight(point) : lowestFloat;
}

void Rope::Create(Vec3 _vA, Vec3 _vB, std::shared_ptr<Texture> ropeTexture, float fThinkness, float fExtraLenght) {
    _vA.y = std::max(_vA.y, GroundHeight(_vA) + fGroundOffset);
    _vB.y = std::max(_vB.y, GroundHeight(_vB) + fGroundOffset);
    length = startLength = glm::distance(_vA, _vB);
    const float laid = length + fExtraLenght;
    // A 2 m cable gets 10 segments of 0.2 m. One of 10 m would need 50, so it is held at 16 and
    // its segments grow to 0.625 m. The lower bound also keeps n above zero for the divisions
    // below.
    const int n = std::clamp(static_cast<int>(std::lround(laid / fSegmenthLenght)), 6, MAX_NUM_ROPE_SEGMENTS);
    segmentLength = laid / static_cast<float>(n);
    thinkness = fThinkness;
    texture = std::move(ropeTexture);

    const size_t count = static_cast<size_t>(n) + 1;
    nodes.assign(count, Vec3());
    velocities.assign(count, Vec3());
    forces.assign(count, Vec3());
    rights.assign(count, Vec3());
    heights.assign(count, 0.0f);
    vertices.assign(2 * count, Vec3());
    uvs.assign(2 * count, Vec2());
    indices.clear();
    for (std::uint32_t i = 0; i + 2 < 2 * count; i += 2) {
        indices.insert(indices.end(), {i, i + 1, i + 2, i + 2, i + 1, i + 3});
    }
    for (int i = 0; i <= n; ++i) {
        nodes[i] = _vA + (_vB - _vA) * static_cast<float>(i) / static_cast<float>(n);
    }
    for (int i = 1; i < n; ++i) {
        heights[i] = GroundHeight(nodes[i]);
    }
    Drape();

    mesh = std::make_shared<Mesh>();
    auto* renderer = Owner().Get<MeshRenderer>();
    if (!renderer) {
        renderer = &Owner().Add<MeshRenderer>();
        std::shared_ptr<Material> material = Material::Create(shaderPath);
        material->SetTexture(baseMapId, texture);
        material->EnableKeyword("ROUND_EDGES");
        renderer->SetMaterial(std::move(material));
    }
    renderer->mesh = mesh;
}

/// Lifts the straight rope over the highest bump of each stretch and slopes it down to the anchors on either side,
/// then does the same on the two stretches beside the bump.
void Rope::Drape() {
    const int n = SegmentCount();
    const float y0 = nodes.front().y;
    const float yn = nodes.back().y;
    // Each stretch holds its first node and one past its last, so {0, n + 1} is the whole rope and
    // the anchors are never candidates for a peak.
    std::vector<std::pair<int, int>> stretches = {{0, n + 1}};
    for (int round = 0; !stretches.empty() && round < maxDrapedStretches; ++round) {
        const auto [s, e] = stretches.back();
        stretches.pop_back();
        if (s + 2 >= e) {
            continue;
        }
        int f = -1;
        float best = lowestFloat;
        for (int k = s + 1; k <= e - 2 && k <= n; ++k) {
            if (nodes[k].y < heights[k] && heights[k] > best) {
                f = k;
                // The margin is part of best: after a bump of 0.50 m best is 0.56, so a later one
                // of 0.55 is passed over and one of 0.57 takes over.
                best = heights[k] + peakMargin;
            }
        }
        if (f < 0) {
            continue;
        }
        const float g = best;
        for (int j = s + 1; j <= e - 2; ++j) {
            const auto fj = static_cast<float>(j);
            const auto ff = static_cast<float>(f);
            if (j < f) {
                nodes[j].y = y0 + (g - y0) * fj / ff;
            } else if (j == f) {
                nodes[j].y = g;
            } else {
                nodes[j].y = g + (yn - g) * (fj - ff) / (static_cast<float>(n + 1) - ff);
            }
        }
        if (f - s >= 3 && f <= n) {
            stretches.emplace_back(s, f + 1);
        }
        if (f >= 1 && e - f >= 3) {
            stretches.emplace_back(f - 1, e);
        }
    }
}

void Rope::OnUpdate(const Vec3& vA, const Vec3& vB, const Vec3& vParentLinVel) {
    if (nodes.empty()) {
        return;
    }
    const int n = SegmentCount();
    const float seconds = Time::Delta();
    segmentLength = length / static_cast<float>(n + 1);
    nodes.front() = vA;
    nodes.back() = vB;
    for (int i = 1; i < n; ++i) {
        nodes[i] += vParentLinVel * fParentLinVelParam * seconds;
    }
    std::ranges::fill(heights, lowestFloat);
    // Each substep integrates every inner node over the whole frame time, so 10 segments mean 22
    // integrations a frame. The force constants act at that rate: changing nIterations or the
    // segment count changes how the cable hangs.
    for (int pass = 0; pass < nIterations; ++pass) {
        for (int k = 0; k <= n; ++k) {
            Substep(seconds, k);
        }
        Straighten(vA, vB);
    }
}

/// Only node k's force starts afresh; the others carry theirs over from the substeps before.
void Rope::Substep(float seconds, int k) {
    const int n = SegmentCount();
    forces[k] = Vec3(0.0f, fGravitation, 0.0f) - velocities[k] * fAirFrictionConstant;

    for (int m = 0; m <= n; ++m) {
        heights[m] = GroundHeight(nodes[m]);
        // Downward speed and vertical force are dropped along with the lift, or they would press
        // the node into the ground again. This comes before the springs so that they work from the
        // corrected positions.
        if (nodes[m].y < heights[m] + fGroundOffset) {
            forces[m] -= Horizontal(velocities[m]) * fGroundFrictionConstant;
            forces[m].y = 0.0f;
            velocities[m].y = std::max(velocities[m].y, 0.0f);
            nodes[m].y = heights[m] + fGroundOffset;
        }
    }

    for (int m = 1; m <= n; ++m) {
        const Vec3 d = (nodes[m] + velocities[m] + forces[m]) - (nodes[m - 1] + velocities[m - 1] + forces[m - 1]);
        // The scale makes a reeled-in cable read as stretched: laid at 10 m and now 5 m long, a
        // gap of 0.3 m counts as 0.6 m.
        const float stretched = glm::length(d) * startLength / length;
        Vec3 spring(0.0f);
        if (stretched > 1e-4f) {
            const float x = stretched - segmentLength + 0.1f;
            // A square that keeps its sign, then a cap: x = 0.1 gives 0.01, while 0.3 gives 0.09
            // and is cut to 0.04. Stretch then acts 20 times as strongly as compression.
            const float shaped = std::clamp(x * std::abs(x), -fMaxOffset, fMaxOffset);
            spring = d / stretched * shaped * (shaped > 0.0f ? fStretchConstant : fPressConstant);
        }
        spring -= (velocities[m - 1] - velocities[m]) * fFrictionConstant;
        forces[m - 1] += spring * (m == n ? 1.5f : 1.0f);
        forces[m] -= spring * (m == 1 ? 1.5f : 1.0f);
    }

    // The end nodes are left out, so their velocities stay zero and the anchors alone place them.
    for (int i = 1; i < n; ++i) {
        velocities[i] += forces[i] * seconds;
        nodes[i] += velocities[i] * seconds;
    }
}

/// The tauter the cable, the closer its nodes are pulled onto the straight line, and the more of their speed they lose.
void Rope::Straighten(const Vec3& vA, const Vec3& vB) {
    const int n = SegmentCount();
    // With 16 segments of 1 m and the ends 16.1 m apart, t is (0.1 + 0.1) / 0.4 = 0.5. It is 0 up
    // to 15.9 m and 1 from 16.3 m, where the inner nodes lose all their speed.
    const float t = Clamp01((glm::distance(vA, vB) - segmentLength * static_cast<float>(n) + 0.1f) / 0.4f);
    for (int i = 1; i < n; ++i) {
        const Vec3 straight = vA + (vB - vA) * static_cast<float>(i) / static_cast<float>(n);
        nodes[i] = glm::mix(nodes[i], straight, t);
        // The straight line may cut through a bump, so the nodes are lifted again, using the
        // heights that the last Substep sampled.
        nodes[i].y = std::max(nodes[i].y, heights[i] + fGroundOffset);
        velocities[i] *= 1.0f - t;
    }
}

void Rope::Draw() {
    const Camera* camera = Camera::Main();
    if (nodes.empty() || !mesh || !camera) {
        return;
    }
    const int n = SegmentCount();
    // Slot i holds the segment ending at node i; slot 0 repeats the first one, so that averaging
    // two neighbours also works at node 0.
    rights[0] = nodes[1] - nodes[0];
    for (int i = 1; i <= n; ++i) {
        rights[i] = nodes[i] - nodes[i - 1];
    }
    const Vec3 eye = camera->Owner().Position();
    const float half = thinkness * 0.5f;
    for (int i = 0; i <= n; ++i) {
        const Vec3& p = nodes[i];
        const Vec3 toCamera = Normalized(eye - p);
        const Vec3 along = Normalized(i < n ? (rights[i] + rights[i + 1]) * 0.5f : rights[i]);
        const Vec3 side = Normalized(glm::cross(toCamera, along));
        vertices[2 * i] = p + side * half - toCamera * half;
        vertices[2 * i + 1] = p - side * half - toCamera * half;
        // Uses the nominal segment length, so u does not shift as nodes bunch up: 0.5 m segments
        // on a 0.1 m thick cable add 2.5 a node.
        const float u = segmentLength * static_cast<float>(i) / thinkness * 0.5f;
        uvs[2 * i] = {u, 1.0f};
        uvs[2 * i + 1] = {u, 0.0f};
    }
    MeshData& data = mesh->Edit();
    data.positions.assign(vertices.begin(), vertices.end());
    data.uv0.assign(uvs.begin(), uvs.end());
    data.indices.assign(indices.begin(), indices.end());
    data.RecalculateNormals();
}

}  // namespace Korvane::Physics::Trucks
