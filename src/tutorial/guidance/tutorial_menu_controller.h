// Narrows the station, truck-function and map menus to the one control that the current lesson asks for: it hides a
// menu until the script reveals it, greys out the other controls, points an arrow at the expected one and raises the
// script's flags when it is used.
#pragma once

#include "engine/ui/controls/plain_button.h"
#include "interface/menus/menu_component.h"
#include "interface/widgets/button.h"
#include "tutorial/guidance/control_locks.h"
#include "tutorial/guidance/hud_buttons.h"
#include "tutorial/script/tutorial_enums.h"

namespace Korvane::Tutorial {

class TutorialManager;

/// Created once by the tutorial controller and alive as long as the level; its subscriptions stay.
class TutorialMenuController {
public:
    /// Locking a control: non-interactable and its graphics brought down to this alpha from full.
    static constexpr float lockFade = 0.8f;

    /// A menu known by name, looked up again whenever the one it had is gone.
    class MenuController {
    public:
        explicit MenuController(std::string menuName) : menuName(std::move(menuName)) {}
        Gui::MenuComponent* MenuComponent();
        const std::string& MenuName() const { return menuName; }

    private:
        std::string menuName;
        Engine::Ref<Gui::MenuComponent> menuComponent;
    };

    /// A station menu that the script shows itself once the lesson has come to it.
    class LocatorMenu : public MenuController {
    public:
        LocatorMenu(std::string menuName, SequenceDescriptor descriptor)
            : MenuController(std::move(menuName)), descriptor(descriptor) {}
        /// The menu's own buttons, inactive ones too.
        std::vector<Gui::Button*> MenuButtons();
        void Show();
        /// Transparent and deaf; the menu stays open.
        void Hide();
        SequenceDescriptor Descriptor() const { return descriptor; }

    private:
        Engine::Ui::CanvasGroup* Group();

        Engine::Ref<Engine::Ui::CanvasGroup> canvasGroup;
        SequenceDescriptor descriptor;
    };

    class Locator {
    public:
        LocatorMenu Garage{"GarageMenu", SequenceDescriptor::GarageUsability};
        LocatorMenu Addons{"AddonsMenu", SequenceDescriptor::GarageUsability};
        LocatorMenu LogStation{"LogStationMenu", SequenceDescriptor::LogsLoading};
        LocatorMenu LumberMill{"LumberMillMenu", SequenceDescriptor::LogsUnloading};

        /// The station menu of the current lesson, or null. The garage lesson has two, which take turns on each read.
        LocatorMenu* Current();

    private:
        bool isAddons = false;
    };

    TutorialMenuController(TutorialManager& tutorialManager, HUDButtons& hudButtons);
    TutorialMenuController(const TutorialMenuController&) = delete;
    TutorialMenuController& operator=(const TutorialMenuController&) = delete;

    Locator& LocatorMenus() { return locatorMenus; }
    MenuController& AdditionalFunctions() { return additionalFunctions; }
    MenuController& Map() { return map; }
    /// The buttons of the last station or map menu handled; filled from the current station menu on first use.
    const std::vector<Engine::Ref<Gui::Button>>& MenuButtons();

    void OnLocatorMenuShowed(Gui::MenuComponent& menu);
    void OnLocatorMenuClosed();
    void OnAddonsMenuActivated(Gui::MenuComponent& menu);
    void OnLumberMillMenuShowed(Gui::MenuComponent& menu);
    void OnLogStationMenuClosed();
    void OnAdditionalMenuShowed(Gui::MenuComponent& menu);
    void OnAdditionalFunctionsMenuHided();
    void OnMapMenuShowed(Gui::MenuComponent& menu);
    void OnMapMenuHided();
    void OnMapTrucksTabBtnClick(Gui::MenuComponent& menu);
    /// The truck-functions hint has shown: the truck is held still and the functions button opens.
    void OnAdditionalFunctionsHintShowed();

    static void SetLocatorMenuHideState(Gui::MenuComponent& menu, bool isHided);
    /// Non-interactable, its graphics reset to full and then lowered by `lockFade`.
    static void LockButton(Engine::Ui::Selectable& button);
    /// Non-interactable and its graphics lowered by `lockFade` from what they are.
    static void GreyOut(Engine::Ui::Selectable& control);

private:
    void Initialize();
    void CacheButtons(Gui::MenuComponent& menu);
    /// The first cached button with one of the names, locked; nothing when none has it.
    void LockCachedButton(std::initializer_list<std::string_view> names, ControlLocks* locks = nullptr);
    void GuideAddonsMenu(Gui::MenuComponent& menu);
    void GuideMapToTrucksTab(Gui::MenuComponent& menu);
    void GuideMapToGarage(Gui::MenuComponent& menu);
    void OnFunctionsMenuCloseClick();
    /// On the logs that the active truck's placed add-ons carry.
    void SetLogsWatched(bool isWatched);

    TutorialManager* tutorialManager;
    HUDButtons* hudButtons;
    std::vector<Engine::Ref<Gui::Button>> menuButtons;
    Locator locatorMenus;
    MenuController additionalFunctions{"AdditionalFunctionsMenu"};
    MenuController map{"MapMenu"};
    Engine::Ref<Gui::Button> functionsCloseButton;
    Engine::Handler<> functionsCloseHandler;  ///< Waits for one click on the truck-functions menu's close button.
    /// The map is the game's own again after its two lessons: what they locked there is given back.
    ControlLocks mapLocks;
};

}  // namespace Korvane::Tutorial
