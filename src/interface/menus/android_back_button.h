// Makes the back key, which is Escape, click the control on its object or close the message box.
#pragma once

#include "interface/menus/menu_component.h"

namespace Korvane::Gui {

/// One press works only one of them, so that it never closes two menus.
class AndroidBackButton final : public Engine::Component {
public:
    enum class BehaviourType {
        DEFAULT,    ///< Clicks while its menu is on top.
        PAUSE_BTN,  ///< Clicks unless the menus that show forbid pausing.
        MESSAGE,    ///< Closes "MessageMenu".
    };

    static void Describe(Engine::Type<AndroidBackButton>& type);

    /// The menu that it is in, or null.
    MenuComponent* Menu();

    void OnFrame() override;

private:
    /// Says whether the press had an effect.
    bool TakePress();
    bool IsMenuOnTop();
    bool IsPauseBlocked();

    BehaviourType behaviourType = BehaviourType::DEFAULT;
    /// A challenge can be paused while one of these shows.
    std::vector<std::string> challengeMenus{"ChallengeCompleteMenu", "ChallengeWelcomeMenu", "ChallengeFailMenu"};
    Engine::Ref<MenuComponent> menu;
};

}  // namespace Korvane::Gui
