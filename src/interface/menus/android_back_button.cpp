/*
 * Gives each press of the back key to at most one of the buttons that listen for it. Every
 * instance polls the key in OnFrame, and the first whose TakePress reports an effect writes the
 * frame number into a record shared for the run, which turns the others away. TakePress either
 * closes the message box or clicks the control on its own object, once the menus allow it.
 */
#include "interface/menus/android_back_button.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/ui/controls/selectable.h"
#include "interface/menus/menu_manager.h"
#include "interface/menus/message_menu_handler.h"
#include "interface/ports.h"

namespace Korvane::Gui {

using namespace Engine;

namespace {

// The start value of -1 matches no frame. If a button takes the press in frame 500, the others see
// 500 and skip it; in frame 501 the key is free again.
struct BackKey {
    int takenInFrame = -1;
};

}  // namespace

void AndroidBackButton::Describe(Type<AndroidBackButton>& type) {
    type.Field("behaviourType", &AndroidBackButton::behaviourType)
        .Field("challengeMenus", &AndroidBackButton::challengeMenus);
}

MenuComponent* AndroidBackButton::Menu() {
    // Only a menu that was found is remembered, so a button outside any menu searches again on the
    // next call.
    if (!menu) {
        menu = Owner().GetInParents<MenuComponent>();
    }
    return menu.Get();
}

void AndroidBackButton::OnFrame() {
    int& takenInFrame = PerRun<BackKey>().takenInFrame;
    if (Input::GetKeyDown("escape") && takenInFrame != Time::FrameCount() && TakePress()) {
        takenInFrame = Time::FrameCount();
    }
}

bool AndroidBackButton::TakePress() {
    if (behaviourType == BehaviourType::MESSAGE) {
        // A box that asks for its buttons swallows the press and stays.
        const auto* box = Owner().Get<MessageMenuHandler>();
        if (!box || !box->IsAnswerRequired()) {
            MenuManager::Instance()->Close("MessageMenu");
        }
        return true;
    }
    const bool isBlocked = behaviourType == BehaviourType::PAUSE_BTN ? IsPauseBlocked() : !IsMenuOnTop();
    const auto* control = Owner().Get<Ui::Selectable>();
    if (isBlocked || !control || !control->Interactable()) {
        return false;
    }
    // A control that a modal menu has locked ignores the click, and must leave the press to that menu.
    const bool isUnlocked = control->IsInteractable();
    // The lock is read before the click, because the click may close a menu and so change the
    // lock.
    Ui::Send(Owner(), &Ui::IPointerClick::OnPointerClick);
    return isUnlocked;
}

bool AndroidBackButton::IsMenuOnTop() {
    const Object* root = Menu() ? menu->Owner().Parent() : nullptr;
    // MenuComponent::Show makes a menu the last sibling, so the top one of three children has
    // index 2. A menu without a parent is never on top.
    return root && menu->Owner().SiblingIndex() == root->ChildCount() - 1;
}

bool AndroidBackButton::IsPauseBlocked() {
    const MenuManager& menus = *MenuManager::Instance();
    if (Ports::IsTutorialLevel()) {
        return menus.IsMenuShowing("GameMenu") || menus.IsMenuShowing("AdditionalFunctionsMenu");
    }
    if (Ports::IsChallengeLevel()) {
        const auto shows = [&](const std::string& name) { return menus.IsMenuShowing(name); };
        // In a challenge, another menu blocks pausing only if none of challengeMenus shows and
        // this button's own menu is not on top.
        return shows("GameMenu") ||
               (menus.IsMenuShowing() && std::ranges::none_of(challengeMenus, shows) && !IsMenuOnTop());
    }
    return menus.IsMenuShowing();
}

}  // namespace Korvane::Gui
