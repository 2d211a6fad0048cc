/*
 * Lists the active truck's add-ons under tabs and lets the player fit, remove or read about them.
 * OnMenuActivated finds the truck, fills the list of each tab and shows the first available one; a
 * change of tab rebuilds the cards through RefreshList. The cards raise events that come back to
 * the select, action and info handlers, and the action handler works on the truck's add-ons
 * manager. All cards share one hint panel, and currentHintAddonCard tells whose hint it shows. The
 * truck is held only between activation and deactivation, so code that may run later has to look
 * it up again.
 */
#include "interface/garage/addons_menu_handler.h"

#include "engine/render/scene/camera.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/text/format.h"
#include "framework/services/services_manager.h"
#include "framework/tools/extensions/screen_tool.h"
#include "framework/tools/invoke_tools.h"
#include "interface/functions/additional_functions_menu_handler.h"
#include "interface/hud/game_hud.h"
#include "interface/hud/notifications.h"
#include "interface/menus/menu_component.h"
#include "interface/menus/menu_manager.h"
#include "interface/widgets/gui_sound_manager.h"
#include "progress/achievements_manager.h"
#include "trucks/addons/addon_placement.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Gui {

using namespace Engine;
using Physics::Trucks::AddonStatus;
using Physics::Trucks::TruckAddonData;
using Physics::Trucks::TruckAddonsManager;
using Physics::Trucks::TruckControl;
using Vek::Services::Localize;

namespace {

// A case-sensitive substring test: the part "crane" is found in "big_crane_2". An empty list of
// parts matches nothing, but an empty part would match every text.
bool ContainsAny(std::string_view text, std::span<const std::string_view> parts) {
    return std::ranges::any_of(parts, [&](std::string_view part) { return text.find(part) != std::string_view::npos; });
}

// The separator goes only between items: "A" and "B" with ", " give "A, B", a single item stays as
// it is, and an empty list gives an empty string.
std::string Join(const std::vector<std::string>& items, std::string_view separator) {
    std::string joined;
    for (size_t index = 0; index < items.size(); ++index) {
        joined += (index > 0 ? std::string(separator) : "") + items[index];
    }
    return joined;
}

/// The localised names of the distinct add-ons of the list, in order.
std::vector<std::string> DistinctNames(const std::vector<Ref<Physics::Trucks::TruckAddon>>& addons) {
    std::vector<const TruckAddonData*> seen;
    std::vector<std::string> names;
    for (const auto& addon : addons) {
        // Add-ons count as the same when they share one data object, compared by address. Two that
        // share it give one name, at the place of the first; null entries are skipped.
        if (addon && std::ranges::find(seen, &addon->GetAddonData()) == seen.end()) {
            seen.push_back(&addon->GetAddonData());
            names.push_back(Localize(addon->GetAddonData().LocalizationID()));
        }
    }
    return names;
}

// An empty id means that there is nothing to print for the type; GetDescriptionTextByAddon relies
// on this to leave NONE out.
std::string_view LogsTextId(TruckAddonData::LogsType type) {
    switch (type) {
        case TruckAddonData::LogsType::SHORT:
            return "assets_load_logs_short";
        case TruckAddonData::LogsType::MEDIUM:
            return "assets_load_logs_medium";
        case TruckAddonData::LogsType::LONG:
            return "assets_load_logs_long";
        case TruckAddonData::LogsType::NONE:
            break;
    }
    return {};
}

// The measure is passed as a member function so that the null check sits in one place: a missing
// add-on simply holds nothing.
bool Holds(const Physics::Trucks::TruckAddon* addon, float (Physics::Trucks::TruckAddon::*measure)() const) {
    return addon && (addon->*measure)() > 0.0f;
}

}  // namespace

void AddonsMenuHandler::TabData::Describe(Type<TabData>& type) {
    type.Field("tabToggle", &TabData::tabToggle)
        .Field("addonType", &TabData::addonType)
        .Field("localizationId", &TabData::localizationId);
}

