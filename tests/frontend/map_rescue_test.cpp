// The map of a challenge with a truck to rescue: which trucks the list shows, the rescue truck's own marker, the hint
// arrows that wait at the edge of the view for a station out of sight, and the bonus goals of the objectives tab.
#include "framework/services/services_manager.h"
#include "frontend/front_end.h"
#include "frontend/map/map_manager.h"
#include "frontend/map/map_markers.h"
#include "frontend/map/map_menu_handler.h"
#include "levels/bonus/vehicle_goals.h"
#include "levels/core/level_manager.h"
#include "trucks/control/trucks_manager.h"

namespace Testing {
namespace {

using namespace Engine;
using Korvane::Gui::MapArrow;
using Korvane::Gui::MapManager;
using Korvane::Gui::MapMenuHandler;
using Korvane::Gui::MapTruckCard;
using Korvane::Gui::RescueUralMapLocatorMarker;
using Korvane::Level::Locator::BonusObjective::RescueUral;
using Korvane::Physics::Trucks::Truck;
using Korvane::Physics::Trucks::TrucksManager;

class RescueMap : public FrontEnd {
protected:
    /// The bonus goals' challenge, with its third truck renamed and locked as the truck to rescue, and the rescue
    /// place brought to life for it.
    void SetUp() override {
        FrontEnd::SetUp();
        Launch("bonus_goals_test");
        RunSeconds(1.5);
        (void)TakeError("Bonus Descs array");  // More stars than the welcome screen has lines for.
        Tap("ChallengeWelcomeMenu/Panel/CloseBtn");
        RunFrames(2);
        Truck& ural = TruckNamed("zil130");
        ural.Owner().SetName(std::string(RescueUral::URAL_TRUCK_NAME));
        ural.SetLocked(true);
        for (auto* locator : Korvane::Level::LevelManager::Instance()->Locators()) {
            if (auto* found = dynamic_cast<RescueUral*>(locator)) {
                rescue = found;
            }
        }
        ASSERT_NE(rescue, nullptr) << "the level places the rescue";
        // The place found no such truck when the level began and switched itself off; it looks again now.
        rescue->Owner().SetActive(true);
        rescue->OnFirstFrame();
        ASSERT_EQ(rescue->Truck(), &ural);
        // Named again as its catalogue knows it, so that the map can read its name; the place holds it by itself.
        ural.Owner().SetName("zil130");
    }

    static Truck& TruckNamed(std::string_view name) {
        for (const auto& truck : TrucksManager::Instance()->Trucks()) {
            if (truck->Owner().Name() == name) {
                return *truck;
            }
        }
        throw std::runtime_error("no such truck");
    }
    static MapManager& TheMap() { return *MapManager::Instance(); }
    static RescueUralMapLocatorMarker* RescueMarker() {
        for (const auto& marker : TheMap().LocatorMarkers()) {
            if (auto* found = dynamic_cast<RescueUralMapLocatorMarker*>(marker.Get())) {
                return found;
            }
        }
        return nullptr;
    }

