// The station menus, opened with the HUD's locator button or by the stations themselves, and worked with taps.
#include "engine/scene/scenes.h"
#include "framework/services/services_manager.h"
#include "interface/hud/game_hud.h"
#include "interface/menus/menu_manager.h"
#include "interface/stations/fuel_station_menu_handler.h"
#include "interface/stations/garage_menu_handler.h"
#include "interface/stations/lumber_mill_menu_handler.h"
#include "levels/core/level_manager.h"
#include "levels/locators/fuel_station.h"
#include "levels/locators/garage.h"
#include "levels/locators/log_station.h"
#include "levels/locators/lumber_mill.h"
#include "play/player/player.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/truck_tools.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Gui {
namespace {

using Engine::Vec3;
using Level::Locator::PopUpTruckInteraction;
using Physics::Trucks::LogsType;
using Physics::Trucks::Truck;
using Physics::Trucks::TruckAddon;
using Physics::Trucks::TruckControl;
using Physics::Trucks::TrucksManager;

class StationMenus : public Testing::Player {
protected:
    static Truck& Driven() { return *TrucksManager::Instance()->ActiveTruck(); }
    static Level::LevelConfiguration& Level() { return Level::LevelManager::Instance()->Configuration(); }
    static MenuManager& Menus() { return *MenuManager::Instance(); }

    /// The one station of that kind with that object name, or the only one of the kind.
    template <class T>
    static T& Station(Level::Locator::Type type, std::string_view name = "") {
        for (T* station : Level::Locator::LocatorsOf<T>(Level::LevelManager::Instance()->Locators(), type)) {
            if (name.empty() || station->Owner().Name() == name) {
                return *station;
            }
        }
        throw Engine::Error("the level has no station {} of kind {}", name, static_cast<int>(type));
    }

    /// Starts a new game of the proving ground in hard mode.
    void LaunchHard() {
        Launch("game_proving");
        Level().ResetSaves();
        auto& store = Vek::Services::ServicesManager::Instance()->CloudSave();
        store.SetString("SingleState_game_proving", R"({"time":0,"hard":1})");
        store.Save();
        Quit();
        Launch("game_proving");
        ASSERT_TRUE(Level().IsHard());
    }

    /// Makes `name` the driven truck, standing `metres` before the station's lane with the engine running.
    Truck& LineUp(const Engine::Object& station, const Vec3& offset, float yaw, std::string_view name = "kraz255") {
        Truck* truck = nullptr;
        for (const auto& candidate : TrucksManager::Instance()->Trucks()) {
            truck = candidate && candidate->Owner().Name() == name ? candidate.Get() : truck;
        }
        if (!truck) {
            throw Engine::Error("there is no {}", name);
        }
        TrucksManager::Instance()->SetActiveTruck(truck);
        Physics::Trucks::TruckTools::MoveTruck(*truck, station.TransformPoint(offset) + Vec3(0, 0.5f, 0),
                                               station.Rotation() * Engine::FromEuler({0, yaw, 0}), true, false);
        RunSeconds(1.0);
        TruckControl& control = *TruckControl::Instance();
        if (!control.IsEngineStarted()) {
            control.OnIgnitionPressed();
            WaitUntil("the engine runs", [&] { return control.IsEngineStarted(); });
        }
        if (control.IsHanbrakeEnabled()) {
            control.OnHandbrakePressed();
        }
        return *truck;
    }

    /// Drives forward into the lane in front of it, and lets the truck come to rest there.
    void DriveIntoLane(const PopUpTruckInteraction& station, double seconds = 2.5) {
        HoldKey("w", seconds);
        WaitUntil(
            "the truck is in the station", [&] { return station.IsInside(Driven()); }, 15.0);
        RunSeconds(2.0);
    }

    void OpenWithLocatorButton(std::string_view menu) {
        WaitUntil("the station announces its menu",
                  [&] { return GameHud::Instance()->AvailableLocatorMenuName() == menu; });
        Tap("LocatorsMenusBtn");
        WaitUntil("the menu shows", [&] { return Menus().IsMenuShowing(menu); });
        RunSeconds(0.3);
    }

    static Gui::Button& Button(std::string_view path) {
        Engine::Object* found = Engine::Scenes::FindObject(path);
        if (!found) {
            throw Engine::Error("there is no {}", path);
        }
        return found->Require<Gui::Button>();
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

// In a casual game the fuel station fills the add-on tanks by itself; its menu then pumps a quarter of a tank a press.
TEST_F(StationMenus, TheFuelStationFillsAddOnTanksAndItsMenuPumpsThem) {
    Launch("game_proving");
    auto& station = Station<Level::Locator::FuelStation>(Level::Locator::Type::FuelStation);
    Truck& truck = LineUp(station.Owner(), {0, 0, 14}, 180);
    TruckAddon& saddle = AddonOf(truck, "saddle_tanks");
    TruckAddon& tank = Fit(truck, "fuel_tank");
    RunSeconds(0.5);
    saddle.SetFuel(20.0f);
    tank.SetFuel(100.0f);
    DriveIntoLane(station);
    WaitUntil("both add-on tanks are full", [&] { return saddle.Fuel() == 150.0f && tank.Fuel() == 400.0f; });
    EXPECT_FALSE(Menus().IsMenuShowing("FuelStationMenu")) << "the menu opened by itself in a casual game";

    saddle.SetFuel(140.0f);
    OpenWithLocatorButton("FuelStationMenu");
    auto& menu = *Menus().GetMenuHandler<FuelStationMenuHandler>("FuelStationMenu");
    // The truck's own add-ons come in the order placed: the saddle tanks were fitted with the truck.
    ASSERT_EQ(menu.AvailableTruckAddons().size(), 2u);
    ASSERT_EQ(menu.CurrentAddon(), &saddle);
    EXPECT_TRUE(SeesText("Aurochs 6x6: 140/150"));
    EXPECT_TRUE(SeesText(">Fuel tank"));
    Tap("FuelStationMenu/FillUpBtn");
    EXPECT_EQ(saddle.Fuel(), 150.0f) << "a fill stops at the tank's capacity";
    EXPECT_FALSE(Button("FillUpBtn").Enabled()) << "a full tank takes no more";
    Tap("FuelStationMenu/DrainBtn");
    Tap("FuelStationMenu/DrainBtn");
    EXPECT_EQ(saddle.Fuel(), 75.0f);
    Tap("FuelStationMenu/SelectSlotBtn");
    EXPECT_EQ(menu.CurrentAddon(), &tank);
    EXPECT_TRUE(SeesText(">Saddle tanks"));
    EXPECT_FALSE(CanTap("MapBtn")) << "the map stays off while a station menu shows";

    Tap("FuelStationMenu/CloseBtn");
    EXPECT_FALSE(Menus().IsMenuShowing("FuelStationMenu"));
    EXPECT_TRUE(CanTap("MapBtn"));
}

}  // namespace
}  // namespace Korvane::Gui