void AddonsMenuHandler::Describe(Type<AddonsMenuHandler>& type) {
    type.Field("addonListItemTemplate", &AddonsMenuHandler::addonListItemTemplate)
        .Field("addonItemsContentContainer", &AddonsMenuHandler::addonItemsContentContainer)
        .Field("listViewCanvasGroup", &AddonsMenuHandler::listViewCanvasGroup)
        .Field("scrollRect", &AddonsMenuHandler::scrollRect)
        .Field("hintToggleGroup", &AddonsMenuHandler::hintToggleGroup)
        .Field("descriptionText", &AddonsMenuHandler::descriptionText)
        .Field("warningText", &AddonsMenuHandler::warningText)
        .Field("hintTextRoot", &AddonsMenuHandler::hintTextRoot)
        .Field("hintBackgroundTransform", &AddonsMenuHandler::hintBackgroundTransform)
        .Field("hintCanvasGroup", &AddonsMenuHandler::hintCanvasGroup)
        .Field("tabsPanel", &AddonsMenuHandler::tabsPanel)
        .Field("toggledTabs", &AddonsMenuHandler::toggledTabs)
        .Field("prevTabBtn", &AddonsMenuHandler::prevTabBtn)
        .Field("nextTabBtn", &AddonsMenuHandler::nextTabBtn)
        .Field("tabs", &AddonsMenuHandler::tabs)
        .Field("categoryCaptionText", &AddonsMenuHandler::categoryCaptionText)
        .Field("addonAddClip", &AddonsMenuHandler::addonAddClip)
        .Field("addonRemoveClip", &AddonsMenuHandler::addonRemoveClip)
        .Method("OnMenuActivated", &AddonsMenuHandler::OnMenuActivated)
        .Method("OnMenuDeactivated", &AddonsMenuHandler::OnMenuDeactivated)
        .Method("OnTabChangedHandler", &AddonsMenuHandler::OnTabChangedHandler)
        .Method("OnPrevTabBtnHandler", &AddonsMenuHandler::OnPrevTabBtnHandler)
        .Method("OnNextTabBtnHandler", &AddonsMenuHandler::OnNextTabBtnHandler)
        .Method("OnCloseBtnHandler", &AddonsMenuHandler::OnCloseBtnHandler)
        .Method("HideHintPanel", &AddonsMenuHandler::HideHintPanel);
}

// Each tab filters the truck's whole list on its own, so an add-on can stand under several tabs.
// One with both garage points and load areas, for instance, passes GaragePoints and can pass Logs
// too.
std::vector<Ref<Physics::Trucks::TruckAddon>> AddonsMenuHandler::GetAddonsByAddonType(const Truck& truck,
                                                                                      AddonType type) {
    const auto passes = [type](const Physics::Trucks::TruckAddon& addon) {
        const TruckAddonData& data = addon.GetAddonData();
        switch (type) {
            case AddonType::Repair:
                // Fuel carriers share the tab with repair carriers; either capacity above zero is
                // enough.
                return data.RapairsCapacity() > 0 || data.FuelCapacity() > 0;
            case AddonType::Support:
                // The exclusion looks at the name but the inclusion at the localisation id, so
                // renaming either in the data can move an add-on in or out of this tab.
                return !ContainsAny(data.Name(), deletedFromSupportAddons) &&
                       ContainsAny(data.LocalizationID(), supportAddons);
            case AddonType::GaragePoints:
                return data.GaragePoints() > 0;
            case AddonType::Logs:
                break;
        }
        // Only Logs gets here, by its break above. A crane is listed even when it has no load
        // areas.
        return !ContainsAny(data.Name(), deletedFromLogAddons) && (!data.LoadAreas().empty() || data.IsCrane());
    };
    std::vector<Ref<Physics::Trucks::TruckAddon>> listed;
    for (const auto& addon : truck.AddonsManager().AddonsList()) {
        if (addon && addon->GetAddonData().IsCanShow() && passes(*addon)) {
            listed.push_back(addon);
        }
    }
    return listed;
}

