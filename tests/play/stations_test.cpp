// The fuel station, the log station and the lumber mill, driven into as a player would.
#include "engine/render/scene/mesh_renderer.h"
#include "framework/services/services_manager.h"
#include "interface/hud/game_hud.h"
#include "levels/core/game_logic.h"
#include "levels/core/level_manager.h"
#include "levels/locators/fuel_station.h"
#include "levels/locators/log_station.h"
#include "levels/locators/lumber_mill.h"
#include "play/player/player.h"
#include "terrain/environment/day_time_manager.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/truck_tools.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Level {
namespace {

using Engine::Vec3;
using Locator::PopUpTruckInteraction;
using Physics::Trucks::Truck;
using Physics::Trucks::TruckControl;
using Physics::Trucks::TrucksManager;

// Drives the stations of the proving ground through key presses and taps, then checks what the
// truck, the HUD and the scene show. A test launches the level itself, fetches the single station
// of the kind it needs, and in the driving tests lines the active truck up north of it and holds
// the throttle. Progress is mostly awaited as a condition, with fixed times kept for settling and
// fades. Stations and trucks belong to one launch, so a test that quits and launches again fetches
// them after the second launch.
class Stations : public Testing::Player {
protected:
    static Truck& Driven() { return *TrucksManager::Instance()->ActiveTruck(); }
    static LevelConfiguration& Level() { return LevelManager::Instance()->Configuration(); }
    // The type picks the locators to search and T the component handed back, so a caller that
    // needs just the owner can ask for the shared base, PopUpTruckInteraction.
    template <class T>
    static T& Station(Locator::Type type) {
        const auto found = Locator::LocatorsOf<T>(LevelManager::Instance()->Locators(), type);
        // Exactly one must match: with none, front() would have nothing to return, and with
        // several the test would hang on the order of the list.
        if (found.size() != 1) {
            throw Engine::Error("the level has {} stations of kind {}", found.size(), static_cast<int>(type));
        }
        return *found.front();
    }
    static std::string Announced() { return Gui::GameHud::Instance()->AvailableLocatorMenuName(); }
    // The answer depends on which truck is active at the time of the call. Null entries in the
    // list are passed over.
    static Truck& Other() {
        for (const auto& truck : TrucksManager::Instance()->Trucks()) {
            if (truck && truck.Get() != &Driven()) {
                return *truck;
            }
        }
        throw Engine::Error("there is only one truck");
    }

