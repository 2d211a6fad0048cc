#include "framework/services/services_manager.h"
#include "frontend/front_end.h"
#include "frontend/single_player/single_player_menu_handler.h"
#include "levels/core/levels_manager.h"

namespace Testing {
namespace {

using namespace Engine;
using Korvane::Gui::SinglePlayerMenuHandler;
using Korvane::Level::LevelsManager;
using Korvane::Level::SinglePlayerState;

class SinglePlayer : public FrontEnd {
protected:
    static SinglePlayerMenuHandler& Screen() {
        return *Menus().GetMenuHandler<SinglePlayerMenuHandler>(SinglePlayerMenuHandler::menuName);
    }
    static std::string Budget() { return fmt::format("{}/{}", Screen().CurrentPoints(), Screen().BudgetPoints()); }
};

TEST_F(SinglePlayer, EveryScreenOfTheChoiceIsPhotographed) {
    ReachMainMenu();
    Tap("FreeGameBtn");
    ASSERT_TRUE(Shows("SinglePlayerMenu"));
    PhotographAtEveryShape("single-player");
    Tap("ChooseLevelBtn");
    ASSERT_TRUE(Shows("LevelChooseMenu"));
    PhotographAtEveryShape("level-choose");
    Tap("LevelChooseMenu/Panel/Top/BackBtn");
    Tap("TruckSlot1");
    ASSERT_TRUE(Shows("TruckChooseMenu"));
    PhotographAtEveryShape("truck-choose");
    Tap("TruckChooseMenu/Panel/Top/BackBtn");
    Tap("StartBtn");
    ASSERT_TRUE(Shows("ModeChooseMenu"));
    PhotographAtEveryShape("mode-choose");
}

}  // namespace
}  // namespace Testing