void AddonsMenuHandler::OnMenuActivated() {
    if (const auto& hud = GameHud::Instance()) {
        hud->SetActiveMapAndAddFuncBtn(false);
    }
    if (const auto& control = TruckControl::Instance()) {
        control->SetCameraInputEnable(false);
    }
    // Looked up before the paused check because OnMenuDeactivated cleared it. If the early return
    // came first, the kept cards would stay on screen with no truck, and OnActionHandler would
    // ignore their buttons.
    truck = Physics::Trucks::FindActiveTruck();
    // Coming back from the removal question: the cards, the tab and the selection are still there,
    // so nothing is rebuilt.
    if (paused) {
        return;
    }
    UpdateTruckAddonsData();
    const auto first = std::ranges::find_if(tabs, &TabData::IsAvailable);
    // OnTabChangedHandler ignores a tab whose type is already current, so toggling it would
    // refresh nothing. In that case, and when there is no tab to toggle, the refresh is done
    // directly here.
    if (first == tabs.end() || first->addonType == currentAddonType || !first->tabToggle) {
        if (first != tabs.end()) {
            currentAddonType = first->addonType;
            if (toggledTabs) {
                // The tabs show it too, and step on from it.
                toggledTabs->SetIndexWithoutNotify(static_cast<int>(first - tabs.begin()));
            }
        }
        RefreshText();
        RefreshUI();
        RefreshList();
    } else {
        // The type differs from the current one, so the refresh is left to OnTabChangedHandler,
        // which also updates currentAddonType.
        first->tabToggle->SetToggled(true);
    }
    if (tabsPanel) {
        Ui::Layout::RebuildNow(tabsPanel->Owner());
    }
}

void AddonsMenuHandler::OnMenuDeactivated() {
    // Ends the pause as well, so a later activation rebuilds the list unless paused is set again
    // after this.
    paused = false;
    truck = nullptr;
    if (const auto& control = TruckControl::Instance()) {
        control->SetCameraInputEnable(true);
    }
}

void AddonsMenuHandler::UpdateTruckAddonsData() {
    for (TabData& tab : tabs) {
        // Without a truck every list becomes empty. The list is replaced before the tab is asked
        // whether it is available, so that its visibility follows the new truck.
        tab.Addons = truck ? GetAddonsByAddonType(*truck, tab.addonType) : std::vector<Ref<TruckAddon>>{};
        if (tab.tabToggle) {
            tab.tabToggle->Owner().SetActive(tab.IsAvailable());
        }
    }
}

// Searches by type and not by position. The result is null when no tab has the current type, and
// callers then show an empty caption or an empty list.
const AddonsMenuHandler::TabData* AddonsMenuHandler::CurrentTab() const {
    const auto found = std::ranges::find(tabs, currentAddonType, &TabData::addonType);
    return found == tabs.end() ? nullptr : &*found;
}

void AddonsMenuHandler::OnTabChangedHandler() {
    const int index = CurrentIndex();
    // The range check comes first because the index is used on tabs directly. Repeated notices for
    // the tab already shown end here and do not rebuild its cards.
    if (index >= 0 && index < static_cast<int>(tabs.size()) && tabs[index].addonType != currentAddonType) {
        currentAddonType = tabs[index].addonType;
        RefreshText();
        RefreshUI();
        RefreshList();
    }
}

void AddonsMenuHandler::RefreshText() {
    if (categoryCaptionText) {
        const TabData* tab = CurrentTab();
        categoryCaptionText->SetText(Localize(tab ? std::string_view(tab->localizationId) : std::string_view()));
    }
}

void AddonsMenuHandler::RefreshUI() {
    if (hintToggleGroup) {
        hintToggleGroup->SetToggled(false);
    }
    const int index = CurrentIndex();
    int before = 0;
    int after = 0;
    for (int each = 0; each < static_cast<int>(tabs.size()); ++each) {
        // Counts the available tabs on either side of the current one, which itself adds 0. With
        // availability yes, no, yes, yes and index 2, before is 1 and after is 1; at index 0 they
        // are 0 and 2.
        if (tabs[each].IsAvailable()) {
            (each < index ? before : after) += each == index ? 0 : 1;
        }
    }
    const int available = static_cast<int>(std::ranges::count_if(tabs, &TabData::IsAvailable));
    const auto show = [&](const Ref<Button>& button, int count) {
        if (button) {
            button->SetButtonEnabled(count > 0);
            // Both buttons appear as soon as there are two available tabs. At either end the
            // button that leads nowhere stays visible but disabled, so the pair does not jump
            // about.
            button->Owner().SetActive(available > 1);
        }
    };
    show(prevTabBtn, before);
    show(nextTabBtn, after);
}

