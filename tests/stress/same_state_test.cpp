// One seeded scene, played with the same inputs on one worker thread and on eight, ends in the same bits: the bodies,
// the wheels, the ground and its ruts, the water and the plants.
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "engine/core/jobs.h"
#include "engine/physics/height_field_collider.h"
#include "engine/physics/rigid_body.h"
#include "framework/services/services_manager.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "play/plants_play.h"
#include "play/player/player.h"
#include "terrain/plants/plant_components.h"
#include "terrain/plants/plant_physics_component.h"
#include "terrain/water/water_system.h"
#include "terrain/world/terrain_world.h"
#include "trucks/addons/truck_addon.h"
#include "trucks/addons/truck_addons_manager.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/vehicle/truck.h"
#include "trucks/vehicle/truck_wheel.h"

namespace Korvane {
namespace {

using namespace Physics::Trucks;
using Engine::Vec2;
using Engine::Vec3;
using GameTerrain::TerrainWorld;

/// What the scene holds, by name; floats are written in hexadecimal, so that equal texts are equal bits.
using State = std::map<std::string, std::string>;

/// FNV-1a over the bytes of a large array, which would say nothing more if it were written out.
template <class T>
std::string Digest(std::span<const T> values) {
    // The values are hashed as they lie in memory, so the digest tells apart even floats that
    // compare equal, such as 0.0 and -0.0.
    std::uint64_t hash = 14695981039346656037ull;
    for (const std::byte byte : std::as_bytes(values)) {
        hash = (hash ^ static_cast<std::uint64_t>(byte)) * 1099511628211ull;
    }
    // The count stands beside the hash so that a failure shows whether an array changed its size
    // or only its contents.
    return fmt::format("{} values, {:016x}", values.size(), hash);
}

std::string Bits(std::initializer_list<float> values) {
    std::string text;
    for (const float value : values) {
        // 0.5 becomes "0x1p-1". No digit is rounded away, so a difference in the last bit of a
        // float still shows in the text.
        text += fmt::format("{:a} ", value);
    }
    return text;
}

std::string Bits(const Vec3& value) {
    return Bits({value.x, value.y, value.z});
}

std::string Bits(const Engine::Quat& value) {
    return Bits({value.x, value.y, value.z, value.w});
}

std::string Digest(const Engine::Image& image) {
    return Digest(std::span<const Engine::Color32>(image.pixels));
}

State StateOfTheGame() {
    State state;
    int count = 0;
    for (const Engine::RigidBody* body :
         Engine::Scenes::FindComponents<Engine::RigidBody>(Engine::Search::WithInactive)) {
        // The running count keeps bodies of the same name apart. It also ties each key to the
        // order of the search: a body that only one run has shifts the numbers of those after it,
        // and all of them are then reported as different.
        state[fmt::format("body {} {}", count++, body->Owner().Name())] =
            Bits(body->Position()) + Bits(body->Rotation()) + Bits(body->Velocity()) + Bits(body->AngularVelocity());
    }
    for (Truck* truck : Engine::Scenes::FindComponents<Truck>(Engine::Search::WithInactive)) {
        for (size_t index = 0; index < truck->Wheels().size(); ++index) {
            TruckWheel& wheel = *truck->Wheels()[index];
            // The key is only as distinct as the owner's name: wheels of two trucks with the same
            // name would overwrite each other here. The scene sets off three different models.
            state[fmt::format("wheel {} of {}", index, truck->Owner().Name())] =
                Bits({wheel.SteeringAngle(), wheel.WheelAngVel(), wheel.WheelLinVel(), wheel.AngVelDamped(),
                      wheel.MudCoef(), wheel.WetCoef(), wheel.GetTotalImpulse(), wheel.PressureMass(),
                      wheel.Mud().Depth(), wheel.Mud().Extrude(), wheel.Water().Depth()}) +
                Bits(wheel.GroundNormal());
        }
    }

    TerrainWorld& terrain = *TerrainWorld::Instance();
    state["ground heights"] = Digest(terrain.HeightMap().Heights());
    for (const Engine::Int2& index : terrain.Blocks().Indices()) {
        const GameTerrain::TerrainBlock& block = terrain.Blocks()[index];
        const std::string name = fmt::format("block ({}, {})", index.x, index.y);
        state[name + " ruts"] = Digest(std::span<const std::uint8_t>(block.extrudeMap.Texels()));
        state[name + " base map"] = Digest(std::span<const GameTerrain::BaseMapTexel>(block.baseMap.Texels()));
        // A block without a drawn mud map adds no "drawn" entries, which is what lets the test
        // tell from the names alone whether ruts were cut. The base texture is read on the
        // strength of the mud texture, so the two have to exist together.
        if (block.mudMapRenderTexture) {
            state[name + " drawn mud"] = Digest(block.mudMapRenderTexture->ToImage());
            state[name + " drawn base"] = Digest(block.baseMapRenderTexture->ToImage());
        }
    }
    const auto& water = *terrain.World()->FindSystem<GameTerrain::WaterSystem>();
    for (size_t index = 0; index < water.SimultaionMaps().size(); ++index) {
        // Empty slots are skipped but still counted, so "water 0" means the first slot and not the
        // first map found.
        if (const auto& map = water.SimultaionMaps()[index]) {
            state[fmt::format("water {}", index)] = Digest(map->ToImage());
        }
    }

    Engine::Query<const GameTerrain::PlantComponent, const GameTerrain::PlantState>(*terrain.World())
        .Each([&](Engine::Entity entity, const GameTerrain::PlantComponent& plant,
                  const GameTerrain::PlantState& plantState) {
            // Plants that are still merely rendered and have nothing to save are left out here and
            // appear only in the total below. The key is the entity's index, so both runs have to
            // create their plants in the same order to match.
            if (plantState.state != GameTerrain::PlantStateType::Renderer ||
                terrain.World()->Has<GameTerrain::PlantSaveComponent>(entity)) {
                state[fmt::format("plant {}", entity.index)] =
                    fmt::format("{} {}", static_cast<int>(plantState.state),
                                Digest(std::span<const GameTerrain::PlantComponent>(&plant, 1)));
            }
        });
    // Catches a plant that is missing or added in one run even if it was never touched and so has
    // no entry of its own.
    state["plants"] = fmt::format(
        "{} of them, {} moved", Engine::Query<const GameTerrain::PlantComponent>(*terrain.World()).Count(),
        Engine::Query<const GameTerrain::PlantComponent, const GameTerrain::PlantSaveComponent>(*terrain.World())
            .Count());
    return state;
}

/// The threads that take part in a parallel loop.
size_t ThreadsThatWork() {
    // Guards the set alone. The sleep stays outside the lock, or the items would run one after
    // another.
    std::mutex mutex;
    std::set<std::thread::id> threads;
    Engine::Jobs::For(256, 1, [&](size_t) {
        // Keeps a thread busy long enough for others to take a share; with empty items one thread
        // could finish the loop before the rest wake. One thread needs at least 256 * 0.2 ms,
        // about 51 ms; eight need about 6 ms.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        const std::scoped_lock lock(mutex);
        threads.insert(std::this_thread::get_id());
    });
    return threads.size();
}

// Plays the whole scene once per call of Play and returns its state as text. Play also leaves its
// findings in the fields: `workers` and `felled` are set anew by each run, while `wadedDeepest` is
// a maximum that carries on from one run to the next.
class SameState : public ::Testing::Player {
protected:
    /// The proving ground from its own file, a heavy rig in its bog, a lorry set at a spruce and a scout in its ford,
    /// each driven in turn with the pad's stick and triggers, on that many threads.
    State Play(int threads) {
        Launch("game_proving");
        // Set once the game is up, because the base fixture applies the limit from
        // KORVANE_TEST_THREADS when it is built and again at each restart, which would replace one
        // set earlier.
        Engine::Jobs::SetThreadLimit(threads);
        auto& services = *Vek::Services::ServicesManager::Instance();
        services.SetFileSaveName("determinism");
        services.FileSave().Load();
        RunSeconds(0.5);
        workers = ThreadsThatWork();

        Truck& rig = SetOff("kraz255", {-46.0f, -61.0f}, 78.0f);
        TruckAddon* bunk = rig.AddonsManager().ActivateAddonByName("zil_carriage");
        // The trailer is tried only once the bunk is there. Without either the rig would be a
        // different load on the ground, so the run stops here instead of comparing another scene.
        if (bunk == nullptr || rig.AddonsManager().ActivateAddonByName("trailer_heavy") == nullptr) {
            throw Engine::Error("the six-wheeler takes no bunk or no heavy trailer");
        }
        bunk->InstallPlacedLogs(TruckAddonData::LogsType::SHORT);
        Start(rig);
        TruckControl::Instance()->SetAllWheelDrive(true);
        // Fifteen seconds in all, about 900 frames: straight ahead at first, then steering to one
        // side and to the other.
        DriveFor({{0.0f, 1.0f, 8.0}, {0.3f, 1.0f, 4.0}, {-0.4f, 0.6f, 3.0}});

        const Engine::Entity tree = Testing::NearestPlant("spruce", Vec2(-66.0f, -62.0f), 16.0f);
        const Vec2 target = XZ(Testing::PlantsWorld().Get<GameTerrain::PlantComponent>(tree).position.Value());
        // The unit vector from the tree towards the open point. The lorry starts 12 units from the
        // tree along it and faces back: for `away` = (1, 0) it stands on the +x side with a
        // heading of atan2(-1, 0) = -90 degrees. The point must not coincide with the tree, or
        // there is no direction to normalize.
        const Vec2 away = glm::normalize(Vec2(-66.0f, -62.0f) - target);
        Start(SetOff("zil130", target + away * 12.0f, glm::degrees(std::atan2(-away.x, -away.y))));
        DriveFor({{0.0f, 1.0f, 7.0}, {0.0f, 0.0f, 2.0}});

        Start(SetOff("uaz469", {-2.0f, -101.3f}, 90.0f));
        DriveFor({{0.0f, 1.0f, 6.0}, {0.2f, 0.8f, 4.0}, {0.0f, 0.0f, 2.0}});
        // Read at the very end, so the spruce has had the scout's whole drive in which to break
        // and fall.
        felled = IsFelled(tree);
        return StateOfTheGame();
    }

