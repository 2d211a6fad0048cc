// What the challenge plays share: the step order, the driven truck, the hint panel and the stars, the welcome and the
// engine, the hitch worked from the functions ring, and leaving through the pause menu.
#pragma once

#include <string_view>

#include "interface/hud/hints.h"
#include "interface/menus/menu_manager.h"
#include "levels/challenges/destination_order.h"
#include "levels/core/level_manager.h"
#include "play/player/player.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/trailers/trailers_manager.h"
#include "trucks/vehicle/truck.h"
#include "trucks/winch/winch_manager.h"
#include "trucks/winch/winch_socket.h"

namespace Korvane::Testing {

class ChallengePlay : public ::Testing::Player {
protected:
    using Truck = Physics::Trucks::Truck;
    using WinchManager = Physics::Trucks::WinchManager;
    using WinchSocket = Physics::Trucks::WinchSocket;

    static Level::Locator::DestinationOrder& Order() {
        return Find<Level::Locator::DestinationOrder>(Engine::Search::WithInactive);
    }
    static Truck& Driven() { return *Physics::Trucks::TrucksManager::Instance()->ActiveTruck(); }
    static bool Shows(std::string_view menu) { return Gui::MenuManager::Instance()->IsMenuShowing(menu); }
    /// Some page of the hint panel says it.
    static bool HintsSay(std::string_view words) {
        return std::ranges::any_of(Find<Gui::HintViewer>().Hints(), [&](const auto& hint) {
            return hint && hint->Data().text.find(words) != std::string::npos;
        });
    }
    static Level::LevelBonusObjectives& Stars() {
        return Level::LevelManager::Instance()->Configuration().BonusObjectives();
    }
    /// The stars won in some run of the challenge.
    static std::vector<bool> WonStars() {
        return static_cast<Level::ChallengeConfiguration&>(Level::LevelManager::Instance()->Configuration())
            .ChallengeState()
            .CompletedBonusObjectives();
    }

    /// From the welcome to the truck running, its brake off.
    void Begin() {
        WaitUntil("the challenge welcomes", [] { return Shows("ChallengeWelcomeMenu"); });
        Tap("ChallengeWelcomeMenu/Panel/CloseBtn");
        StartTheEngine();
    }
    void StartTheEngine() {
        Tap("IgnitionBtn");
        WaitUntil("the engine runs", [] { return Physics::Trucks::TruckControl::Instance()->IsEngineStarted(); });
        Tap("ParkingBreakBtn");
    }
    /// The hitch from the functions ring, and a slow reverse onto the drawbar of the level's first trailer, which the
    /// first step asks for.
    void HookTheTrailer() {
        auto& trailer = *Physics::Trucks::TrailersManager::Instance()->Trailers().front();
        PickFunction("ATTACH_TRAILER");
        HoldKey("s");
        WaitUntil(
            "the hitch meets the drawbar", [&] { return trailer.TowingTruck() == &Driven(); }, 20.0);
        ReleaseKey("s");
        WaitUntil("the trailer is hooked", [] { return Order().CurrentStepIndex() == 1; });
    }
    /// Through the pause menu back to the main menu.
    void Leave() {
        Tap("PauseBtn");
        Tap("MainMenuBtn");
        Tap("OkButton");
        WaitForScene("MainMenu");
    }
};

}  // namespace Korvane::Testing
