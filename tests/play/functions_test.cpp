// The truck functions ring on the proving ground, opened with the HUD's functions button and worked by touch, keys
// and pad, as a player works it.
#include "engine/ui/layout/rectangle.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "interface/functions/additional_function_ui_element.h"
#include "interface/functions/additional_functions_menu_handler.h"
#include "interface/hud/game_hud.h"
#include "interface/hud/manual_logs_button.h"
#include "interface/hud/trailer_attach_zone.h"
#include "interface/menus/menu_manager.h"
#include "play/player/player.h"
#include "terrain/world/terrain_world.h"
#include "trucks/addons/truck_addons_manager.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/logs/manual_logs.h"
#include "trucks/winch/winch_manager.h"

namespace Korvane::Gui {
namespace {

using namespace Physics::Trucks;
using Engine::Vec2;

// Works the ring through the real HUD and checks the outcome on the game's singletons, the trucks,
// the control and the menus, so each test launches a level before it uses a helper. A tap on an
// entry closes the ring and either acts at once, as stopping the engine or switching the winch
// mode does, or starts selection mode, where Selector markers over trucks take the next tap. The
// same functions button then ends that mode instead of opening the ring. The later fixtures cover
// HUD elements that stand beside the ring: the button of a log bundle and the hitching marker.
class FunctionsRing : public Testing::Player {
protected:
    // Looks the driven truck up anew on each call, so after a change of truck it gives the new
    // one. It needs a driven truck to exist.
    static Truck& Active() { return *TrucksManager::Instance()->ActiveTruck(); }
    static TruckControl& Control() { return *TruckControl::Instance(); }
    static bool IsRingShowing() {
        return MenuManager::Instance()->IsMenuShowing(AdditionalFunctionsMenuHandler::menuName);
    }
    static const AdditionalFunctionsMenuHandler& Ring() {
        return *MenuManager::Instance()->GetMenuHandler<AdditionalFunctionsMenuHandler>(
            AdditionalFunctionsMenuHandler::menuName);
    }
    // Keeps the ring's own order, so a test that compares the whole vector checks the order of the
    // entries as well as their presence.
    static std::vector<AdditionalFunction> Offered() {
        std::vector<AdditionalFunction> kinds;
        for (const FunctionEntry& entry : Ring().Functions()) {
            kinds.push_back(entry.function);
        }
        return kinds;
    }
    // Takes the enumerator's spelling: "FUEL" gives "FunctionEntry - FUEL/Segment". Two add-ons
    // that offer the same function share this path, so it cannot tell them apart.
    static std::string EntryOf(std::string_view function) {
        return fmt::format("FunctionEntry - {}/Segment", function);
    }

    /// Opens the ring and waits for it to take taps.
    void OpenRing() {
        Tap("FunctionsBtn");
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_TRUE(IsRingShowing());
        // The ring shows before it takes taps. The wait watches CHANGE_TRUCK, so a test can use
        // this helper only where that entry is offered, whatever else the ring holds.
        WaitUntil(
            "the ring takes taps", [] { return CanTap("FunctionEntry - CHANGE_TRUCK/Segment"); }, 2.0);
    }

    // STOP_ENGINE is offered only with the engine running, so tests that pick it call this before
    // they open the ring.
    void StartEngine() {
        Tap("IgnitionBtn");
        WaitUntil("the engine runs", [] { return Control().IsEngineStarted(); });
    }

