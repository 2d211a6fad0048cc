/*
 * Runs the level's clock and writes the look that belongs to the hour into the scene. The first
 * frame takes over the sky and the sun, picks the start hour and starts the headlight routine.
 * Each later step moves the hour on, perhaps changes the day look, then blends two looks and
 * applies the result. NightOf is the one source of darkness: CurrentBlend, the vignette and the
 * grain all derive from it. The headlights run beside this in their own routine, which reads the
 * same hour but compares it with its own limits.
 */
#include "terrain/environment/day_time_manager.h"

#include "engine/math/random.h"
#include "engine/render/scene/environment.h"
#include "engine/scene/scenes.h"
#include "framework/tools/math.h"
#include "terrain/ports.h"

namespace Korvane::DayTime {
namespace {

using GameTerrain::Ports::LevelClock;

// 24 / 2700 is about 0.0089 game hours a second, so a game hour lasts 112.5 seconds.
constexpr float hoursPerSecond = 24.0f / DayTimeManager::dayDuration;
// 19.5 h, half an hour after it starts to darken.
constexpr float headlightsOnAfter = DayTimeManager::nightStartBegin + DayTimeManager::headlightToggleTimeOffset;
// 6.5 h, half an hour before it is fully light.
constexpr float headlightsOffAfter = DayTimeManager::nightEndEnd - DayTimeManager::headlightToggleTimeOffset;

const Engine::PropertyId idFogColor = "_FogColor";
const Engine::PropertyId idSkyColor = "_SkyColor";
const Engine::PropertyId idHorizonColor = "_HorizonColor";
const Engine::PropertyId idFogScatterColor = "_FogScatterColor";
const Engine::PropertyId idFogScatterDir = "_FogScatterDir";
const Engine::PropertyId idScatterAngle = "_ScatterAngle";

// Takes a pointer to the field, so that one function blends any field that Lerp accepts, with the
// same two looks and the same share.
template <class T>
T Blend(const SkyBlend& sky, T DaytimeParams::*field) {
    return Engine::Lerp(sky.from->*field, sky.to->*field, sky.blend);
}

// The same for the colours one level deeper, in the look's ambient light.
Color Blend(const SkyBlend& sky, Color AmbientColor::*field) {
    return Engine::Lerp(sky.from->ambient.*field, sky.to->ambient.*field, sky.blend);
}

}  // namespace

// Expects an hour from 0 to 24. The tests run in order, and 19 h sharp and 7 h sharp both fall
// through to full day.
NightState NightOf(float hour) {
    using M = DayTimeManager;
    using Tools::Math::Herp01;
    if (hour > M::nightStartBegin && hour < M::nightStartEnd) {
        // At 20.5 h the share given to Herp01 is 1.5 / 3 = 0.5.
        return {true, Herp01((hour - M::nightStartBegin) / (M::nightStartEnd - M::nightStartBegin))};
    }
    // Joined with "or" because the dark stretch runs across midnight: 23 h passes the first test,
    // 3 h the second.
    if (hour >= M::nightStartEnd || hour <= M::nightEndBegin) {
        return {true, 1.0f};
    }
    if (hour < M::nightEndEnd) {
        // The share falls here: 5.5 h gives 1 - 0.5 / 2 = 0.75.
        return {false, Herp01(1.0f - (hour - M::nightEndBegin) / (M::nightEndEnd - M::nightEndBegin))};
    }
    return {false, 0.0f};
}

// The names are the keys of the fields. The running state of the day looks is registered beside
// the settings; the headlight routine's handle is not.
void DayTimeManager::Describe(Engine::Type<DayTimeManager>& type) {
    using T = DayTimeManager;
    type.Field("postProcessProfile", &T::postProcessProfile).Field("sun", &T::sun);
    type.Field("paramsNight", &T::paramsNight).Field("paramsNightToDay", &T::paramsNightToDay);
    type.Field("paramsDayToNight", &T::paramsDayToNight).Field("dayVariants", &T::dayVariants);
    type.Field("startDayTime", &T::startDayTime).Field("dayTime", &T::dayTime);
    type.Field("isDayTimeFreeze", &T::isDayTimeFreeze).Field("dayVariant", &T::dayVariant);
    type.Field("dayNextVariant", &T::dayNextVariant).Field("dayVariantParam", &T::dayVariantParam);
    type.Field("dayVariantDelay", &T::dayVariantDelay);
}

// Turns the darkness into a pair of looks. Dusk and dawn each have two halves that meet at
// darkness 0.5, where the transitional look stands alone. The result points into this manager's
// own looks, so it must not outlive them or a change of the list. An index outside the list makes
// `at` throw.
SkyBlend DayTimeManager::CurrentBlend() const {
    const auto [isNight, night] = NightOf(dayTime);
    const DaytimeParams* day = &dayVariants.at(dayVariant);
    if (isNight) {
        // Darkness 0.25 gives day to dusk at 0.5; darkness 0.75 gives dusk to night at 0.5.
        return night < 0.5f ? SkyBlend{day, &paramsDayToNight, 2.0f * night}
                            : SkyBlend{&paramsDayToNight, &paramsNight, 2.0f * night - 1.0f};
    }
    // Dawn runs the other way, as darkness falls: 1 gives the night alone, 0.75 gives 0.5, and
    // near 0.5 the dawn look is almost reached.
    if (night > 0.5f) {
        return {&paramsNight, &paramsNightToDay, 2.0f - 2.0f * night};
    }
    // The exact comparison with zero works because NightOf returns a literal 0 outside its ramps.
    // Two day looks are thus mixed in full daylight only.
    if (night == 0.0f && dayNextVariant != dayVariant) {
        return {day, &dayVariants.at(dayNextVariant), dayVariantParam};
    }
    // Second half of the dawn, 0.25 giving 0.5. It also serves a plain day: darkness 0 gives 1,
    // the day look alone.
    return {&paramsNightToDay, day, 1.0f - 2.0f * night};
}

// Throws before anything is taken over, so without a day look neither the scene is touched nor the
// headlight routine started.
void DayTimeManager::OnFirstFrame() {
    if (dayVariants.empty()) {
        throw Engine::DataError("the clock needs at least one day look");
    }
    TakeOverScene();
    dayTime = StartHour();
    headlights = Restart(headlights, SwitchHeadlights());
}

void DayTimeManager::TakeOverScene() {
    Engine::Environment& environment = Engine::Environment::Current();
    // A scene may have no sky material; Apply tests for it again.
    if (environment.sky) {
        environment.sky = environment.sky->Copy();  // The colours written each frame must not reach the shared asset.
    }
    if (!sun) {
        sun = Engine::Light::Sun();
    }
    // Whatever was configured, the sun is the first light of the scene: the level's scene lists it first.
    sun = Engine::Scenes::FindComponent<Engine::Light>();
}

// In single player the hour follows from the play time, so it continues where the player left off.
// 5400 seconds add 48 hours, which turns a start at 12 into 60, and Advance brings that back to
// 12.
float DayTimeManager::StartHour() const {
    const LevelClock clock = GameTerrain::Ports::FindLevelClock();
    const auto start = static_cast<float>(startDayTime);
    switch (clock.mode) {
        case LevelClock::Mode::SinglePlayer:
            return start + clock.playTime * hoursPerSecond;  // The first frame wraps it into the day.
        case LevelClock::Mode::Challenge:
            // Keeps the hour that the field already holds when the challenge has one of its own.
            return clock.hasDayTime ? dayTime : start;
        default:
            return start;
    }
}

void DayTimeManager::OnFrame() {
    if (dayVariants.empty()) {
        return;  // Reported on the first frame.
    }
    // Freezing only makes the step zero. The look is still applied each frame, so an hour set by
    // hand shows even while the clock stands.
    const float hours = isDayTimeFreeze ? 0.0f : Engine::Time::Delta() * hoursPerSecond;
    Advance(hours);
    ChangeDayVariant(hours);
    Apply(CurrentBlend(), NightFactor());
}

void DayTimeManager::Advance(float hours) {
    dayTime += hours;
    // A loop and not a single subtraction, since the start hour may lie several days ahead.
    while (dayTime >= 24.0f) {
        dayTime -= 24.0f;
    }
}

// Waits half a game hour, picks a look at random, then blends to it over one game hour, and starts
// again. Both counters move by game hours, so a frozen clock holds them too.
void DayTimeManager::ChangeDayVariant(float hours) {
    // Leaves the looks alone outside 7 h to 18 h.
    if (dayTime <= nightEndEnd || dayTime >= 18.0f) {
        return;
    }
    if (dayNextVariant == dayVariant) {
        dayVariantDelay += hours;
        if (dayVariantDelay > 0.5f * daytimeTransition) {
            // The pick may be the current look again; then nothing visible changes and the wait
            // starts over.
            dayNextVariant = static_cast<std::uint8_t>(Engine::Random().Range(0, static_cast<int>(dayVariants.size())));
            // The share also runs while both looks are the same, so without this reset the new
            // look would start about half blended in.
            dayVariantParam = 0.0f;
            dayVariantDelay = 0.0f;
        }
    }
    dayVariantParam = std::min(dayVariantParam + hours / daytimeTransition, 1.0f);
    // The blend is complete: the next look becomes the current one, and their being equal starts
    // the next wait.
    if (dayVariantParam >= 1.0f) {
        dayVariantParam = 0.0f;
        dayVariant = dayNextVariant;
    }
}

void DayTimeManager::Apply(const SkyBlend& sky, float nightFactor) {
    ApplyGrading(sky, nightFactor);

    Engine::Environment& environment = Engine::Environment::Current();
    // The cube map is not blended but switched past the middle, and assigned only when it differs.
    const auto& reflection = (sky.blend > 0.5f ? sky.to : sky.from)->customReflection;
    if (environment.reflection != reflection) {
        environment.reflection = reflection;
    }

    const Vec3 sunDir = Blend(sky, &DaytimeParams::sunDir);
    environment.fogDensity = Blend(sky, &DaytimeParams::fogDensity);
    environment.fogStart = Blend(sky, &DaytimeParams::fogStartDist);
    environment.fogColor = Blend(sky, &DaytimeParams::fogColor);
    if (environment.sky) {
        Engine::Material& material = *environment.sky;
        material.SetColor(idFogColor, environment.fogColor);
        material.SetColor(idSkyColor, Blend(sky, &DaytimeParams::skyColor));
        material.SetColor(idHorizonColor, Blend(sky, &DaytimeParams::horizonColor));
        material.SetColor(idFogScatterColor, Blend(sky, &DaytimeParams::fogScatterColor));
        material.SetVector(idFogScatterDir, Vec4(sunDir, 0.0f));
        const float scatterAngle = Blend(sky, &DaytimeParams::fogScatterAngle);
        // The material takes the inverse of the angle, 0.5 radians giving 2. The lower bound keeps
        // an angle of zero from dividing by zero.
        material.SetFloat(idScatterAngle, 1.0f / std::max(scatterAngle, Engine::smallestFloat));
    }
    environment.ambientSky = Blend(sky, &AmbientColor::posY);
    environment.ambientEquator = Blend(sky, &AmbientColor::midY);
    environment.ambientGround = Blend(sky, &AmbientColor::negY);

    if (sun) {
        // Turns the light so that its forward axis points the way the sunlight travels, the same
        // direction the sky's glow gets.
        sun->Owner().SetLocalRotation(Engine::FromToRotation(Engine::Axis::forward, sunDir));
        sun->color = Blend(sky, &DaytimeParams::sunColor);
    }
}

// Each effect is optional in the profile, so each is tested by itself.
void DayTimeManager::ApplyGrading(const SkyBlend& sky, float nightFactor) const {
    if (!postProcessProfile) {
        return;
    }
    Engine::PostProcessProfile& profile = *postProcessProfile;
    if (profile.colorGrading) {
        profile.colorGrading->BlendLuts(sky.from->textureLUT, sky.to->textureLUT, sky.blend);
    }
    if (profile.vignette) {
        // The grey goes from 0.2 / 3, about 0.07, by day to 1 / 3 in full night, while the
        // intensity stays fixed.
        const float shade = Engine::Lerp(0.2f, 1.0f, nightFactor) / 3.0f;
        profile.vignette->intensity = 0.2f;
        profile.vignette->color = Color{shade, shade, shade, 1.0f};
    }
    if (profile.grain) {
        profile.grain->intensity = nightFactor / 3.0f;
    }
}

// Looks once a second and never ends by itself; OnRelease stops it through the handle.
Engine::Routine DayTimeManager::SwitchHeadlights() {
    namespace Ports = GameTerrain::Ports;
    while (true) {
        // Between levels, or before a truck is chosen, there is none: the pass is skipped.
        if (Ports::FindActiveTruck()) {
            const bool isOn = Ports::IsActiveTruckHeadLightEnabled();
            // Also turns the lights back on, within about a second, when they are switched off
            // during these hours.
            if ((dayTime > headlightsOnAfter || dayTime < headlightsOffAfter) && !isOn) {
                Ports::EnableActiveTruckHeadLight(true);
            } else if (dayTime > headlightsOffAfter && dayTime < nightStartBegin && isOn) {
                Ports::EnableActiveTruckHeadLight(false);
            }
        }
        co_await Engine::GameSeconds(1.0f);
    }
}

}  // namespace Korvane::DayTime
