// The truck line-up of a single-player level: its slots, the screen that fills one of them from the catalogue, and
// the catalogue's cards.
#pragma once

#include "engine/render/assets/material.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text.h"
#include "interface/widgets/button.h"
#include "interface/widgets/toggle_group.h"
#include "trucks/control/truck_data.h"

namespace Korvane::Gui {

using TruckDataPtr = std::shared_ptr<TruckData>;

/// A truck of no model: no name, no text, no icon and no points.
TruckDataPtr EmptyTruck();
/// The catalogue's entry of that name; an empty truck for an empty name, and also, with an error, for a name that the
/// catalogue lacks or without a catalogue.
TruckDataPtr CatalogueTruck(std::string_view name);

/// One slot of the line-up. A tap opens the truck choice for it, unless it shows a saved game's truck.
class TruckSlot final : public Engine::Component {
public:
    static void Describe(Engine::Type<TruckSlot>& type);

    /// The slot that the truck choice fills; null when that slot is gone.
    static TruckSlot* Current();

    const TruckDataPtr& GetTruckData() const { return truckData; }
    /// Raises `OnTruckSlotDataSet` unless the slot holds a truck of the same name already.
    void SetTruckData(TruckDataPtr value);
    bool IsHidden() const { return !Owner().IsActiveSelf(); }
    void SetIsHidden(bool value) { Owner().SetActive(!value); }
    bool IsEmpty() const { return !truckData || truckData->Name().empty(); }
    int BalancePoints() const { return truckData ? truckData->BalancePoints() : 0; }

    /// Grey while it shows the saved game's truck, which cannot be changed.
    void SetGrayscaleMaterial(bool isGrayscale);
    void OnClickTruckSlot();

    /// Without arguments: the listener knows its slots.
    Engine::EventList<>& OnTruckSlotDataSet() { return onTruckSlotDataSet; }

    void OnDestroy() override;

private:
    void RefreshText();
    void RefreshUI();

    Engine::Ref<Engine::Ui::Image> icon;
    Engine::Ref<Engine::Ui::Text> truckCaptionText;
    Engine::Ref<ToggleGroup> recallableToggleGroup;
    Engine::Ref<ToggleGroup> emptyToggleGroup;
    Engine::Ref<Engine::Ui::Image> balancePointIcon;
    Engine::Ref<Engine::Object> balancePointLayout;
    std::shared_ptr<Engine::Material> grayscaleMaterial;
    std::shared_ptr<Engine::Material> defaultMaterial;
    Engine::EventList<> onTruckSlotDataSet;

    TruckDataPtr truckData;
    bool isGrayscaleTruck = false;
};

/// One catalogue truck, or the empty truck, in the truck choice.
class TruckCard final : public Engine::Component {
public:
    static void Describe(Engine::Type<TruckCard>& type);

    const TruckDataPtr& GetTruckData() const { return truckData; }
    void SetTruckData(TruckDataPtr value);
    bool IsSelected() const { return isSelected; }
    void SetIsSelected(bool value);
    bool IsEmpty() const { return !truckData || truckData->Name().empty(); }
    int PointsNeeded() const { return 0; }
    bool IsLocked() const { return false; }

    void Refresh();
    void OnClickTruckCard() { OnClick.Raise(*this); }

    Engine::Event<TruckCard&> OnClick;

private:
    Engine::Ref<Button> selectBtn;
    Engine::Ref<ToggleGroup> selectedToggleGroup;
    Engine::Ref<ToggleGroup> emptyToggleGroup;
    Engine::Ref<ToggleGroup> noOffroadToggleGroup;
    Engine::Ref<ToggleGroup> recallableToggleGroup;
    Engine::Ref<ToggleGroup> lockerToggleGroup;
    Engine::Ref<Engine::Ui::Image> icon;
    Engine::Ref<Engine::Ui::Text> truckCaptionText;
    Engine::Ref<Engine::Ui::Text> logPointsRequiredText;
    Engine::Ref<Engine::Ui::Image> balancePointIcon;
    Engine::Ref<Engine::Object> balancePointLayout;

    TruckDataPtr truckData;
    bool isSelected = false;
};

/// "TruckChooseMenu": the empty truck, then every catalogue truck that has points. A tap puts it into the current
/// slot and closes the screen.
class TruckChooseMenuHandler final : public Engine::Component {
public:
    static constexpr std::string_view menuName = "TruckChooseMenu";

    static void Describe(Engine::Type<TruckChooseMenuHandler>& type);

    void OnMenuShowed();
    void OnMenuClosed();
    void OnBackBtnClickHandler();
    void OnCardClickHandler(TruckCard& card);

private:
    void Clear();

    Engine::Ref<TruckCard> truckCardTemplate;
    Engine::Ref<Engine::Object> scrollableArea;
    Engine::Ref<Engine::Ui::ScrollView> scrollbar;
    std::vector<Engine::Ref<TruckCard>> cards;
};

/// A ready-made line-up entry that shows one truck; a truck without points hides it.
class TruckHandpickItem final : public Engine::Component {
public:
    static void Describe(Engine::Type<TruckHandpickItem>& type);

    Engine::EventList<>& OnTruckSlotDataSet() { return onTruckSlotDataSet; }
    void SetTruckData(TruckDataPtr data);
    const TruckDataPtr& GetTruckData() const { return truckData; }

private:
    Engine::EventList<> onTruckSlotDataSet;
    Engine::Ref<Engine::Ui::Image> icon;
    Engine::Ref<Engine::Ui::Text> truckCaptionText;
    Engine::Ref<Engine::Object> noOffroadText;
    Engine::Ref<Engine::Object> recallableText;
    Engine::Ref<Engine::Ui::Image> balancePointIcon;
    Engine::Ref<Engine::Object> balancePointLayout;
    TruckDataPtr truckData;
};

}  // namespace Korvane::Gui
