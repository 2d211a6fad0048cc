#include "trucks/addons/addon_placement.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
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
        if (!truck || !hit->Owner().IsWithin(truck->Owner())) {
            return false;
        }
    }
    return true;
}

}  // namespace Korvane::Physics::Trucks::TruckTools
