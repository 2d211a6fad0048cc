/*
 * Shows a truck in three forms: a slot of the line-up, a card in the choice menu and a ready-made
 * entry. A click on a slot notes it as the current one and opens the choice menu, where a click on
 * a card writes its truck into that slot and closes the menu. The slot raises its event on the
 * way, so listeners hear of the change before the menu is told to close. The current slot is the
 * state that slots and menu share.
 */
#include "frontend/single_player/truck_slot.h"

#include "engine/core/per_run.h"
#include "engine/ui/text/format.h"
#include "framework/services/services_manager.h"
#include "frontend/single_player/point_icons.h"
#include "interface/menus/menu_manager.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Gui {

using namespace Engine;
using Physics::Trucks::TrucksManager;
using Vek::Services::Localize;

namespace {

// Carries the clicked slot over to TruckChooseMenuHandler, which is given no slot in any other
// way.
struct CurrentSlot {
    Ref<TruckSlot> slot;
};

Ref<TruckSlot>& CurrentSlotRef() {
    return PerRun<CurrentSlot>().slot;
}

void SetToggled(const Ref<ToggleGroup>& group, bool value) {
    if (group) {
        group->SetToggled(value);
    }
}

// An empty id is not passed to Localize, so a truck without one shows a blank caption.
std::string CaptionOf(const TruckData& truck) {
    return truck.LocalizationID().empty() ? std::string() : Localize(truck.LocalizationID());
}

void SetCaption(const Ref<Ui::Text>& text, const TruckDataPtr& truck) {
    if (text) {
        text->SetText(truck ? CaptionOf(*truck) : std::string());
    }
}

void SetIcon(const Ref<Ui::Image>& icon, const TruckDataPtr& truck) {
    if (icon) {
        icon->SetSprite(truck ? truck->Icon() : nullptr);
    }
}

/// The first child of the layout stands for the first point.
void ShowTruckPoints(const Ref<Object>& layout, const Ref<Ui::Image>& icon, const TruckDataPtr& truck) {
    // With one child kept, a truck worth 3 points gets two copies. Without an icon the layout is
    // left as it is.
    FillPointIcons(layout.Get(), icon ? &icon->Owner() : nullptr, truck ? truck->BalancePoints() : 0, 1);
}

// Enables the button before reading its state. A button that is inactive in the tree is taken out
// of navigation, so that the focus doesn't move to it.
void SetSelectable(Button* button) {
    if (button) {
        button->SetButtonEnabled(true);
        const bool navigable = button->Owner().IsActiveInTree() && button->IsEnabled();
        button->navigation.mode = navigable ? Ui::Navigation::Mode::Automatic : Ui::Navigation::Mode::None;
    }
}

}  // namespace

// A new object on each call, so empty trucks have to be told by their contents and not by their
// address.
TruckDataPtr EmptyTruck() {
    return std::make_shared<TruckData>();
}

// Never gives null, and callers read the result without a test. An empty name is a normal empty
// slot and stays silent, while an unknown name is logged and then treated as empty.
TruckDataPtr CatalogueTruck(std::string_view name) {
    if (name.empty()) {
        return EmptyTruck();
    }
    if (const auto& trucks = TrucksManager::Instance()) {
        for (const auto& data : trucks->TrucksData()) {
            if (data && data->Name() == name) {
                return data;
            }
        }
    }
    Log::Error("The truck catalogue has no {}", name);
    return EmptyTruck();
}

// The slot

void TruckSlot::Describe(Type<TruckSlot>& type) {
    type.Field("icon", &TruckSlot::icon)
        .Field("truckCaptionText", &TruckSlot::truckCaptionText)
        .Field("recallableToggleGroup", &TruckSlot::recallableToggleGroup)
        .Field("emptyToggleGroup", &TruckSlot::emptyToggleGroup)
        .Field("balancePointIcon", &TruckSlot::balancePointIcon)
        .Field("balancePointLayout", &TruckSlot::balancePointLayout)
        .Field("grayscaleMaterial", &TruckSlot::grayscaleMaterial)
        .Field("defaultMaterial", &TruckSlot::defaultMaterial)
        .Field("onTruckSlotDataSet", &TruckSlot::onTruckSlotDataSet)
        .Method("OnClickTruckSlot", &TruckSlot::OnClickTruckSlot);
}

TruckSlot* TruckSlot::Current() {
    return CurrentSlotRef().Get();
}

