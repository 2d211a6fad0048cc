#include "trucks/logs/load_check_point.h"

namespace Korvane::Physics::Trucks {

void LoadCheckPoint::OnTriggerEnter(Engine::Collider&, Engine::Collider& other) {
    if (other.Owner().Tag() != LoadArea::tag) {
        return;
    }
    // An area of the point's own kind holds it, even where another one overlaps.
    if (!IsCorrectLoadArea()) {
        loadArea = other.Owner().Get<LoadArea>();
    }
}

void LoadCheckPoint::OnTriggerExit(Engine::Collider&, Engine::Collider& other) {
    // Leaving any area lets go of the held one, even when it was another.
    if (other.Owner().Tag() == LoadArea::tag) {
        loadArea = nullptr;
    }
}

}  // namespace Korvane::Physics::Trucks
