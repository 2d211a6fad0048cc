// The map's hints: what they tell the player from the state of the driven truck, and the map's arrows that follow.
#include "levels/challenges/map_hints.h"

#include "challenge_fixture.h"
#include "interface/hud/hints.h"
#include "terrain/world/terrain_world.h"

namespace Korvane::Level {
namespace {

using Hints::AdviseActiveTruck;
using Hints::MapHints;
using Locator::Type;
using Physics::Trucks::TrucksManager;

class MapAdvice : public ChallengeFixture {};

// Each case starts from the state that the one before it left, so their order matters. The texts
// and marked types are compared whole and in order, so an extra hint fails as surely as a missing
// one.
TEST_F(MapAdvice, TheHintsFollowTheDrivenTrucksStateAndKind) {
    struct Case {
        std::string_view name;
        std::function<void()> make;
        std::vector<std::string> texts;
        std::vector<Type> marked;
    };
    Start();
    auto& trucks = *TrucksManager::Instance();
    Truck& scout = Scout();
    Truck& spare = Spare();
    const std::string explorePiles = "Explore the map to find log piles";
    const std::string noWay = "Switch to another truck, or winch this one free";
    const std::vector<Case> cases = {
        // The scout can be called to another truck, so it is sent to explore, and is never told to recall itself.
        {"the scout", [] {}, {explorePiles, "Explore the map"}, {Type::AttachedLogScavenge}},
        // Its saddle tanks start empty.
        {"the six-wheeler, with the scout to call",
         [&] { trucks.SetActiveTruck(&spare); },
         {"Call the Marten 4x4 to you from the map", explorePiles, "Fuel station: fill up your empty tanks there"},
         {Type::AttachedLogScavenge, Type::FuelStation}},
        {"the scout wrecked",
         [&] {
             // Back to the scout, as the case before left the six-wheeler driven. Damage equal to
             // the capacity counts as wrecked, and then one text replaces the others and nothing
             // is marked.
             trucks.SetActiveTruck(&scout);
             scout.DamageData().SetValue(scout.DamageData().Capacity());
         },
         {noWay},
         {}},
        {"the scout on its roof",
         [&] {
             // The damage is cleared first, so that the rollover alone has to bring the same
             // advice.
             scout.DamageData().SetValue(0);
             scout.DamageData().SetRollover(true);
         },
         {noWay},
         {}},
        {"the scout in the deep of the lake",
         [&] {
             // Set upright again, so that only the place is left as a cause. The truck is put half
             // a metre above the lake bed, whose height is read from the terrain.
             scout.DamageData().SetRollover(false);
             const float ground = GameTerrain::TerrainWorld::Instance()->GetHeight({-64, -16});
             scout.Owner().SetPosition({-64, ground + 0.5f, -16});
         },
         {noWay},
         {}},
    };
    for (const Case& c : cases) {
        c.make();
        const std::optional<MapHints::Advice> advice = AdviseActiveTruck();
        ASSERT_TRUE(advice) << c.name;
        EXPECT_EQ(advice->texts, c.texts) << c.name;
        EXPECT_EQ(advice->markedTypes, c.marked) << c.name;
    }
}

// The panel starts with the two texts of the undamaged scout. Folding keeps the count at 2, and
// the wreck happens while it is folded, so the drop to 1 with no marked type can be seen only if
// unfolding asks for new advice.
TEST_F(MapAdvice, FoldingTheHintPanelTakesTheArrowsAwayAndKeepsTheTexts) {
    Start();
    auto& hints = *Spawn(R"({"MapHints": {}})").Get<MapHints>();
    RunFrames();
    ASSERT_EQ(hints.ShownHintsCount(), 2u);
    EXPECT_EQ(hints.ActiveMarkerLocatorTypes(), std::vector<Type>{Type::AttachedLogScavenge});
    Gui::HintsManager::Instance().SetExpanded(false);
    EXPECT_EQ(hints.ShownHintsCount(), 2u);
    Scout().DamageData().SetValue(Scout().DamageData().Capacity());
    Gui::HintsManager::Instance().SetExpanded(true);
    EXPECT_EQ(hints.ShownHintsCount(), 1u) << "unfolding refreshes them";
    EXPECT_TRUE(hints.ActiveMarkerLocatorTypes().empty());
}

TEST_F(MapAdvice, OnThePlainsTheLogTruckIsSentForLogsAndOfferedTheScout) {
    Launch("level_plains");
    RunSeconds(1.0);
    // Uses the MapHints that the level brings with it, where the test above spawns its own. What
    // it shows must agree in number with advice asked for directly.
    const auto& hints = Find<MapHints>();
    const std::optional<MapHints::Advice> advice = AdviseActiveTruck();
    ASSERT_TRUE(advice);
    ASSERT_GE(advice->texts.size(), 2u);
    EXPECT_EQ(advice->texts.front(), "Call the Marten 4x4 to you from the map");
    EXPECT_EQ(hints.ShownHintsCount(), advice->texts.size());
    // Searched for rather than compared whole, since other types may be marked on this map as
    // well.
    EXPECT_NE(std::ranges::find(hints.ActiveMarkerLocatorTypes(), Type::LogStation),
              hints.ActiveMarkerLocatorTypes().end());
}

}  // namespace
}  // namespace Korvane::Level
