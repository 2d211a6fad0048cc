/*
 * Plans routes on the map of the proving ground with taps, drags and keys, and checks the markers,
 * ribbons and menu cards that go with them. Two routes are in play: the planned one, drawn on the
 * map's relief, and the world one, drawn on the ground. Closing the map hands the planned route to
 * the world, and opening it takes back what the drive has left. A route starts at the truck with a
 * point that has no marker, so a route of n markers has n + 1 points and n legs.
 */
#include "engine/core/time.h"
#include "engine/render/screen.h"
#include "frontend/front_end.h"
#include "frontend/map/map_manager.h"
#include "frontend/map/map_menu_handler.h"
#include "frontend/map/navigation.h"
#include "levels/core/level_manager.h"
#include "levels/locators/lumber_mill.h"
#include "terrain/world/terrain_world.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/trucks_manager.h"

namespace Testing {
namespace {

using namespace Engine;
using Korvane::Gui::MapManager;
using Korvane::Gui::WorldNavigation;
using Korvane::Physics::Trucks::TrucksManager;

// The accessors dereference the level's singletons without a check, so a level has to be launched
// before they are used.
class RoutePlanner : public FrontEnd {
protected:
    // Returns void because the ASSERT macros leave the function with a plain return.
    void OpenTheMap() {
        Launch("game_proving");
        RunSeconds(1.0);
        Tap("MapBtn");
        ASSERT_TRUE(TheMap().IsShown());
    }

    static MapManager& TheMap() { return *MapManager::Instance(); }
    static WorldNavigation& PlannedRoute() { return *TheMap().MapRoute(); }
    static WorldNavigation& WorldRoute() { return *TheMap().WorldRoute(); }

    /// Where a point of the map's frame shows on the screen.
    static Vec2 OnScreen(const Vec3& mapPoint) {
        // Points of the map's frame are local to the map object, so they pass through its
        // transform before the map camera projects them. The depth of the result is dropped.
        const Vec3 world = TheMap().Owner().TransformPoint(mapPoint);
        return Vec2(TheMap().MapCamera()->WorldToScreenPoint(world));
    }

    /// Where a ground point of the level shows on the map.
    static Vec2 OnScreen(Vec2 ground) {
        // The height of the terrain is looked up because it affects where the point projects; a
        // tap aimed at height 0 could land beside it. The y of the ground vector is the world's z.
        const float height = Korvane::GameTerrain::TerrainWorld::Instance()->GetHeight(ground);
        return OnScreen(TheMap().WorldPositionToMapPosition({ground.x, height, ground.y}));
    }

    // Marker i belongs to route point i + 1, because the start has no marker. An index past the
    // end throws.
    static Vec2 MarkerOnScreen(size_t index) {
        return OnScreen(TheMap().NavigationMarkers().at(index)->Owner().LocalPosition());
    }

