// The garage's menu for fitting and removing the active truck's add-ons, sorted into tabs of cards.
#pragma once

#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/canvas_group.h"
#include "interface/garage/addon_card.h"
#include "interface/widgets/button.h"
#include "interface/widgets/toggled_tabs.h"
#include "trucks/addons/truck_addons_manager.h"

namespace Korvane::Gui {

// The menu and its buttons drive this component through the public handlers, and the late-frame
// call goes straight to `FollowHint`. The tabs, the cards and the truck are members, so their
// state lasts from one call to the next. The selected card and the card with the hint are two
// separate references, so don't take the one for the other.
class AddonsMenuHandler final : public Engine::Component {
public:
    using Truck = Physics::Trucks::Truck;
    using TruckAddon = Physics::Trucks::TruckAddon;

    enum class AddonType { Logs, Repair, Support, GaragePoints };

    struct TabData {
        static void Describe(Engine::Type<TabData>& type);

        // Starts false for a freshly made tab, as its list begins empty; one add-on is enough to
        // make it true.
        bool IsAvailable() const { return !Addons.empty(); }

        Engine::Ref<ToggleGroupButton> tabToggle;
        AddonType addonType = AddonType::Logs;
        Vek::TextId localizationId;
        std::vector<Engine::Ref<TruckAddon>> Addons;  ///< Made up when the menu opens.
    };

    static void Describe(Engine::Type<AddonsMenuHandler>& type);

    /// The add-ons of the truck that a tab of that kind lists, in the truck's order.
    static std::vector<Engine::Ref<TruckAddon>> GetAddonsByAddonType(const Truck& truck, AddonType type);
    /// What the hint says of an add-on, and what it says stands in the add-on's way.
    static std::string GetDescriptionTextByAddon(const TruckAddon& addon);
    static std::string GetWarningTextByAddonData(const TruckAddon& addon);

    // Hands out the member itself and not a copy, so don't keep iterators over it across anything
    // that changes the list.
    const std::vector<Engine::Ref<AddonCard>>& AddonCards() const { return addonCards; }
    // Null while no card is selected.
    AddonCard* SelectedAddonCard() const { return selectedAddonCard.Get(); }
    AddonCard* CurrentHintAddonCard() const { return currentHintAddonCard.Get(); }
    AddonType CurrentAddonType() const { return currentAddonType; }

    // Bound in the menu.
    void OnMenuActivated();
    void OnMenuDeactivated();
    void OnTabChangedHandler();
    // The sign alone tells `StepTab` which button was pressed, -1 for previous and +1 for next.
    void OnPrevTabBtnHandler() { StepTab(-1); }
    void OnNextTabBtnHandler() { StepTab(+1); }
    void OnCloseBtnHandler();
    void HideHintPanel();

private:
    void OnLateFrame() override { FollowHint(); }

    void UpdateTruckAddonsData();
    const TabData* CurrentTab() const;
    // Falls back to 0 without a tab control. That is not a valid index while `tabs` is empty, so
    // check the size before using it.
    int CurrentIndex() const { return toggledTabs ? toggledTabs->Index() : 0; }
    void RefreshText();
    void RefreshUI();
    void RefreshList();
    void StepTab(int direction);
    void FollowHint();
    void CloseHint(AddonCard& card);
    // Takes the reference by value because a routine can outlive the caller's variable while it
    // waits.
    Engine::Routine SelectLater(Engine::Ref<AddonCard> card);

    void OnSelectHandler(AddonCard& card);
    void OnActionHandler(AddonCard& card);
    void OnInfoHandler(AddonCard& card);
    void RemoveAddon(TruckAddon& addon);

    Engine::Ref<Engine::Object> addonListItemTemplate;
    Engine::Ref<Engine::Object> addonItemsContentContainer;
    Engine::Ref<Engine::Ui::CanvasGroup> listViewCanvasGroup;
    Engine::Ref<Engine::Ui::ScrollView> scrollRect;
    Engine::Ref<ToggleGroup> hintToggleGroup;
    Engine::Ref<Engine::Ui::Text> descriptionText;
    Engine::Ref<Engine::Ui::Text> warningText;
    Engine::Ref<Engine::Ui::Rectangle> hintTextRoot;
    Engine::Ref<Engine::Ui::Rectangle> hintBackgroundTransform;
    Engine::Ref<Engine::Ui::CanvasGroup> hintCanvasGroup;
    Engine::Ref<Engine::Ui::Rectangle> tabsPanel;
    Engine::Ref<ToggledTabs> toggledTabs;
    Engine::Ref<Button> prevTabBtn;
    Engine::Ref<Button> nextTabBtn;
    std::vector<TabData> tabs;
    Engine::Ref<Engine::Ui::Text> categoryCaptionText;
    std::shared_ptr<Engine::AudioClip> addonAddClip;
    std::shared_ptr<Engine::AudioClip> addonRemoveClip;

    Engine::Ref<Truck> truck;
    std::vector<Engine::Ref<AddonCard>> addonCards;
    Engine::Ref<AddonCard> selectedAddonCard;
    // Starts at the same kind as a new `TabData`.
    AddonType currentAddonType = AddonType::Logs;
    Engine::Vec3 offsetHintAddonCard;
    Engine::Ref<AddonCard> currentHintAddonCard;
    bool paused = false;
    Engine::RoutineHandle selecting;

    // The sizes of these arrays are written out: a sixth name here fails to compile until the 5 is
    // raised, and a 5 raised without a name leaves an empty string at the end.
    // `k8400_skidder_blade` is also in `deletedFromLogAddons`, so look at both when it changes.
    static constexpr std::array<std::string_view, 5> supportAddons = {"tractor", "crane_support", "ural_exhaust",
                                                                      "kirovets_loader", "k8400_skidder_blade"};
    static constexpr std::array<std::string_view, 2> deletedFromSupportAddons = {"k8400_skidder_crane",
                                                                                 "k9000_forwarder_crane"};
    static constexpr std::array<std::string_view, 1> deletedFromLogAddons = {"k8400_skidder_blade"};
};

}  // namespace Korvane::Gui
