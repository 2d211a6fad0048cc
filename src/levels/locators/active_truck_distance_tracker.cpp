/*
 * Runs an endless routine from the first frame that compares the distance to the active truck with
 * a limit and fades the canvas group when the limit is crossed.
 */
#include "levels/locators/active_truck_distance_tracker.h"

#include "engine/tween/tween.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Level::Locator {

using namespace Engine;

void ActiveTruckDistanceTracker::Describe(Engine::Type<ActiveTruckDistanceTracker>& type) {
    type.Field("canvasGroup", &ActiveTruckDistanceTracker::canvasGroup);
    type.Field("maxDistance", &ActiveTruckDistanceTracker::maxDistance);
}

void ActiveTruckDistanceTracker::OnFirstFrame() {
    StartRoutine(TrackDistanceRoutine());
}

Routine ActiveTruckDistanceTracker::TrackDistanceRoutine() {
    while (true) {
        // With no active truck the last state stays, and the routine still waits before it looks
        // again.
        if (const Physics::Trucks::Truck* truck = Physics::Trucks::FindActiveTruck()) {
            const float distance = glm::distance(Owner().Position(), truck->Owner().Position());
            // Testing the flag as well starts one fade per crossing. With a limit of 50, a check
            // at 51 hides, one at 60 does nothing, and one at 50 shows again.
            if (distance > maxDistance && !isHided) {
                isHided = true;
                FadeTo(0.0f);
            } else if (distance <= maxDistance && isHided) {
                isHided = false;
                FadeTo(1.0f);
            }
        }
        co_await GameSeconds(checkInterval);
    }
}

void ActiveTruckDistanceTracker::FadeTo(float alpha) {
    if (canvasGroup) {
        Tweens::To(*canvasGroup, &Ui::CanvasGroup::Alpha, &Ui::CanvasGroup::SetAlpha, alpha, fadeSeconds);
    }
}

}  // namespace Korvane::Level::Locator
