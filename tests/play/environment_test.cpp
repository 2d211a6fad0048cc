// The proving ground's sky, sound, particles and birds, over a whole night and on a walk through the effects.
#include "engine/render/scene/environment.h"

#include "bake/level/routes.h"
#include "engine/audio/audio_source.h"
#include "engine/math/random.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/assets/post_process_profile.h"
#include "engine/render/scene/camera.h"
#include "engine/scene/scenes.h"
#include "framework/services/services_manager.h"
#include "framework/shell/quality/quality_service.h"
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

    /// In neutral with the engine running, since only then do the lamps come on, and it would stall in gear.
    Truck& Park(Vec2 place, float heading) {
        const TerrainWorld& terrain = *TerrainWorld::Instance();
        const Engine::Ref<Truck> truck = TrucksManager::Instance()->Instantiate(
            "kraz255", XAY(place, terrain.GetHeight(place) + 0.1f), Engine::FromEuler({0.0f, heading, 0.0f}));
        TrucksManager::Instance()->SetActiveTruck(truck);
        RunSeconds(1.0);
        TruckControl::Instance()->OnIgnitionPressed();
        WaitUntil("the engine runs", [] { return TruckControl::Instance()->IsEngineStarted(); });
        // It idles on its parking brake in the gear that the gearbox itself picks, as a player leaves it.
        EXPECT_TRUE(TruckControl::Instance()->IsHanbrakeEnabled());
        return *truck;
    }

    /// Dry ground in a block where frogs can live: one with calm water of a green hue.
    static Vec2 ByAFrogPond() {
        const TerrainWorld& terrain = *TerrainWorld::Instance();
        for (const Engine::Int2& index : terrain.Blocks().Indices()) {
            const TerrainBlock& block = terrain.GetBlock(index);
            if (!block.HasWater() || block.soundWater > 0.1f ||
                block.water->cleanMaterial.diffuse.g <= block.water->cleanMaterial.diffuse.r) {
                continue;
            }
            const Vec2 origin = terrain.BlocksGrid().GetBlockOrigin(index);
            for (float x = 2.0f; x < 16.0f; x += 2.0f) {
                for (float z = 2.0f; z < 16.0f; z += 2.0f) {
                    const Vec2 place = origin + Vec2(x, z);
                    const auto isDry = [&](Vec2 offset) { return terrain.GetWaterLevel(place + offset) < 0.01f; };
                    if (isDry({0, 0}) && isDry({4, 0}) && isDry({-4, 0}) && isDry({0, 5}) && isDry({0, -5})) {
                        return place;
                    }
                }
            }
        }
        throw Engine::Error("the proving ground has no pond for frogs");
    }

    void RunToHour(float hour) {
        const DayTimeManager& clock = *DayTimeManager::Instance();
        WaitUntil(
            fmt::format("it is {} h", hour), [&] { return clock.DayTime() >= hour && clock.DayTime() < hour + 0.5f; },
            600.0);
    }

    void ShootFromAhead(const Truck& truck, std::string_view name) {
        Engine::Object& eye = Engine::Object::Create("Eye");
        eye.SetPosition(truck.Owner().TransformPoint({3.0f, 2.0f, 14.0f}));
        eye.LookAt(truck.Owner().TransformPoint({0.0f, 1.2f, 0.0f}));
        Engine::Camera& camera = eye.Add<Engine::Camera>();
        camera.order = 1;
        RunFrames();  // The glows turn to the newest main camera on the next frame.
        Screenshot(name);
        eye.Destroy();
    }

    static Engine::AudioSource& Loop(std::string_view name) {
        return AudioManager::Instance()->Owner().Find(name)->Require<Engine::AudioSource>();
    }

    static Engine::Color SkyColor() { return Engine::Environment::Current().sky->GetColor("_SkyColor"); }
};

