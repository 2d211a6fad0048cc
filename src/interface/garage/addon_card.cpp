/*
 * Shows one add-on as a card and keeps it in step with the add-on's status. Init ties the card to
 * its add-on and subscribes to the status event, so a new status redraws the text, icon and
 * toggles until OnDestroy unsubscribes. Presses change nothing on the add-on here: they go out as
 * events that carry the card, and the menu that made it answers them. Controls that are not bound
 * are skipped.
 */
#include "interface/garage/addon_card.h"

#include "framework/services/services_manager.h"

namespace Korvane::Gui {

using namespace Engine;
using Physics::Trucks::AddonStatus;

void AddonCard::Describe(Type<AddonCard>& type) {
    type.Field("captionText", &AddonCard::captionText)
        .Field("infoToggleGroupBtn", &AddonCard::infoToggleGroupBtn)
        .Field("actionBtnText", &AddonCard::actionBtnText)
        .Field("addonIcon", &AddonCard::addonIcon)
        .Field("unavailableToggleGroup", &AddonCard::unavailableToggleGroup)
        .Field("installedToggleGroup", &AddonCard::installedToggleGroup)
        .Field("selectedToggleGroup", &AddonCard::selectedToggleGroup)
        .Method("OnItemClick", &AddonCard::OnItemClick)
        .Method("OnInfoToggleGroupBtnHandler", &AddonCard::OnInfoToggleGroupBtnHandler)
        .Method("OnActionBtnClickHandler", &AddonCard::OnActionBtnClickHandler);
}

// Both fitted states offer removal. A status without a case of its own gets the unavailable text.
std::string_view GetActionBtnText(AddonStatus status) {
    switch (status) {
        case AddonStatus::AVAILABLE:
            return "game_install";
        case AddonStatus::INSTALLED:
        case AddonStatus::ATTACHED:
            return "game_uninstall";
        default:
            return "game_post_unavailable";
    }
}

// Call it once per card: every call adds a status handler, and OnDestroy removes it only from the
// add-on held last.
void AddonCard::Init(TruckAddon& addon) {
    truckAddon = addon;
    addon.OnStatusSet().Add(this, &AddonCard::OnStatusSet);
    Refresh();
}

void AddonCard::OnDestroy() {
    // The add-on outlives the menu's cards, which are made anew for every list.
    if (truckAddon) {
        truckAddon->OnStatusSet().Remove(this, &AddonCard::OnStatusSet);
    }
    OnSelectClick.Clear();
    OnInfoBtnClick.Clear();
    OnActionBtnClick.Clear();
}

void AddonCard::RefreshText() {
    if (!truckAddon) {
        return;
    }
    if (captionText) {
        captionText->SetText(Vek::Services::Localize(truckAddon->GetAddonData().LocalizationID()));
    }
    if (actionBtnText) {
        actionBtnText->SetText(Vek::Services::Localize(GetActionBtnText(truckAddon->GetAddonStatus())));
    }
}

void AddonCard::RefreshUI() {
    if (!truckAddon) {
        return;
    }
    const AddonStatus status = truckAddon->GetAddonStatus();
    if (addonIcon) {
        const auto& icon = truckAddon->GetAddonData().IconSprite();
        if (!icon) {
            Log::Info("the add-on {} has no icon", truckAddon->Name());
        }
        addonIcon->SetSprite(icon);
        // Without an icon the image turns fully transparent instead of keeping a visible blank.
        addonIcon->SetColor(icon ? Color(1.0f, 1.0f, 1.0f, 1.0f) : Color(1.0f, 1.0f, 1.0f, 0.0f));
    }
    if (unavailableToggleGroup) {
        unavailableToggleGroup->SetToggled(status == AddonStatus::UNAVAILABLE_BY_SLOT ||
                                           status == AddonStatus::UNAVAILABLE_BY_REQUIRE);
    }
    if (installedToggleGroup) {
        installedToggleGroup->SetToggled(status == AddonStatus::INSTALLED || status == AddonStatus::ATTACHED);
    }
    if (selectedToggleGroup) {
        selectedToggleGroup->SetToggled(isSelected);
    }
    if (infoToggleGroupBtn) {
        infoToggleGroupBtn->SetToggled(false);
    }
}

void AddonCard::SetSelected(bool value) {
    isSelected = value;
    // Listeners run before the redraw. The menu's handler may call SetSelectedWithoutNotify(true)
    // on this same card meanwhile, which leaves the flag as set above.
    OnSelectClick.Raise(*this);
    RefreshUI();
}

void AddonCard::SetSelectedWithoutNotify(bool value) {
    isSelected = value;
    RefreshUI();
}

void AddonCard::SetShowedHint(bool value) {
    if (infoToggleGroupBtn) {
        infoToggleGroupBtn->SetToggled(value);
    }
}

// Quiet on purpose: the menu calls this on the other cards while it handles the info event of one,
// and must not be called back for each.
void AddonCard::HideHint() {
    if (infoToggleGroupBtn) {
        infoToggleGroupBtn->SetToggledWithoutNotify(false);
    }
}

Vec3 AddonCard::HintPosition() const {
    return infoToggleGroupBtn ? infoToggleGroupBtn->Owner().Position() : Owner().Position();
}

}  // namespace Korvane::Gui
