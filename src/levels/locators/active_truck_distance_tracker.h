// Fades a station's billboard out while the driven truck is far away, so that only the stations near it are labelled.
#pragma once

#include "engine/scene/prelude.h"
#include "engine/ui/graphics/canvas_group.h"

namespace Korvane::Level::Locator {

class ActiveTruckDistanceTracker final : public Engine::Component {
public:
    /// Seconds of game time between checks, and the length of a fade.
    static constexpr float checkInterval = 1.0f;
    static constexpr float fadeSeconds = 1.0f;

    static void Describe(Engine::Type<ActiveTruckDistanceTracker>& type);

    bool IsHided() const { return isHided; }

    void OnFirstFrame() override;

private:
    Engine::Routine TrackDistanceRoutine();
    void FadeTo(float alpha);

    Engine::Ref<Engine::Ui::CanvasGroup> canvasGroup;  ///< May be none: then it only keeps `isHided`.
    float maxDistance = 50.0f;                         ///< Metres; at exactly this distance it shows.
    bool isHided = false;
};

}  // namespace Korvane::Level::Locator