void AddonsMenuHandler::StepTab(int direction) {
    const int index = CurrentIndex();
    const int count = static_cast<int>(tabs.size());
    // Nothing happens at the end towards which the step goes, or while the list does not accept
    // input.
    if ((direction < 0 ? index <= 0 : index >= count - 1) ||
        (listViewCanvasGroup && !listViewCanvasGroup->Interactable())) {
        return;
    }
    int target = index;
    // Skips unavailable tabs: with yes, no, yes, a step of 1 from index 0 lands on 2. If none is
    // found, target stays at the current index. The direction must not be 0, as the loop advances
    // by it.
    for (int each = index + direction; each >= 0 && each < count; each += direction) {
        if (tabs[each].IsAvailable()) {
            target = each;
            break;
        }
    }
    if (toggledTabs) {
        toggledTabs->SetIndex(target);
    }
    if (auto* menu = Owner().Get<MenuComponent>()) {
        menu->SelectChild();
    }
}

void AddonsMenuHandler::RefreshList() {
    const TabData* tab = CurrentTab();
    const std::vector<Ref<TruckAddon>> addons = tab ? tab->Addons : std::vector<Ref<TruckAddon>>{};
    // The old cards, the selection and the hint's card are forgotten before the children are
    // destroyed, so FollowHint has nothing to follow while the list is rebuilt.
    addonCards.clear();
    selectedAddonCard = nullptr;
    currentHintAddonCard = nullptr;
    if (addonItemsContentContainer) {
        for (const auto& child : addonItemsContentContainer->Children()) {
            child->Destroy();
        }
    }
    if (auto* menu = Owner().Get<MenuComponent>()) {
        menu->ResetLastSelected();
    }
    for (const Ref<TruckAddon>& addon : addons) {
        if (!addon || !addonListItemTemplate || !addonItemsContentContainer) {
            continue;
        }
        Object& made =
            Instantiate(*addonListItemTemplate, {.parent = addonItemsContentContainer.Get(), .active = true});
        made.SetName(addon->Name());  // So that a card can be found by its add-on.
        AddonCard& card = made.Require<AddonCard>();
        card.Init(*addon);
        card.OnSelectClick.Add(this, &AddonsMenuHandler::OnSelectHandler);
        card.OnActionBtnClick.Add(this, &AddonsMenuHandler::OnActionHandler);
        card.OnInfoBtnClick.Add(this, &AddonsMenuHandler::OnInfoHandler);
        addonCards.emplace_back(card);
    }
    if (truck) {
        // Done after the loop because each card subscribed to its add-on in Init: a status set
        // here then reaches the new cards and redraws them.
        truck->AddonsManager().ResolveAllAddonsConditionsAndStatus();
    }
    if (scrollRect) {
        scrollRect->SetNormalizedPosition(1.0f);
    }
    if (!addonCards.empty()) {
        // Recorded before the delayed selection. When SelectLater raises the card's event,
        // OnSelectHandler finds the card already chosen and returns, so the card marks itself and
        // the list is not scrolled.
        selectedAddonCard = addonCards.front();
        selecting = Restart(selecting, SelectLater(addonCards.front()));
    }
}

Routine AddonsMenuHandler::SelectLater(Ref<AddonCard> card) {
    co_await RealSeconds(0.1f);
    if (card) {  // A quick change of tab may have rebuilt the list meanwhile.
        card->SetSelected(true);
    }
}

void AddonsMenuHandler::OnSelectHandler(AddonCard& card) {
    if (selectedAddonCard == &card) {
        return;
    }
    selectedAddonCard = card;
    for (const Ref<AddonCard>& each : addonCards) {
        if (each) {
            // Uses the quiet setter, since SetSelected would raise the select event again for each
            // card and lead back into this handler.
            each->SetSelectedWithoutNotify(each == &card);
        }
    }
    if (scrollRect) {
        scrollRect->Reveal(card.Owner());
    }
}

