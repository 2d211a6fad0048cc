// What the challenge plays share: the step order, the driven truck, the hint panel and the stars, the welcome and the
// engine, the hitch worked from the functions ring, the roll in to the win, a run left through the pause menu and
// resumed, a truck tipped over, the fail screen, and the fresh run after a restart. It goes over any fixture of
// whole-game plays, such as the crane's or the front end's; `ChallengePlay` is the one over the plain player.
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "engine/core/time.h"
#include "interface/hud/hints.h"
#include "interface/menus/menu_manager.h"
#include "levels/challenges/destination_order.h"
#include "levels/challenges/hint_steps.h"
#include "levels/core/level_manager.h"
#include "play/player/player.h"
#include "progress/achievements_manager.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/truck_tools.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/trailers/trailers_manager.h"
#include "trucks/vehicle/truck.h"
#include "trucks/winch/winch_manager.h"
#include "trucks/winch/winch_socket.h"

namespace Korvane::Testing {

template <class Base = ::Testing::Player>
class ChallengeFixture : public Base {
protected:
    using Truck = Physics::Trucks::Truck;
    using WinchManager = Physics::Trucks::WinchManager;
    using WinchSocket = Physics::Trucks::WinchSocket;

    static Level::Locator::DestinationOrder& Order() {
        return Base::template Find<Level::Locator::DestinationOrder>(Engine::Search::WithInactive);
    }
    static Level::Hints::HintsOrder& HintScript() { return Base::template Find<Level::Hints::HintsOrder>(); }
    static Truck& Driven() { return *Physics::Trucks::TrucksManager::Instance()->ActiveTruck(); }
    static bool Shows(std::string_view menu) { return Gui::MenuManager::Instance()->IsMenuShowing(menu); }
    /// Some page of the hint panel says it.
    static bool HintsSay(std::string_view words) {
        return std::ranges::any_of(Base::template Find<Gui::HintViewer>().Hints(), [&](const auto& hint) {
            return hint && hint->Data().text.find(words) != std::string::npos;
        });
    }
    static Level::LevelBonusObjectives& Stars() {
        return Level::LevelManager::Instance()->Configuration().BonusObjectives();
    }
    static bool IsStarLost(int index) { return Stars().GetObjective(index).IsFailed(); }
    /// The run of the challenge that is on: its clock, its hour and the stars it has won.
    static Level::ChallengeConfiguration::State& Run() {
        return static_cast<Level::ChallengeConfiguration&>(Level::LevelManager::Instance()->Configuration())
            .ChallengeState();
    }
    /// The stars won in some run of the challenge.
    static std::vector<bool> WonStars() { return Run().CompletedBonusObjectives(); }
    /// Whether the challenge that is on has earned its own achievement, which a win brings once every one of its
    /// stars has been won, in that run or in runs before. "chlg_<name>" has "CHALLENGE_<NAME>".
    static bool IsChallengeAchievementEarned() {
        const std::string scene(Level::CurrentSceneName());
        std::string key = "CHALLENGE_";
        for (const char letter : scene.substr(scene.find('_') + 1)) {
            key += static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
        }
        for (const auto& record : Achievements::AchievementsManager::Instance()->Achievements()) {
            if (record && Achievements::SaveKeyOf(record->Type()) == key) {
                return record->IsCompleted();
            }
        }
        throw Engine::Error("the challenge {} has no achievement {}", scene, key);
    }

    /// From the welcome to the truck running, its brake off.
    void Begin() {
        this->WaitUntil("the challenge welcomes", [] { return Shows("ChallengeWelcomeMenu"); });
        this->Tap("ChallengeWelcomeMenu/Panel/CloseBtn");
        StartTheEngine();
    }
    void StartTheEngine() {
        this->Tap("IgnitionBtn");
        this->WaitUntil("the engine runs", [] { return Physics::Trucks::TruckControl::Instance()->IsEngineStarted(); });
        this->Tap("ParkingBreakBtn");
    }
    /// The engine running and the handbrake off, whichever of them the truck was left with.
    void MakeReadyToDrive() {
        auto& control = *Physics::Trucks::TruckControl::Instance();
        if (!control.IsEngineStarted()) {
            this->Tap("IgnitionBtn");
            this->WaitUntil("the engine runs", [&] { return control.IsEngineStarted(); });
        }
        if (control.IsHanbrakeEnabled()) {
            this->Tap("ParkingBreakBtn");
        }
    }
    /// The hitch from the functions ring, and a slow reverse onto the drawbar of the level's first trailer, which
    /// meets the step that is on.
    void HookTheTrailer() {
        auto& trailer = *Physics::Trucks::TrailersManager::Instance()->Trailers().front();
        const int step = Order().CurrentStepIndex();
        this->PickFunction("ATTACH_TRAILER");
        this->HoldKey("s");
        this->WaitUntil(
            "the hitch meets the drawbar", [&] { return trailer.TowingTruck() == &Driven(); }, 20.0);
        this->ReleaseKey("s");
        this->WaitUntil("the trailer is hooked", [&] { return Order().CurrentStepIndex() == step + 1; });
    }
    /// The roads end a few metres short of the goal: the last of the way is a slow roll in, until the challenge is won.
    void RollInToTheWin(double limitSeconds = 10.0) {
        this->HoldKey("w");
        this->WaitUntil(
            "the challenge is won", [] { return Shows("ChallengeCompleteMenu"); }, limitSeconds);
        this->ReleaseKey("w");
    }