    RescueUral* rescue = nullptr;
};

TEST_F(RescueMap, TheListShowsALockedTruckOnlyWhenTheChallengeCountsItAsExtra) {
    TruckNamed("uaz469").SetLocked(true);
    PressKey("m");
    Tap("TrucksTab");
    struct Case {
        const char* truck;
        bool isExtra;
        bool isListed;
    };
    const Case cases[] = {
        {"kraz255", false, true},  // driven
        {"uaz469", false, false},  // locked, and no goal names it
        {"zil130", true, true},    // locked, but its rescue is a goal
    };
    const auto cards = Scenes::FindComponents<MapTruckCard>(Search::WithInactive);
    for (const Case& c : cases) {
        const auto card =
            std::ranges::find_if(cards, [&](const auto* each) { return each->Owner().Name() == c.truck; });
        ASSERT_NE(card, cards.end()) << c.truck;
        EXPECT_EQ((*card)->IsExtra(), c.isExtra) << c.truck;
        EXPECT_EQ((*card)->Owner().IsActiveSelf(), c.isListed) << c.truck;
    }
    // On the relief itself a locked truck of a challenge has no truck mark; its place has a marker of its own.
    for (const auto& mark : TheMap().TruckMarkers()) {
        EXPECT_EQ(mark->Owner().IsActiveSelf(), !mark->GetTruck()->Locked()) << mark->GetTruck()->Owner().Name();
    }
    ASSERT_NE(RescueMarker(), nullptr);
    EXPECT_TRUE(RescueMarker()->Owner().IsActiveSelf());
    Screenshot("map-rescue-trucks");
}

TEST_F(RescueMap, TheRescueMarkerNamesTheTruckAndDropsItsLockWhenThePlaceSaysItWasFreed) {
    PressKey("m");
    auto* marker = RescueMarker();
    ASSERT_NE(marker, nullptr);
    const auto* data = TrucksManager::Instance()->GetTruckData(*rescue->Truck());
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(SeesText(Vek::Services::Localize(data->LocalizationID())));
    EXPECT_LT(
        glm::distance(marker->Owner().LocalPosition(), TheMap().WorldPositionToMapPosition(rescue->Owner().Position())),
        0.01f);
    Object& stuck = *marker->Owner().FindDescendant("Stuck");
    Object& free = *marker->Owner().FindDescendant("Free");
    EXPECT_TRUE(stuck.IsActiveSelf());
    EXPECT_FALSE(free.IsActiveSelf());
    Screenshot("map-rescue");

    static_cast<Korvane::Level::Locator::ILocatorDataChanger&>(*rescue).OnDataChanged().Raise();
    EXPECT_FALSE(stuck.IsActiveSelf());
    EXPECT_TRUE(free.IsActiveSelf());
}

TEST_F(RescueMap, AHintArrowWaitsAtTheEdgeForAStationOutOfViewAndPointsTowardsIt) {
    using Korvane::Level::Locator::Type;
    const Type stations[] = {Type::FuelStation};
    PressKey("m");
    // As the hints do when a tank runs dry; here after the hints of the challenge's start have had their say.
    TheMap().SetMarkersArrowActive(stations, true);
    const auto found = std::ranges::find_if(TheMap().LocatorMarkers(), [](const auto& marker) {
        return marker && marker->Locator() && marker->Locator()->Type() == Type::FuelStation;
    });
    ASSERT_NE(found, TheMap().LocatorMarkers().end());
    Object& station = (*found)->Owner();
    Object& arrow = *station.FindDescendant("Arrow");
    ASSERT_TRUE(arrow.IsActiveInTree());
    ASSERT_NE(arrow.Get<MapArrow>(), nullptr);

    const Camera& camera = *TheMap().MapCamera();
    const Vec2 size = Vec2(camera.PixelSize());
    const auto isOnScreen = [&](const Vec3& world) {
        const Vec3 at = camera.WorldToScreenPoint(world);
        return at.z > 0.0f && at.x >= 0.0f && at.y >= 0.0f && at.x <= size.x && at.y <= size.y;
    };
    // Close enough that the station falls out of view after a short pan.
    const Vec3 ground = (*found)->Locator()->Owner().Position();
    TheMap().SetCameraZoom(TheMap().CameraZoomMin());
    TheMap().SetCameraTargetWorldPosition(ground);
    const Vec3 restingPlace = arrow.Position();
    RunFrames(2);
    ASSERT_TRUE(isOnScreen(station.Position()));
    EXPECT_LT(glm::distance(arrow.Position(), restingPlace), 1e-4f) << "in view, it stands over its station";
    Screenshot("map-hint-arrow");

    // Far to the east of the station, which is then off the left of the screen.
    TheMap().SetCameraTargetWorldPosition(ground + Vec3(118.0f, 0.0f, 0.0f));
    RunFrames(2);
    ASSERT_FALSE(isOnScreen(station.Position()));
    // It stands over the relief where the edge of the view, at the station's depth, meets the line to the station.
    const Vec3 seen = camera.WorldToScreenPoint(station.Position());
    const Vec3 edge = camera.ScreenToWorldPoint({60.0f, glm::clamp(seen.y, 60.0f, size.y - 60.0f), seen.z});
    EXPECT_NEAR(arrow.Position().x, edge.x, 1e-3f);
    EXPECT_NEAR(arrow.Position().z, edge.z, 1e-3f);
    const float lift = TheMap().MapMeshRenderer()->Owner().LocalPosition().y;
    EXPECT_NEAR(arrow.Position().y, TheMap().MapHeight({edge.x, edge.z}) + lift, 1e-3f);
    EXPECT_NEAR(camera.WorldToScreenPoint(arrow.Position()).x, 60.0f, 20.0f)
        << "on ground level with the station it shows at the edge";
    const Vec3 away = arrow.Position() - station.Position();
    const Vec3 up = arrow.Rotation() * Axis::up;
    EXPECT_GT(glm::dot(glm::normalize(Vec3(away.x, 0.0f, away.z)), up), 0.5f)
        << "its tip, which points down its own up, faces the station";
    Screenshot("map-edge-arrow");

    // Back in view, it stays where it last stood.
    const Vec3 waited = arrow.Position();
    TheMap().SetCameraTargetWorldPosition(ground);
    RunFrames(2);
    EXPECT_LT(glm::distance(arrow.Position(), waited), 1e-4f);
}

TEST_F(RescueMap, TheObjectivesListTheGoalsNotEarnedInAnEarlierRunAndSayHowEachGoes) {
    auto& challenge =
        static_cast<Korvane::Level::ChallengeConfiguration&>(Korvane::Level::LevelManager::Instance()->Configuration());
    auto& bonus = challenge.BonusObjectives();
    challenge.ChallengeState().SetCompletedBonusObjectives({true});
    bonus.GetObjective(1).Complete();
    bonus.GetObjective(2).Fail();
    PressKey("m");
    RunFrames(2);
    EXPECT_TRUE(SeesText("Missions"));
    const auto& lines = Find<MapMenuHandler>().ChallengeLines();
    ASSERT_EQ(std::ssize(lines), bonus.Count());
    const Color white{1.0f, 1.0f, 1.0f, 176.0f / 255.0f};
    const Color grey{128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 176.0f / 255.0f};
    struct Case {
        int goal;
        bool isListed;
        const char* text;
        Color color;
    };
    const Case cases[] = {
        {0, false, "- Take no damage", white},  // earned before
        {1, true, "- Keep to your lane (completed)", white},
        {2, true, "- Never use the winch (failed)", grey},
        {3, true, "- Scare up 10 birds", white},
    };
    for (const Case& c : cases) {
        const auto& line = lines[static_cast<size_t>(c.goal)];
        EXPECT_EQ(line->Owner().IsActiveSelf(), c.isListed) << c.text;
        EXPECT_EQ(line->GetText(), c.text);
        EXPECT_EQ(line->GetColor(), c.color) << c.text;
    }
    Screenshot("map-challenge-goals");

    // Closed and opened again, the lines follow the goals.
    PressKey("m");
    bonus.GetObjective(3).Complete();
    PressKey("m");
    EXPECT_EQ(lines[3]->GetText(), "- Scare up 10 birds (completed)");
}

}  // namespace
}  // namespace Testing
