// Finds the pairs of shapes that may touch. Only shapes that moved do any searching.
#pragma once

#include <deque>

#include "engine/physics/internal/pair.h"
#include "engine/physics/internal/reports.h"
#include "engine/physics/internal/settings.h"

namespace Engine::Dynamics {

class BroadPhase {
public:
    BroadPhase(const Settings& settings, Reports& reports) : settings(settings), reports(reports) {}

    /// Adds the shape or moves it, with room for where it may get to in a step, and lists it as moved.
    void Place(Shape& shape);
    /// Its pairs end without a report.
    void Remove(Shape& shape);
    /// Makes and ends the pairs of a shape.
    void UpdatePairs(Shape& shape);

    std::span<Shape* const> Moved() const { return moved; }
    void ForgetMoved();

    /// Calls `visit(shape)` for each shape whose box passes `test(box)`, until it returns false. Safe in jobs.
    template <class Test, class Visitor>
    void Search(const Test& test, const Visitor& visit) const {
        if (tree.m_root) {
            SearchBelow(*tree.m_root, test, visit);
        }
    }

    template <class Visitor>
    void SearchBox(const btDbvtVolume& box, const Visitor& visit) const {
        Search([&](const btDbvtVolume& other) { return Intersect(box, other); }, visit);
    }

private:
    template <class Test, class Visitor>
    static bool SearchBelow(const btDbvtNode& node, const Test& test, const Visitor& visit) {
        if (!test(node.volume)) {
            return true;
        }
        if (node.isleaf()) {
            return visit(*static_cast<Shape*>(node.data));
        }
        return SearchBelow(*node.childs[0], test, visit) && SearchBelow(*node.childs[1], test, visit);
    }

    bool MayMeet(const Shape& first, const Shape& second) const;
    Pair& FindOrMakePair(Shape& shape, Shape& other);
    void Free(Pair& pair);

    const Settings& settings;
    Reports& reports;
    btDbvt tree;
    std::vector<Shape*> moved;
    std::deque<Pair> pairStore;
    std::vector<Pair*> sparePairs;
    std::uint64_t searchCount = 0;
};

}  // namespace Engine::Dynamics