    // A plant counts as felled in two ways: it already carries a save component, or it has a
    // physics instance that is broken. A plant with no instance has no physics component to ask,
    // hence the check of the pointer first.
    static bool IsFelled(Engine::Entity tree) {
        Engine::EntityWorld& world = Testing::PlantsWorld();
        const auto* instance = world.Find<GameTerrain::PlantStateInstance>(tree);
        return world.Has<GameTerrain::PlantSaveComponent>(tree) ||
               (instance && world.Get<Engine::Ref<GameTerrain::PlantPhysicsComponent>>(instance->entity)->IsBroken());
    }

    static Truck& SetOff(std::string_view model, Vec2 place, float heading) {
        TrucksManager& trucks = *TrucksManager::Instance();
        // The truck is placed a little above the interpolated ground, so that it settles onto its
        // wheels instead of starting inside the terrain.
        const float height = TerrainWorld::Instance()->GetHeightInterpolated(place) + 0.3f;
        Truck* truck = trucks.Instantiate(model, XAY(place, height), Engine::FromEuler({0.0f, heading, 0.0f}));
        if (truck == nullptr) {
            throw Engine::Error("no {} could be placed", model);
        }
        return *truck;
    }

    /// Takes the truck over, starts it and lets its brake off.
    void Start(Truck& truck) {
        // TruckControl is reached as a single instance, so the truck has to be made active before
        // the ignition is pressed, and before anything else is set through the control.
        TrucksManager::Instance()->SetActiveTruck(&truck);
        RunSeconds(1.0);
        TruckControl& control = *TruckControl::Instance();
        control.OnIgnitionPressed();
        WaitUntil("the engine runs", [&] { return control.IsEngineStarted(); });
        // Pressed only while the brake is on, so a truck that comes without it is left as it is.
        if (control.IsHanbrakeEnabled()) {
            control.OnHandbrakePressed();
        }
    }