// The same truck again is ignored and raises no event. An empty slot always gets past that test,
// so putting an empty truck into it raises the event once more.
void TruckSlot::SetTruckData(TruckDataPtr value) {
    if (!value) {
        value = EmptyTruck();
    }
    if (!IsEmpty() && truckData->Name() == value->Name()) {
        return;
    }
    // Stored before the event, because listeners such as the menu's points sum read the slot at
    // once.
    truckData = std::move(value);
    onTruckSlotDataSet.Raise();
    RefreshText();
    RefreshUI();
}

void TruckSlot::RefreshText() {
    SetCaption(truckCaptionText, truckData);
}

// Puts the default material back whatever SetGrayscaleMaterial chose, so a caller that wants a
// grey slot has to ask for it after SetTruckData.
void TruckSlot::RefreshUI() {
    SetIcon(icon, truckData);
    if (icon) {
        icon->SetMaterial(defaultMaterial);
    }
    SetToggled(recallableToggleGroup, truckData && truckData->IsRecallable());
    SetToggled(emptyToggleGroup, IsEmpty());
    ShowTruckPoints(balancePointLayout, balancePointIcon, truckData);
}

// The flag is kept even without an icon, since it also decides whether a click opens the choice
// menu or just shows a message.
void TruckSlot::SetGrayscaleMaterial(bool isGrayscale) {
    isGrayscaleTruck = isGrayscale;
    if (icon) {
        icon->SetMaterial(isGrayscale ? grayscaleMaterial : defaultMaterial);
        icon->SetColor(isGrayscale ? Color{1.0f, 1.0f, 1.0f, 0.8f} : Color::White());
    }
}

void TruckSlot::OnClickTruckSlot() {
    if (isGrayscaleTruck) {
        MenuManager::Instance()->ShowMessageOk(Localize("ui_vehicle_change"), [] {});
        return;
    }
    // Set before the menu shows, since OnMenuShowed reads the current slot to mark its truck.
    CurrentSlotRef() = this;
    MenuManager::Instance()->Show(std::string(TruckChooseMenuHandler::menuName));
}

// Lets go of the shared ref only if it points here, so that the end of one slot doesn't clear the
// choice of another.
void TruckSlot::OnDestroy() {
    if (CurrentSlotRef().Get() == this) {
        CurrentSlotRef() = nullptr;
    }
}

// The card

void TruckCard::Describe(Type<TruckCard>& type) {
    type.Field("selectBtn", &TruckCard::selectBtn)
        .Field("selectedToggleGroup", &TruckCard::selectedToggleGroup)
        .Field("emptyToggleGroup", &TruckCard::emptyToggleGroup)
        .Field("noOffroadToggleGroup", &TruckCard::noOffroadToggleGroup)
        .Field("recallableToggleGroup", &TruckCard::recallableToggleGroup)
        .Field("lockerToggleGroup", &TruckCard::lockerToggleGroup)
        .Field("icon", &TruckCard::icon)
        .Field("truckCaptionText", &TruckCard::truckCaptionText)
        .Field("logPointsRequiredText", &TruckCard::logPointsRequiredText)
        .Field("balancePointIcon", &TruckCard::balancePointIcon)
        .Field("balancePointLayout", &TruckCard::balancePointLayout)
        .Method("OnClickTruckCard", &TruckCard::OnClickTruckCard);
}

void TruckCard::SetTruckData(TruckDataPtr value) {
    truckData = value ? std::move(value) : EmptyTruck();
    Refresh();
}

void TruckCard::SetIsSelected(bool value) {
    isSelected = value;
    Refresh();
}

// Runs after each setter, so the truck may still be null if SetIsSelected comes first; hence the
// null tests.
void TruckCard::Refresh() {
    SetCaption(truckCaptionText, truckData);
    if (logPointsRequiredText) {
        logPointsRequiredText->SetText(Format(Localize("game_log_points_required"), PointsNeeded()));
    }
    SetIcon(icon, truckData);
    // An empty card is known by its missing caption id, not by its name.
    SetToggled(emptyToggleGroup, !truckData || truckData->LocalizationID().empty());
    SetToggled(selectedToggleGroup, isSelected);
    SetToggled(noOffroadToggleGroup, truckData && truckData->IsNoOffroad());
    SetToggled(recallableToggleGroup, truckData && truckData->IsRecallable());
    SetToggled(lockerToggleGroup, IsLocked());
    SetSelectable(selectBtn.Get());
    ShowTruckPoints(balancePointLayout, balancePointIcon, truckData);
}

// The screen

