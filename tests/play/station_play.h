// What the station and log-source plays share: the driven truck, a hard new game of the proving ground, and a truck
// lined up in front of a place with its engine running.
#pragma once

#include <string_view>

#include "engine/core/error.h"
#include "framework/services/services_manager.h"
#include "frontend/front_end.h"
#include "interface/menus/menu_manager.h"
#include "levels/core/level_manager.h"
#include "play/player/player.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/truck_tools.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Testing {

class StationPlay : public ::Testing::FrontEnd {
protected:
    using Truck = Physics::Trucks::Truck;
    using TruckAddon = Physics::Trucks::TruckAddon;

    static Truck& Driven() { return *Physics::Trucks::TrucksManager::Instance()->ActiveTruck(); }
    static Level::LevelConfiguration& Level() { return Level::LevelManager::Instance()->Configuration(); }
    static Gui::MenuManager& Menus() { return *Gui::MenuManager::Instance(); }

    /// Starts a new game of the level, the proving ground unless said, in hard mode.
    void LaunchHard(std::string_view scene = "game_proving") {
        Launch(scene);
        Level().ResetSaves();
        auto& store = Vek::Services::ServicesManager::Instance()->CloudSave();
        store.SetString(fmt::format("SingleState_{}", scene), R"({"time":0,"hard":1})");
        store.Save();
        Quit();
        Launch(scene);
        ASSERT_TRUE(Level().IsHard());
    }

    /// The truck whose place on the ground is within a metre of `at`, whatever its model.
    static Truck& TruckAt(Engine::Vec2 at) {
        for (const auto& truck : Physics::Trucks::TrucksManager::Instance()->Trucks()) {
            if (truck &&
                glm::distance(Engine::Vec2(truck->Owner().Position().x, truck->Owner().Position().z), at) < 1.0f) {
                return *truck;
            }
        }
        throw Engine::Error("no truck stands at {}, {}", at.x, at.y);
    }

    static Truck& TruckNamed(std::string_view name) {
        for (const auto& truck : Physics::Trucks::TrucksManager::Instance()->Trucks()) {
            if (truck && truck->Owner().Name() == name) {
                return *truck;
            }
        }
        throw Engine::Error("there is no {}", name);
    }

    /// Makes `name` the driven truck, at `offset` from `place` in its frame and turned by `yaw`, with the engine
    /// running and the handbrake off.
    Truck& LineUp(const Engine::Object& place, const Engine::Vec3& offset, float yaw, std::string_view name) {
        return LineUp(place, offset, yaw, TruckNamed(name));
    }
    Truck& LineUp(const Engine::Object& place, const Engine::Vec3& offset, float yaw, Truck& truck) {
        Physics::Trucks::TrucksManager::Instance()->SetActiveTruck(&truck);
        Physics::Trucks::TruckTools::MoveTruck(truck, place.TransformPoint(offset) + Engine::Vec3(0, 0.5f, 0),
                                               place.Rotation() * Engine::FromEuler({0, yaw, 0}), true, false);
        RunSeconds(1.0);
        auto& control = *Physics::Trucks::TruckControl::Instance();
        if (!control.IsEngineStarted()) {
            control.OnIgnitionPressed();
            WaitUntil("the engine runs", [&] { return control.IsEngineStarted(); });
        }
        if (control.IsHanbrakeEnabled()) {
            control.OnHandbrakePressed();
        }
        return truck;
    }

    static TruckAddon& AddonOf(Truck& truck, std::string_view name) {
        for (const auto& addon : truck.AddonsManager().AddonsList()) {
            if (addon->Name() == name) {
                return *addon;
            }
        }
        throw Engine::Error("no add-on {}", name);
    }

    static TruckAddon& Fit(Truck& truck, std::string_view name) {
        TruckAddon& addon = AddonOf(truck, name);
        truck.AddonsManager().SetAddonToSlot(addon);
        return addon;
    }
};

}  // namespace Korvane::Testing
