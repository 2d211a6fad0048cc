/*
 * Finds the shapes that may touch, using a tree of enlarged boxes. `Place` updates a shape's leaf
 * and lists it as moved, `UpdatePairs` searches around it and makes or drops pairs, and
 * `ForgetMoved` empties the list. Both shapes of a pair hold a pointer to it, and freed pairs are
 * used again.
 */
#include "engine/physics/internal/broad_phase.h"

#include <algorithm>

#include "engine/physics/internal/body.h"
#include "engine/physics/internal/joints/link.h"

namespace Engine::Dynamics {
namespace {

/// A leaf is this much larger than it must be, so that a slow shape rarely changes the tree.
constexpr double slack = 0.1;

btDbvtVolume ReachOf(const Shape& shape) {
    btDbvtVolume reach = shape.TightBounds();
    double margin = groundReach;
    if (const Body* body = shape.DynamicBody()) {
        const btVector3 arm = shape.pose.getOrigin() - body->solid.getCenterOfMassPosition();
        // Stretches the box along the path of one step, so that a fast shape meets what lies ahead
        // of it.
        reach.SignedExpand(body->solid.getVelocityInLocalPoint(arm) * Time::step);
        // Turning 0.1 radians with half extents of length 2 widens the margin by 0.2. The cap
        // keeps a fast spinner's box from growing without end.
        const double turn = std::min(body->solid.getAngularVelocity().length() * Time::step, 0.2);
        margin += turn * shape.geometry.halfExtents.length();
    }
    reach.Expand(btVector3(margin, margin, margin));
    return reach;
}

bool IsTriggerPair(const Shape& first, const Shape& second) {
    return first.collider.IsTrigger() || second.collider.IsTrigger();
}

bool AreHeldApart(const Body* first, const Body* second) {
    return first && second && std::ranges::any_of(first->links, [&](const Link* link) {
               return link->Other(*first) == second && !link->joint.EnableCollision();
           });
}

}  // namespace

void BroadPhase::Place(Shape& shape) {
    btDbvtVolume reach = ReachOf(shape);
    // A leaf is refitted when the shape outgrows it or when it has become far too large. Three
    // units on each axis where two would do differ by a squared length of 3, so it shrinks; the
    // slack alone gives only 0.12 and causes no refit.
    if (!shape.leaf) {
        shape.leaf = tree.insert(reach, &shape);
    } else if (!shape.leaf->volume.Contain(reach) || (shape.leaf->volume.Lengths() - reach.Lengths()).length2() > 1.0) {
        reach.Expand(btVector3(slack, slack, slack));
        tree.update(shape.leaf, reach);
    }
    if (!std::exchange(shape.hasMoved, true)) {
        moved.push_back(&shape);
    }
}

void BroadPhase::Remove(Shape& shape) {
    while (!shape.pairs.empty()) {
        // `Free` takes the pair out of this list, so the loop ends.
        Free(*shape.pairs.back());
    }
    if (shape.leaf) {
        tree.remove(std::exchange(shape.leaf, nullptr));
    }
    if (std::exchange(shape.hasMoved, false)) {
        std::erase(moved, &shape);
    }
}

void BroadPhase::UpdatePairs(Shape& shape) {
    // Each search has its own number; pairs that it did not stamp are the ones that have parted.
    ++searchCount;
    SearchBox(shape.leaf->volume, [&](Shape& other) {
        if (MayMeet(shape, other)) {
            FindOrMakePair(shape, other).lastSearch = searchCount;
        }
        return true;
    });
    // Runs backwards because `Free` erases from this very list, which then shifts only entries
    // already visited. The parting is reported first, while the pair still names its shapes.
    for (size_t index = shape.pairs.size(); index-- > 0;) {
        if (Pair& pair = *shape.pairs[index]; pair.lastSearch != searchCount) {
            reports.AddParting(pair);
            Free(pair);
        }
    }
}

void BroadPhase::ForgetMoved() {
    for (Shape* shape : moved) {
        shape->hasMoved = false;
    }
    moved.clear();
}

bool BroadPhase::MayMeet(const Shape& first, const Shape& second) const {
    // Two static shapes have the same body too: none.
    if (first.body == second.body || !settings.LayersMeet(first.layer, second.layer)) {
        return false;
    }
    if (!first.geometry.shape || !second.geometry.shape || !(first.geometry.IsConvex() || second.geometry.IsConvex())) {
        return false;
    }
    if (std::ranges::any_of(first.ignored, [&](const Ref<Collider>& each) { return each == &second.collider; })) {
        return false;
    }
    // Triggers need no dynamic body and ignore joints; a solid pair needs at least one body that
    // can be pushed.
    return IsTriggerPair(first, second) ||
           ((first.DynamicBody() || second.DynamicBody()) && !AreHeldApart(first.body, second.body));
}

Pair& BroadPhase::FindOrMakePair(Shape& shape, Shape& other) {
    const bool isTrigger = IsTriggerPair(shape, other);
    // Both shapes list their common pairs, so the shorter list is enough.
    const Shape& lessPaired = shape.pairs.size() <= other.pairs.size() ? shape : other;
    for (Pair* pair : lessPaired.pairs) {
        // A pair made before a shape changed its trigger state, or whose first shape is no longer
        // convex, does not match. It keeps its old search number and `UpdatePairs` drops it.
        if (&pair->Other(shape) == &other && &pair->Other(other) == &shape && pair->isTrigger == isTrigger &&
            pair->first->geometry.IsConvex()) {
            return *pair;
        }
    }

    if (sparePairs.empty()) {
        // Shapes keep these pointers, so `pairStore` must never move its elements as it grows.
        sparePairs.push_back(&pairStore.emplace_back());
    }
    Pair& pair = *sparePairs.back();
    sparePairs.pop_back();
    pair = {.first = &shape, .second = &other, .isTrigger = isTrigger};
    // Keeps a convex shape first; `MayMeet` has made sure that there is one.
    if (!shape.geometry.IsConvex()) {
        std::swap(pair.first, pair.second);
    }
    shape.pairs.push_back(&pair);
    other.pairs.push_back(&pair);
    return pair;
}

void BroadPhase::Free(Pair& pair) {
    // The reports let go of the pair before it becomes spare, as the next `FindOrMakePair` may
    // overwrite it.
    reports.Forget(pair);
    std::erase(pair.first->pairs, &pair);
    std::erase(pair.second->pairs, &pair);
    sparePairs.push_back(&pair);
}

}  // namespace Engine::Dynamics
