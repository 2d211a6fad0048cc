// "SinglePlayerCompleteMenu": the statistics of a finished map, the best line-up kept for it, and the way to drive on
// or to the main menu.
#pragma once

#include "engine/ui/text/text.h"

namespace Korvane::Gui {

/// The text tag of an in-text sprite, such as "icon_time".
std::string SpriteTag(std::string_view name);
/// The tag, a space, then the text.
std::string LeadingSprite(std::string_view name, const std::string& text);
/// The text, a space, then the tag.
std::string TrailingSprite(const std::string& text, std::string_view name);

class SinglePlayerCompleteMenuHandler final : public Engine::Component {
public:
    static constexpr std::string_view menuName = "SinglePlayerCompleteMenu";

    static void Describe(Engine::Type<SinglePlayerCompleteMenuHandler>& type);

    void OnMenuShown();
    /// Fills the statistics and records the result: a first finish earns a log point, and a cheaper line-up, or the
    /// first hard one, becomes the best.
    void Init();
    void OnMainMenuBtn();
    void OnContinueBtn();

private:
    Engine::Ref<Engine::Ui::Text> levelName;
    Engine::Ref<Engine::Ui::Text> gameMode;
    Engine::Ref<Engine::Ui::Text> timeGameStatistics;
    Engine::Ref<Engine::Ui::Text> fuelGameStatistics;
    Engine::Ref<Engine::Ui::Text> trucksUnlockStatistics;
    Engine::Ref<Engine::Ui::Text> garagesUnlockStatistics;
    Engine::Ref<Engine::Ui::Text> watchpointsFoundStatistics;
    Engine::Ref<Engine::Ui::Text> distanceGameStatistics;
    Engine::Ref<Engine::Ui::Text> timeRescuedStatistics;
    Engine::Ref<Engine::Ui::Text> currentGameBalanceStatistics;
    Engine::Ref<Engine::Ui::Text> prevGameBalanceStatistics;
    Engine::Ref<Engine::Object> prevGameBalanceContainer;
};

/// Holds the truck on its handbrake while a level-end screen shows.
void EngageHandbrake();
/// The run is over: its controls make way for the screen.
void HideHud();
/// Runs `step` at once, or after the rating prompt when it may be asked for.
void AfterRatingPrompt(const Engine::Handler<>& step, bool mayAsk);

}  // namespace Korvane::Gui
