/*
 * Tests with a box overlap query whether an add-on, or a load of logs, has room where it stands.
 * Each function walks the colliders met and refuses at the first that may not be there; the test
 * for a load also gathers the loose bundles in its way.
 */
#include "trucks/addons/addon_placement.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "trucks/logs/manual_logs.h"
#include "trucks/vehicle/truck.h"

namespace Korvane::Physics::Trucks::TruckTools {

using namespace Engine;

bool CanPlaceAddon(const TruckAddon& addon) {
    const Object& place = addon.Owner();
    const Bounds& bounds = addon.LocalBounds();
    std::array<Collider*, 20> found;
    const Truck* truck = addon.OwnerTruck();
    for (const Collider* hit :
         Engine::Physics::OverlapBox(place.TransformPoint(bounds.center), bounds.extents, place.Rotation(), found)) {
        // Without an owner truck there is nothing that the box may touch, so any collider met
        // refuses the add-on.
        if (!truck || !hit->Owner().IsWithin(truck->Owner())) {
            return false;
        }
    }
    return true;
}

bool CanPlaceLogs(const Logs& logs, const TruckAddon& loadableAddon, std::vector<ManualLogs*>& inTheWay) {
    inTheWay.clear();
    const Object& load = logs.Owner();
    // The box is laid across the load, its length and width swapped: the query is meant to reach the bundles that
    // were laid across the areas.
    const Vec3 extents = logs.LocalBounds().extents;
    const Vec3 halfSize(extents.z, extents.y, extents.x);
    std::array<Collider*, 200> found;
    const Truck* truck = loadableAddon.OwnerTruck();
    for (const Collider* hit : Engine::Physics::OverlapBox(logs.Bounds().center, halfSize, load.Rotation(), found)) {
        const bool isForeign = (loadableAddon.IsTrailer() && !hit->Owner().IsWithin(loadableAddon.Owner())) ||
                               (truck && !hit->Owner().IsWithin(truck->Owner()));
        if (!isForeign) {
            continue;
        }
        // A foreign collider with no rigid body yields no bundle, and so refuses the load.
        const RigidBody* body = hit->AttachedBody();
        ManualLogs* bundle = body ? body->Owner().Get<ManualLogs>() : nullptr;
        if (!bundle || std::ranges::find(inTheWay, bundle) != inTheWay.end()) {
            return false;
        }
        // A later refusal leaves the bundles gathered so far in the list, so it counts only when
        // the result is true.
        inTheWay.push_back(bundle);
    }
    return true;
}

}  // namespace Korvane::Physics::Trucks::TruckTools