    // The y of `place` is the world's z. The truck starts 0.1 above the terrain at that point and
    // drops onto it, which is why callers run half a second before they rely on where it stands.
    static Truck& Place(std::string_view model, Vec2 place) {
        return *TrucksManager::Instance()->Instantiate(
            model, XAY(place, GameTerrain::TerrainWorld::Instance()->GetHeight(place) + 0.1f),
            Engine::FromEuler({0.0f, 0.0f, 0.0f}));
    }
};

TEST_F(FunctionsRing, ATapStopsTheEngineAndTheRingHidesAndGivesBackTheControls) {
    Launch("game_proving");
    OpenRing();
    // The kraz255 comes with its saddle tanks fitted, which offer their fuel whether the engine runs or not.
    EXPECT_EQ(Offered(), (std::vector{AdditionalFunction::CHANGE_TRUCK, AdditionalFunction::FUEL}))
        << "with the engine off";
    EXPECT_TRUE(Control().IsBlockUserInput());
    EXPECT_FALSE(Control().CameraInputEnable());
    Tap("CloseBtn");
    EXPECT_FALSE(IsRingShowing());
    EXPECT_FALSE(Control().IsBlockUserInput());

    // With the engine running the ring gains STOP_ENGINE between the two entries seen before, so
    // the second list proves that the entries are built afresh at each opening.
    StartEngine();
    OpenRing();
    EXPECT_EQ(Offered(), (std::vector{AdditionalFunction::CHANGE_TRUCK, AdditionalFunction::STOP_ENGINE,
                                      AdditionalFunction::FUEL}));
    // Taken before the tap, since picking an entry closes the ring.
    ScreenshotAtEveryShape("functions-ring");
    Tap(EntryOf("STOP_ENGINE"));
    EXPECT_FALSE(IsRingShowing());
    EXPECT_FALSE(Control().IsBlockUserInput());
    EXPECT_TRUE(Control().CameraInputEnable());
    // The ring hides at once but the engine takes a while to stop, so this is polled for up to 3
    // seconds.
    WaitUntil(
        "the engine stops", [] { return !Active().IsEngineEnabled(false); }, 3.0);
}

TEST_F(FunctionsRing, KeysAndThePadPointAtAnEntryAndSubmitPicksIt) {
    struct Way {
        std::string pad;
        std::string down;  ///< Points straight down: the second of two entries.
        std::string submit;
    };
    for (const Way& way : {Way{"", "down", "return"}, Way{"Gamepad: Test", "pad left stick down", "pad a"}}) {
        SCOPED_TRACE(way.down);
        // Set before the launch, so that each pass plays its level with its own device; the empty
        // name is the keyboard's pass.
        padName = way.pad;
        Launch("game_proving");
        StartEngine();
        PressKey("v");  // The functions key.
        ASSERT_TRUE(IsRingShowing());
        RunSeconds(1.1);  // It takes no input while it fades in.
        // Held for two frames so that the ring sees the direction, then let go before submitting:
        // the entry pointed at has to stay chosen once the stick or key is back at rest.
        HoldKey(way.down);
        RunFrames(2);
        ReleaseKey(way.down);
        PressKey(way.submit);
        RunFrames(2);
        EXPECT_FALSE(IsRingShowing());
        WaitUntil(
            "the engine stops", [] { return !Active().IsEngineEnabled(false); }, 3.0);

        // The functions key and the back key close it again, each with one press.
        for (const char* close : {"v", "escape"}) {
            PressKey("v");
            RunSeconds(1.1);
            ASSERT_TRUE(IsRingShowing());
            PressKey(close);
            // Two frames also give a back key that reached the game as well as the ring the time
            // to open the pause menu, which the check below would catch.
            RunFrames(2);
            EXPECT_FALSE(IsRingShowing()) << close;
            EXPECT_FALSE(MenuManager::Instance()->IsMenuShowing("GameMenu")) << "the back key does not pause too";
        }
    }
}

TEST_F(FunctionsRing, ChangingTrucksMarksOnlyTheOtherTrucksNearbyAndATapOnOneDrivesIt) {
    Launch("game_proving");
    Truck& first = Active();
    const Vec2 at = XZ(first.Owner().Position());
    // 8 m away, inside the 15 m that the loop below takes as the limit; the next truck, at 30 m,
    // is well outside it.
    Truck& near = Place("uaz469", at + Vec2(8.0f, 0.0f));
    Place("zil130", at + Vec2(0.0f, 30.0f));  // Too far.
    RunSeconds(0.5);
    OpenRing();
    Tap(EntryOf("CHANGE_TRUCK"));
    EXPECT_FALSE(IsRingShowing());
    const auto markers = Engine::Scenes::FindComponents<Selector>();
    std::vector<const Truck*> marked;
    for (const Selector* marker : markers) {
        marked.push_back(marker->Truck());
    }
    EXPECT_THAT(marked, testing::Contains(&near));
    EXPECT_THAT(marked, testing::Not(testing::Contains(&first)));
    // Covers the trucks that the level itself holds as well as the two placed here. For a truck
    // nearer than 15 m it claims nothing, since only `near` is known to be markable.
    for (const Engine::Ref<Truck>& truck : TrucksManager::Instance()->Trucks()) {
        if (glm::distance(truck->Owner().Position(), first.Owner().Position()) >= 15.0f) {
            EXPECT_THAT(marked, testing::Not(testing::Contains(truck.Get()))) << truck->Owner().Name();
        }
    }
    EXPECT_TRUE(Control().IsBlockUserInput()) << "selection mode holds the truck";
    RunSeconds(0.3);
    Screenshot("functions-change-truck");

    const Selector* marker = *std::ranges::find(markers, &near, &Selector::Truck);
    const auto& rectangle = marker->Owner().Require<Engine::Ui::Rectangle>();
    // A marker follows its truck on the screen, so the tap goes to the centre of its rectangle,
    // converted to screen coordinates.
    TapAt(rectangle.LocalToScreen(rectangle.LocalRect().Center()));
    EXPECT_EQ(&Active(), &near);
    // The change of truck is immediate, but the markers are looked for only after a frame has
    // passed.
    RunFrames();
    EXPECT_TRUE(Engine::Scenes::FindComponents<Selector>().empty()) << "leaving selection mode takes the markers";
    EXPECT_FALSE(Control().IsBlockUserInput());
}

TEST_F(FunctionsRing, AFittedTankAndRepairKitRefuelAndRepairASecondTruckThroughTheRing) {
    Launch("game_proving");
    Truck& lorry = Active();
    TruckAddon* tank = lorry.AddonsManager().ActivateAddonByName("fuel_tank");
    ASSERT_NE(tank, nullptr);
    // Filled to the brim, so that any fuel given away shows as less than the capacity.
    tank->SetFuel(tank->FuelCapacity());
    TruckAddon* kit = lorry.AddonsManager().ActivateAddonByName("repair_kit");
    ASSERT_NE(kit, nullptr);
    kit->SetRepair(kit->RepairCapacity());
    // About 7.1 m from the lorry, the diagonal of 5 by 5.
    Truck& other = Place("uaz469", XZ(lorry.Owner().Position()) + Vec2(-5.0f, -5.0f));
    RunSeconds(0.5);
    other.Fuel().SetCurrent(5.0f);
    // The value counts damage, so a repair lowers it. Half the capacity leaves plenty to mend.
    other.DamageData().SetValue(other.DamageData().Capacity() / 2);
    const int damaged = other.DamageData().Value();
    StartEngine();
    const auto tapAt = [&](const Engine::Object& control) {
        const auto& rectangle = control.Require<Engine::Ui::Rectangle>();
        TapAt(rectangle.LocalToScreen(rectangle.LocalRect().Center()));
    };
    // The entry of that add-on: the truck may carry another that offers the same, with nothing in it.
    const auto serve = [&](std::string_view function, const TruckAddon& addon) {
        OpenRing();
        WaitUntil(
            "the add-on's entry takes taps", [&] { return CanTap(EntryOf(function)); }, 2.0);
        // The wait above shows only that some entry of this function is ready. The right one is
        // found by its add-on's owner and its function together.
        const auto entries = Engine::Scenes::FindComponents<AdditionalFunctionUIElement>();
        const auto entry = std::ranges::find_if(entries, [&](const AdditionalFunctionUIElement* each) {
            return each->Data().truckAddon == &addon.Owner() && Engine::EnumName(each->Data().functionType) == function;
        });
        // The ASSERTs in here leave the lambda, not the test, so the second serving still runs
        // after a failed first one.
        ASSERT_NE(entry, entries.end()) << "the add-on offers " << function;
        tapAt(*(*entry)->Owner().Find("Segment"));
        ASSERT_FALSE(IsRingShowing());
        const auto markers = Engine::Scenes::FindComponents<Selector>();
        const auto marker = std::ranges::find(markers, &other, &Selector::Truck);
        ASSERT_NE(marker, markers.end()) << "the other truck is marked";
        tapAt((*marker)->Owner());
        RunSeconds(0.5);
        // A tap serves once; the functions button then ends the selection.
        ASSERT_TRUE(GameHud::Instance()->IsSelectionModeActive());
        Tap("FunctionsBtn");
        EXPECT_FALSE(GameHud::Instance()->IsSelectionModeActive());
    };
    serve("FUEL", *tank);
    EXPECT_GT(other.Fuel().Current(), 5.0f);
    EXPECT_LT(tank->Fuel(), tank->FuelCapacity()) << "what it gives comes out of the tank";
    serve("REPAIR", *kit);
    EXPECT_LT(other.DamageData().Value(), damaged);
    EXPECT_LT(kit->Repair(), kit->RepairCapacity());
}

TEST_F(FunctionsRing, TheDrivenTruckRemovedWhileTheRingOrItsMarkersShowLeavesNothingDangling) {
    Launch("game_proving");
    StartEngine();
    OpenRing();
    // A Ref turns false once its object is destroyed, which is what lets the test ask about the
    // truck afterwards; a plain reference could not be used then.
    Engine::Ref<Truck> driven = &Active();
    driven->Owner().Destroy();
    RunSeconds(0.5);
    EXPECT_FALSE(driven);
    // The ring may close by itself when its truck goes or stay open. Both are accepted, as long as
    // it can be closed and ends hidden.
    if (IsRingShowing()) {
        Tap("CloseBtn");
    }
    RunSeconds(0.3);
    EXPECT_FALSE(IsRingShowing());

    // Another truck driven, and a second one marked for a change of truck when it goes.
    Truck& first = *TrucksManager::Instance()->Trucks().front();
    // Chosen by hand, so that the second half does not depend on what the game does when it loses
    // the driven truck.
    TrucksManager::Instance()->SetActiveTruck(&first);
    Engine::Ref<Truck> marked = &Place("uaz469", XZ(first.Owner().Position()) + Vec2(-5.0f, -5.0f));
    RunSeconds(0.5);
    OpenRing();
    Tap(EntryOf("CHANGE_TRUCK"));
    // Without a marker here, the check at the end that none are left would prove nothing.
    ASSERT_FALSE(Engine::Scenes::FindComponents<Selector>().empty());
    marked->Owner().Destroy();
    RunSeconds(0.5);
    EXPECT_FALSE(marked);
    Tap("FunctionsBtn");
    RunSeconds(0.3);
    EXPECT_TRUE(Engine::Scenes::FindComponents<Selector>().empty());
}

TEST_F(FunctionsRing, TheFunctionsButtonEndsSelectionModeAndALevelWithOneTruckDisablesTheChange) {
    Launch("game_proving");
    OpenRing();
    Tap(EntryOf("CHANGE_TRUCK"));
    Tap("FunctionsBtn");
    RunFrames();
    EXPECT_TRUE(Engine::Scenes::FindComponents<Selector>().empty());
    EXPECT_FALSE(Control().IsBlockUserInput());

    // A static flag, which outlasts this test, so it is put back at the end for the tests that
    // follow. The checks in between are EXPECTs, which do not return early and skip that.
    AdditionalFunctionsMenuHandler::truckCanBeChanged = false;
    OpenRing();
    Screenshot("functions-ring-disabled");
    EXPECT_FALSE(Engine::Scenes::FindObject(EntryOf("CHANGE_TRUCK"))->Require<Button>().Enabled());
    Tap(EntryOf("CHANGE_TRUCK"));
    EXPECT_TRUE(IsRingShowing()) << "offered, but a tap does nothing";
    EXPECT_FALSE(GameHud::Instance()->IsSelectionModeActive());
    AdditionalFunctionsMenuHandler::truckCanBeChanged = true;
}

TEST_F(FunctionsRing, TheWinchEntrySwitchesBetweenDrivingTheWinchedTruckAndPullingIt) {
    Launch("game_proving");
    Truck& leader = Active();
    Truck& follower = Place("uaz469", XZ(leader.Owner().Position()) + Vec2(0.0f, -10.0f));
    RunSeconds(0.5);
    auto& winch = *WinchManager::Instance();
    // Both ends of the pair are filled before CreateWinch: first the driven truck's socket, then
    // that of the truck to be winched.
    winch.SocketsPair().Item1 = leader.TruckWinchSockets().at(0);
    winch.SocketsPair().Item2 = follower.TruckWinchSockets().at(0);
    winch.CreateWinch();
    ASSERT_TRUE(winch.IsTruckWinched());
    ASSERT_TRUE(Control().IsWinchDriveMode());

    OpenRing();
    // The ring offers the mode that is not in force: a new winch starts in drive mode, so pulling
    // is offered, and after the switch driving is.
    ASSERT_THAT(Offered(), testing::Contains(AdditionalFunction::WINCH_PULL_MODE));
    Tap(EntryOf("WINCH_PULL_MODE"));
    EXPECT_FALSE(Control().IsWinchDriveMode());
    OpenRing();
    EXPECT_THAT(Offered(), testing::Contains(AdditionalFunction::WINCH_DRIVE_MODE));
    Tap(EntryOf("WINCH_DRIVE_MODE"));
    EXPECT_TRUE(Control().IsWinchDriveMode());
    EXPECT_TRUE(winch.HasCurrentWinch()) << "switching the mode keeps the cable";
}

}  // namespace
}  // namespace Korvane::Gui

