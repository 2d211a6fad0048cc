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
#include "play/station_play.h"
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

class StationMenus : public Testing::StationPlay {
protected:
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

    /// Drives forward into the lane in front of it, and lets the truck roll to rest there.
    void DriveIntoLane(const PopUpTruckInteraction& station) {
        HoldKey("w");
        WaitUntil(
            "the truck is in the station", [&] { return station.IsInside(Driven()); }, 20.0);
        RunSeconds(1.0);
        ReleaseKey("w");
        RunSeconds(2.0);
        ASSERT_TRUE(station.IsInside(Driven()));
    }

    void OpenWithLocatorButton(std::string_view menu) {
        WaitUntil("the station announces its menu",
                  [&] { return GameHud::Instance()->AvailableLocatorMenuName() == menu; });
        Tap("LocatorsMenusBtn");
        WaitUntil("the menu shows", [&] { return Menus().IsMenuShowing(menu); });
        RunSeconds(0.3);
    }

    /// The button of that name in the menu, shown or not.
    static Gui::Button& Button(std::string_view menu, std::string_view name) {
        if (const MenuComponent* shown = Menus().GetMenu(menu)) {
            for (Gui::Button* button : shown->Owner().GetAllInChildren<Gui::Button>(Engine::Search::WithInactive)) {
                if (button->Owner().Name() == name) {
                    return *button;
                }
            }
        }
        throw Engine::Error("{} has no {}", menu, name);
    }
};

// In a casual game the fuel station fills the add-on tanks by itself; its menu then pumps a quarter of a tank a press.
TEST_F(StationMenus, TheFuelStationFillsAddOnTanksAndItsMenuPumpsThem) {
    Launch("game_proving");
    auto& station = Station<Level::Locator::FuelStation>(Level::Locator::Type::FuelStation);
    Truck& truck = LineUp(station.Owner(), {0, 0, 14}, 180, "kraz255");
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
    EXPECT_FALSE(Button("FuelStationMenu", "FillUpBtn").Enabled()) << "a full tank takes no more";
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

    // The second tank chosen last time is gone: the menu starts at the first again.
    truck.AddonsManager().RemoveAddonFromSlot(tank, true);
    RunFrames();
    Tap("LocatorsMenusBtn");
    WaitUntil("the menu shows again", [&] { return Menus().IsMenuShowing("FuelStationMenu"); });
    EXPECT_EQ(menu.CurrentAddon(), &saddle);
    EXPECT_FALSE(Button("FuelStationMenu", "SelectSlotBtn").Owner().IsActiveInTree());
}

// Casual: the log station loads the lorry by itself; its menu loads again once the load is gone. At the mill the
// player turns the offer down, which opens the mill's menu, and unloads there.
TEST_F(StationMenus, LogsLoadedAtTheLogStationAreDeliveredThroughTheMillsMenu) {
    Launch("game_proving");
    auto& logStation = Station<Level::Locator::LogStation>(Level::Locator::Type::LogStation);
    Truck& truck = LineUp(logStation.Owner(), {0, 0, 14}, 180, "zil130");
    TruckAddon& bunk = Fit(truck, "zil_carriage");
    RunSeconds(0.5);
    HoldKey("w");
    WaitUntil(
        "the truck is in the station", [&] { return logStation.IsInside(Driven()); }, 20.0);
    RunSeconds(1.0);
    ReleaseKey("w");
    WaitUntil("the bunk is loaded", [&] { return bunk.IsHasPlacedLog(); });
    WaitUntil("the load's points are shown", [] { return SeesText("2 load points"); });
    EXPECT_FALSE(Menus().IsMenuShowing("LogStationMenu"));

    bunk.RemovePlacedLogs();
    RunFrames();
    OpenWithLocatorButton("LogStationMenu");
    EXPECT_TRUE(SeesText("Log station - Drover 130"));
    EXPECT_TRUE(SeesText("(2 points)"));
    Tap("LogStationMenu/LoadBtn");
    ASSERT_TRUE(bunk.IsHasPlacedLog());
    EXPECT_TRUE(SeesText("Load worth 2 points")) << "the menu shows the load that is on";
    Tap("LogStationMenu/CloseBtn");

    auto& mill = Station<Level::Locator::LumberMill>(Level::Locator::Type::LumberMill);
    LineUp(mill.Owner(), {0, 0, -14}, 0, "zil130");
    DriveIntoLane(mill);
    WaitUntil("the mill offers to unload", [] { return SeesText("Unload the logs at the mill?"); });
    Tap("MessageMenu/NoButton");
    WaitUntil("the mill's menu opens", [&] { return Menus().IsMenuShowing("LumberMillMenu"); });
    EXPECT_TRUE(SeesText("(0/8)"));
    Tap("LumberMillMenu/UnloadBtn");
    EXPECT_FALSE(bunk.IsHasPlacedLog());
    EXPECT_EQ(mill.Progress(), 2);
    EXPECT_TRUE(SeesText("(2/8)"));
    EXPECT_FALSE(Button("LumberMillMenu", "UnloadBtn").Enabled());
}

