// Exact tests between shapes.
#pragma once

#include "engine/physics/internal/pair.h"

namespace Engine::Dynamics {

/// Brings the pair's manifold up to date with the poses of its shapes.
void FindContacts(Pair& pair);

bool Overlaps(const btConvexShape& convex, const btTransform& pose, const Shape& other);

}  // namespace Engine::Dynamics
