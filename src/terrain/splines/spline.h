// Natural cubic splines through points that are parameterised by the distance along their polyline.
//
// Each component is its own one-dimensional spline with a second derivative of 0 at both ends. Curves fall back to a
// single point or a straight line when there are too few distinct points for a spline.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/math/math.h"

namespace Korvane::Tools::Spline {

using Engine::Vec2;
using Engine::Vec3;

/// What every spline offers, in the order in which the spline classes declare it.
template <class T, class NodeT>
class ISpline {
public:
    virtual ~ISpline() = default;
    virtual void Init(const std::vector<NodeT>& nodes) = 0;
    virtual T Get(float t) = 0;
    virtual T GetNode(std::uint32_t n) const = 0;
    virtual float GetX(std::uint32_t n) const = 0;
    /// The segment of `t`, and in `dt` how far along it `t` lies (0..1 within it, not clamped).
    virtual std::uint32_t FindSegmentParam(float t, float& dt) = 0;
    virtual std::uint32_t GetNumSegments() const = 0;
};

/// A point of a spline to be built and its parameter.
template <class T>
struct SplineBuildNodeOf {
    T pos{};
    float x = 0.0f;

    float GetLength(const T& otherPos) const {
        if constexpr (std::is_same_v<T, float>) {
            return std::abs(otherPos - pos);
        } else {
            return glm::length(otherPos - pos);
        }
    }
    T LerpPos(const T& endPos, float t) const { return Engine::Lerp(pos, endPos, t); }
};

class Spline1D final : public ISpline<float, SplineBuildNodeOf<float>> {
public:
    using Value = float;
    using SplineBuildNode = SplineBuildNodeOf<float>;  ///< Made as {pos, x}.

    Spline1D() = default;
    explicit Spline1D(const std::vector<SplineBuildNode>& nodes) { Init(nodes); }

    /// Needs three nodes or more, with `x` strictly increasing.
    void Init(const std::vector<SplineBuildNode>& nodes) override;
    float Get(float t) override;
    /// The slope at `t`.
    float GetD1(float t);
    float GetNode(std::uint32_t n) const override { return y.at(n); }
    float GetX(std::uint32_t n) const override { return x.at(n); }
    std::uint32_t FindSegmentParam(float t, float& dtN) override;
    std::uint32_t GetNumSegments() const override { return numSegments; }
    bool IsOk() const;

private:
    /// Remembers its answer, since a curve is mostly walked in order.
    std::uint32_t FindSegment(float t);

    // Node parameters and values; per segment, the cubic's coefficients around the segment's end node.
    std::vector<float> x, y, b, c, d;
    std::uint32_t numSegments = 0;
    std::uint32_t cachedSegment = 0;
};

/// One `Spline1D` per component, all over the same parameters.
template <int N>
class SplineND final : public ISpline<glm::vec<N, float>, SplineBuildNodeOf<glm::vec<N, float>>> {
public:
    using Value = glm::vec<N, float>;
    using SplineBuildNode = SplineBuildNodeOf<Value>;

    SplineND() = default;
    explicit SplineND(const std::vector<SplineBuildNode>& nodes) { Init(nodes); }

    void Init(const std::vector<SplineBuildNode>& nodes) override {
        for (int axis = 0; axis < N; ++axis) {
            std::vector<Spline1D::SplineBuildNode> component;
            component.reserve(nodes.size());
            for (const SplineBuildNode& node : nodes) {
                component.push_back({node.pos[axis], node.x});
            }
            components[axis].Init(component);
        }
    }
    Value Get(float t) override {
        return Combine([&](Spline1D& spline) { return spline.Get(t); });
    }
    Value GetD1(float t) {
        return Combine([&](Spline1D& spline) { return spline.GetD1(t); });
    }
    Value GetNode(std::uint32_t n) const override {
        Value value;
        for (int axis = 0; axis < N; ++axis) {
            value[axis] = components[axis].GetNode(n);
        }
        return value;
    }
    float GetX(std::uint32_t n) const override { return components[0].GetX(n); }
    std::uint32_t FindSegmentParam(float t, float& dt) override { return components[0].FindSegmentParam(t, dt); }
    std::uint32_t GetNumSegments() const override { return components[0].GetNumSegments(); }
    bool IsOk() const {
        return std::all_of(components.begin(), components.end(), [](const Spline1D& spline) { return spline.IsOk(); });
    }

private:
    template <class Evaluate>
    Value Combine(Evaluate&& evaluate) {
        Value value;
        for (int axis = 0; axis < N; ++axis) {
            value[axis] = evaluate(components[axis]);
        }
        return value;
    }

    std::array<Spline1D, N> components;  ///< x, y and z.
};

using Spline2D = SplineND<2>;
using Spline3D = SplineND<3>;

enum class CurveType { Unknown = 0, Point = 1, Line = 2, Spline = 3 };

/// A curve through points, by the distance along them: a point, a line, or a spline once three points are distinct.
template <class SplineT>
class Curve {
public:
    using Position = typename SplineT::Value;
    using Node = typename SplineT::SplineBuildNode;

    /// Points closer than the smallest positive float to the last kept one are dropped. With `params`, one for each
    /// point, their steps stand in for the distances, and the first point is at 0 whatever its parameter.
    void Build(std::span<const Position> points, std::span<const float> params = {});

    /// Throw `std::logic_error` on a curve built from no points.
    Position Get(float t);
    /// For a line in the plane the direction has length 1; for a spline it is only close to 1.
    Position GetD1(float t);
    Position GetNode(std::uint32_t n) const;
    float GetX(std::uint32_t n) const;
    std::uint32_t FindSegmentParam(float t, float& dt);
    std::uint32_t GetNumSegments() const;
    float GetLength() const { return m_length; }
    CurveType Type() const { return m_eType; }

private:
    void RequireBuilt() const;

    CurveType m_eType = CurveType::Unknown;
    Node m_lineStart;
    Node m_lineEnd;
    std::optional<SplineT> m_pSpline;  ///< Only for the spline form.
    float m_length = 0.0f;             ///< Metres along the kept points.
};

using Curve1D = Curve<Spline1D>;
using Curve2D = Curve<Spline2D>;
using Curve3D = Curve<Spline3D>;

extern template class Curve<Spline1D>;
extern template class Curve<Spline2D>;
extern template class Curve<Spline3D>;

}  // namespace Korvane::Tools::Spline