// Casual: a truck that brings garage points to a locked garage hands them over by itself; the garage opens and
// offers its add-ons. The garage cargo that carried them is taken off the truck.
TEST_F(StationMenus, GaragePointsBroughtToALockedGarageOpenItAndItRepairsAndRefuels) {
    Launch("game_proving");
    auto& garage = Station<Level::Locator::Garage>(Level::Locator::Type::Garage, "LockedGarage");
    ASSERT_TRUE(garage.IsLocked());
    ASSERT_EQ(garage.RequiredGaragePoints(), 6);
    Level().BonusObjectives().GetSubObjective(Level::LevelBonusObjectives::ObjectiveType::Garages, 1).SetValue(3);
    Truck& truck = LineUp(garage.Owner(), {0, 0, 11}, 180, "kraz255");
    TruckAddon& cargo = Fit(truck, "garage_cargo");
    truck.DamageData().SetValue(truck.DamageData().Capacity() / 2);
    truck.Fuel().SetCurrent(40.0f);
    RunSeconds(0.5);
    DriveIntoLane(garage);
    WaitUntil("the garage opens", [&] { return !garage.IsLocked(); });
    EXPECT_EQ(garage.Progress(), 6);
    EXPECT_EQ(std::ranges::count(truck.AddonsManager().PlacedAddons(), Engine::Ref<TruckAddon>(&cargo)), 0);
    WaitUntil("it offers the add-ons", [&] { return Menus().IsMenuShowing("AddonsMenu"); });
    EXPECT_FALSE(Menus().IsMenuShowing("GarageMenu"));
    WaitUntil("the unlock is announced", [] { return SeesText("Garage unlocked!"); });
    WaitUntil("the opened garage repairs the truck", [&] { return truck.DamageData().IsEmpty(); });
    EXPECT_EQ(truck.Fuel().Current(), std::min(200.0f, truck.Fuel().Capacity())) << "and fills its tank";
}

// Hard: every station opens its menu when the truck stops in it. The garage menu hands over the points on a tap.
TEST_F(StationMenus, InAHardGameTheStationMenusOpenByThemselves) {
    LaunchHard();
    auto& garage = Station<Level::Locator::Garage>(Level::Locator::Type::Garage, "LockedGarage");
    Truck& truck = LineUp(garage.Owner(), {0, 0, 11}, 180, "kraz255");
    Fit(truck, "garage_cargo");
    RunSeconds(0.5);
    DriveIntoLane(garage);
    WaitUntil("the garage menu opens", [&] { return Menus().IsMenuShowing("GarageMenu"); });
    EXPECT_TRUE(SeesText("(0/6)"));
    EXPECT_TRUE(SeesText("Hand over 3 garage points"));
    Tap("GarageMenu/UnloadBtn");
    EXPECT_EQ(garage.Progress(), 3);
    EXPECT_TRUE(garage.IsLocked());
    EXPECT_TRUE(SeesText("(3/6)"));
    EXPECT_TRUE(SeesText("Bring garage supplies here to open the garage"));
    EXPECT_FALSE(Button("GarageMenu", "UnloadBtn").Owner().IsActiveInTree());

    // Driving off hides the menu again.
    HoldKey("w", 3.0);
    WaitUntil("the menu goes", [&] { return !Menus().IsMenuShowing("GarageMenu"); });

    auto& fuel = Station<Level::Locator::FuelStation>(Level::Locator::Type::FuelStation);
    TruckAddon& saddle = AddonOf(truck, "saddle_tanks");
    saddle.SetFuel(30.0f);
    LineUp(fuel.Owner(), {0, 0, 14}, 180, "kraz255");
    DriveIntoLane(fuel);
    WaitUntil("the fuel menu opens", [&] { return Menus().IsMenuShowing("FuelStationMenu"); });
    EXPECT_EQ(saddle.Fuel(), 30.0f) << "a hard game fills no add-on tank by itself";
    Tap("FuelStationMenu/FillUpBtn");
    EXPECT_EQ(saddle.Fuel(), 67.5f);
}

/// Each station menu over the level, at every screen shape, as the locator button opens it.
TEST_F(StationMenus, ShotsOfTheStationMenus) {
    Launch("game_proving");
    Truck& kraz = LineUp(Station<Level::Locator::FuelStation>(Level::Locator::Type::FuelStation).Owner(), {0, 0, 30},
                         180, "kraz255");
    Fit(kraz, "fuel_tank");
    Fit(kraz, "garage_cargo");
    RunSeconds(0.5);
    Menus()
        .GetMenuHandler<GarageMenuHandler>("GarageMenu")
        ->SetObjective(
            Level().BonusObjectives().GetSubObjective(Level::LevelBonusObjectives::ObjectiveType::Garages, 1));
    Menus()
        .GetMenuHandler<LumberMillMenuHandler>("LumberMillMenu")
        ->SetObjective(Level().MainObjectives().GetSubObjective(0, 0));
    for (const char* menu : {"GarageMenu", "FuelStationMenu", "LogKioskMenu", "LogStationMenu", "LumberMillMenu"}) {
        GameHud::Instance()->SetAvailableLocatorMenuName(menu);
        RunFrames();
        Tap("LocatorsMenusBtn");
        WaitUntil("the menu shows", [&] { return Menus().IsMenuShowing(menu); });
        RunSeconds(0.3);
        ScreenshotAtEveryShape(fmt::format("station_menu_{}", menu));
        Tap(fmt::format("{}/CloseBtn", menu));
        RunFrames();
    }
}

}  // namespace
}  // namespace Korvane::Gui
