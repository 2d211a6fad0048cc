#include "levels/locators/night_lamp.h"

#include "terrain/environment/day_time_manager.h"

namespace Korvane::Level {

using namespace Engine;

void NightLamp::Describe(Type<NightLamp>& type) {
    type.Field("light", &NightLamp::light)
        .Field("panels", &NightLamp::panels)
        .Field("intensity", &NightLamp::intensity)
        .Field("dayTint", &NightLamp::dayTint)
        .Field("nightTint", &NightLamp::nightTint);
}

/// 0 by day, 1 at full night, in between at dusk and dawn.
void NightLamp::OnFrame() {
    const auto& clock = DayTime::DayTimeManager::Instance();
    const float lit = clock ? clock->NightFactor() : 0.0f;
    if (light) {
        light->intensity = intensity * lit;
        light->SetEnabled(lit > 0.0f);  // A light of no intensity would still be counted against a draw's lamps.
    }
    for (const Ref<MeshRenderer>& panel : panels) {
        if (panel) {
            panel->tint = Lerp(dayTint, nightTint, lit);
        }
    }
}

}  // namespace Korvane::Level
