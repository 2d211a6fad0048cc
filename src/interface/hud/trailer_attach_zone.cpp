/*
 * Watches a free trailer each frame and hitches it to the active truck once the truck's hitch
 * point is near enough and the headings agree. InitializeData stores the trailer and hangs a
 * circle on the truck at its hitch point; OnFrame then asks NextHitchStep for a verdict and acts
 * on it. Leaving and hitching both end by destroying the owner, and OnDestroy takes the circle
 * away with it.
 */
#include "interface/hud/trailer_attach_zone.h"

#include "framework/tools/extensions/vector_extentions.h"
#include "interface/ports.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Gui {

using namespace Engine;
using Physics::Trucks::FindActiveTruck;
using Physics::Trucks::Truck;

HitchStep NextHitchStep(const Vec3& hitchPoint, const Vec3& trailerFrame, const Vec3& truckForward,
                        const Vec3& trailerForward, float showDistance, float attachDistance) {
    const float distance = glm::distance(XZ(hitchPoint), XZ(trailerFrame));
    // The range is checked first, so the heading counts only inside showDistance. With a
    // showDistance of 10 and an attachDistance of 2, a distance of 12 gives Leave, 5 gives Wait,
    // and 1 gives Attach if the headings agree.
    if (distance > showDistance) {
        return HitchStep::Leave;
    }
    const bool isAligned = glm::dot(truckForward, trailerForward) > TrailerAttachZone::minHeadingDot;
    return distance < attachDistance && isAligned ? HitchStep::Attach : HitchStep::Wait;
}

void TrailerAttachZone::Describe(Type<TrailerAttachZone>& type) {
    type.Base<WorldToScreenGraphic>().Field("trailerCircleOverlayTemplate",
                                            &TrailerAttachZone::trailerCircleOverlayTemplate);
}

void TrailerAttachZone::InitializeData(Object& value) {
    trailer = &value;
    ShowOverlay();
}

void TrailerAttachZone::ShowOverlay() {
    Truck* truck = FindActiveTruck();
    if (!truck || !trailer || !trailerCircleOverlayTemplate) {
        return;
    }
    Object* body = Ports::TrailerAttachBody(*truck);
    // The circle hangs on the truck's side, not the trailer's, so it travels with the hitch point;
    // the truck's own object is the parent when there is no attach body.
    overlay = &Instantiate(*trailerCircleOverlayTemplate, {.parent = body ? body : &truck->Owner()});
    overlay->SetPosition(Ports::HitchPointFor(*truck, *trailer));
    overlay->SetRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
    Ports::SetHitchCircleHeavy(*overlay, Ports::IsHeavyTrailer(*trailer));
}

void TrailerAttachZone::OnFrame() {
    Truck* truck = FindActiveTruck();
    if (!truck || !trailer) {
        Owner().Destroy();  // The trailer, or the truck's turn, is gone.
        return;
    }
    switch (NextHitchStep(Ports::HitchPointFor(*truck, *trailer), Ports::TrailerAttachFramePosition(*trailer),
                          truck->Owner().Forward(), trailer->Forward(), Ports::TrailerShowDistance(),
                          Ports::TrailerAttachDistance())) {
        case HitchStep::Leave:
            Owner().Destroy();
            break;
        case HitchStep::Attach:
            AttachTrailer();
            break;
        case HitchStep::Wait:
            break;
    }
}

void TrailerAttachZone::AttachTrailer() {
    if (Truck* truck = FindActiveTruck(); truck && trailer) {
        Ports::AttachTrailerToTruck(*trailer, *truck);
    }
    Owner().Destroy();
}

void TrailerAttachZone::OnDestroy() {
    Engine::Destroy(overlay);
}

}  // namespace Korvane::Gui