void TruckChooseMenuHandler::Describe(Type<TruckChooseMenuHandler>& type) {
    type.Field("truckCardTemplate", &TruckChooseMenuHandler::truckCardTemplate)
        .Field("scrollableArea", &TruckChooseMenuHandler::scrollableArea)
        .Field("scrollbar", &TruckChooseMenuHandler::scrollbar)
        .Method("OnMenuShowed", &TruckChooseMenuHandler::OnMenuShowed)
        .Method("OnMenuClosed", &TruckChooseMenuHandler::OnMenuClosed)
        .Method("OnBackBtnClickHandler", &TruckChooseMenuHandler::OnBackBtnClickHandler);
}

// Offers an empty truck first, which is how a slot is cleared, and then the catalogue's trucks
// worth more than 0 points. Costs of 0, 2 and 3 thus make three cards: the empty one and two
// trucks.
void TruckChooseMenuHandler::OnMenuShowed() {
    Clear();
    if (!truckCardTemplate || !scrollableArea) {
        return;
    }
    std::vector<TruckDataPtr> choice{EmptyTruck()};
    if (const auto& trucks = TrucksManager::Instance()) {
        for (const auto& data : trucks->TrucksData()) {
            if (data && data->BalancePoints() > 0) {
                choice.push_back(data);
            }
        }
    }
    const TruckSlot* slot = TruckSlot::Current();
    // Blank when there is no current slot or truck, which marks the card whose name is blank too.
    const std::string current = slot && slot->GetTruckData() ? slot->GetTruckData()->Name() : std::string();
    for (const TruckDataPtr& truck : choice) {
        TruckCard& card = Instantiate(*truckCardTemplate, {.parent = scrollableArea.Get(), .active = true});
        card.Owner().SetName(truck->Name().empty() ? "EmptyTruck" : truck->Name());
        card.SetTruckData(truck);
        card.SetIsSelected(truck->Name() == current);
        card.OnClick.Add(this, &TruckChooseMenuHandler::OnCardClickHandler);
        cards.emplace_back(&card);
    }
    if (scrollbar) {
        scrollbar->SetNormalizedPosition(1.0f);
    }
}

// Without a current slot, say because it was destroyed in the meantime, the click just closes the
// menu.
void TruckChooseMenuHandler::OnCardClickHandler(TruckCard& card) {
    if (TruckSlot* slot = TruckSlot::Current()) {
        slot->SetTruckData(card.GetTruckData());
    }
    MenuManager::Instance()->Close(std::string(menuName));
}

void TruckChooseMenuHandler::OnMenuClosed() {
    Clear();
}

// Runs at each showing and each closing. It unsubscribes while it still has the refs, then
// destroys all children of the area, so the card template has to live elsewhere.
void TruckChooseMenuHandler::Clear() {
    for (const Ref<TruckCard>& card : cards) {
        if (card) {
            card->OnClick.Remove(this, &TruckChooseMenuHandler::OnCardClickHandler);
        }
    }
    cards.clear();
    if (scrollableArea) {
        for (const auto& child : scrollableArea->Children()) {
            child->Destroy();
        }
    }
}

void TruckChooseMenuHandler::OnBackBtnClickHandler() {
    MenuManager::Instance()->Close(Owner().Name());
}

// The ready-made entry

void TruckHandpickItem::Describe(Type<TruckHandpickItem>& type) {
    type.Field("onTruckSlotDataSet", &TruckHandpickItem::onTruckSlotDataSet)
        .Field("icon", &TruckHandpickItem::icon)
        .Field("truckCaptionText", &TruckHandpickItem::truckCaptionText)
        .Field("noOffroadText", &TruckHandpickItem::noOffroadText)
        .Field("recallableText", &TruckHandpickItem::recallableText)
        .Field("balancePointIcon", &TruckHandpickItem::balancePointIcon)
        .Field("balancePointLayout", &TruckHandpickItem::balancePointLayout);
}

// The widgets are refreshed only for a truck with a template and otherwise keep what they showed;
// the event is raised in both cases.
void TruckHandpickItem::SetTruckData(TruckDataPtr data) {
    truckData = data ? std::move(data) : EmptyTruck();
    if (truckData->TruckTemplate()) {
        SetIcon(icon, truckData);
        SetCaption(truckCaptionText, truckData);
        if (noOffroadText) {
            noOffroadText->SetActive(truckData->IsNoOffroad());
        }
        if (recallableText) {
            recallableText->SetActive(truckData->IsRecallable());
        }
        ShowTruckPoints(balancePointLayout, balancePointIcon, truckData);
    }
    onTruckSlotDataSet.Raise();
    // Matches the choice menu, which doesn't offer catalogue trucks worth 0 points either. The
    // entry hides after its listeners have been told.
    if (truckData->BalancePoints() == 0) {
        Owner().SetActive(false);
    }
}

}  // namespace Korvane::Gui
