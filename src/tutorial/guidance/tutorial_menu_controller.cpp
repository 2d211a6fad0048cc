/*
 * Listens to the station, truck-functions and map menus and narrows each to what the current
 * lesson needs: other controls are locked and greyed, and an arrow points at the wanted one. The
 * constructor subscribes the handlers; from then on the menus' events drive the code, and most
 * handlers pick their case from CurrentDescriptor. Station menus open hidden until
 * LocatorMenu::Show reveals them. The button cache is shared by all menus, so CacheButtons has to
 * run before LockCachedButton. Looks of map controls go into mapLocks and are given back at the
 * map's next showing.
 */
#include "tutorial/guidance/tutorial_menu_controller.h"

#include "framework/tools/gestures/swipe_input.h"
#include "framework/tools/invoke_tools.h"
#include "frontend/map/map_menu_handler.h"
#include "interface/functions/additional_function_ui_element.h"
#include "interface/garage/addon_card.h"
#include "interface/hud/game_hud.h"
#include "interface/menus/menu_manager.h"
#include "interface/widgets/toggled_tabs.h"
#include "trucks/control/trucks_manager.h"
#include "tutorial/controller/tutorial_manager.h"
#include "tutorial/guidance/menu_names.h"
#include "tutorial/guidance/tutorial_access.h"
#include "tutorial/hints/animated_hints_manager.h"
#include "tutorial/script/predicates.h"
#include "tutorial/script/sequence_manager.h"
#include "tutorial/triggers/tutorial_locator_handler.h"

