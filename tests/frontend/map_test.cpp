/*
 * Plays the in-level map as the player would, by taps, drags, pinches and keys, and compares what
 * it shows with the level's own state. Each test enters the proving ground, opens the map from the
 * HUD or with the m key, and then reads the camera and markers from the map's manager and the
 * visible texts and menus from the scene. Positions are compared in the map's own space, so a
 * world position goes through the manager's conversion first. Recall, night skipping and recovery
 * all pass through a message prompt, and the tests cover both escaping it and accepting it.
 */
#include "engine/render/screen.h"
#include "frontend/front_end.h"
#include "frontend/map/map_manager.h"
#include "frontend/map/map_markers.h"
#include "frontend/map/map_menu_handler.h"
#include "interface/hud/game_hud.h"
#include "levels/core/level_manager.h"
#include "levels/locators/garage.h"
#include "levels/locators/map_marks.h"
#include "terrain/environment/day_time_manager.h"
#include "terrain/world/terrain_world.h"
#include "trucks/addons/truck_addon.h"
#include "trucks/control/trucks_manager.h"

namespace Testing {
namespace {

using namespace Engine;
using Korvane::Gui::GameHud;
using Korvane::Gui::MapManager;
using Korvane::Physics::Trucks::TrucksManager;

class Map : public FrontEnd {
protected:
    // Has to come before the helpers below, which dereference the map manager's instance without
    // checking it.
    void OpenTheProvingGround() {
        Launch("game_proving");
        RunSeconds(1.0);
    }