    static Vec2 TruckGround() {
        const Vec3 at = TrucksManager::Instance()->ActiveTruck()->Owner().Position();
        return {at.x, at.z};
    }
};

TEST_F(RoutePlanner, TapsPlanARouteWhosePointsAreDraggedAndRemovedByDoubleTaps) {
    OpenTheMap();
    const Vec2 truck = TruckGround();
    TapAt(OnScreen(truck + Vec2(0.0f, 20.0f)));
    ASSERT_EQ(PlannedRoute().NavigationPoints().size(), 2u) << "the start at the truck and the point tapped";
    EXPECT_LT(glm::distance(PlannedRoute().NavigationPoints()[0], truck), 0.01f);
    EXPECT_LT(glm::distance(PlannedRoute().NavigationPoints()[1], truck + Vec2(0.0f, 20.0f)), 1.0f);
    ASSERT_EQ(TheMap().NavigationMarkers().size(), 1u);
    EXPECT_TRUE(TheMap().DistanceMenu()->Owner().IsActiveSelf());
    // The label cuts the length to whole metres and does not round it, so 20.9 would read "20 m".
    EXPECT_TRUE(SeesText(fmt::format("{} m", static_cast<int>(PlannedRoute().Length()))));
    EXPECT_FALSE(PlannedRoute().NavigationLines()[0]->Vertices().empty()) << "the leg is drawn on the relief";

    // Clear of the length label, which stands at the last point.
    TapAt(OnScreen(truck + Vec2(-30.0f, 45.0f)));
    ASSERT_EQ(PlannedRoute().NavigationPoints().size(), 3u);
    ASSERT_EQ(TheMap().NavigationMarkers().size(), 2u);
    PhotographAtEveryShape("map-route");

    // A drag moves the point under the finger, and does not pan the map.
    const Vec3 camera = TheMap().MapCamera()->Owner().LocalPosition();
    const Vec2 target = truck + Vec2(25.0f, 20.0f);
    // Marker 0 is the pin of point 1. Both ends of the drag are worked out from the camera as it
    // stands now, which holds only because the drag leaves the map in place.
    Drag(MarkerOnScreen(0), OnScreen(target), 0.6);
    RunFrames(2);
    EXPECT_LT(glm::distance(PlannedRoute().NavigationPoints()[1], target), 3.0f) << "the point follows the finger";
    const Vec2 moved = PlannedRoute().NavigationPoints()[1];
    const float ground = Korvane::GameTerrain::TerrainWorld::Instance()->GetHeight(moved);
    // The 3 m are added in world units before the conversion, since the marker's own position is
    // in the map's scale.
    EXPECT_NEAR(TheMap().NavigationMarkers()[0]->Owner().LocalPosition().y,
                TheMap().WorldPositionToMapPosition({moved.x, ground + 3.0f, moved.y}).y, 1e-4f)
        << "the dragged pin stands 3 m over the ground";
    EXPECT_LT(glm::distance(TheMap().MapCamera()->Owner().LocalPosition(), camera), 1e-4f) << "the map stays put";

    // Two taps far apart leave the marker; two close together remove it and its point.
    TapAt(MarkerOnScreen(1));
    // A pause of 0.7 s is too long for a double tap, and the 0.2 s further down is short enough.
    RunSeconds(0.7);
    TapAt(MarkerOnScreen(1));
    RunFrames(2);
    EXPECT_EQ(TheMap().NavigationMarkers().size(), 2u);
    // Without this pause the next tap would pair with the one just made, and the marker would be
    // gone one tap too early.
    RunSeconds(0.7);
    TapAt(MarkerOnScreen(1));
    RunSeconds(0.2);
    TapAt(MarkerOnScreen(1));
    RunFrames(2);
    EXPECT_EQ(TheMap().NavigationMarkers().size(), 1u);
    // The point went with its marker, which leaves the start and one target.
    EXPECT_EQ(PlannedRoute().NavigationPoints().size(), 2u);

    // The remaining marker is at index 0, and it has not been tapped since the drag, so two taps
    // are enough.
    TapAt(MarkerOnScreen(0));
    RunSeconds(0.2);
    TapAt(MarkerOnScreen(0));
    RunFrames(2);
    EXPECT_TRUE(TheMap().NavigationMarkers().empty());
    EXPECT_TRUE(PlannedRoute().NavigationPoints().empty()) << "the last marker takes the route with it";
    EXPECT_FALSE(TheMap().DistanceMenu()->Owner().IsActiveSelf());
}

TEST_F(RoutePlanner, TapsBeyondFifteenWaypointsMoveTheLast) {
    OpenTheMap();
    const Vec2 truck = TruckGround();
    for (int i = 0; i < 20; ++i) {
        // The taps form five columns and four rows, 6 m apart. The last one, i = 19, has column 4
        // and row 3 and so lands at (24, 28).
        TapAt(OnScreen(truck + Vec2(static_cast<float>(i % 5) * 6.0f, 10.0f + static_cast<float>(i / 5) * 6.0f)));
        RunSeconds(0.1);
    }
    // The first 15 taps each add a waypoint, which makes 16 points with the start. The other five
    // move the last waypoint, so it ends where the twentieth tap fell.
    EXPECT_EQ(PlannedRoute().NavigationPoints().size(), 16u);
    EXPECT_EQ(TheMap().NavigationMarkers().size(), 15u);
    EXPECT_EQ(PlannedRoute().NavigationLines().size(), 15u);
    EXPECT_LT(glm::distance(PlannedRoute().NavigationPoints().back(), truck + Vec2(24.0f, 28.0f)), 1.0f);
}

TEST_F(RoutePlanner, InAHardLevelEveryTapMovesTheOneTarget) {
    // OpenTheMap is not used here, because the level has to be made hard before the map opens.
    Launch("game_proving");
    RunSeconds(1.0);
    // A cast to a reference throws if the level is of another kind, so the test cannot go on with
    // the wrong configuration.
    auto& level = dynamic_cast<Korvane::Level::SinglePlayerConfiguration&>(*Korvane::Level::CurrentLevel());
    level.SingleState().SetIsHardcore(true);
    Tap("MapBtn");
    EXPECT_FALSE(CanTap("RecoverBtn")) << "no recovery to a garage in a hard level";
    const Vec2 truck = TruckGround();
    for (const Vec2& offset : {Vec2(0.0f, 20.0f), Vec2(20.0f, 30.0f), Vec2(-20.0f, 40.0f)}) {
        TapAt(OnScreen(truck + offset));
        RunSeconds(0.1);
        // The counts are checked after each tap: the first one creates the target, and the second
        // and third have to replace it.
        ASSERT_EQ(PlannedRoute().NavigationPoints().size(), 2u);
        EXPECT_EQ(TheMap().NavigationMarkers().size(), 1u);
        EXPECT_LT(glm::distance(PlannedRoute().NavigationPoints()[1], truck + offset), 1.0f);
    }
}

TEST_F(RoutePlanner, AClosedMapDrawsTheRouteOnTheGroundWhereItShrinksAsTheTruckDrives) {
    OpenTheMap();
    const Vec2 truck = TruckGround();
    const Vec3 forward = TrucksManager::Instance()->ActiveTruck()->Owner().Rotation() * Axis::forward;
    // The heading is flattened and brought back to length 1, so the 6 and the 40 below are metres
    // over the ground even if the truck stands on a slope.
    const Vec2 ahead = glm::normalize(Vec2(forward.x, forward.z));
    // The near point is soon reached and dropped, while the far one keeps a route in being for the
    // later checks.
    TapAt(OnScreen(truck + ahead * 6.0f));
    TapAt(OnScreen(truck + ahead * 40.0f));
    ASSERT_EQ(PlannedRoute().NavigationPoints().size(), 3u);

    PressKey("m");
    ASSERT_FALSE(TheMap().IsShown());
    ASSERT_EQ(WorldRoute().NavigationLines().size(), 2u);
    EXPECT_TRUE(PlannedRoute().NavigationLines()[0]->Vertices().empty()) << "the map's ribbon is no longer drawn";
    const auto& firstLeg = *WorldRoute().NavigationLines()[0];
    ASSERT_FALSE(firstLeg.Vertices().empty()) << "the route lies on the ground";
    // Taken before the truck moves, as the measure for the shrinking.
    const float length = WorldRoute().Length();
    Screenshot("route-on-the-ground");

    Tap("IgnitionBtn");
    // The throttle is held only once the engine runs.
    WaitUntil("the engine runs", [] { return Korvane::Physics::Trucks::TruckControl::Instance()->IsEngineStarted(); });
    HoldKey("w");
    RunSeconds(0.3);
    PressKey("space");
    // A reached point leaves the route, so three points become two. The map is closed by now,
    // hence it is the world route that changes.
    WaitUntil(
        "the truck reaches the first point", [] { return WorldRoute().NavigationPoints().size() == 2; }, 20.0);
    ReleaseKey("w");
    RunSeconds(0.5);
    ASSERT_EQ(WorldRoute().NavigationLines().size(), 1u);
    // The first leg alone was about 6 m long, so driving it takes more than 5 m off the route.
    EXPECT_LT(WorldRoute().Length(), length - 5.0f) << "the route shrinks";
    // The leg is fetched anew, because the list went from two legs to one since firstLeg was
    // taken.
    const auto& leg = *WorldRoute().NavigationLines()[0];
    EXPECT_LT(glm::distance(leg.StartPoint(), TruckGround()), 1.5f) << "the first leg starts at the truck";
    Screenshot("route-shrunk");

    PressKey("m");
    // Opening the map copies the shortened route back, and its markers have to follow: one target,
    // one marker.
    EXPECT_EQ(PlannedRoute().NavigationPoints().size(), 2u) << "the map takes the route as it now is";
    EXPECT_EQ(TheMap().NavigationMarkers().size(), 1u);
}

TEST_F(RoutePlanner, ARouteGivenByTheLevelMovesTheMarkersAndIsTrimmedWhereItNowIs) {
    OpenTheMap();
    const Vec2 truck = TruckGround();
    TapAt(OnScreen(truck + Vec2(0.0f, 25.0f)));
    // Closing and opening the map once leaves the planned and the world route with one leg each,
    // so the change below cannot be noticed by a count of legs.
    PressKey("m");
    PressKey("m");
    ASSERT_EQ(TheMap().NavigationMarkers().size(), 1u);

    // A level's script draws another route of the same shape: one leg.
    const Vec3 elsewhere{truck.x + 30.0f, 0.0f, truck.y + 10.0f};
    TheMap().AddPointsToWorldNavigation(std::span(&elsewhere, 1), TheMap());
    RunFrames(2);
    ASSERT_EQ(TheMap().NavigationMarkers().size(), 1u);
    // Only x and z are compared, since the point given by the script has height 0 instead of that
    // of the ground.
    const Vec2 marker(TheMap().NavigationMarkers()[0]->Owner().LocalPosition().x,
                      TheMap().NavigationMarkers()[0]->Owner().LocalPosition().z);
    const Vec3 expected = TheMap().WorldPositionToMapPosition(elsewhere);
    EXPECT_LT(glm::distance(marker, Vec2(expected.x, expected.z)), 1e-3f) << "the marker stands on the new point";

    // Closing copies a route of as many legs as the one on the ground: the points must come along with the ribbons.
    PressKey("m");
    ASSERT_EQ(WorldRoute().NavigationPoints().size(), 2u);
    EXPECT_LT(glm::distance(WorldRoute().NavigationPoints()[1], Vec2(elsewhere.x, elsewhere.z)), 1e-3f);
    // The ribbons are rebuilt from the points. If only the ribbons had been copied, the end would
    // jump back to the first target, 25 m from the truck.
    WorldRoute().UpdateLines();
    EXPECT_LT(glm::distance(WorldRoute().NavigationLines()[0]->EndPoint(), Vec2(elsewhere.x, elsewhere.z)), 1e-3f)
        << "a redraw keeps the new route";
}

TEST_F(RoutePlanner, TheSightPlansAPointByKeyAndTheClearButtonTakesTheRouteAway) {
    OpenTheMap();
    PressKey("space");
    // The key gives no position, so the second point can only come from the sight.
    ASSERT_EQ(PlannedRoute().NavigationPoints().size(), 2u) << "the sight taps the map where it stands";
    EXPECT_EQ(TheMap().NavigationMarkers().size(), 1u);
    RunFrames();
    Tap("ClearRouteBtn");
    RunFrames(2);
    // Clearing removes the start as well, not just the points that have markers.
    EXPECT_TRUE(PlannedRoute().NavigationPoints().empty());
    EXPECT_TRUE(TheMap().NavigationMarkers().empty());
    EXPECT_FALSE(TheMap().DistanceMenu()->Owner().IsActiveSelf());
}

TEST_F(RoutePlanner, TheMenuShowsTheObjectivesAndATrailerCardTellsWhyItCannotBeDriven) {
    OpenTheMap();
    const auto& menu = *Menus().GetMenuHandler<Korvane::Gui::MapMenuHandler>("MapMenu");
    ASSERT_EQ(menu.ObjectiveCards().size(), 1u);
    EXPECT_TRUE(SeesText("Deliver logs to the mill"));
    EXPECT_EQ(menu.ObjectiveCards()[0]->Bar()->MaxValue(), 8.0f);
    EXPECT_FALSE(menu.IsObjectivePanelHiden());
    // The divider follows the cards a frame later, once they have been laid out.
    RunFrames(2);
    EXPECT_TRUE(Engine::Scenes::FindObject("ObjectivesDivider", Engine::Search::WithInactive)->IsActiveSelf())
        << "the cards take room, so the divider parts them from the bonus lines";
    Tap("ObjectiveCard");
    const Vec3 mill = Engine::Scenes::FindComponent<Korvane::Level::Locator::LumberMill>()->Owner().Position();
    const Vec3 forward = TheMap().MapCamera()->Owner().LocalRotation() * Axis::forward;
    // To look at the mill, the camera stands back from it by the zoom distance along its own line
    // of sight. The wanted place is clamped because the map limits where its camera may stand, and
    // without that a mill near the border would give a place the camera never takes.
    const Vec3 expected =
        TheMap().ClampCameraPosition(TheMap().WorldPositionToMapPosition(mill) - forward * TheMap().CameraZoom());
    EXPECT_LT(glm::distance(TheMap().MapCamera()->Owner().LocalPosition(), expected), 1e-3f)
        << "the card shows its mill";

    Tap("TrucksTab");
    EXPECT_TRUE(menu.IsObjectivePanelHiden());
    ASSERT_FALSE(menu.TrailerCards().empty()) << "the proving ground has a free trailer";
    // Read after the objective card has moved the camera, so the comparison below shows the move
    // made by the trailer card alone.
    const Vec3 camera = TheMap().MapCamera()->Owner().LocalPosition();
    Tap("TrailerCard");
    // Gives the message and the camera time to react before both are checked.
    RunSeconds(0.3);
    EXPECT_TRUE(SeesText("cannot drive by itself"));
    EXPECT_GT(glm::distance(TheMap().MapCamera()->Owner().LocalPosition(), camera), 1e-3f) << "the map looks there";
    Screenshot("map-trucks-tab");

    PressKey("q");
    EXPECT_FALSE(menu.IsObjectivePanelHiden()) << "the tabs have hotkeys";

    Tap("HidePanelBtn");
    // The hidden state and the tab are read half a second after the tap, both on the way out and
    // on the way back.
    RunSeconds(0.5);
    EXPECT_TRUE(menu.IsLeftPanelHidden());
    EXPECT_FALSE(CanTap("ObjectivesTab")) << "the panel is out of the way";
    Screenshot("map-panel-hidden");
    Tap("HidePanelBtn");
    RunSeconds(0.5);
    EXPECT_TRUE(CanTap("ObjectivesTab"));
}

}  // namespace
}  // namespace Testing