    // One piece of a drive with the inputs held constant. An `accelerate` of zero does not mean
    // coasting: DriveFor then pulls the other trigger fully.
    struct Stretch {
        float wheel;
        float accelerate;
        double seconds;
    };
    /// Notes the deepest water that a wheel of the driven truck meets.
    void DriveFor(std::initializer_list<Stretch> stretches) {
        // Taken once, before the first stretch, so Start has to have made the truck active
        // already.
        Truck& truck = *TrucksManager::Instance()->ActiveTruck();
        for (const Stretch& stretch : stretches) {
            Drive(stretch.wheel, stretch.accelerate, stretch.accelerate > 0.0f ? 0.0f : 1.0f);
            // Time is counted in fixed frames, not on the clock, so both runs take the same number
            // however fast the threads are; 8 seconds are about 480 frames.
            for (double driven = 0.0; driven < stretch.seconds; driven += frameSeconds) {
                RunFrames();
                for (const auto& wheel : truck.Wheels()) {
                    wadedDeepest = std::max(wadedDeepest, wheel->Water().Depth());
                }
            }
        }
        // Lets go of stick and triggers, so that no input of the last stretch reaches the truck
        // that is set off next.
        Drive(0.0f, 0.0f, 0.0f);
    }

    size_t workers = 0;
    bool felled = false;
    float wadedDeepest = 0.0f;
};

TEST_F(SameState, OnOneWorkerThreadAndOnEight) {
    // The first run is checked for what it was meant to do before any comparison: two runs in
    // which nothing happened would also be equal. These checks come before the second run, which
    // sets `felled` again and can only raise `wadedDeepest`.
    const State alone = Play(1);
    EXPECT_EQ(workers, 1u);
    EXPECT_TRUE(felled) << "the lorry was meant to fell the spruce";
    const auto has = [&](std::string_view part) {
        return std::ranges::any_of(alone,
                                   [&](const auto& entry) { return entry.first.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(has("drawn mud")) << "the rig was meant to cut ruts";
    EXPECT_TRUE(has("water 0")) << "the scout was meant to wade";
    EXPECT_GT(wadedDeepest, 0.2f) << "a truck was meant to wade";
    Kill();

    const State together = Play(8);
    EXPECT_GT(workers, 1u) << "the jobs did not spread over the threads";
    // The union of the names from both runs; its values are not used. A part that only one run
    // has, such as a plant touched in that run alone, is thus compared too and shows as "(none)"
    // for the other.
    State everything = alone;
    everything.insert(together.begin(), together.end());
    int differences = 0;
    for (const auto& [name, value] : everything) {
        const auto one = alone.find(name);
        const auto eight = together.find(name);
        const std::string onOne = one == alone.end() ? "(none)" : one->second;
        const std::string onEight = eight == together.end() ? "(none)" : eight->second;
        // The count goes up for every difference, but only the first twelve are printed: with 40
        // differences there are 12 messages, and the last check still reports 40.
        if (onOne != onEight && ++differences <= 12) {
            ADD_FAILURE() << name << "\n  on one thread: " << onOne << "\n  on eight:      " << onEight;
        }
    }
    EXPECT_EQ(differences, 0) << "of " << everything.size() << " parts of the state";
}

}  // namespace
}  // namespace Korvane