    /// Puts the driven truck `metres` north of `station` facing into its lane, and starts it up.
    void LineUpNorthOf(const Engine::Object& station, float metres) {
        // The offset is along the world's axes, +z being north, and does not turn with the
        // station, so this suits a lane that runs along z. With 14 metres the truck starts at the
        // station's z + 14, and the yaw of 180 points it back down the lane.
        Physics::Trucks::TruckTools::MoveTruck(Driven(), station.Position() + Vec3(0.0f, 0.5f, metres),
                                               Engine::FromEuler({0, 180, 0}), true, false);
        // Time to drop the half metre onto the wheels and settle before the engine starts.
        RunSeconds(1.0);
        TruckControl& control = *TruckControl::Instance();
        // Neither the ignition nor the handbrake is looked at before it is pressed, so the truck
        // is expected with its engine off and its handbrake on.
        control.OnIgnitionPressed();
        WaitUntil("the engine runs", [&] { return control.IsEngineStarted(); });
        control.OnHandbrakePressed();
    }
};

TEST_F(Stations, StoppingAtTheFuelStationFillsTheTank) {
    Launch("game_proving");
    Locator::FuelStation& station = Station<Locator::FuelStation>(Locator::Type::FuelStation);
    Truck& truck = Driven();
    truck.Fuel().SetCurrent(50.0f);
    LineUpNorthOf(station.Owner(), 14.0f);
    // The key is held for a limited time so that the truck comes to rest inside the station
    // instead of driving through it.
    HoldKey("w", 2.5);
    // The floats are compared exactly, which counts on the filling to end at the capacity itself
    // and not just near it.
    WaitUntil(
        "the tank is full", [&] { return truck.Fuel().Current() == truck.Fuel().Capacity(); }, 15.0);
    EXPECT_TRUE(station.IsInside(truck));
    EXPECT_EQ(Announced(), "FuelStationMenu");
    EXPECT_TRUE(SeesText("Tank filled up"));
    // While it serves the truck its ground turns red and its sign fades out; both come back when the truck leaves.
    const auto look = [&] {
        const auto& material = station.Owner().Find("Overlay")->Require<Engine::MeshRenderer>().SharedMaterial();
        const float alpha = station.Owner().Find("Billboard")->Require<Engine::Ui::CanvasGroup>().Alpha();
        return std::pair(material->GetColor(Engine::PropertyId("Color_A3BD1E6D")), alpha);
    };
    // Colour and alpha are compared exactly, so the fade has to run its full length first; earlier
    // they would be somewhere between the two looks.
    RunSeconds(PopUpTruckInteraction::fadeSeconds);
    EXPECT_EQ(look(), std::pair(Engine::Color(1, 0, 0, 1), 0.0f));

    // Driving on leaves the station and frees it for the next.
    HoldKey("w", 4.0);
    WaitUntil("it has left", [&] { return !station.IsInside(truck); });
    // This state is shared by the pop-up stations. Left set, it would keep the next station
    // waiting.
    EXPECT_FALSE(PopUpTruckInteraction::IsAnyTruckInteractionReached());
    EXPECT_EQ(Announced(), "");
    RunSeconds(1.0);
    EXPECT_EQ(look(), std::pair(Engine::Color(1, 1, 1, 1), 1.0f));
}

TEST_F(Stations, OnlyTheDrivenTruckIsServedAndByOneStationAtATime) {
    Launch("game_proving");
    Locator::FuelStation& fuel = Station<Locator::FuelStation>(Locator::Type::FuelStation);
    const Vec3 at = fuel.Owner().Position();

    // A truck that is not driven fills nothing and holds nothing.
    Truck& parked = Other();
    parked.Fuel().SetCurrent(10.0f);
    Physics::Trucks::TruckTools::MoveTruck(parked, at + Vec3(-0.6f, 0.5f, 0.0f), false, false);
    RunSeconds(1.5);
    // Without this the unchanged fuel below would prove nothing, as the truck might simply have
    // missed the station.
    ASSERT_TRUE(fuel.IsInside(parked));
    EXPECT_EQ(parked.Fuel().Current(), 10.0f);
    EXPECT_FALSE(PopUpTruckInteraction::IsAnyTruckInteractionReached());
    // Out of the lane again, so that it does not block the driven truck.
    Physics::Trucks::TruckTools::MoveTruck(parked, at + Vec3(-30.0f, 0.5f, 20.0f), false, false);

    // A log station whose lane follows on from the fuel station's: driving through, the truck is in both a while.
    Engine::Object& next = Spawn(R"({"extends": "levels/stations/log_station"})", {.position = at + Vec3(0, 0, -9)});
    // Taken from the spawned object and not through Station(), which accepts a single locator of a
    // kind, while the level has a log station of its own.
    auto& log = *next.Get<Locator::LogStation>();
    LineUpNorthOf(fuel.Owner(), 14.0f);
    // Held without a time limit, so the truck keeps rolling through both zones until the key is
    // released at the end.
    HoldKey("w");
    WaitUntil("the fuel station serves it", [] { return Announced() == "FuelStationMenu"; });
    WaitUntil(
        "it is in the log station too", [&] { return log.IsInside(Driven()); }, 20.0);
    // Both zones hold the truck at this moment, and the one that reached it first keeps serving
    // it.
    EXPECT_EQ(Announced(), "FuelStationMenu") << "the log station should wait";
    WaitUntil(
        "the log station serves it", [] { return Announced() == "LogStationMenu"; }, 20.0);
    // The log station took over only once the truck was out of the first zone.
    EXPECT_FALSE(fuel.IsInside(Driven()));
    EXPECT_TRUE(PopUpTruckInteraction::IsAnyTruckInteractionReached());
    ReleaseKey("w");
}

TEST_F(Stations, DeliveringTheMillsPointsCompletesItAndWinsTheLevel) {
    Launch("game_proving");
    Locator::LumberMill& mill = Station<Locator::LumberMill>(Locator::Type::LumberMill);
    // The numbers below rest on this total: 6 points set by hand and 2 from the logs make 8.
    ASSERT_EQ(mill.RequiredPoints(), 8);
    EXPECT_FALSE(mill.IsCompleted());
    // Six points are in already; the zil130's bunk of short logs brings the last two.
    Level().MainObjectives().GetSubObjective(0, 0).SetValue(6);
    Truck* zil = nullptr;
    for (const auto& truck : TrucksManager::Instance()->Trucks()) {
        zil = truck && truck->Owner().Name() == "zil130" ? truck.Get() : zil;
    }
    ASSERT_NE(zil, nullptr);
    // Must come before the line-up, which moves whichever truck is active.
    TrucksManager::Instance()->SetActiveTruck(zil);
    for (const auto& addon : zil->AddonsManager().AddonsList()) {
        if (addon->Name() == "zil_carriage") {
            // The bunk goes into its slot first, so the logs are placed on an add-on the truck
            // already carries.
            zil->AddonsManager().SetAddonToSlot(*addon);
            addon->InstallPlacedLogs(Physics::Trucks::LogsType::SHORT);
        }
    }
    LineUpNorthOf(mill.Owner(), 14.0f);
    HoldKey("w", 3.0);
    WaitUntil(
        "the mill offers to unload", [] { return SeesText("Unload the logs at the mill?"); }, 15.0);
    EXPECT_TRUE(mill.IsInside(Driven()));
    Tap("MessageMenu/OkButton");
    WaitUntil("the mill is complete", [&] { return mill.IsCompleted(); });
    EXPECT_EQ(mill.Progress(), 8);
    EXPECT_TRUE(Level().MainObjectives().GetObjective(0).IsCompleted());
    // The search includes inactive objects because the owner is expected to be switched off by
    // now.
    EXPECT_FALSE(Find<Game::GameLogic>(Engine::Search::WithInactive).Owner().IsActiveInTree())
        << "the level did not end";
    // The finished map's screen holds the toast back until the player drives on, past the rating prompt.
    Tap("SinglePlayerCompleteMenu/Panel/Buttons/ContinueBtn");
    Tap("NotNowBtn");
    WaitUntil("the completion is announced", [] { return SeesText("Delivery complete!"); });
}

/// Each station from across its approach, with its sign showing while the driven truck is near.
TEST_F(Stations, ShotsOfTheStations) {
    Launch("game_proving");
    const std::pair<Locator::Type, const char*> stations[] = {{Locator::Type::FuelStation, "fuel_station"},
                                                              {Locator::Type::LogStation, "log_station"},
                                                              {Locator::Type::LumberMill, "lumber_mill"}};
    for (const auto& [type, name] : stations) {
        const Engine::Object& station = Station<PopUpTruckInteraction>(type).Owner();
        // Here the place is in the station's own space, so the truck stands 22 metres out in front
        // whichever way the station is turned.
        Physics::Trucks::TruckTools::MoveTruck(Driven(), station.TransformPoint({0.0f, 0.5f, 22.0f}),
                                               station.Rotation() * Engine::FromEuler({0, 180, 0}), true, false);
        RunSeconds(2.5);
        Engine::Object& eye = Engine::Object::Create("Eye");
        eye.SetPosition(station.TransformPoint({5.0f, 5.0f, 16.0f}));
        eye.LookAt(station.TransformPoint({0.0f, 3.0f, 0.0f}));
        auto& camera = eye.Add<Engine::Camera>();
        camera.fieldOfView = 55.0f;
        camera.order = 1;
        Screenshot(fmt::format("station_{}", name));
        // Each round makes its own eye, so the old one goes, and a frame passes, before the next
        // station is shot.
        eye.Destroy();
        RunFrames();
    }
}

// The canopy's lamp is off by day, so that it costs nothing, half lit as it grows dark and fully lit by night.
TEST_F(Stations, TheFuelStationsLampIsLitFromDuskToDawn) {
    Launch("game_proving");
    const Engine::Object& station = Station<PopUpTruckInteraction>(Locator::Type::FuelStation).Owner();
    const auto& lamp = station.Find("Lamp")->Require<Engine::Light>();
    const auto& panel = station.Find("LampPanel")->Require<Engine::MeshRenderer>();
    // For 20.5 h the factor is (20.5 - 19) / 3 = 0.5, which smoothing leaves at 0.5, and half of
    // the full intensity of 3.0 is 1.5. Noon comes both first and last, so the lamp is also seen
    // to go off again after a night.
    struct Case {
        float hour;
        bool isLit;
        float intensity;
    };
    // Night falls from 19 h to 22 h; half way, its smoothed factor is a half.
    for (const Case& test : {Case{12.0f, false, 0.0f}, Case{20.5f, true, 1.5f}, Case{23.0f, true, 3.0f},
                             Case{3.0f, true, 3.0f}, Case{12.0f, false, 0.0f}}) {
        DayTime::DayTimeManager::Instance()->SetDayTime(test.hour);
        // The lamp follows the hour when a frame runs, not within the call that sets it.
        RunFrames();
        EXPECT_EQ(lamp.IsEnabled(), test.isLit) << test.hour << " h";
        EXPECT_NEAR(lamp.intensity, test.intensity, 0.05f) << test.hour << " h";
    }
    // The last case left the clock at noon, so night is set again for the panel.
    DayTime::DayTimeManager::Instance()->SetDayTime(23.0f);
    RunFrames();
    EXPECT_GT(panel.tint.r, 0.95f) << "the panel glows by night";
}

TEST_F(Stations, AHardLevelHasNoLogStation) {
    Launch("game_proving");
    Level().ResetSaves();
    Vek::Services::ServicesManager::Instance()->CloudSave().SetString("SingleState_game_proving",
                                                                      R"({"time":0,"hard":1})");
    Vek::Services::ServicesManager::Instance()->CloudSave().Save();
    // Hard mode is taken up when the level starts, so the record is saved first and the level
    // launched anew.
    Quit();
    Launch("game_proving");
    ASSERT_TRUE(Level().IsHard());
    // The station is still found among the locators; what hard mode changes is that its owner is
    // inactive.
    Locator::LogStation& log = Station<Locator::LogStation>(Locator::Type::LogStation);
    EXPECT_FALSE(log.Owner().IsActiveInTree());
    EXPECT_FALSE(SeesText("Log station"));
    // Shows that station signs are visible at all, so the missing log station text means
    // something.
    EXPECT_TRUE(SeesText("Fuel station"));
}

}  // namespace
}  // namespace Korvane::Level