// The button's meaning depends on the add-on's status at the moment of the press: show why it is
// unavailable, fit it, or remove it, with a question first if fuel or a load would be lost.
void AddonsMenuHandler::OnActionHandler(AddonCard& card) {
    TruckAddon* addon = card.Addon();
    if (!addon || !truck) {
        return;
    }
    TruckAddonsManager& manager = truck->AddonsManager();
    switch (addon->GetAddonStatus()) {
        case AddonStatus::UNAVAILABLE_BY_SLOT:
        case AddonStatus::UNAVAILABLE_BY_REQUIRE:
            card.SetShowedHint(true);
            // Returns instead of breaking: the refresh at the end of the method closes the hint of
            // every card, and so would close the one just opened.
            return;
        case AddonStatus::AVAILABLE:
            if (Physics::Trucks::TruckTools::CanPlaceAddon(*addon)) {
                manager.SetAddonToSlot(*addon);
                if (const auto& achievements = Achievements::AchievementsManager::Instance()) {
                    achievements->OnAddonChanged(*addon, true);
                }
                // Fitting a trailer plays no sound here, and neither does removing one in
                // RemoveAddon.
                if (!addon->IsTrailer()) {
                    PlayGuiSound(addonAddClip);
                }
            } else {
                GameNotificationsManager::ShowWarningNotification(Localize("game_position_blocked"),
                                                                  truck->Owner().Position(), Camera::Main(), false);
            }
            break;
        case AddonStatus::INSTALLED:
        case AddonStatus::ATTACHED: {
            TruckAddon* placed = manager.FindPlaced(addon->GetAddonData());
            bool isFuel = Holds(placed, &TruckAddon::Fuel);
            // Fuel also counts when it sits in another placed add-on that requires this one. If a
            // tank stands on a platform and holds 50, removing the empty platform asks about fuel
            // too.
            for (const auto& other : manager.PlacedAddons()) {
                isFuel = isFuel || (placed && other && other->GetAddonData().Requires(placed->GetAddonData()) &&
                                    Holds(other.Get(), &TruckAddon::Fuel));
            }
            TruckAddon* cart = nullptr;
            for (const auto& required : addon->GetAddonData().RequiredAddons()) {
                // The cart may need either truck's bunk: keep the one that is fitted.
                if (addon->IsTrailer() && (required->Name() == "kraz_cart" || required->Name() == "ural_cart") &&
                    manager.FindPlaced(*required)) {
                    cart = manager.FindPlaced(*required);
                }
            }
            const bool isLoad = (placed && placed->IsHasPlacedLog()) || (cart && cart->IsHasPlacedLog());
            // The answer may come much later, so the callback holds references and tests both
            // again before it uses them.
            const Ref<TruckAddon> removed = addon;
            const Ref<TruckAddon> unloaded = cart ? cart : addon;
            const auto& menus = MenuManager::Instance();
            // With nothing to lose, or no menu manager to ask through, the add-on is removed at
            // once.
            if ((!isFuel && !isLoad) || !menus) {
                RemoveAddon(*addon);
                break;
            }
            // Fuel takes precedence in the wording: if there is both fuel and a load, the question
            // mentions only the fuel.
            const std::string message = Format(Localize(isFuel ? "game_uninstall_fuel" : "game_uninstall_load"),
                                               Localize(addon->GetAddonData().LocalizationID()));
            menus->ShowMessageYesNo(message, [this, removed, unloaded] {
                if (unloaded) {
                    unloaded->RemovePlacedLogs();
                }
                if (removed) {
                    RemoveAddon(*removed);
                }
            });
            // Set after the message is shown, because OnMenuDeactivated clears the flag: if
            // showing the message deactivates this menu at once, the flag still survives until the
            // menu is activated again.
            paused = true;
            break;
        }
    }
    // Every card is refreshed, not only the pressed one, because fitting or removing an add-on can
    // free or block others.
    for (const Ref<AddonCard>& each : addonCards) {
        if (each) {
            each->Refresh();
        }
    }
}

void AddonsMenuHandler::RemoveAddon(TruckAddon& addon) {
    // Asks for the active truck anew and does not use the truck field, which is null if the menu
    // is deactivated when the player answers the question.
    Truck* active = Physics::Trucks::FindActiveTruck();
    if (!active) {
        return;
    }
    // Read before the removal, and the achievements are told before it too, so the add-on is not
    // touched once it has left its slot.
    const bool isTrailer = addon.IsTrailer();
    if (const auto& achievements = Achievements::AchievementsManager::Instance()) {
        achievements->OnAddonChanged(addon, false);
    }
    active->AddonsManager().RemoveAddonFromSlot(addon, true);
    if (!isTrailer) {
        PlayGuiSound(addonRemoveClip);
    }
}