namespace Korvane::Tutorial {

using namespace Engine;
using Gui::MenuComponent;
using Guide::CurrentDescriptor;
using Physics::Trucks::TruckAddon;
using Physics::Trucks::TrucksManager;

namespace {

constexpr float functionsButtonDelay = 0.1f;  ///< Real seconds after the truck-functions menu closes.

// Compares whole names, case included, so \"OkButton\" does not match \"OkButton2\".
bool HasName(const Object& object, std::span<const std::string_view> names) {
    return std::ranges::find(names, std::string_view(object.Name())) != names.end();
}

Object* FindNamed(const Object& root, std::span<const std::string_view> names) {
    return root.FindFirst(Search::WithInactive, [names](const Object& object) { return HasName(object, names); });
}

/// Whether the station's step of the lesson under way is behind the player: the station that the truck still stands
/// at offers its menu again as soon as no menu shows, and that menu, kept hidden, would hold the HUD for good.
bool IsStationStepDone(SequenceDescriptor station) {
    // Only the lesson under way is judged. During LogsLoading a question about GarageUsability
    // gives false, even with the add-on long installed, so callers that care about other lessons
    // have to check the descriptor themselves.
    if (CurrentDescriptor() != station) {
        return false;
    }
    switch (station) {
        case SequenceDescriptor::GarageUsability:
            return Predicates::IsLogsAddonInstalled();
        case SequenceDescriptor::LogsLoading:
            return Predicates::IsLogsLoaded();
        case SequenceDescriptor::LogsUnloading:
            return Predicates::IsLogsUnloaded();
        default:
            return false;
    }
}

Gui::Button* ActiveButtonNamed(const Object& root, std::span<const std::string_view> names) {
    // Inactive buttons are left out, so where an object carries several buttons with a wanted
    // name, the first active one is taken.
    for (Gui::Button* button : root.GetAllInChildren<Gui::Button>(Search::ActiveOnly)) {
        if (HasName(button->Owner(), names)) {
            return button;
        }
    }
    return nullptr;
}

}  // namespace

// Menus by name

MenuComponent* TutorialMenuController::MenuController::MenuComponent() {
    // A failed lookup is not remembered: the Ref stays null and the next call asks the registry
    // again. The same happens once the menu that it pointed to is gone.
    if (!menuComponent) {
        const auto& menus = Gui::MenuManager::Instance();
        menuComponent = Ref(menus ? menus->GetMenu(menuName) : nullptr);
    }
    return menuComponent.Get();
}

Ui::CanvasGroup* TutorialMenuController::LocatorMenu::Group() {
    if (!canvasGroup) {
        if (Gui::MenuComponent* menu = MenuComponent()) {
            // Takes the menu's own group if it has one and adds one otherwise, so null means only
            // that the menu itself is missing. SetLocatorMenuHideState looks on the same object,
            // so both work on one group.
            Ui::CanvasGroup* group = menu->Owner().Get<Ui::CanvasGroup>();
            canvasGroup = Ref(group ? group : &menu->Owner().Add<Ui::CanvasGroup>());
        }
    }
    return canvasGroup.Get();
}

std::vector<Gui::Button*> TutorialMenuController::LocatorMenu::MenuButtons() {
    Gui::MenuComponent* menu = MenuComponent();
    return menu ? menu->Owner().GetAllInChildren<Gui::Button>(Search::WithInactive) : std::vector<Gui::Button*>{};
}

void TutorialMenuController::LocatorMenu::Show() {
    Gui::MenuComponent* menu = MenuComponent();
    Ui::CanvasGroup* group = Group();
    if (!menu || !group) {
        Log::Error("The tutorial cannot show the menu \"{}\"", MenuName());
        return;
    }
    if (!menu->IsShowing()) {
        if (const auto& menus = Gui::MenuManager::Instance()) {
            menus->Show(MenuName());
        }
    }
    // Has to follow the Show call above: OnLocatorMenuShowed sets the alpha to 0 for a menu that
    // has just been shown, and would undo a reveal made earlier.
    group->SetEnabled(true);
    group->SetInteractable(true);
    group->SetAlpha(1.0f);
    // The focus came while the menu was still hidden, when none of its controls could take the pad's selection.
    if (menu->IsActive()) {
        menu->SelectChild();
    }
}

void TutorialMenuController::LocatorMenu::Hide() {
    // Only the look and the input go. The menu is not closed here, so the work of
    // OnLocatorMenuClosed, such as giving back the driving buttons, is not done by hiding it.
    if (Ui::CanvasGroup* group = Group()) {
        group->SetInteractable(false);
        group->SetAlpha(0.0f);
    }
}

TutorialMenuController::LocatorMenu* TutorialMenuController::Locator::Current() {
    switch (CurrentDescriptor()) {
        case SequenceDescriptor::BackToGarage:
            return &Addons;
        case SequenceDescriptor::GarageUsability:
            // Each call in this lesson flips isAddons and picks by its old value: starting from
            // true, the calls give Addons, Garage, Addons. Asking is therefore not free of
            // effects, and one call more or less changes what the next caller gets.
            return std::exchange(isAddons, !isAddons) ? &Addons : &Garage;
        case SequenceDescriptor::LogsLoading:
            return &LogStation;
        case SequenceDescriptor::LogsUnloading:
        case SequenceDescriptor::Transmission:
        case SequenceDescriptor::Finish:
            return &LumberMill;
        default:
            // Null stands for a lesson without a station menu; callers have to check for it.
            return nullptr;
    }
}

// Set-up

TutorialMenuController::TutorialMenuController(TutorialManager& tutorialManager, HUDButtons& hudButtons)
    : tutorialManager(&tutorialManager), hudButtons(&hudButtons) {
    Initialize();
}

void TutorialMenuController::Initialize() {
    TutorialManager* owner = tutorialManager;
    // Skips a menu that is not found, so the rest is still set up. Nothing subscribes later, so
    // the menus have to be in the registry before this object is built. The action is copied into
    // the handler, because the lambdas passed in end with their statement while the handler lives
    // on.
    const auto subscribe = [owner](MenuComponent* menu, EventList<>& (MenuComponent::*event)(), auto action) {
        if (menu) {
            (menu->*event)().Add(owner, [menu, action] { action(*menu); });
        }
    };
    Locator& locators = locatorMenus;
    // The four stations share one handler for showing and one for closing. The subscriptions after
    // the loops add what a single menu needs besides, so showing LumberMill runs two handlers, and
    // so does closing LogStation.
    const std::array<LocatorMenu*, 4> shownOrder{&locators.Addons, &locators.Garage, &locators.LogStation,
                                                 &locators.LumberMill};
    for (LocatorMenu* locator : shownOrder) {
        subscribe(locator->MenuComponent(), &MenuComponent::OnMenuShowed,
                  [this](MenuComponent& menu) { OnLocatorMenuShowed(menu); });
    }
    const std::array<LocatorMenu*, 4> closedOrder{&locators.Garage, &locators.LogStation, &locators.Addons,
                                                  &locators.LumberMill};
    for (LocatorMenu* locator : closedOrder) {
        subscribe(locator->MenuComponent(), &MenuComponent::OnMenuClosed,
                  [this](MenuComponent&) { OnLocatorMenuClosed(); });
    }
    subscribe(locators.Addons.MenuComponent(), &MenuComponent::OnMenuActivated,
              [this](MenuComponent& menu) { OnAddonsMenuActivated(menu); });
    subscribe(locators.LumberMill.MenuComponent(), &MenuComponent::OnMenuShowed,
              [this](MenuComponent& menu) { OnLumberMillMenuShowed(menu); });
    subscribe(locators.LogStation.MenuComponent(), &MenuComponent::OnMenuClosed,
              [this](MenuComponent&) { OnLogStationMenuClosed(); });
    subscribe(additionalFunctions.MenuComponent(), &MenuComponent::OnMenuShowed,
              [this](MenuComponent& menu) { OnAdditionalMenuShowed(menu); });
    subscribe(additionalFunctions.MenuComponent(), &MenuComponent::OnMenuHided,
              [this](MenuComponent&) { OnAdditionalFunctionsMenuHided(); });
    subscribe(map.MenuComponent(), &MenuComponent::OnMenuShowed,
              [this](MenuComponent& menu) { OnMapMenuShowed(menu); });
    subscribe(map.MenuComponent(), &MenuComponent::OnMenuHided, [this](MenuComponent&) { OnMapMenuHided(); });
    // The add-on cards are not to be swiped through while the tutorial shows one of them.
    if (MenuComponent* addons = locators.Addons.MenuComponent()) {
        if (auto* swipe = addons->Owner().GetInChildren<CrossPlatformInput::SwipeInput>(Search::WithInactive)) {
            swipe->SetEnabled(false);
        }
    }
}

// Fills the list only when it is empty. The list is the one that CacheButtons writes, so after a
// menu has been cached this returns that menu's buttons, whichever station is current. Entries are
// Refs and may have gone null since.
const std::vector<Ref<Gui::Button>>& TutorialMenuController::MenuButtons() {
    if (menuButtons.empty()) {
        if (LocatorMenu* current = locatorMenus.Current()) {
            for (Gui::Button* button : current->MenuButtons()) {
                menuButtons.emplace_back(button);
            }
        }
    }
    return menuButtons;
}

// Locking and greying

void TutorialMenuController::SetLocatorMenuHideState(MenuComponent& menu, bool isHided) {
    Ui::CanvasGroup* group = menu.Owner().Get<Ui::CanvasGroup>();
    if (!group) {
        // Added on demand, so that a menu built without a group can be hidden as well.
        group = &menu.Owner().Add<Ui::CanvasGroup>();
    }
    group->SetEnabled(true);
    group->SetAlpha(isHided ? 0.0f : 1.0f);
    group->SetInteractable(!isHided);
}

namespace {

/// A tab or a switch takes its clicks itself, past its selectable: it is locked on its own too.
void SetControlInteractable(Ui::Selectable& control, bool interactable) {
    control.SetInteractable(interactable);
    if (auto* toggle = control.Owner().Get<Gui::ToggleGroupButton>()) {
        toggle->SetInteractable(interactable);
    }
}

}  // namespace

// Setting the alpha to full before the fade makes the result the same however often a button is
// locked. Were lockFade 0.4, one lock and three locks would both leave 0.6.
void TutorialMenuController::LockButton(Ui::Selectable& button) {
    SetControlInteractable(button, false);
    HUDButtons::ResetNonInteractable(button.Owner());
    HUDButtons::SetNonInteractableFade(button.Owner(), lockFade);
}

// Fades from the present alpha, so graphics keep their differences, but each further call dims
// again. Were lockFade 0.4, a graphic at 1.0 would go to 0.6 and then to 0.2. The map lessons
// therefore grey only controls that still take input.
void TutorialMenuController::GreyOut(Ui::Selectable& control) {
    SetControlInteractable(control, false);
    HUDButtons::SetNonInteractableFade(control.Owner(), lockFade);
}

// Replaces the whole list, so that no button of the menu cached before can be locked by mistake.
void TutorialMenuController::CacheButtons(MenuComponent& menu) {
    menuButtons.clear();
    for (Gui::Button* button : menu.Owner().GetAllInChildren<Gui::Button>(Search::WithInactive)) {
        menuButtons.emplace_back(button);
    }
}

// Locks at most one button: the first in the cache that has any of the names. The order of the
// cache decides, not the order of the names. Without a match nothing happens.
void TutorialMenuController::LockCachedButton(std::initializer_list<std::string_view> names, ControlLocks* locks) {
    const std::span<const std::string_view> wanted(names.begin(), names.size());
    for (const Ref<Gui::Button>& button : menuButtons) {
        if (button && HasName(button->Owner(), wanted)) {
            if (locks) {
                // Before the lock, or the locked look would be the one given back later. Without
                // `locks` no look is kept, which is how the station menus use it.
                locks->Remember(*button);
            }
            LockButton(*button);
            return;
        }
    }
}

// Station menus

void TutorialMenuController::OnLocatorMenuShowed(MenuComponent& menu) {
    // The script reveals it when the lesson comes to it. In the last lesson the stations are the game's own again,
    // also one that an earlier lesson left hidden.
    SetLocatorMenuHideState(menu, CurrentDescriptor() != SequenceDescriptor::Finish);
    // Current() flips its choice in the GarageUsability lesson, so the check and the fetch below
    // are a pair: after both calls isAddons is as it was before. Saving one of them would change
    // which menu the next showing gets.
    if (!locatorMenus.Current()) {
        return;
    }
    LocatorMenu* current = locatorMenus.Current();
    const auto& sequences = SequenceManager::Instance();
    const TutorialLocatorHandler* handler = sequences ? sequences->LocatorHandler(current->Descriptor()) : nullptr;
    // Without a script or a handler for the station the menu stays as set above, with no button
    // locked.
    if (!handler) {
        return;
    }
    // While the step is open the way out is locked, so that the player cannot leave the station
    // before the work is done.
    if (!handler->IsFinished() && !IsStationStepDone(current->Descriptor())) {
        CacheButtons(menu);
        LockCachedButton({MenuNames::backBtn, MenuNames::backButton, MenuNames::stationCloseBtn});
    } else {
        Guide::CloseMenu(&menu);  // A station whose lesson is done does not open again.
    }
}

void TutorialMenuController::OnLocatorMenuClosed() {
    // Gives back all four driving buttons whichever lesson is under way, so that the truck can be
    // driven on from the station.
    hudButtons->SetPresetState(HUDButtons::Preset::Locator, true);
    tutorialManager->DestroyArrows();
    if (const auto& hud = Gui::GameHud::Instance()) {
        hud->OnHideLocatorMenuHandler();
    }
}

void TutorialMenuController::OnAddonsMenuActivated(MenuComponent& menu) {
    const auto& sequences = SequenceManager::Instance();
    const TutorialLocatorHandler* handler =
        sequences ? sequences->LocatorHandler(locatorMenus.Addons.Descriptor()) : nullptr;
    // The lesson is checked on its own because IsStationStepDone gives false for any lesson but
    // the current one. A missing handler does not count as finished, so the menu is then still
    // guided.
    if (CurrentDescriptor() != SequenceDescriptor::GarageUsability || (handler && handler->IsFinished()) ||
        IsStationStepDone(SequenceDescriptor::GarageUsability)) {
        Guide::CloseAddonsMenu(&menu);
        hudButtons->SetPresetState(HUDButtons::Preset::Locator, true);
        return;
    }
    GuideAddonsMenu(menu);
}

void TutorialMenuController::GuideAddonsMenu(MenuComponent& menu) {
    for (Gui::Button* button : menu.Owner().GetAllInChildren<Gui::Button>(Search::WithInactive)) {
        if (HasName(button->Owner(), MenuNames::okButtons)) {
            LockButton(*button);
            break;
        }
    }
    if (auto* tabs = menu.Owner().GetInChildren<Gui::ToggledTabs>(Search::WithInactive)) {
        // The tabs' parent goes, not just the tabs, so the whole strip disappears and the cards
        // cannot be switched to another group.
        if (Object* strip = tabs->Owner().Parent()) {
            strip->SetActive(false);
        }
    }
    Gui::AddonCard* target = nullptr;
    for (Gui::AddonCard* card : menu.Owner().GetAllInChildren<Gui::AddonCard>(Search::WithInactive)) {
        const TruckAddon* addon = card->Addon();
        // A wanted card has an add-on with at least one load area that is not a trailer. If
        // several cards qualify, none of them is greyed and the last one becomes the target.
        if (!addon || addon->CatalogueLoadAreas().empty() || addon->IsTrailer()) {
            Ui::CanvasGroup* group = card->Owner().Get<Ui::CanvasGroup>();
            group = group ? group : &card->Owner().Add<Ui::CanvasGroup>();
            // A fixed value instead of a subtraction, so activating the menu again does not dim
            // the card further. The group covers the card with all that lies under it.
            group->SetAlpha(0.2f);
            group->SetInteractable(false);
        } else {
            target = card;
        }
    }
    Gui::Button* action = target ? ActiveButtonNamed(target->Owner(), MenuNames::actionButtons) : nullptr;
    // Covers both failures: no card qualified, or the target shows no active button with one of
    // the action names. The other cards are greyed by then.
    if (!action) {
        Log::Error("The tutorial finds no add-on with a log load area to install");
        return;
    }
    // Just below: the list clips what stands above its first card.
    tutorialManager->Highlight(action->Owner(), ArrowSide::BOTTOM, 8.0f);
    MenuComponent* addons = &menu;
    TutorialManager* owner = tutorialManager;
    // Registered under the tutorial manager, with plain copies of the two pointers, so the handler
    // does not depend on the locals here.
    action->OnClick().Add(owner, [owner, addons] {
        owner->DestroyArrows();
        Guide::CloseAddonsMenu(addons);
    });
}

void TutorialMenuController::SetLogsWatched(bool isWatched) {
    const auto& trucks = TrucksManager::Instance();
    Physics::Trucks::Truck* truck = trucks ? trucks->ActiveTruck().Get() : nullptr;
    if (!truck) {
        return;
    }
    // Covers the logs that lie on the truck at this moment. Logs placed later are not reached
    // until the next call, and add-ons without logs are passed over.
    for (const Ref<TruckAddon>& addon : truck->AddonsManager().PlacedAddons()) {
        Physics::Trucks::Logs* logs = addon ? addon->PlacedLogs() : nullptr;
        if (!logs) {
            continue;
        }
        TutorialManager::WatchLogsLoss(*logs, isWatched);
    }
}

void TutorialMenuController::OnLumberMillMenuShowed(MenuComponent&) {
    SetLogsWatched(false);  // Unloading at the mill is no loss of the logs.
    hudButtons->SetPresetState(HUDButtons::Preset::Transmission, false);
}

void TutorialMenuController::OnLogStationMenuClosed() {
    // Closing the station is the time to start, since only logs already on the truck can be found.
    // If the player leaves without a load, nothing is watched. OnLumberMillMenuShowed is the
    // counterpart that ends the watch.
    SetLogsWatched(true);
}

// The truck-functions menu

void TutorialMenuController::OnAdditionalMenuShowed(MenuComponent& menu) {
    tutorialManager->DestroyArrows();
    if (Gui::Button* close = ActiveButtonNamed(menu.Owner(), MenuNames::closeButtons)) {
        functionsCloseButton = Ref(close);
        // The handler is kept in a member because removing it after the click needs the same
        // object that was added.
        functionsCloseHandler = Handler<>(tutorialManager, [this] { OnFunctionsMenuCloseClick(); });
        close->OnClick().Add(functionsCloseHandler);
    }
    // One function stays open per lesson: attaching the trailer while hitching, and changing the
    // truck in any other lesson.
    const Gui::AdditionalFunction allowed = CurrentDescriptor() == SequenceDescriptor::TrailerHitching
                                                ? Gui::AdditionalFunction::ATTACH_TRAILER
                                                : Gui::AdditionalFunction::CHANGE_TRUCK;
    for (Gui::AdditionalFunctionUIElement* element :
         menu.Owner().GetAllInChildren<Gui::AdditionalFunctionUIElement>(Search::WithInactive)) {
        if (element->Data().functionType != allowed) {
            if (Gui::Button* button = element->Button()) {
                GreyOut(*button);
            }
            continue;
        }
        // The flag is raised by the click on the allowed function, not by opening the menu.
        element->OnClick().Add(tutorialManager,
                               [] { SequenceManager::SetPredicateFlag(PredicateFlags::AdditionalFunctionUsed, true); });
        // Without an icon by one of these names there is no arrow, but the click above still
        // counts.
        if (Object* icon = FindNamed(element->Owner(), MenuNames::iconNormals)) {
            tutorialManager->Highlight(*icon, ArrowSide::RIGHT, 50.0f);
        }
    }
    if (const auto& hints = AnimatedHintsManager::Instance()) {
        // The hint has done its work once the menu is open; OnFunctionsMenuCloseClick brings it
        // back if the player closes the menu by its button.
        hints->HideHint(HintStage::AdditionalFunctions);
    }
}

void TutorialMenuController::OnFunctionsMenuCloseClick() {
    // Once: the hint comes back, and a moment later the HUD's functions button opens again.
    if (const auto& hints = AnimatedHintsManager::Instance()) {
        hints->ShowHint(HintStage::AdditionalFunctions);
    }
    HUDButtons* buttons = hudButtons;
    // OnAdditionalFunctionsMenuHided locks the same button when the menu goes away, and could undo
    // an unlock made here at once. After the delay of 0.1 the unlock comes last.
    Tweens::DelayedCall(*tutorialManager, functionsButtonDelay,
                        [buttons] { HUDButtons::SetButtonEnabled(buttons->FunctionsBtn(), true); });
    if (functionsCloseButton) {
        // Each showing adds a handler anew. If this one stayed, the second close would run the
        // whole method twice, the third three times.
        functionsCloseButton->OnClick().Remove(functionsCloseHandler);
    }
}

void TutorialMenuController::OnAdditionalFunctionsMenuHided() {
    // Applies however the menu was hidden. After a function has been chosen the button therefore
    // stays locked; only a click on the close button or the hint opens it again.
    if (Gui::Button* functions = hudButtons->FunctionsBtn()) {
        functions->SetButtonEnabled(false);
        functions->SetInteractable(false);
    }
}

void TutorialMenuController::OnAdditionalFunctionsHintShowed() {
    if (const auto& sequences = SequenceManager::Instance()) {
        sequences->FixActiveTruckImmediate();
    }
    // HUDButtons::Initialize left this button disabled, and the hint is what first opens it in
    // this class.
    HUDButtons::SetButtonEnabled(hudButtons->FunctionsBtn(), true);
}

// The map

void TutorialMenuController::OnMapMenuShowed(MenuComponent& menu) {
    // Each showing starts from the map as the game made it; outside the two lessons it stays so.
    mapLocks.Release();
    // Guiding has to follow the release: it notes new looks, and these must show the controls as
    // they were before any lock.
    switch (CurrentDescriptor()) {
        case SequenceDescriptor::ChangeTruckFromMap:
            GuideMapToTrucksTab(menu);
            break;
        case SequenceDescriptor::BackToGarage:
            GuideMapToGarage(menu);
            break;
        default:
            break;
    }
}

void TutorialMenuController::GuideMapToTrucksTab(MenuComponent& menu) {
    CacheButtons(menu);
    // Locked ahead of the loop below, which then finds these buttons without input and does not
    // dim them a second time.
    LockCachedButton({MenuNames::backButton, MenuNames::mapCloseBtn}, &mapLocks);
    LockCachedButton({MenuNames::okButton, MenuNames::okBtn}, &mapLocks);
    Ui::Selectable* tab = nullptr;
    for (Ui::Selectable* control : menu.Owner().GetAllInChildren<Ui::Selectable>(Search::ActiveOnly)) {
        // The back and OK buttons come by here again already locked, but their first look stands,
        // so the unlocked state is what is given back. The tab is noted too, because it is changed
        // after the loop.
        mapLocks.Remember(*control);
        if (HasName(control->Owner(), MenuNames::trucksTabs)) {
            tab = control;
        } else if (control->Interactable()) {
            GreyOut(*control);
        }
    }
    if (!tab) {
        Log::Error("The tutorial finds no trucks tab on the map");
        return;
    }
    // GreyOut dims all graphics below a control, so the tab may have been dimmed along with a
    // parent. Its alpha and input are set afresh here, after the loop.
    HUDButtons::ResetNonInteractable(tab->Owner());
    SetControlInteractable(*tab, true);
    // From above: the tabs stand side by side, and an arrow from the left would lie over the other tab.
    tutorialManager->Highlight(tab->Owner(), ArrowSide::TOP, 20.0f);
    auto* toggle = tab->Owner().Get<Gui::ToggleGroupButton>();
    // Without a toggle there is no press to listen to, and the lesson stops at the arrow.
    if (!toggle) {
        return;
    }
    MenuComponent* mapMenu = &menu;
    // Refs instead of pointers, because the delayed call runs later, when the tab or the map may
    // be gone. Each is tested on its own before use.
    Ref<Ui::Selectable> tabRef(tab);
    Ref<MenuComponent> mapRef(mapMenu);
    TutorialManager* owner = tutorialManager;
    // Runs at the press itself and prepares the truck cards; the handler after it only schedules
    // the lock. So the other cards are already locked when the selection is made anew.
    toggle->OnToggled().Add(owner, [this, mapMenu] { OnMapTrucksTabBtnClick(*mapMenu); });
    toggle->OnToggled().Add(owner, [owner, tabRef, mapRef] {
        // Pressed once: it goes dead at the next frame in which game time moves on, and the pad's selection, left
        // on a control that is now locked, moves on to the one truck that the lesson leaves to choose.
        Vek::Tools::InvokeTools::Invoke(
            *owner,
            [tabRef, mapRef] {
                if (tabRef) {
                    SetControlInteractable(*tabRef, false);
                }
                if (mapRef) {
                    mapRef->DeselectChild();
                    mapRef->SelectChild();
                }
            },
            std::numeric_limits<float>::denorm_min());
    });
}

void TutorialMenuController::GuideMapToGarage(MenuComponent& menu) {
    CacheButtons(menu);
    LockCachedButton({MenuNames::backButton, MenuNames::mapCloseBtn}, &mapLocks);
    LockCachedButton({MenuNames::okButton, MenuNames::okBtn}, &mapLocks);
    for (Ui::Selectable* control : menu.Owner().GetAllInChildren<Ui::Selectable>(Search::ActiveOnly)) {
        // Skips the back and OK buttons locked above, which no longer take input, and leaves the
        // recovery button alone as the one way on.
        if (control->Interactable() && !HasName(control->Owner(), MenuNames::recoveryButtons)) {
            mapLocks.Remember(*control);
            GreyOut(*control);
        }
    }
    // Searches inactive buttons too, unlike the loop above, because the recovery button may be
    // hidden on this map. Only the first match is switched on and gets the arrow.
    for (Gui::Button* button : menu.Owner().GetAllInChildren<Gui::Button>(Search::WithInactive)) {
        if (HasName(button->Owner(), MenuNames::recoveryButtons)) {
            // A Look holds input flags and alphas but not whether an object is active, so
            // mapLocks.Release does not take this back.
            button->Owner().SetActive(true);
            tutorialManager->Highlight(button->Owner(), ArrowSide::TOP, 80.0f);
            break;
        }
    }
}

void TutorialMenuController::OnMapTrucksTabBtnClick(MenuComponent& menu) {
    tutorialManager->DestroyArrows();
    Gui::MapTruckCard* target = nullptr;
    std::optional<Color> lockedColor;
    const auto greyCard = [this](Object& card) {
        if (auto* button = card.Get<Ui::Selectable>()) {
            // Noted before both changes, so that the look holds the card's input and alphas from
            // before the greying.
            mapLocks.Remember(*button);
            button->SetInteractable(false);
        }
        HUDButtons::SetNonInteractableFade(card, lockFade);
    };
    for (Gui::MapTruckCard* card : menu.Owner().GetAllInChildren<Gui::MapTruckCard>(Search::WithInactive)) {
        const Physics::Trucks::Truck* truck = card->GetTruck();
        // Matches the part anywhere in the name, case included: \"truck_kraz_2\" fits, \"Kraz\"
        // does not. A card without a truck is greyed like the others. With several matches the
        // last one is the target and all of them stay open.
        if (truck && truck->Owner().Name().find(MenuNames::mapTargetTruck) != std::string::npos) {
            target = card;
            continue;
        }
        greyCard(card->Owner());
        // The first locked card that has a label gives the colour; later ones do not replace it.
        if (card->IsLocked() && !lockedColor) {
            if (const auto* label = card->Owner().GetInChildren<Ui::Text>(Search::WithInactive)) {
                lockedColor = label->GetColor();
            }
        }
    }
    if (auto* trailer = menu.Owner().GetInChildren<Gui::MapTrailerCard>(Search::WithInactive)) {
        if (auto* label = trailer->Owner().GetInChildren<Ui::Text>(Search::WithInactive)) {
            // Has to come before greyCard: a colour carries its alpha, so setting it afterwards
            // would wipe out the fade of the label. If no truck card is locked, the label gets
            // Color::Clear().
            label->SetColor(lockedColor.value_or(Color::Clear()));
        }
        greyCard(trailer->Owner());
    }
    // The other cards are greyed by now, so without a target the map has no truck card left to
    // choose.
    if (!target) {
        Log::Error("The tutorial finds no truck to switch to on the map");
        return;
    }
    tutorialManager->Highlight(target->Owner(), ArrowSide::RIGHT, -400.0f);
    if (auto* button = target->Owner().Get<Gui::Button>()) {
        TutorialManager* owner = tutorialManager;
        // This handler does no more than take the arrow away.
        button->OnClick().Add(owner, [owner] { owner->DestroyArrows(); });
    }
}

void TutorialMenuController::OnMapMenuHided() {
    // In this lesson the map's hiding itself counts as the return to the garage. GuideMapToGarage
    // has locked the other active controls, which leaves the recovery button as the way on. In
    // other lessons the flag is not touched.
    if (CurrentDescriptor() == SequenceDescriptor::BackToGarage) {
        SequenceManager::SetPredicateFlag(PredicateFlags::RestoredInGarage, true);
    }
}

}  // namespace Korvane::Tutorial
