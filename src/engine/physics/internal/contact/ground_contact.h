// Contacts with a height field. They are found anew in each sub-step, so they follow its edits at once. Bullet's own
// treat each triangle as a thin plate: wheels bounce on the seams, hover over new ruts, and what is buried stays so.
#pragma once

#include "engine/physics/internal/contact/ground.h"
#include "engine/physics/internal/pair.h"

namespace Engine::Dynamics {

struct GroundContact {
    btVector3 onShape;
    btVector3 onGround;
    btVector3 normal;
};

struct GroundContacts {
    void Add(const GroundContact& contact) { items[count++] = contact; }

    std::array<GroundContact, maxContacts> items;
    int count = 0;
};

/// For a pair whose second shape is a height field.
void FindGroundContacts(Pair& pair);

/// A wheel counts as two discs. Nothing if that will not do, because it lies flat or is buried to the hub.
std::optional<GroundContacts> RollingContacts(const Shape& wheel, const Ground& ground);

}  // namespace Engine::Dynamics
