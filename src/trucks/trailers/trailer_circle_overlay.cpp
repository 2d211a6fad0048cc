/*
 * Draws the hitch ring in one of two shapes, chosen by a flag whose setter rebuilds the mesh.
 */
#include "trucks/trailers/trailer_circle_overlay.h"

#include "trucks/vehicle/truck.h"

namespace Korvane::Physics::Trucks {

using namespace Engine;

void TrailerCircleOverlay::Describe(Type<TrailerCircleOverlay>& type) {
    type.Base<TruckCircleOverlay>().Field("isHeavy", &TrailerCircleOverlay::isHeavy);
}

void TrailerCircleOverlay::SetIsHeavy(bool value) {
    isHeavy = value;
    UpdateMesh();
}

// A heavy ring gets one lift in all directions and so stays flat; a cart's takes the lift of
// CircleLocatorOverlay.
float TrailerCircleOverlay::RingLift(const Vec3& direction) const {
    return isHeavy ? heightOffset : CircleLocatorOverlay::RingLift(direction);
}

}  // namespace Korvane::Physics::Trucks