    static MapManager& TheMap() { return *MapManager::Instance(); }
    // Asks both the manager's flag and the scene, so a map that is flagged as open but not
    // displayed does not count.
    static bool MapShows() { return MapManager::Instance()->IsShown() && Shows("MapMenu"); }
    // Local to the camera's parent, where a larger x lies farther east.
    static Vec3 CameraAt() { return TheMap().MapCamera()->Owner().LocalPosition(); }
};

TEST_F(Map, OpensFromTheHudByTouchAndByKeyPansZoomsAndCloses) {
    OpenTheProvingGround();
    ASSERT_FALSE(MapShows());
    Tap("MapBtn");
    ASSERT_TRUE(MapShows());
    EXPECT_FALSE(GameHud::Instance()->IsShow());
    PhotographAtEveryShape("map");

    // A point right of the middle: on a screen of 1000 by 600 it is (650, 300).
    const Vec2 centre = Vec2(Screen::Size()) * Vec2(0.65f, 0.5f);
    const Vec3 before = CameraAt();
    Drag(centre, centre + Vec2(-200.0f, 0.0f));
    EXPECT_GT(CameraAt().x, before.x + 0.05f) << "dragging the ground to the left shows what lies east";

    // The zoom value behaves as a distance, so a smaller number is a nearer view.
    const float zoom = TheMap().CameraZoom();
    Pinch(centre, 100.0f, 300.0f);
    EXPECT_LT(TheMap().CameraZoom(), zoom) << "spreading the fingers brings the camera closer";
    Screenshot("map-near");

    // The m key toggles the map, whereas escape is used here only to close it.
    PressKey("m");
    EXPECT_FALSE(MapShows());
    EXPECT_TRUE(GameHud::Instance()->IsShow());
    PressKey("m");
    EXPECT_TRUE(MapShows());
    PressKey("escape");
    EXPECT_FALSE(MapShows());

    // Closed with all the other menus, it gives the world and the HUD back too.
    Tap("MapBtn");
    ASSERT_TRUE(MapShows());
    // This call bypasses the input helpers, so the test runs the frames itself before it looks at
    // the result.
    Korvane::Gui::MenuManager::Instance()->CloseAll();
    RunFrames();
    EXPECT_FALSE(TheMap().IsShown());
    EXPECT_TRUE(GameHud::Instance()->IsShow());
    // The shown flag alone would not reveal a map camera that had stayed the main one.
    EXPECT_NE(Camera::Main(), TheMap().MapCamera());
}

TEST_F(Map, TheKeysPanTheMapAndWithShiftZoomIt) {
    OpenTheProvingGround();
    PressKey("m");
    ASSERT_TRUE(MapShows());
    const Vec3 before = CameraAt();
    HoldKey("d", 0.5);
    EXPECT_GT(CameraAt().x, before.x + 0.1f);
    // Compared exactly, because a sideways key must leave z untouched and not merely close to what
    // it was.
    EXPECT_EQ(CameraAt().z, before.z);

    const float zoom = TheMap().CameraZoom();
    // Without a duration the key stays down until ReleaseKey, so shift covers the whole half
    // second of w.
    HoldKey("left shift");
    HoldKey("w", 0.5);
    ReleaseKey("left shift");
    EXPECT_LT(TheMap().CameraZoom(), zoom) << "the stick forward with the zoom button held comes closer";
}

TEST_F(Map, AHintPointsAtALockedGarageOnly) {
    OpenTheProvingGround();
    using Korvane::Level::Locator::Type;
    const Type garages[] = {Type::Garage};
    // Asked for while the map is still closed, so the arrows have to be right when it opens
    // afterwards.
    TheMap().SetMarkersArrowActive(garages, true);
    PressKey("m");
    // With no markers the loop below would pass without checking anything.
    ASSERT_FALSE(TheMap().LocatorMarkers().empty());
    for (const auto& marker : TheMap().LocatorMarkers()) {
        // The list may hold empty entries and markers without a locator, so both are tested before
        // the type is read.
        if (marker && marker->Locator() && marker->Locator()->Type() == Type::Garage) {
            // The locked garage is recognised by its object's name, which keeps the expectation
            // independent of the lock state that the map itself goes by.
            const bool isLocked = marker->Locator()->Owner().Name() == "LockedGarage";
            EXPECT_EQ(marker->Owner().FindDescendant("Arrow")->IsActiveSelf(), isLocked)
                << "only the garage by the ford is locked, not the yard's";
        }
    }
}

TEST_F(Map, MarksStandWhereTheTrucksAreAndTheActiveOneIsYou) {
    OpenTheProvingGround();
    PressKey("m");
    ASSERT_TRUE(MapShows());
    const auto& trucks = TrucksManager::Instance()->Trucks();
    const auto& marks = TheMap().TruckMarkers();
    // Mark i belongs to truck i, so the sizes must agree before the loop indexes both lists.
    ASSERT_EQ(marks.size(), trucks.size());
    for (size_t i = 0; i < marks.size(); ++i) {
        const Vec3 expected = TheMap().WorldPositionToMapPosition(trucks[i]->Owner().Position());
        EXPECT_LT(glm::distance(marks[i]->Owner().LocalPosition(), expected), 0.01f) << "truck " << i;
        EXPECT_TRUE(marks[i]->Owner().IsActiveSelf()) << "the yard is not under fog";
    }
    EXPECT_TRUE(SeesText("You"));
    EXPECT_TRUE(SeesText("Garage"));

    // The map's frame follows the world: east is +x, north is +z, and the level fills the relief's box.
    const Vec4 bounds = Korvane::GameTerrain::TerrainWorld::Instance()->WorldBounds();
    // The sum of x and z is the level's east edge and the sum of y and w its north edge. Bounds of
    // (-100, -100, 200, 200) would give the world point (100, 0, 100).
    const Vec3 corner = TheMap().WorldPositionToMapPosition({bounds.x + bounds.z, 0.0f, bounds.y + bounds.w});
    const Vec3 size = TheMap().MapMeshRenderer()->Owner().LocalScale();
    // The relief is centred on the map's origin, so its edge lies at half its scale.
    EXPECT_NEAR(corner.x, size.x / 2.0f, 1e-4f);
    EXPECT_NEAR(corner.z, size.z / 2.0f, 1e-4f);
    // The way back takes the map's x and z and must return the very corner that went in.
    EXPECT_EQ(TheMap().MapPositionToWorld({corner.x, corner.z}), Vec2(bounds.x + bounds.z, bounds.y + bounds.w));
}

TEST_F(Map, MarkersKeepAReadableSizeFromTheNearestZoomToTheFarthest) {
    OpenTheProvingGround();
    Tap("MapBtn");
    MapManager& map = TheMap();
    const Vec2 centre = Vec2(Screen::Size()) * Vec2(0.65f, 0.5f);
    // Reads the scale anew at each call, so the same lambda serves both ends of the zoom.
    const auto markerScale = [&] { return map.TruckMarkers().front()->Owner().LocalScale().x; };
    // Pinches until the limit stops the zoom. The loop ends only because the zoom comes to rest
    // exactly on that limit, and the same holds for the loop outwards.
    while (map.CameraZoom() > map.CameraZoomMin()) {
        Pinch(centre, 100.0f, 400.0f, 0.2);
    }
    // Kept from the nearest zoom as the base of the ratio below. If the zoom ran from 7 to 14, the
    // marks at the far end would have to be twice this large.
    const float near = markerScale();
    Screenshot("map-markers-near");
    while (map.CameraZoom() < map.CameraZoomMax()) {
        Pinch(centre, 400.0f, 100.0f, 0.2);
    }
    Screenshot("map-markers-far");
    // The marks grow with the distance of the camera, so that they stand as large on the screen.
    EXPECT_NEAR(markerScale() / near, map.CameraZoomMax() / map.CameraZoomMin(), 1e-3f);
    // Locator markers must share the scale of the truck markers. Empty entries are passed over.
    for (const auto& marker : map.LocatorMarkers()) {
        if (marker) {
            EXPECT_NEAR(marker->Owner().LocalScale().x, markerScale(), 1e-4f) << marker->Owner().Name();
        }
    }
}

TEST_F(Map, ABlockpostIsMarkedOnceItRegistersAndSaysWhetherItLetsTheTruckThrough) {
    OpenTheProvingGround();
    const Vec3 truck = TrucksManager::Instance()->ActiveTruck()->Owner().Position();
    // The object has nothing but a name and a place 15 units along z from the truck. Registering
    // it is what makes it a blockpost to the map.
    Object& blockpost = Spawn(R"({"name": "Blockpost"})", {.position = truck + Vec3(0.0f, 0.0f, 15.0f)});
    Korvane::Level::Locator::RegisterBlockpost(blockpost);
    PressKey("m");
    ASSERT_EQ(TheMap().BlockpostMarkers().size(), 1u);
    // This reference is used again after the map has been closed and reopened, which works because
    // the marker is hidden and not removed.
    const auto& marker = *TheMap().BlockpostMarkers()[0];
    EXPECT_TRUE(marker.Owner().IsActiveSelf()) << "the yard is uncovered";
    EXPECT_FALSE(marker.IsClosed()) << "the truck carries no logs";
    EXPECT_TRUE(SeesText("Road open"));
    Screenshot("map-blockpost");
    const Vec3 expected = TheMap().WorldPositionToMapPosition(blockpost.Position());
    EXPECT_LT(glm::distance(marker.Owner().LocalPosition(), expected), 1e-4f);
    PressKey("m");
    // Unregistered before it is destroyed, while the reference is still sure to be valid.
    Korvane::Level::Locator::UnregisterBlockpost(blockpost);
    blockpost.Destroy();
    RunFrames();
    PressKey("m");
    EXPECT_EQ(TheMap().BlockpostMarkers().size(), 1u) << "its marker stays, hidden";
    EXPECT_FALSE(marker.Owner().IsActiveSelf());
}

TEST_F(Map, TheCameraKeepsWithinBordersThatShrinkWithTheZoom) {
    OpenTheProvingGround();
    PressKey("m");
    MapManager& map = TheMap();
    // Borders are measured inwards or outwards from the edges of the relief, which lie at plus and
    // minus this half size.
    const Vec3 half = map.MapMeshRenderer()->Owner().LocalScale() / 2.0f;
    const float farOut = 1000.0f;
    // With the scene's offsets (2, -3) and (-2, -7) and a maximum zoom of 14.
    const struct {
        // The offsets scale with zoom / 14. At 14 the right border is half.x - 2 and the far one
        // half.z - 7. At 7 the factor is 0.5, so they become half.x - 1 and half.z - 3.5.
        float zoom;
        // Height has limits of its own: 1000 comes down to 50 and -1000 up to minus half the
        // relief's height, while 0 and 1 lie between them and stay.
        Vec3 position;
        // A NaN on x must come out as the right border. Were it passed through, the distance would
        // be NaN too and the comparison below would fail.
        Vec3 expected;
    } cases[] = {
        {14.0f, {farOut, farOut, farOut}, {half.x - 2.0f, 50.0f, half.z - 7.0f}},
        {14.0f, {-farOut, -farOut, -farOut}, {-half.x + 2.0f, -half.y, -half.z - 3.0f}},
        {7.0f, {-farOut, 0.0f, farOut}, {-half.x + 1.0f, 0.0f, half.z - 3.5f}},
        {7.0f, {std::nanf(""), 1.0f, 0.0f}, {half.x - 1.0f, 1.0f, 0.0f}},
    };
    for (const auto& [zoom, position, expected] : cases) {
        // Set first, since the clamp works with the borders of the current zoom.
        map.SetCameraZoom(zoom);
        const Vec3 clamped = map.ClampCameraPosition(position);
        EXPECT_LT(glm::distance(clamped, expected), 1e-4f)
            << zoom << ": " << clamped.x << " " << clamped.y << " " << clamped.z;
    }
}

TEST_F(Map, ARecallPromptLeftWithTheBackKeyFreesTheActiveTruckAndARecallBringsTheTruckBeside) {
    OpenTheProvingGround();
    PressKey("m");
    ASSERT_TRUE(MapShows());
    Tap("TrucksTab");
    // The menu's name in the path picks the card, because the truck in the world is also called
    // uaz469.
    Tap("MapMenu/uaz469");
    // Waits until the button can be tapped, which is more than the prompt being visible.
    WaitUntil("the recall prompt shows", [] { return CanTap("OkButton"); });
    const auto& menu = *Menus().GetMenuHandler<Korvane::Gui::MapMenuHandler>("MapMenu");
    // The pin holds the active truck while the question is open, so escaping and accepting must
    // both release it.
    EXPECT_TRUE(menu.IsRecallPinned());
    PressKey("escape");
    WaitUntil("the prompt closes", [] { return !Shows("MessageMenu"); });
    RunSeconds(0.1);
    EXPECT_TRUE(MapShows()) << "the back key closes only the prompt";
    EXPECT_FALSE(menu.IsRecallPinned()) << "the truck was left frozen";

    // Fetched before the recall, because afterwards the manager names the recalled truck as the
    // active one. The distance at the end is measured to this earlier truck.
    auto* active = TrucksManager::Instance()->ActiveTruck().Get();
    Korvane::Physics::Trucks::Truck* recalled = nullptr;
    for (const auto& truck : TrucksManager::Instance()->Trucks()) {
        if (truck->Owner().Name() == "uaz469") {
            recalled = truck.Get();
        }
    }
    ASSERT_TRUE(recalled);
    Tap("MapMenu/uaz469");
    WaitUntil("the recall prompt shows again", [] { return CanTap("OkButton"); });
    Tap("OkButton");
    // The switch of the active truck is the sign that the recall went through.
    WaitUntil("the truck is recalled", [&] { return TrucksManager::Instance()->ActiveTruck().Get() == recalled; });
    EXPECT_FALSE(MapShows());
    EXPECT_FALSE(menu.IsRecallPinned());
    EXPECT_LT(glm::distance(recalled->Owner().Position(), active->Owner().Position()), 12.0f);
}

TEST_F(Map, ARecalledTruckLeavesItsSuppliesBehindAndThePromptSaysSo) {
    OpenTheProvingGround();
    Korvane::Physics::Trucks::Truck* recalled = nullptr;
    for (const auto& truck : TrucksManager::Instance()->Trucks()) {
        if (truck->Owner().Name() == "uaz469") {
            recalled = truck.Get();
        }
    }
    ASSERT_TRUE(recalled);
    auto* kit = recalled->AddonsManager().ActivateAddonByName("repair_kit");
    ASSERT_TRUE(kit) << "the light truck takes its repair kit";
    // Gives the kit something to lose, so that the zero after the recall means it was emptied.
    kit->SetRepair(50);
    RunFrames();

    PressKey("m");
    Tap("TrucksTab");
    Tap("MapMenu/uaz469");
    WaitUntil("the recall prompt shows", [] { return CanTap("OkButton"); });
    // The warning has to be on the prompt before it is accepted, while the player can still
    // refuse.
    EXPECT_TRUE(SeesText("empties the fuel and repair supplies")) << "the prompt warns of what is lost";
    Tap("OkButton");
    WaitUntil("the truck is recalled", [&] { return TrucksManager::Instance()->ActiveTruck().Get() == recalled; });
    EXPECT_EQ(kit->Repair(), 0);
    EXPECT_EQ(kit->Fuel(), 0.0f);
}

TEST_F(Map, TheDrivenTrucksCardIsFramedAndOnlyALockedTruckCarriesTheLock) {
    OpenTheProvingGround();
    PressKey("m");
    Tap("TrucksTab");
    const auto cards = Scenes::FindComponents<Korvane::Gui::MapTruckCard>();
    // One truck is driven, so at least two cards are needed to see both a framed and an unframed
    // one.
    ASSERT_GE(cards.size(), 2u);
    for (const auto* card : cards) {
        // Compares the trucks themselves and not their names.
        const bool isDriven = card->GetTruck() == TrucksManager::Instance()->ActiveTruck().Get();
        EXPECT_EQ(card->Owner().Find("Chosen")->IsActiveSelf(), isDriven) << card->Owner().Name();
        EXPECT_EQ(card->Owner().Find("Lock/Icon")->IsActiveSelf(), card->IsLocked()) << card->Owner().Name();
    }
    Tap("MapMenu/uaz469");
    WaitUntil("the recall prompt shows", [] { return CanTap("OkButton"); });
    Tap("OkButton");
    WaitUntil("the map closes", [] { return !MapShows(); });
    RunSeconds(0.5);
    PressKey("m");
    WaitUntil("the map opens on the trucks tab again", [] { return MapShows(); });
    // The cards are looked up again, so that nothing depends on those found before the map closed.
    // The frame must have moved to the recalled truck.
    for (const auto* card : Scenes::FindComponents<Korvane::Gui::MapTruckCard>()) {
        EXPECT_EQ(card->Owner().Find("Chosen")->IsActiveSelf(), card->Owner().Name() == "uaz469");
    }
}

TEST_F(Map, ANightIsSkippedAndATruckRecoveredToAGarageAndAnEscapedPromptLeavesNothingForTheNext) {
    OpenTheProvingGround();
    auto& clock = *Korvane::DayTime::DayTimeManager::Instance();
    clock.SetDayTime(22.0f);
    auto& truck = *TrucksManager::Instance()->ActiveTruck();
    // The engine has to run beforehand, or its being stopped by the night would prove nothing.
    Tap("IgnitionBtn");
    WaitUntil("the engine runs", [&] { return truck.IsEngineIgnited(); });
    const float fuel = truck.Fuel().Current();

    // An escaped prompt does nothing, and neither does its answer reach the next prompt.
    PressKey("m");
    Tap("SkipNightBtn");
    WaitUntil("the skip prompt shows", [] { return CanTap("OkButton"); });
    PressKey("escape");
    WaitUntil("the prompt closes", [] { return !Shows("MessageMenu"); });
    // The clock started at 22, so a night skipped by mistake would show as about 6 and fail here.
    EXPECT_GT(clock.DayTime(), 21.9f);
    // Opens a different prompt right after an escaped one, which is where a leftover answer would
    // act on the wrong question.
    Tap("RecoverBtn");
    WaitUntil("the recover prompt shows", [] { return CanTap("OkButton"); });
    PressKey("escape");
    WaitUntil("the prompt closes", [] { return !Shows("MessageMenu"); });
    EXPECT_TRUE(MapShows());

    Tap("SkipNightBtn");
    WaitUntil("the skip prompt shows again", [] { return CanTap("OkButton"); });
    Tap("OkButton");
    WaitUntil("the map closes", [] { return !MapShows(); });
    EXPECT_NEAR(clock.DayTime(), 6.0f, 0.1f);
    // Eight is the number of hours from 22 to 6. An engine torque of 10000 would burn 10000 *
    // 0.00006 * 8 = 4.8 of fuel.
    EXPECT_NEAR(truck.Fuel().Current(), fuel - truck.EngineTorque() * 0.00006f * 8.0f, 0.5f);
    EXPECT_FALSE(truck.IsEngineIgnited()) << "the night stops every engine";

    auto& level = *Korvane::Level::LevelManager::Instance();
    // The cast gives null for any other kind of level, and the assertion then ends the test before
    // the rescue count is read.
    auto* singlePlayer = dynamic_cast<Korvane::Level::SinglePlayerConfiguration*>(Korvane::Level::CurrentLevel());
    ASSERT_TRUE(singlePlayer) << "the proving ground is played as a single-player map";
    // Remembered so that the recovery is checked as one more rescue, whatever the count was
    // before.
    const int rescued = singlePlayer->SingleState().NumTimesRescued();
    RunSeconds(0.5);
    PressKey("m");
    Tap("RecoverBtn");
    WaitUntil("the recover prompt shows", [] { return CanTap("OkButton"); });
    Tap("OkButton");
    WaitUntil("the map closes", [] { return !MapShows(); });
    bool isInAGarage = false;
    for (auto* garage : Korvane::Level::Locator::LocatorsOf<Korvane::Level::Locator::Garage>(
             level.Locators(), Korvane::Level::Locator::Type::Garage)) {
        // Only an unlocked garage counts, and the truck must stand within 6 units of its box.
        if (!garage->IsLocked() && glm::distance(garage->Box()->Owner().Position(), truck.Owner().Position()) < 6.0f) {
            isInAGarage = true;
        }
    }
    EXPECT_TRUE(isInAGarage);
    EXPECT_NEAR(clock.DayTime(), 6.0f, 0.1f) << "the recovery skips no time";
    EXPECT_EQ(singlePlayer->SingleState().NumTimesRescued(), rescued + 1);
}

}  // namespace
}  // namespace Testing
