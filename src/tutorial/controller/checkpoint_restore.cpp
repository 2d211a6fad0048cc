// How a checkpoint puts the world back: the three tutorial trucks, the tutorial trailer and its load, and the HUD.
#include "engine/physics/physics.h"
#include "engine/tween/tween.h"
#include "interface/hud/game_hud.h"
#include "interface/menus/menu_manager.h"
#include "levels/core/level_manager.h"
#include "levels/locators/manual_logs_manager.h"
#include "terrain/world/terrain_world.h"
#include "trucks/addons/truck_addon.h"
#include "trucks/control/truck_tools.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/logs/manual_logs.h"
#include "trucks/trailers/trailers_manager.h"
#include "trucks/trailers/truck_trailer.h"
#include "tutorial/controller/tutorial_manager.h"
#include "tutorial/guidance/hud_buttons.h"
#include "tutorial/script/sequence.h"
#include "tutorial/script/sequence_manager.h"

namespace Korvane::Tutorial {

using namespace Engine;
using Physics::Trucks::Truck;
using Physics::Trucks::TruckAddon;
using Physics::Trucks::TrucksManager;
using Physics::Trucks::TruckTrailer;

namespace {

/// Above the ground, so that a restored truck never starts inside it.
constexpr float groundClearance = 0.2f;

struct TutorialTruck {
    std::string_view name;
    bool Sequence::CheckPoint::*isPlaced;
};
constexpr TutorialTruck tutorialTrucks[] = {
    {"uaz469", &Sequence::CheckPoint::isUazPlaced},
    {"zil130", &Sequence::CheckPoint::isZilPlaced},
    {"kraz255", &Sequence::CheckPoint::isKrazPlaced},
};

Vec3 OnGround(Vec3 position) {
    if (const auto& terrain = GameTerrain::TerrainWorld::Instance()) {
        position.y = terrain->GetHeightInterpolated(Vec2(position.x, position.z));
    }
    return position + Vec3(0.0f, groundClearance, 0.0f);
}

/// The one live truck of that name; null, with an error, when there is none or more than one.
Truck* FindTutorialTruck(std::string_view name) {
    Truck* found = nullptr;
    int count = 0;
    for (const Ref<Truck>& truck : TrucksManager::Instance()->Trucks()) {
        if (truck && truck->Owner().Name() == name) {
            found = truck.Get();
            ++count;
        }
    }
    if (count != 1) {
        Log::Error("Tutorial: the level has {} trucks named \"{}\" where it needs one", count, name);
        return nullptr;
    }
    return found;
}

/// The one saved state of that name in the level asset; null, with an error, otherwise.
const Level::TruckState* FindTruckState(std::string_view name) {
    const Level::LevelConfiguration* level = Level::CurrentLevel();
    if (!level) {
        return nullptr;
    }
    const Level::TruckState* found = nullptr;
    int count = 0;
    for (const Level::TruckState& state : level->Trucks().GetAll()) {
        if (state.Name() == name) {
            found = &state;
            ++count;
        }
    }
    if (count != 1) {
        Log::Error("Tutorial: the level asset has {} truck states named \"{}\" where it needs one", count, name);
        return nullptr;
    }
    return found;
}

TruckTrailer* TutorialTrailer() {
    const auto& trailers = Physics::Trucks::TrailersManager::Instance();
    return trailers && !trailers->Trailers().empty() ? trailers->Trailers().front().Get() : nullptr;
}

/// Full tank, no damage, bodies back in place, standing at `position`; active exactly when it is placed.
void PlaceTruck(Truck& truck, const Vec3& position, const Vec3& rotation, bool isPlaced) {
    if (isPlaced) {
        truck.Fuel().SetCurrent(truck.Fuel().Capacity());
        truck.DamageData().SetEmpty();
        Physics::Trucks::TruckTools::ResetTransform(truck, true);
        Physics::Trucks::TruckTools::MoveTruck(truck, OnGround(position), FromEuler(rotation), false, false);
    }
    truck.Owner().SetActive(isPlaced);
    // A truck that the checkpoint leaves out would otherwise come back where it was left once the player drives by.
    truck.BoundWrapper().SetFrozen(!isPlaced);
}

void RemoveLooseLogs() {
    const auto& manualLogs = Level::ManualLogsManager::Instance();
    if (!manualLogs) {
        return;
    }
    const std::vector<Ref<Physics::Trucks::ManualLogs>> bundles = manualLogs->Logs();
    for (const Ref<Physics::Trucks::ManualLogs>& bundle : bundles) {
        if (bundle) {
            manualLogs->Remove(*bundle);
            bundle->DestroyManualLogsButton();
            bundle->Owner().Destroy();
        }
    }
}

void ResetTrailer(SequenceDescriptor checkpoint) {
    TruckTrailer* trailer = TutorialTrailer();
    Level::LevelConfiguration* level = Level::CurrentLevel();
    if (!trailer || !level || level->Trailers().GetAll().empty()) {
        return;
    }
    const Level::TruckState& state = level->Trailers().GetAll().front();
    TruckAddon& addon = trailer->Addon();
    // Dropping the load here is no loss of the logs.
    if (Physics::Trucks::Logs* loaded = addon.PlacedLogs()) {
        TutorialManager::WatchLogsLoss(*loaded, false);
    }
    addon.Deactivate();
    trailer->Owner().SetPose(OnGround(state.Position()), FromEuler(state.Rotation()));
    Engine::Physics::SyncTransforms();
    addon.Activate();

    if (checkpoint < SequenceDescriptor::TrailerHitching) {
        return;
    }
    RemoveLooseLogs();
    const Physics::Trucks::LogsResult result =
        addon.TryLogsLoadAutomatic(TruckAddon::LogsType::SHORT, TruckAddon::LogsResultMessageType::None);
    if (result != Physics::Trucks::LogsResult::Done || !addon.PlacedLogs()) {
        Log::Error("LogsResult:{} :: Logs cant be loaded! This will block tutorial workflow!",
                   Engine::EnumName(result));
        return;
    }
    TutorialManager::WatchLogsLoss(*addon.PlacedLogs(), true);
}

void ResetTrucks(const Sequence::CheckPoint& checkPoint, const Truck* target) {
    for (const TutorialTruck& kind : tutorialTrucks) {
        Truck* truck = FindTutorialTruck(kind.name);
        const Level::TruckState* state = FindTruckState(kind.name);
        if (truck && state && truck != target) {
            PlaceTruck(*truck, state->Position(), state->Rotation(), checkPoint.*kind.isPlaced);
        }
    }
    ResetTrailer(checkPoint.Descriptor());
}

}  // namespace

void Sequence::CheckPoint::Restore() const {
    if (!IsValid()) {
        return;
    }
    const auto& trucks = TrucksManager::Instance();
    const auto& tutorial = TutorialManager::Instance();
    if (!trucks || !tutorial) {
        return;
    }
    LocatorEvent.Raise();

    Ref<Truck> target;
    for (const Ref<Truck>& truck : trucks->Trucks()) {
        if (!truck) {
            continue;
        }
        if (truck->GetActiveTrailer()) {
            truck->DetachTrailer();
        }
        if (truck->Owner().Name() == activeTruckName) {
            target = truck;
        }
        truck->Owner().SetActive(false);
    }
    if (const auto& trailers = Physics::Trucks::TrailersManager::Instance()) {
        for (const Ref<TruckTrailer>& trailer : trailers->Trailers()) {
            if (trailer) {
                trailer->Owner().SetActive(false);
            }
        }
    }
    FixedJoint* pin = target ? SequenceManager::TruckPin(*target) : nullptr;

    if (const auto& hud = Gui::GameHud::Instance()) {
        hud->ResetWinchState(true);
    }
    if (tutorial->HasGuidance()) {
        tutorial->HudButtons().ResetTransmission();
    }
    HintsEvent.Raise();
    TriggersEvent.Raise();
    if (pin) {
        pin->Destroy();
    }

    // The trucks are placed at the next tween update, once this restore and whoever called it are done.
    Tweens::DelayedCall(*tutorial, 0.0f, Handler<>(tutorial.Get(), [this, target] {
        if (!target) {
            Log::Error("Tutorial: the checkpoint's truck \"{}\" is not in the level", activeTruckName);
            return;
        }
        ResetTrucks(*this, target.Get());
        PlaceTruck(*target, truckPosition, truckRotation, true);
        if (TrucksManager::Instance()->ActiveTruck() != target) {
            TrucksManager::Instance()->SetActiveTruck(target);
        }
        TrucksEvent.Raise();
        if (const auto& sequences = SequenceManager::Instance()) {
            sequences->ResetLocatorState(sequenceDescriptor);
        }
        if (const auto& menus = Gui::MenuManager::Instance()) {
            menus->CloseAll();
        }
        // A lesson between two menus, as the garage's is, has the HUD away with no menu left to bring it back; from
        // the checkpoint the player drives.
        if (const auto& hud = Gui::GameHud::Instance()) {
            hud->Show();
            hud->OnHideLocatorMenuHandler();
        }
    }));

    OnCheckpointRestore.Raise();
    if (tutorial->HasGuidance()) {
        tutorial->HudButtons().SetPresetState(HUDButtons::Preset::Locator, true);
    }
}

}  // namespace Korvane::Tutorial