void AddonsMenuHandler::OnInfoHandler(AddonCard& card) {
    for (const Ref<AddonCard>& each : addonCards) {
        // Only one hint may be open, as there is a single panel. The pressed card is passed over
        // because its own toggle already holds the new state.
        if (each && each != &card) {
            each->HideHint();
        }
    }
    const bool isShown = card.IsShowedHint();
    if (isShown && card.Addon()) {
        if (hintCanvasGroup) {
            // Invisible until the delayed step below has laid out the new text and moved the
            // panel, so the player does not see it jump.
            hintCanvasGroup->SetAlpha(0.0f);
        }
        const auto fill = [](const Ref<Ui::Text>& text, const std::string& value) {
            if (text) {
                text->SetText(value);
                // An empty text is switched off entirely; for an add-on that is neither blocked
                // nor lacking a requirement this hides the warning.
                text->Owner().SetActive(!value.empty());
            }
        };
        fill(descriptionText, GetDescriptionTextByAddon(*card.Addon()));
        fill(warningText, GetWarningTextByAddonData(*card.Addon()));
        // Delayed so that it runs after the rest of this handler: it measures the panel where the
        // last lines have placed it, and its offset must not be reset by them.
        Vek::Tools::InvokeTools::Invoke(
            *this,
            [this] {
                if (hintTextRoot) {
                    Ui::Layout::RebuildNow(hintTextRoot->Owner());
                }
                if (hintBackgroundTransform && hintToggleGroup) {
                    // The offset is kept as well as applied. If the hint belongs at height 100 and
                    // the offset is -30, the panel goes to 70, and FollowHint arrives at the same
                    // 70 when it adds the offset to the card's position.
                    offsetHintAddonCard = Vek::Tools::ScreenTool::GetScreenOffset(*hintBackgroundTransform);
                    hintToggleGroup->Owner().SetPosition(hintToggleGroup->Owner().Position() + offsetHintAddonCard);
                }
                if (hintCanvasGroup) {
                    hintCanvasGroup->SetAlpha(1.0f);
                }
            },
            smallestFloat);
    }
    currentHintAddonCard = isShown ? &card : nullptr;
    if (hintToggleGroup) {
        hintToggleGroup->SetToggled(isShown);
        hintToggleGroup->Owner().SetPosition(card.HintPosition());
    }
    // The previous card's offset must not shift this hint; it stays zero until the delayed step
    // has measured a new one.
    offsetHintAddonCard = {};
}

void AddonsMenuHandler::FollowHint() {
    AddonCard* card = currentHintAddonCard.Get();
    if (!card || !hintToggleGroup) {
        return;
    }
    Object& panel = hintToggleGroup->Owner();
    // The card may have moved with the list, so the position is worked out from the card each time
    // and not from where the panel was.
    panel.SetPosition(card->HintPosition() + offsetHintAddonCard);
    Object* parent = panel.Parent();
    if (!parent) {
        return;
    }
    const Rect outer = Ui::Rectangle::Of(*parent).LocalRect();
    const Rect inner = Ui::Rectangle::Of(panel).LocalRect();
    // The lowest and highest local y at which the panel still fits inside its parent. For a parent
    // from -300 to 300 and a panel from -50 to 50 they are -250 and 250.
    const float lower = outer.min.y - inner.min.y;
    const float upper = outer.Max().y - inner.Max().y;
    const float y = panel.LocalPosition().y;
    // How far the panel is past that range, 0 inside it. With limits of -250 and 250, y = 300
    // gives 50 and the hint stays; it closes from 387.5 upwards (137.5 beyond) or from -437.5
    // downwards (187.5 beyond). The min and max keep the bounds in order, which std::clamp
    // requires, even when the panel is taller than its parent.
    const float beyond = y - std::clamp(y, std::min(lower, upper), std::max(lower, upper));
    // The card has scrolled far enough out of the list that its hint would hang in the air.
    if (beyond <= 0.75f * lower || beyond >= 0.55f * upper) {
        CloseHint(*card);
    }
}

// Turns off the card's own toggle and then forgets the card, so FollowHint stops at its first
// check.
void AddonsMenuHandler::CloseHint(AddonCard& card) {
    card.SetShowedHint(false);
    currentHintAddonCard = nullptr;
}

void AddonsMenuHandler::HideHintPanel() {
    if (AddonCard* card = currentHintAddonCard.Get()) {
        CloseHint(*card);
    }
}