namespace Korvane::Gui {
namespace {

// Adds nothing to the player; it gives these tests a suite of their own.
class LogsButton : public Testing::Player {};

/// A short bundle lies off the driven truck's log bunk, so the button shows the cross and a tap says why.
TEST_F(LogsButton, ABundleOffTheLoadAreasShowsTheCrossAndATapSaysToLayItAcross) {
    Launch("game_proving");
    Truck& truck = *TrucksManager::Instance()->ActiveTruck();
    // Puts the log bunk in its slot if the truck carries one, so that there is a load area for the
    // bundle to miss.
    for (const Engine::Ref<TruckAddon>& addon : truck.AddonsManager().AddonsList()) {
        if (addon->Name() == "zil_carriage") {
            truck.AddonsManager().SetAddonToSlot(*addon);
        }
    }
    ManualLogs* shortLogs = nullptr;
    // Keeps the last short bundle found, or null if the level has none.
    for (ManualLogs* logs : Engine::Scenes::FindComponents<ManualLogs>()) {
        shortLogs = logs->GetLogsType() == LogsType::SHORT ? logs : shortLogs;
    }
    ASSERT_NE(shortLogs, nullptr);
    Engine::Object& bundle = shortLogs->Owner();
    // 7 m ahead of the truck and 1 m up, clear of the bunk. The velocity is zeroed next, so that
    // the bundle keeps no motion from where it lay.
    bundle.SetPosition(truck.Owner().Position() + truck.Owner().Forward() * 7.0f + Engine::Vec3(0.0f, 1.0f, 0.0f));
    shortLogs->Body()->SetVelocity(Engine::Vec3(0.0f));
    // The button is spawned and tied to the bundle by hand, so the test does not wait for the HUD
    // to bring one up. It then gets two frames to work out its status.
    auto& button = Spawn(R"({"extends": "hud/manual_logs_button"})").Require<ManualLogsButton>();
    button.Initialize(bundle);
    button.InitializeWorldToScreen(&bundle, Engine::Camera::Main());
    RunFrames(2);
    EXPECT_EQ(button.CurrentStatus(), ManualLogsButton::Status::NOT_IN_AREA);
    EXPECT_FALSE(button.IsShowingCorrect());
    const auto& rectangle = button.Owner().Require<Engine::Ui::Rectangle>();
    TapAt(rectangle.LocalToScreen(rectangle.LocalRect().Center()));
    RunSeconds(0.3);
    EXPECT_TRUE(SeesText("Lay the logs across the load area"));
}

}  // namespace
}  // namespace Korvane::Gui

namespace Korvane::Gui {
namespace {

class Hitching : public Testing::Player {};

// The same button is tapped twice: while a marker is up the tap only removes it, and with none
// left the next tap opens the ring.
TEST_F(Hitching, TheFunctionsButtonFirstGivesUpTheHitchingMarkerAndOpensTheRingOnlyAfter) {
    Launch("game_proving");
    auto& zone = Spawn(R"({"extends": "hud/trailer_attach_zone"})").Require<TrailerAttachZone>();
    zone.SetEnabled(false);  // Without trailers on the ground it would leave at once.
    zone.InitializeWorldToScreen(&TrucksManager::Instance()->ActiveTruck()->Owner(), Engine::Camera::Main());
    RunFrames();
    Tap("FunctionsBtn");
    RunFrames();
    EXPECT_EQ(Engine::Scenes::FindComponent<TrailerAttachZone>(), nullptr);
    EXPECT_FALSE(MenuManager::Instance()->IsMenuShowing(AdditionalFunctionsMenuHandler::menuName));
    Tap("FunctionsBtn");
    EXPECT_TRUE(MenuManager::Instance()->IsMenuShowing(AdditionalFunctionsMenuHandler::menuName));
}

}  // namespace
}  // namespace Korvane::Gui
