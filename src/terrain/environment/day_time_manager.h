// The level's clock in game hours. It tells whether it is night and how dark, blends the sky, the fog, the sun, the
// ambient light and the grading between the looks of day, dusk, night and dawn, and puts the truck's headlights on
// for the night.
#pragma once

#include "engine/render/assets/post_process_profile.h"
#include "engine/render/scene/light.h"
#include "framework/singletons/singletons.h"
#include "terrain/environment/daytime_params.h"

namespace Korvane::DayTime {

/// Start hours.
enum class DayTimePreset { MiddleNight = 0, Morning = 6, LateMorning = 8, Noon = 12, Evening = 20 };

/// Whether an hour counts as night, and how dark it is from 0 to 1.
struct NightState {
    bool isNight = false;
    float nightFactor = 0.0f;
};

/// Dark from 22 h to 5 h; it darkens from 19 h and lightens until 7 h. `IsNight` ends at 5 h, while it is still dark.
NightState NightOf(float hour);

/// The two looks that an hour lies between, and how far it is from the first (0) to the second (1).
struct SkyBlend {
    const DaytimeParams* from = nullptr;
    const DaytimeParams* to = nullptr;
    float blend = 0.0f;
};

class DayTimeManager : public Vek::Singletons::SceneSingletonBehaviour<DayTimeManager> {
public:
    static constexpr float dayDuration = 2700.0f;  ///< Seconds of play in 24 game hours.
    static constexpr float nightStartBegin = 19.0f;
    static constexpr float nightStartEnd = 22.0f;
    static constexpr float nightEndBegin = 5.0f;
    static constexpr float nightEndEnd = 7.0f;
    static constexpr float daytimeTransition = 1.0f;          ///< Hours over which one day look becomes another.
    static constexpr float headlightToggleTimeOffset = 0.5f;  ///< Hours.

    static void Describe(Engine::Type<DayTimeManager>& type);

    float DayTime() const { return dayTime; }
    void SetDayTime(DayTimePreset preset) { dayTime = static_cast<float>(preset); }
    void SetDayTime(float hours) { dayTime = hours; }
    bool IsDayTimeFreeze() const { return isDayTimeFreeze; }
    void SetIsDayTimeFreeze(bool freeze) { isDayTimeFreeze = freeze; }
    bool IsNight() const { return NightOf(dayTime).isNight; }
    float NightFactor() const { return NightOf(dayTime).nightFactor; }

    /// The looks that the clock blends now.
    SkyBlend CurrentBlend() const;
    int DayVariant() const { return dayVariant; }
    int DayNextVariant() const { return dayNextVariant; }

protected:
    void OnInit() override { isDayTimeFreeze = false; }
    void OnRelease() override { headlights.Stop(); }

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    void TakeOverScene();
    float StartHour() const;
    void Advance(float hours);
    void ChangeDayVariant(float hours);
    void Apply(const SkyBlend& sky, float nightFactor);
    void ApplyGrading(const SkyBlend& sky, float nightFactor) const;
    Engine::Routine SwitchHeadlights();

    std::shared_ptr<Engine::PostProcessProfile> postProcessProfile;
    Engine::Ref<Engine::Light> sun;
    DaytimeParams paramsNight;
    DaytimeParams paramsNightToDay;
    DaytimeParams paramsDayToNight;
    std::vector<DaytimeParams> dayVariants;  ///< At least one.
    DayTimePreset startDayTime = DayTimePreset::Noon;

    float dayTime = 12.0f;  ///< Hours, from 0 up to 24 after each frame.
    bool isDayTimeFreeze = false;
    std::uint8_t dayVariant = 0;
    std::uint8_t dayNextVariant = 0;
    float dayVariantParam = 0.0f;  ///< From the current day look to the next one.
    float dayVariantDelay = 0.0f;  ///< Hours since the next day look was last chosen.
    Engine::RoutineHandle headlights;
};

/// False outside a level.
inline bool IsNight() {
    return DayTimeManager::Instance() && DayTimeManager::Instance()->IsNight();
}

/// 0 outside a level.
inline float NightFactor() {
    return DayTimeManager::Instance() ? DayTimeManager::Instance()->NightFactor() : 0.0f;
}

}  // namespace Korvane::DayTime
