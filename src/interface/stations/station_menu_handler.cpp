/*
 * Supplies what station menus inherit: closing, the names they print, picking an add-on by a kept
 * index, and updates of buttons and texts that tolerate an empty reference. A showing begins with
 * DisableHudButtons, and OnCloseBtnHandler switches the same HUD buttons on again, so the two
 * belong together. The helpers for names and selection hold no state; the selected index lives
 * with the caller and is passed in by reference.
 */
#include "interface/stations/station_menu_handler.h"

#include "engine/ui/text/format.h"
#include "framework/services/services_manager.h"
#include "interface/hud/game_hud.h"
#include "interface/menus/menu_manager.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Gui {

using Vek::Services::Localize;

void StationMenuHandler::Describe(Engine::Type<StationMenuHandler>& type) {
    type.Method("OnCloseBtnHandler", &StationMenuHandler::OnCloseBtnHandler);
}

void StationMenuHandler::DisableHudButtons() {
    if (const auto& hud = GameHud::Instance()) {
        hud->SetActiveMapAndAddFuncBtn(false);
    }
}

// The menu is closed under the name of the object that carries this component, so that name must
// be the one the menu manager knows. Each singleton is tested separately, so a missing HUD does
// not stop the closing.
void StationMenuHandler::OnCloseBtnHandler() {
    if (const auto& hud = GameHud::Instance()) {
        hud->SetActiveMapAndAddFuncBtn(true);
    }
    if (const auto& menus = MenuManager::Instance()) {
        menus->Close(Owner().Name());
    }
    if (const auto& hud = GameHud::Instance()) {
        hud->OnHideLocatorMenuHandler();
    }
}

std::string StationMenuHandler::AddonName(const TruckAddon& addon) {
    return Localize(addon.GetAddonData().LocalizationID());
}

std::string StationMenuHandler::TruckName(const Truck& truck) {
    const auto& trucks = Physics::Trucks::TrucksManager::Instance();
    const TruckData* data = trucks ? trucks->GetTruckData(truck) : nullptr;
    return data ? Localize(data->LocalizationID()) : truck.Owner().Name();
}

std::string StationMenuHandler::CarrierName(const TruckAddon& addon, const Truck* truck) {
    if (addon.IsTrailer() || !truck) {
        return AddonName(addon);
    }
    return TruckName(*truck);
}

std::string StationMenuHandler::LogsSizeName(LogsType logsType) {
    const auto index = static_cast<std::size_t>(logsType);
    // A negative value would turn into a very large unsigned index, so this single comparison
    // covers both ends; type 3, for example, falls back to the short text.
    return Localize(index < logSizeLocs.size() ? logSizeLocs[index] : logSizeLocs[0]);
}

std::string StationMenuHandler::LogsOffer(LogsType logsType, int points) {
    return Engine::Format("<uppercase>{0}</uppercase> <color=white>({1} {2})</color>", LogsSizeName(logsType), points,
                          Localize("game_points"));
}

StationMenuHandler::TruckAddon* StationMenuHandler::AddonAt(const std::vector<Engine::Ref<TruckAddon>>& addons,
                                                            int& index) {
    if (addons.empty()) {
        return nullptr;
    }
    // Another truck, or add-ons taken off since the last opening, can leave the kept index past the end.
    if (index < 0 || index >= static_cast<int>(addons.size())) {
        // This writes to the caller's own variable: a kept 2 with two add-ons becomes 0 and stays
        // 0 for the next call. An empty list has already returned with the index untouched.
        index = 0;
    }
    return addons[static_cast<std::size_t>(index)].Get();
}

std::string StationMenuHandler::SelectionText(const std::vector<Engine::Ref<TruckAddon>>& addons,
                                              const TruckAddon& current) {
    const TruckAddon* named = &current;
    if (addons.size() > 1) {
        // Add-ons are compared by address, so two with the same name still count as different. In
        // a list of A, B and C, current A gives B, while current B or C gives A.
        const auto other = std::ranges::find_if(addons, [&](const auto& addon) { return addon.Get() != &current; });
        if (other != addons.end()) {
            named = other->Get();
        }
    }
    return ">" + AddonName(*named);
}

void StationMenuHandler::ShowButton(const Engine::Ref<Button>& button, bool isShown) {
    if (button) {
        button->SetButtonEnabled(isShown);
        button->Owner().SetActive(isShown);
    }
}

void StationMenuHandler::SetText(const Engine::Ref<Engine::Ui::Text>& text, std::string value) {
    if (text) {
        text->SetText(std::move(value));
    }
}

}  // namespace Korvane::Gui