TEST_F(Outdoors, FromSixInTheEveningToSevenInTheMorningTheSkyTheLampsAndTheSoundsFollowTheClock) {
    Truck& truck = Park(ByAFrogPond(), 0.0f);
    DayTimeManager& clock = *DayTimeManager::Instance();
    clock.SetDayTime(18.0f);
    RunSeconds(2.0);
    const Engine::Color evening = SkyColor();
    const Engine::PostProcessProfile& profile = *Engine::Camera::Main()->postProcessProfile;
    const auto dayLut = profile.colorGrading->lut;
    EXPECT_FALSE(truck.IsHeadLightEnabled());

    RunToHour(19.45f);
    EXPECT_FALSE(truck.IsHeadLightEnabled()) << "not before half past seven";
    RunToHour(19.52f);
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
    ShootFromAhead(truck, "night_flares");
    const Engine::Color night = SkyColor();
    EXPECT_LT(night.b, evening.b * 0.5f) << "the sky is dark";
    EXPECT_TRUE(Loop("Night").IsPlaying() || Loop("Plains").IsPlaying());
    EXPECT_FALSE(Loop("Frogs").IsPlaying()) << "not in the dead of night";
    const Engine::Color flareAtNight = flare.Material()->GetColor("_BaseColor");

    RunToHour(2.0f);
    RunToHour(5.5f);
    EXPECT_TRUE(truck.IsHeadLightEnabled()) << "still on in the half-light";
    EXPECT_LT(std::abs(flare.Material()->GetColor("_BaseColor").r), std::abs(flareAtNight.r)) << "less glow by day";
    RunToHour(6.52f);
    EXPECT_FALSE(truck.IsHeadLightEnabled());
    RunToHour(7.0f);
    EXPECT_GT(SkyColor().b, night.b * 2.0f);
}

TEST_F(Outdoors, ShotsOfADenseForestAtNoonAtDuskAndAtNightAtTheLowestAndAHighPreset) {
    // At the east end of the ford's track, facing the thick spruce wood that runs on to the edge of the world.
    Truck& truck = Park({84.0f, -16.0f}, 106.0f);
    // A driver's view from behind the cab, which the orbiting camera need not give.
    Engine::Object& eye = Engine::Object::Create("Eye");
    eye.SetPosition(truck.Owner().TransformPoint({0.0f, 3.4f, -8.0f}));
    eye.LookAt(truck.Owner().TransformPoint({0.0f, 1.0f, 14.0f}));
    eye.Add<Engine::Camera>().order = 1;
    Services::QualityService& quality = Vek::Services::ServicesManager::Instance()->Quality();
    for (const char* presetName : {"Low", "High"}) {
        const auto presets = quality.SupportedQualityLevels();
        const auto preset = std::ranges::find(presets, presetName, [](const auto& level) { return level->Name(); });
        ASSERT_NE(preset, presets.end()) << presetName;
        quality.ApplyQualityLevel(*preset);
        TerrainWorld::Instance()->UpdateQuality();
        for (const auto& [hour, name] : {std::pair{12.0f, "noon"}, {20.2f, "dusk"}, {23.0f, "night"}}) {
            DayTimeManager::Instance()->SetDayTime(hour);
            RunSeconds(2.0);
            EXPECT_EQ(truck.IsHeadLightEnabled(), hour > 19.5f) << presetName << " " << name;
            Screenshot(fmt::format("dense_forest_{}_{}", name, presetName));
        }
    }
}