    /// Through the pause menu to the main menu, with the progress loaded.
    void Leave() {
        this->LeaveThroughThePauseMenu();
        this->WaitForMainMenu();
    }
    /// The game started again into `scene`, which goes on with the run that was left, without a welcome.
    void ComeBack(std::string_view scene, double settleSeconds = 0.5) {
        this->Relaunch(scene);
        this->RunSeconds(settleSeconds);
        EXPECT_FALSE(Shows("ChallengeWelcomeMenu")) << "a resumed run is not welcomed again";
    }
    void LeaveAndComeBack(std::string_view scene, double settleSeconds = 0.5) {
        Leave();
        ComeBack(scene, settleSeconds);
    }

    /// Onto its side where it stands, as a slope taken too fast would leave it.
    static void TipOver(Truck& truck) {
        Physics::Trucks::TruckTools::MoveTruck(truck, truck.Owner().Position() + Engine::Vec3(0.0f, 1.5f, 0.0f),
                                               truck.Owner().Rotation() * Engine::FromEuler({0.0f, 0.0f, 90.0f}), true,
                                               false);
    }
    /// The fail screen, and `reason` on it.
    void SeeTheRunLost(std::string_view reason) {
        this->WaitUntil("the challenge fails", [] { return Shows("ChallengeFailMenu"); });
        this->RunSeconds(0.5);
        EXPECT_TRUE(this->SeesText(reason));
    }
    /// The fail screen about three seconds, within `leeway`, after the mishap at `since`: not before it has settled.
    void SeeTheRunLostOnceSettled(std::string_view reason, float since, float leeway) {
        this->RunSeconds(2.0);
        EXPECT_FALSE(Shows("ChallengeFailMenu")) << "the trucks are judged only once the last mishap has settled";
        this->WaitUntil("the challenge fails", [] { return Shows("ChallengeFailMenu"); });
        EXPECT_NEAR(Engine::Time::Now() - since, 3.0f, leeway);
        this->RunSeconds(0.5);
        EXPECT_TRUE(this->SeesText(reason));
    }
    /// After a restart, the loading screen and then `scene` welcoming a fresh run.
    void WaitForTheFreshRun(std::string_view scene) {
        this->WaitUntil("the challenge starts again", [] { return Engine::Scenes::Find("Loading") != nullptr; });
        this->WaitForScene(scene);
        this->WaitUntil("it welcomes again", [] { return Shows("ChallengeWelcomeMenu"); });
    }

    /// A rule of the challenge broken from the start of a run.
    struct RuleBroken {
        const char* what;
        std::function<void()> breakIt;
        int star;  ///< Of the goal broken; -1 for the run lost.
    };
    /// Each in a fresh run of `scene` on a profile of its own: the star lost and the loss hinted, then `andThen`, or
    /// the run lost to a truck on its side, pictured as "<shot>-fail".
    void BreakEachRule(std::string_view scene, std::string_view shot, std::span<const RuleBroken> rules,
                       const std::function<void(const RuleBroken&)>& andThen) {
        for (const RuleBroken& rule : rules) {
            SCOPED_TRACE(rule.what);
            this->dataFolder = this->TemporaryFolder() / rule.what / "data";
            this->cloudFolder = this->TemporaryFolder() / rule.what / "cloud";
            this->Launch(scene);
            Begin();
            rule.breakIt();
            if (rule.star >= 0) {
                this->WaitUntil("the star is lost", [&] { return IsStarLost(rule.star); });
                this->WaitUntil("the missed star is hinted", [] { return Base::SeesText("Bonus goal missed"); });
                andThen(rule);
            } else {
                SeeTheRunLost("Your truck rolled over.");
                this->Screenshot(fmt::format("{}-fail", shot));
            }
            this->Quit();
        }
    }
};

using ChallengePlay = ChallengeFixture<>;

}  // namespace Korvane::Testing
