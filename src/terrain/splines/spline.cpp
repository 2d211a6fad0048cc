/*
 * Solves and evaluates natural cubic splines, and wraps them in curves that also cope with one or
 * two distinct points. Curve::Build drops points that add no distance, gives the others their
 * running distance as parameter, and picks the form on which the accessors then switch. Evaluation
 * goes through FindSegment, which writes a cache, so even reading a value changes the spline, and
 * one object must not be evaluated on two threads at once.
 */
#include "terrain/splines/spline.h"

#include <stdexcept>

namespace Korvane::Tools::Spline {

// Segment k is y[k + 1] + b*u + c*u^2 + d*u^3 with u = t - x[k + 1], so inside it u runs from
// -h[k] to 0. Values 0, 1, 0 at x = 0, 1, 2 give b = {0, -1.5}, c = {-1.5, 0} and d = {-0.5, 0.5},
// and Get(0.5) is then 0.6875.
void Spline1D::Init(const std::vector<SplineBuildNode>& nodes) {
    if (nodes.size() < 3) {
        throw std::invalid_argument("A spline needs three nodes or more");
    }
    const std::size_t m = nodes.size() - 1;
    x.resize(m + 1);
    y.resize(m + 1);
    for (std::size_t k = 0; k <= m; ++k) {
        x[k] = nodes[k].x;
        y[k] = nodes[k].pos;
    }
    std::vector<float> h(m), s(m);
    for (std::size_t k = 0; k < m; ++k) {
        h[k] = x[k + 1] - x[k];
        s[k] = (y[k + 1] - y[k]) / h[k];
    }
    // The tridiagonal system of the inner nodes' curvatures, with none at the ends.
    std::vector<float> a(m - 1), e(m - 1);
    // Forward elimination: a and e express each unknown through the next one, as c[k] = a[k] * c[k
    // + 1] + e[k].
    a[0] = -h[1] / (2.0f * (h[0] + h[1]));
    e[0] = 1.5f * (s[1] - s[0]) / (h[0] + h[1]);
    for (std::size_t k = 1; k + 1 < m; ++k) {
        const float q = 2.0f * (h[k] + h[k + 1]) + h[k] * a[k - 1];
        a[k] = -h[k + 1] / q;
        e[k] = (3.0f * s[k + 1] - 3.0f * s[k] - h[k] * e[k - 1]) / q;
    }
    c.assign(m, 0.0f);
    // Substitutes backwards from c[m - 1] = 0, the free end. The test decrements the unsigned k,
    // so the body sees m - 2 down to 0 and never a wrapped value.
    for (std::size_t k = m - 1; k-- > 0;) {
        c[k] = a[k] * c[k + 1] + e[k];
    }
    b.resize(m);
    d.resize(m);
    // Segment 0 stands apart because its start node has no curvature and there is no c[k - 1] to
    // read.
    d[0] = c[0] / (3.0f * h[0]);
    b[0] = s[0] + 2.0f * c[0] * h[0] / 3.0f;
    for (std::size_t k = 1; k < m; ++k) {
        d[k] = (c[k] - c[k - 1]) / (3.0f * h[k]);
        b[k] = s[k] + h[k] * (2.0f * c[k] + c[k - 1]) / 3.0f;
    }
    numSegments = static_cast<std::uint32_t>(m);
    // An index kept from a longer, earlier spline could lie past the new arrays.
    cachedSegment = 0;
}

std::uint32_t Spline1D::FindSegment(float t) {
    // An inner node belongs to two segments: with nodes at 0, 1 and 2, t = 1 gives segment 1 if
    // that was the last answer, and otherwise 0. Value and slope agree in both.
    if (x[cachedSegment] <= t && t <= x[cachedSegment + 1]) {
        return cachedSegment;
    }
    // Beyond either end the end segment's cubic goes on.
    std::uint32_t segment = numSegments - 1;
    if (t <= x[0]) {
        segment = 0;
    } else {
        for (std::uint32_t k = 0; k + 1 < numSegments; ++k) {
            if (x[k] <= t && t <= x[k + 1]) {
                segment = k;
                break;
            }
        }
    }
    cachedSegment = segment;
    return segment;
}

float Spline1D::Get(float t) {
    const std::uint32_t k = FindSegment(t);
    const float u = t - x[k + 1];
    return y[k + 1] + u * (b[k] + u * (c[k] + u * d[k]));
}

float Spline1D::GetD1(float t) {
    const std::uint32_t k = FindSegment(t);
    const float u = t - x[k + 1];
    return b[k] + u * (2.0f * c[k] + 3.0f * u * d[k]);
}

std::uint32_t Spline1D::FindSegmentParam(float t, float& dtN) {
    const std::uint32_t k = FindSegment(t);
    dtN = (t - x[k]) / (x[k + 1] - x[k]);
    return k;
}

bool Spline1D::IsOk() const {
    const bool hasArrays = !x.empty() && !y.empty() && !b.empty() && !c.empty() && !d.empty();
    return numSegments != 0 && hasArrays && cachedSegment < numSegments;
}

template <class SplineT>
void Curve<SplineT>::Build(std::span<const Position> points, std::span<const float> params) {
    // Cleared before the check, so a Build that throws leaves an unbuilt curve and not the earlier
    // one.
    m_eType = CurveType::Unknown;
    m_pSpline.reset();
    m_lineStart = {};
    m_lineEnd = {};
    m_length = 0.0f;
    if (!params.empty() && params.size() != points.size()) {
        throw std::invalid_argument("A curve needs one parameter for each point, or none");
    }
    if (points.empty()) {
        return;
    }
    const bool hasParams = !params.empty();
    std::vector<Node> nodes{Node{points[0], 0.0f}};
    for (std::size_t i = 1; i < points.size(); ++i) {
        // Points at 0, 0, 3 and 7 become nodes at 0, 3 and 7. The repeated one has to go, since
        // Init divides by the gap between nodes.
        const float step = hasParams ? params[i] - params[i - 1] : nodes.back().GetLength(points[i]);
        if (step <= Engine::smallestFloat) {
            continue;
        }
        m_length += step;
        nodes.push_back({points[i], m_length});
    }
    if (nodes.size() == 1) {
        m_eType = CurveType::Point;
        m_lineStart = m_lineEnd = nodes[0];
    } else if (nodes.size() == 2) {
        m_eType = CurveType::Line;
        m_lineStart = nodes[0];
        m_lineEnd = nodes[1];
    } else {
        m_eType = CurveType::Spline;
        m_pSpline.emplace(nodes);
    }
}

template <class SplineT>
void Curve<SplineT>::RequireBuilt() const {
    if (m_eType == CurveType::Unknown) {
        throw std::logic_error("A curve was used before it was built from at least one point");
    }
}

template <class SplineT>
auto Curve<SplineT>::Get(float t) -> Position {
    RequireBuilt();
    switch (m_eType) {
        case CurveType::Line:
            // A line stops at its ends, while a spline's end cubics run on past them.
            if (t <= m_lineStart.x) {
                return m_lineStart.pos;
            }
            if (t >= m_lineEnd.x) {
                return m_lineEnd.pos;
            }
            return m_lineStart.LerpPos(m_lineEnd.pos, (t - m_lineStart.x) / (m_lineEnd.x - m_lineStart.x));
        case CurveType::Spline:
            return m_pSpline->Get(t);
        default:
            return m_lineStart.pos;
    }
}

template <class SplineT>
auto Curve<SplineT>::GetD1(float t) -> Position {
    RequireBuilt();
    switch (m_eType) {
        case CurveType::Line: {
            const Position direction = m_lineEnd.pos - m_lineStart.pos;
            // Only the curve in the plane gives a unit direction for its line.
            if constexpr (std::is_same_v<Position, Vec2>) {
                return Engine::Normalized(direction);
            } else {
                return direction;
            }
        }
        case CurveType::Spline:
            return m_pSpline->GetD1(t);
        default:
            return Position{};
    }
}

template <class SplineT>
auto Curve<SplineT>::GetNode(std::uint32_t n) const -> Position {
    RequireBuilt();
    switch (m_eType) {
        case CurveType::Line:
            // For a line any n but 0 means its end, whereas the spline form throws
            // std::out_of_range past its last node.
            return n == 0 ? m_lineStart.pos : m_lineEnd.pos;
        case CurveType::Spline:
            return m_pSpline->GetNode(n);
        default:
            return m_lineStart.pos;
    }
}

template <class SplineT>
float Curve<SplineT>::GetX(std::uint32_t n) const {
    RequireBuilt();
    switch (m_eType) {
        case CurveType::Line:
            return n == 0 ? 0.0f : m_length;
        case CurveType::Spline:
            return m_pSpline->GetX(n);
        default:
            return 0.0f;
    }
}

template <class SplineT>
std::uint32_t Curve<SplineT>::FindSegmentParam(float t, float& dt) {
    RequireBuilt();
    switch (m_eType) {
        case CurveType::Line:
            // Clamped, unlike in the spline form, whose fraction exceeds 1 beyond the end.
            dt = Engine::Clamp01(t / m_length);
            return 0;
        case CurveType::Spline:
            return m_pSpline->FindSegmentParam(t, dt);
        default:
            dt = 0.0f;
            return 0;
    }
}

template <class SplineT>
std::uint32_t Curve<SplineT>::GetNumSegments() const {
    RequireBuilt();
    switch (m_eType) {
        case CurveType::Line:
            return 1;
        case CurveType::Spline:
            return m_pSpline->GetNumSegments();
        default:
            return 0;
    }
}

// The member templates are defined only here, so a curve over another spline type needs its own
// instantiation to link.
template class Curve<Spline1D>;
template class Curve<Spline2D>;
template class Curve<Spline3D>;

}  // namespace Korvane::Tools::Spline