TEST_F(Outdoors, EachKindOfParticleCanBeSeen) {
    using Types = SFX::ParticlesEmitterManager::ParticlesTypes;
    const TerrainWorld& terrain = *TerrainWorld::Instance();
    // On the open ground where the mud road leaves the yard, against the bog and the trees beyond it.
    const Vec2 ground(-48.0f, -63.0f);
    const Vec3 spot = XAY(ground, terrain.GetHeight(ground) + 0.5f);
    Engine::Object& eye = Engine::Object::Create("Eye");
    eye.SetPosition(spot + Vec3(-3.5f, 1.0f, 0.0f));
    eye.LookAt(spot + Vec3(0.0f, 0.6f, 0.0f));
    eye.Add<Engine::Camera>().order = 1;
    Engine::RandomStream& random = Engine::Random();
    for (int kind = 0; kind < SFX::ParticlesEmitterManager::typeCount; ++kind) {
        const auto type = static_cast<Types>(kind);
        Engine::ParticleSystem& system = *SFX::ParticlesEmitterManager::Instance()->Emitter(type);
        for (int puff = 0; puff < 40; ++puff) {
            const Vec3 velocity(random.Range(-1.5f, 1.5f), random.Range(1.0f, 4.0f), random.Range(-1.5f, 1.5f));
            system.Emit({.position = spot + velocity * 0.1f, .velocity = velocity}, 1);
        }
        RunSeconds(0.15);
        EXPECT_GT(system.ParticleCount(), 0) << Engine::EnumName(type);
        Screenshot(fmt::format("particles_{:02}_{}", kind, Engine::EnumName(type)));
        // Smoke and steam fade in slowly and hang about, so they are seen again once they have gathered.
        RunSeconds(1.2);
        Screenshot(fmt::format("particles_{:02}_{}_later", kind, Engine::EnumName(type)));
        system.Clear();
    }
    eye.Destroy();
}

TEST_F(Outdoors, TheHornAmongTreesStartlesBirdsOnceAtOnePlaceAndNoneInTheOpen) {
    const Bake::Levels::Routes routes = Bake::Levels::Routes::Load("game_proving");
    // On a road, facing along it, at a point of its middle.
    const auto parkOn = [&](const std::vector<Vec3>& road, size_t index) -> Truck& {
        const Vec3 ahead = road.at(index + 1) - road.at(index);
        return Park(XZ(road.at(index)), glm::degrees(std::atan2(ahead.x, ahead.z)));
    };
    // A few metres short of the dead tree that stands beside the hill road in the forest.
    const std::vector<Vec3>& hill = routes.roads.at("hill").points;
    const auto besideRoad = [&](const Vec3& point) {
        return std::ranges::min_element(hill, {}, [&](const Vec3& on) { return glm::distance(XZ(on), XZ(point)); });
    };
    std::optional<size_t> beside;
    for (const auto* body : Engine::Scenes::FindComponents<Engine::RigidBody>()) {
        const Vec3 at = body->Owner().Position();
        if (body->Owner().Name() == "DeadTree" && glm::distance(XZ(*besideRoad(at)), XZ(at)) < 7.0f) {
            beside = besideRoad(at) - hill.begin();
        }
    }
    ASSERT_TRUE(beside && *beside >= 4) << "a dead tree stands by the hill road";
    Truck& truck = parkOn(hill, *beside - 4);

    std::vector<int> flights;
    BirdsManager::Instance()->OnSpawned.Add(&truck, [&flights](int count) { flights.push_back(count); });
    Tap("HornBtn");
    RunSeconds(0.8);
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_GE(flights[0], 1);
    EXPECT_LE(flights[0], 4);
    Screenshot("birds_flying");
    Tap("HornBtn");
    RunSeconds(0.5);
    EXPECT_EQ(flights.size(), 1u) << "none on sounding it again there";
    RunSeconds(5.0);
    for (const auto& bird : BirdsManager::Instance()->Birds()) {
        EXPECT_FALSE(bird->Owner().IsActiveSelf()) << "a bird puts itself away once it has flown off";
    }

    // Where the mud road crosses the bog: no trees, and its clods of mud are static plants without bodies.
    parkOn(routes.roads.at("mud").points, 20);
    Tap("HornBtn");
    RunSeconds(0.5);
    ASSERT_EQ(flights.size(), 2u);
    EXPECT_EQ(flights[1], 0) << "no birds in the open";
}

}  // namespace
}  // namespace Korvane::GameTerrain
