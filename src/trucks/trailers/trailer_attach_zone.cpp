/*
 * Guides the hooking of one trailer. InitializeData binds the trailer and makes the circle; then
 * on each frame the zone follows the trailer's hitch frame and the circle follows the truck's
 * hitch, until the trailer is hooked, the truck is too far off or one of them is gone. Each of
 * these ends destroys the zone, and the circle goes with it.
 */
#include "trucks/trailers/trailer_attach_zone.h"

#include "engine/scene/templates.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/trailers/trailers_manager.h"

namespace Korvane::Physics::Trucks {

using namespace Engine;

void TrailerCircleOverlay::Describe(Type<TrailerCircleOverlay>& type) {
    type.Base<TruckCircleOverlay>().Field("isHeavy", &TrailerCircleOverlay::isHeavy);
}

void TrailerCircleOverlay::SetIsHeavy(bool value) {
    isHeavy = value;
    UpdateMesh();
}

float TrailerCircleOverlay::RingLift(const Vec3& direction) const {
    return isHeavy ? heightOffset : CircleLocatorOverlay::RingLift(direction);
}

void TrailerAttachZone::Describe(Type<TrailerAttachZone>& type) {
    type.Field("circleTemplate", &TrailerAttachZone::circleTemplate);
}

void TrailerAttachZone::InitializeData(TruckTrailer& bound) {
    trailer = bound;
    Truck* truck = FindActiveTruck();
    if (!circleTemplate || !truck) {
        return;
    }
    TrailerCircleOverlay& made = Engine::Instantiate(*circleTemplate, {.parent = &Owner(), .active = true});
    circle = made;
    // Placed before SetIsHeavy builds the mesh, so the ring is built at the hitch.
    PlaceCircle(*truck);
    made.SetIsHeavy(bound.IsHeavy());
}

void TrailerAttachZone::PlaceCircle(const Truck& truck) const {
    if (circle && trailer) {
        circle->Owner().SetPosition(TrailersManager::HitchWorldPoint(truck, trailer->IsHeavy()));
    }
}

void TrailerAttachZone::OnFrame() {
    const auto& manager = TrailersManager::Instance();
    Truck* truck = FindActiveTruck();
    // A towing truck here means that the trailer was hooked by some other way, so the offer is
    // void.
    if (!manager || !truck || !trailer || trailer->TowingTruck()) {
        Owner().Destroy();
        return;
    }
    // A zone already marked for destruction must not hook the trailer.
    if (Owner().IsDoomed()) {
        return;
    }
    Owner().SetPosition(trailer->AttachFrameWorldPosition());
    PlaceCircle(*truck);
    const float distance = TrailersManager::HitchDistance(*truck, *trailer);
    if (distance > manager->ShowDistance()) {
        // Closeness alone is not enough: a dot product above 0.17 keeps the two headings within
        // about 80 degrees, so a truck facing the opposite way does not hook.
        Owner().Destroy();
    } else if (distance < manager->AttachDistance() &&
               glm::dot(truck->Owner().Forward(), trailer->Forward()) > minHeadingDot) {
        manager->AttachTrailerToTruck(*trailer, *truck, true);
        Owner().Destroy();
    }
}

void TrailerAttachZone::OnDestroy() {
    if (circle) {
        circle->Owner().Destroy();
    }
}

}  // namespace Korvane::Physics::Trucks