void AddonsMenuHandler::OnCloseBtnHandler() {
    if (const auto& hud = GameHud::Instance()) {
        hud->SetActiveMapAndAddFuncBtn(true);
        hud->Show();
    }
    if (const auto& menus = MenuManager::Instance()) {
        menus->Close(Owner().Name());
    }
    // Fetched again rather than kept from above, since closing the menu comes in between.
    if (const auto& hud = GameHud::Instance()) {
        hud->OnHideLocatorMenuHandler();
    }
}

std::string AddonsMenuHandler::GetDescriptionTextByAddon(const TruckAddon& addon) {
    const TruckAddonData& data = addon.GetAddonData();
    std::string text;
    // Every entry ends with a line break, so the parts below can be present or absent in any
    // combination without running together.
    const auto line = [&](std::string_view id, const auto& value) { text += Format(Localize(id), value) + "\n"; };
    if (data.GaragePoints() > 0) {
        line("game_addon_desc_garage", data.GaragePoints());
    }
    if (data.RapairsCapacity() > 0) {
        line("game_addon_desc_repair", data.RapairsCapacity());
    }
    if (data.FuelCapacity() > 0) {
        line("game_addon_desc_fuel", data.FuelCapacity());
    }
    if (!data.LoadAreas().empty()) {
        text += Localize("game_addon_desc_loads") + "\n";
        std::vector<TruckAddonData::LogsType> seen;
        for (const TruckAddonData::LogsType type : data.LoadAreas()) {
            // Each length is printed once however many areas share it: SHORT, SHORT, LONG gives
            // two lines. Points are asked for by type and add-on name, so the same length can
            // differ between add-ons.
            if (std::ranges::find(seen, type) != seen.end() || LogsTextId(type).empty()) {
                continue;
            }
            seen.push_back(type);
            text += Format("{0} ({1} {2})", Localize(LogsTextId(type)),
                           TruckAddonData::GetLoadPoints(type, data.Name()), Localize("game_points")) +
                    "\n";
        }
    }
    std::vector<std::string> dependants;
    // Looks the other way round from the warning text: it collects the truck's add-ons that need
    // this one. Without a manager there is no list to search and the section is left out.
    if (const TruckAddonsManager* manager = addon.AddonsManager()) {
        for (const auto& other : manager->AddonsList()) {
            if (other && other->GetAddonData().Requires(data)) {
                dependants.push_back(Localize(other->GetAddonData().LocalizationID()));
            }
        }
    }
    if (!dependants.empty()) {
        const std::string format = Localize("game_addon_desc_required");
        // A format that opens with "{0" or closes with "0}" already sets the names apart.
        const bool isOpenBreak = !(format.size() > 1 && format[1] == '0');
        const bool isCloseBreak = !(format.size() > 1 && format[format.size() - 2] == '0');
        const std::string names = std::string(isOpenBreak ? "<br>" : "") + "<uppercase>" + Join(dependants, ",<br>") +
                                  "</uppercase>" + (isCloseBreak ? "<br>" : "");
        text += Format(format, names) + "\n";
    }
    if (const std::string functions = AdditionalFunctionsMenuHandler::GetAdvancedFunctionsStringFromAddon(addon);
        !functions.empty()) {
        line("game_addon_desc_functions", "<uppercase>" + functions + "</uppercase>");
    }
    return text;
}

std::string AddonsMenuHandler::GetWarningTextByAddonData(const TruckAddon& addon) {
    switch (addon.GetAddonStatus()) {
        case AddonStatus::UNAVAILABLE_BY_REQUIRE: {
            // When any one of the required add-ons will do, the names are joined with the
            // localised "or"; otherwise all are needed and commas separate them.
            const std::string separator =
                addon.GetAddonData().IsDisjunctionRequires() ? " " + Localize("ui_or") + " " : std::string(", ");
            return Format(Localize("ui_requires"),
                          "<uppercase>" + Join(DistinctNames(addon.RequireList()), separator) + "</uppercase>");
        }
        case AddonStatus::UNAVAILABLE_BY_SLOT:
            return Format(Localize("ui_blocked"),
                          "<uppercase>" + Join(DistinctNames(addon.BlockedByList()), ", ") + "</uppercase>");
        // An empty result tells OnInfoHandler to hide the warning.
        default:
            return {};
    }
}

}  // namespace Korvane::Gui
