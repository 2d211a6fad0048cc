// The small rules that a level's scene may carry: fewer free trailers in a new game, trailers without winch points,
// and a level that keeps the player to one truck.
#include "levels/core/level_rules.h"

#include "framework/services/services_manager.h"
#include "interface/functions/additional_functions_menu_handler.h"
#include "levels/core/level_manager.h"
#include "play/player/player.h"
#include "trucks/trailers/trailers_manager.h"
#include "trucks/winch/winch_socket.h"

namespace Korvane::Level {
namespace {

using Physics::Trucks::TrailersManager;
using Physics::Trucks::TruckTrailer;

class LevelRules : public Testing::Player {
protected:
    static TrailersManager& Trailers() { return *TrailersManager::Instance(); }
    static int CountOf(std::string_view name) {
        return static_cast<int>(std::ranges::count_if(
            Trailers().Trailers(), [&](const Engine::Ref<TruckTrailer>& t) { return t && t->Owner().Name() == name; }));
    }
    /// Only the given free trailers, side by side on the proving ground's yard.
    void StandTrailers(const std::vector<std::string>& names) {
        Trailers().DestroyAllTrailer();
        RunFrames();
        float x = -20.0f;
        for (const std::string& name : names) {
            ASSERT_NE(Trailers().Instantiate(name, {x += 8.0f, 12.0f, -30.0f}, Engine::Quat()), nullptr);
        }
        RunFrames();
    }
};

TEST_F(LevelRules, OneCountOfRemovalsServesEveryLimitOfThePass) {
    struct Case {
        const char* limits;
        int heavyLeft;
        int uazLeft;
    };
    const Case cases[] = {
        // The second limit finds the count at 2 already, and takes nothing.
        {R"([{"name": "trailer_heavy", "maxSkipCount": 2, "chanceToSkip": 1},
             {"name": "trailer_uaz_loaded", "maxSkipCount": 2, "chanceToSkip": 1}])",
         1, 1},
        // Trailers one after another in the list are all taken.
        {R"([{"name": "trailer_heavy", "maxSkipCount": 3, "chanceToSkip": 1}])", 0, 1},
        {R"([{"name": "trailer_heavy", "maxSkipCount": 3, "chanceToSkip": 0}])", 3, 1},
    };
    Launch("game_proving");
    for (const Case& each : cases) {
        StandTrailers({"trailer_heavy", "trailer_heavy", "trailer_heavy", "trailer_uaz_loaded"});
        Engine::Object& rule =
            Spawn(fmt::format(R"({{"TrailerCountLimit": {{"casualLimits": {}, "hardcoreLimits": []}}}})", each.limits));
        rule.Require<TrailerCountLimit>().ThinOut(true);
        EXPECT_EQ(CountOf("trailer_heavy"), 3) << "the hard list is empty";
        rule.Require<TrailerCountLimit>().ThinOut(false);
        RunFrames();
        EXPECT_EQ(CountOf("trailer_heavy"), each.heavyLeft) << each.limits;
        EXPECT_EQ(CountOf("trailer_uaz_loaded"), each.uazLeft) << each.limits;
        Engine::Destroy(Engine::Ref<Engine::Object>(&rule));
    }
}

// The plains keep their free trailer in a casual game; a new hard game has none, and it is not saved either.
TEST_F(LevelRules, ANewHardGameOfThePlainsHasNoFreeTrailer) {
    Launch("level_plains");
    EXPECT_EQ(CountOf("trailer_heavy"), 1);
    LevelManager::Instance()->Configuration().ResetSaves();
    auto& store = Vek::Services::ServicesManager::Instance()->CloudSave();
    store.SetString("SingleState_level_plains", R"({"time":0,"hard":1})");
    store.Save();
    Relaunch("level_plains");
    ASSERT_TRUE(LevelManager::Instance()->Configuration().IsHard());
    EXPECT_EQ(CountOf("trailer_heavy"), 0);
    RunSeconds(1.0);
    Relaunch("level_plains");
    EXPECT_EQ(CountOf("trailer_heavy"), 0) << "the resumed game came back with the trailer";
}

TEST_F(LevelRules, TrailersLoseTheirWinchPointsAndTheTruckCanNoLongerBeChanged) {
    Launch("game_proving");
    StandTrailers({"trailer_heavy", "trailer_uaz_loaded"});
    const auto sockets = [] {
        std::vector<Physics::Trucks::WinchSocket*> found;
        for (const auto& trailer : Trailers().Trailers()) {
            for (auto* socket : trailer->Owner().GetAllInChildren<Physics::Trucks::WinchSocket>()) {
                found.push_back(socket);
            }
        }
        return found;
    };
    ASSERT_FALSE(sockets().empty());
    Spawn(R"({"TrailerWinchBlocker": {}, "NoChangeTruck": {}})");
    RunFrames();
    EXPECT_TRUE(sockets().empty());
    EXPECT_FALSE(Gui::AdditionalFunctionsMenuHandler::truckCanBeChanged);
    Relaunch("game_proving");
    EXPECT_TRUE(Gui::AdditionalFunctionsMenuHandler::truckCanBeChanged) << "another level offers the change again";
}

TEST_F(LevelRules, ATrailerPlacedAfterTheBlockerInTheSameSceneLosesItsWinchPointsToo) {
    Launch("game_proving");
    Trailers().DestroyAllTrailer();
    RunFrames();
    // As a level's scene holds them: the rule first, the trailer further down, both waking in one go.
    Engine::Object& level = Spawn(R"({"children": [{"name": "Rules", "TrailerWinchBlocker": {}},
                                                   {"extends": "trucks/trailers/trailer_heavy"}]})",
                                  {.position = Engine::Vec3(-20.0f, 0.0f, -90.0f)});
    RunFrames(3);
    const auto* trailer = level.GetInChildren<TruckTrailer>();
    ASSERT_NE(trailer, nullptr);
    ASSERT_EQ(CountOf("trailer_heavy"), 1) << "it counts among the level's trailers";
    EXPECT_TRUE(trailer->Owner().GetAllInChildren<Physics::Trucks::WinchSocket>().empty());
    EXPECT_FALSE(trailer->Owner().GetAllInChildren<Physics::Trucks::WinchSocket>(Engine::Search::WithInactive).empty())
        << "they are switched off, not taken away";
}

}  // namespace
}  // namespace Korvane::Level
