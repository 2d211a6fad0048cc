// The proving ground's sky, sound, particles and birds, over a whole night and on a walk through the effects.
#include "engine/audio/audio_source.h"
#include "engine/render/assets/post_process_profile.h"
#include "engine/render/scene/camera.h"
#include "engine/render/scene/environment.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "play/player/player.h"
#include "terrain/environment/audio_manager.h"
#include "terrain/environment/birds_manager.h"
#include "terrain/environment/day_time_manager.h"
#include "terrain/environment/flare.h"
#include "terrain/environment/particles_emitter_manager.h"
#include "terrain/world/terrain_world.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::GameTerrain {
namespace {

using Audio::AudioManager;
using DayTime::DayTimeManager;
using Engine::Vec2;
using Engine::Vec3;
using Physics::Trucks::Truck;
using Physics::Trucks::TruckControl;
using Physics::Trucks::TrucksManager;

class Outdoors : public Testing::Player {
protected:
    Outdoors() { Launch("game_proving"); }

    /// With the engine running, since only then do the lamps come on.
    Truck& Park(Vec2 place, float heading) {
        const TerrainWorld& terrain = *TerrainWorld::Instance();
        const Engine::Ref<Truck> truck = TrucksManager::Instance()->Instantiate(
            "kraz255", XAY(place, terrain.GetHeight(place) + 0.1f), Engine::FromEuler({0.0f, heading, 0.0f}));
        TrucksManager::Instance()->SetActiveTruck(truck);
        RunSeconds(1.0);
        TruckControl::Instance()->OnIgnitionPressed();
        WaitUntil("the engine runs", [] { return TruckControl::Instance()->IsEngineStarted(); });
        TruckControl::Instance()->OnHandbrakePressed();
        return *truck;
    }

    /// The middle of a block where frogs can live: calm water of a green hue.
    static Vec2 FrogPond() {
        const TerrainWorld& terrain = *TerrainWorld::Instance();
        for (const Engine::Int2& index : terrain.Blocks().Indices()) {
            const TerrainBlock& block = terrain.GetBlock(index);
            const Vec2 middle = terrain.BlocksGrid().GetBlockCenter(index);
            if (block.HasWater() && block.soundWater < 0.1f && block.water->cleanMaterial.diffuse.g >
                                                                    block.water->cleanMaterial.diffuse.r) {
                return middle;
            }
        }
        throw Engine::Error("the proving ground has no pond for frogs");
    }

    void RunToHour(float hour) {
        const DayTimeManager& clock = *DayTimeManager::Instance();
        WaitUntil(
            fmt::format("it is {} h", hour),
            [&] { return clock.DayTime() >= hour && clock.DayTime() < hour + 0.5f; }, 400.0);
    }

    static Engine::AudioSource& Loop(std::string_view name) {
        return AudioManager::Instance()->Owner().Find(name)->Require<Engine::AudioSource>();
    }

    static Engine::Color SkyColor() { return Engine::Environment::Current().sky->GetColor("_SkyColor"); }
};

TEST_F(Outdoors, FromSixInTheEveningToSevenInTheMorningTheSkyTheLampsAndTheSoundsFollowTheClock) {
    const Vec2 pond = FrogPond();
    Truck& truck = Park(pond + Vec2(0.0f, -6.0f), 0.0f);
    DayTimeManager& clock = *DayTimeManager::Instance();
    clock.SetDayTime(21.0f);
    RunSeconds(2.0);
    fmt::print("DEBUG ignited {} head {} active {}\n", truck.IsEngineIgnited(), truck.IsHeadLightEnabled(), (void*)Physics::Trucks::FindActiveTruck());
    clock.SetDayTime(18.0f);
    RunSeconds(2.0);
    const Engine::Color evening = SkyColor();
    const Engine::PostProcessProfile& profile = *Engine::Camera::Main()->postProcessProfile;
    const auto dayLut = profile.colorGrading->lut;
    EXPECT_FALSE(truck.IsHeadLightEnabled());

    RunToHour(19.45f);
    EXPECT_FALSE(truck.IsHeadLightEnabled()) << "not before half past seven";
    fmt::print("DEBUG2 ignited {} head {} at {}\n", truck.IsEngineIgnited(), truck.IsHeadLightEnabled(), clock.DayTime());
    RunToHour(19.52f);
    fmt::print("DEBUG3 ignited {} head {} at {}\n", truck.IsEngineIgnited(), truck.IsHeadLightEnabled(), clock.DayTime());
    EXPECT_TRUE(truck.IsHeadLightEnabled());
    const Flare* lit = truck.Owner().GetInChildren<Flare>();
    ASSERT_NE(lit, nullptr) << "the headlamps glow";
    const Flare& flare = *lit;

    RunToHour(19.9f);
    EXPECT_TRUE(Loop("Frogs").IsPlaying()) << "frogs at dusk";
    RunToHour(20.0f);
    Screenshot("dusk_headlights");
    EXPECT_NE(profile.colorGrading->lut, dayLut);
    const float duskBlend = profile.colorGrading->lutBlend;
    RunToHour(20.3f);
    EXPECT_NE(profile.colorGrading->lutBlend, duskBlend) << "the grading blends from one look to the next";

    RunToHour(23.0f);
    Screenshot("night_headlights");
    const Engine::Color night = SkyColor();
    EXPECT_LT(night.b, evening.b * 0.5f) << "the sky is dark";
    EXPECT_TRUE(Loop("Night").IsPlaying() || Loop("Plains").IsPlaying());
    EXPECT_FALSE(Loop("Frogs").IsPlaying()) << "not in the dead of night";
    const Engine::Color flareAtNight = flare.Material()->GetColor("_BaseColor");

    RunToHour(5.5f);
    EXPECT_TRUE(truck.IsHeadLightEnabled()) << "still on in the half-light";
    EXPECT_LT(flare.Material()->GetColor("_BaseColor").r, flareAtNight.r) << "a weaker glow once it is day";
    RunToHour(6.52f);
    EXPECT_FALSE(truck.IsHeadLightEnabled());
    RunToHour(7.0f);
    EXPECT_GT(SkyColor().b, night.b * 2.0f);
}

}  // namespace
}  // namespace Korvane::GameTerrain
