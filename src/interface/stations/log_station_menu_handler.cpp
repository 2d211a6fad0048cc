/*
 * Loads logs onto the active truck's add-ons, one add-on at a time by choice in the menu, or all
 * empty ones in the automatic action. Both look up the truck and then call RefreshData, which
 * lists the add-ons that can take logs and picks the current one. The menu path ends in RefreshUI,
 * which shows either an offer or a message. The automatic path tries the log types that suit each
 * add-on, adds up the points and then reports either the gain or what stood in the way.
 */
#include "interface/stations/log_station_menu_handler.h"

#include "engine/render/scene/camera.h"
#include "engine/ui/text/format.h"
#include "framework/services/services_manager.h"
#include "interface/hud/notifications.h"
#include "levels/locators/log_station.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/trailers/truck_trailer.h"

namespace Korvane::Gui {

using Engine::Format;
using Physics::Trucks::LogsResult;
using Physics::Trucks::LogsType;
using Physics::Trucks::TruckAddonData;
using Vek::Services::Localize;
using MessageType = Physics::Trucks::TruckAddon::LogsResultMessageType;

void LogStationMenuHandler::Describe(Engine::Type<LogStationMenuHandler>& type) {
    type.Base<StationMenuHandler>()
        .Field("loadBtn", &LogStationMenuHandler::loadBtn)
        .Field("selectSlotBtn", &LogStationMenuHandler::selectSlotBtn)
        .Field("titleText", &LogStationMenuHandler::titleText)
        .Field("selectionText", &LogStationMenuHandler::selectionText)
        .Field("infoText", &LogStationMenuHandler::infoText)
        .Field("messageText", &LogStationMenuHandler::messageText)
        .Field("loadPanel", &LogStationMenuHandler::loadPanel)
        .Field("messagePanel", &LogStationMenuHandler::messagePanel)
        .Field("loadedLogIcon", &LogStationMenuHandler::loadedLogIcon)
        .Field("logSprites", &LogStationMenuHandler::logSprites)
        .Method("OnMenuShowed", &LogStationMenuHandler::OnMenuShowed)
        .Method("OnSelectLogSizeHandler", &LogStationMenuHandler::OnSelectLogSizeHandler)
        .Method("OnLogLoadBtnHandler", &LogStationMenuHandler::OnLogLoadBtnHandler)
        .Method("OnSelectSlotBtnHandler", &LogStationMenuHandler::OnSelectSlotBtnHandler);
}

void LogStationMenuHandler::OnWake() {
    Level::Locator::LogStation::TryAutoAction().Add(*this, [this] { return TryAutoAction(); });
}

void LogStationMenuHandler::OnDestroy() {
    Level::Locator::LogStation::TryAutoAction().RemoveOwnedBy(*this);
}

void LogStationMenuHandler::OnMenuShowed() {
    DisableHudButtons();
    truck = Physics::Trucks::FindActiveTruck();
    RefreshData();
    RefreshUI();
}

// Add-ons that already hold logs stay in the list, so that the menu can show what they carry. The
// code that loads has to pass over them itself.
void LogStationMenuHandler::RefreshData() {
    availableTruckAddons =
        PlacedAddons(truck.Get(), [](const TruckAddon& addon) { return !addon.AvailableLogs().empty(); });
    currentAddon = AddonAt(availableTruckAddons, addonIndex);
}

void LogStationMenuHandler::RefreshUI() {
    TruckAddon* addon = currentAddon.Get();
    // The message panel takes the place of the load panel in two cases: there is no add-on to
    // load, or the current one already holds logs.
    const bool isMessage = !addon || addon->IsHasPlacedLog();
    if (messagePanel) {
        messagePanel->SetActive(isMessage);
    }
    if (loadPanel) {
        loadPanel->SetActive(!isMessage);
    }
    if (isMessage && !addon) {
        if (loadedLogIcon) {
            // Alpha 0 makes the icon invisible while its object stays active; the branch for a
            // loaded add-on sets alpha back to 1.
            loadedLogIcon->SetColor(Engine::Color(1, 1, 1, 0));
        }
        SetText(messageText, "<color=white>" + Localize("game_cant_load_load") + "</color>");
    } else if (isMessage) {
        const LogsType placed = addon->PlacedLogsType();
        // A type with no sprite in the list leaves the icon as it was, and the text below still
        // names the load.
        if (const auto index = static_cast<std::size_t>(placed); loadedLogIcon && index < logSprites.size()) {
            loadedLogIcon->SetColor(Engine::Color(1, 1, 1, 1));
            loadedLogIcon->SetSprite(logSprites[index]);
        }
        SetText(messageText,
                Format(Localize("game_receiving_load_load"), TruckAddonData::GetLoadPoints(placed, addon->Name())) +
                    "\r\n(" + LogsSizeName(placed) + ")");
    }
    // Falls back from the add-on to the truck and then to an empty name, in which case the title
    // is the station's name alone.
    const std::string carrier = addon ? CarrierName(*addon, truck.Get()) : truck ? TruckName(*truck) : "";
    SetText(titleText, carrier.empty() ? Localize("game_locator_log_station")
                                       : Localize("game_locator_log_station") + " - " + carrier);
    // Also filled in while the message panel is shown, since an add-on that holds logs is still
    // the current one.
    if (addon) {
        SetText(selectionText, SelectionText(availableTruckAddons, *addon));
        SetText(infoText, LogsOffer(selectedLogsType, TruckAddonData::GetLoadPoints(selectedLogsType, addon->Name())));
    }
    ShowButton(loadBtn, !isMessage);
    ShowButton(selectSlotBtn, availableTruckAddons.size() > 1);
}

void LogStationMenuHandler::OnSelectLogSizeHandler(int index) {
    // Checked before the cast, so that an index outside the known sizes changes nothing. Choosing
    // the same size again skips the redraw.
    if (index < 0 || index >= static_cast<int>(logSizeLocs.size())) {
        return;
    }
    if (const auto logsType = static_cast<LogsType>(index); logsType != selectedLogsType) {
        selectedLogsType = logsType;
        RefreshUI();
    }
}

void LogStationMenuHandler::OnLogLoadBtnHandler() {
    if (TruckAddon* addon = currentAddon.Get()) {
        // The result is not read here: the refresh below asks the add-on anew whether it holds
        // logs and switches the panels to match.
        addon->TryLogsLoadAutomatic(selectedLogsType, MessageType::All);
    }
    RefreshData();
    RefreshUI();
}

void LogStationMenuHandler::OnSelectSlotBtnHandler() {
    // An empty list would make the remainder divide by zero. With two add-ons the index runs 0, 1
    // and back to 0.
    if (!availableTruckAddons.empty()) {
        addonIndex = (addonIndex + 1) % static_cast<int>(availableTruckAddons.size());
    }
    RefreshData();
    RefreshUI();
}

// No value means no limit, which is not the same as an empty list: LoadKinds would let nothing
// through with that.
std::optional<std::vector<LogsType>> LogStationMenuHandler::TrailerRestriction() const {
    const Physics::Trucks::TruckTrailer* trailer = truck ? truck->GetActiveTrailer() : nullptr;
    if (!trailer) {
        return std::nullopt;
    }
    const TruckAddon& addon = trailer->Addon();
    // A trailer that can take logs itself sets no limit. Neither does one without load areas,
    // because its empty list would rule out every type.
    if (!addon.AvailableLogs().empty() || addon.CatalogueLoadAreas().empty()) {
        return std::nullopt;
    }
    return std::vector<LogsType>(addon.CatalogueLoadAreas().begin(), addon.CatalogueLoadAreas().end());
}

// Keeps the first occurrence of each type: areas of short, long, short and medium with a
// restriction to long and short give short, long.
std::vector<LogsType> LogStationMenuHandler::LoadKinds(const TruckAddon& addon,
                                                       const std::optional<std::vector<LogsType>>& restriction) {
    std::vector<LogsType> kinds;
    for (const LogsType kind : addon.CatalogueLoadAreas()) {
        const bool allowed = !restriction || std::ranges::find(*restriction, kind) != restriction->end();
        if (allowed && std::ranges::find(kinds, kind) == kinds.end()) {
            kinds.push_back(kind);
        }
    }
    return kinds;
}

bool LogStationMenuHandler::TryAutoAction() {
    truck = Physics::Trucks::FindActiveTruck();
    RefreshData();
    if (availableTruckAddons.empty()) {
        return false;
    }
    const std::optional<std::vector<LogsType>> restriction = TrailerRestriction();
    // The only messages asked for during the attempts. A missing or unsuitable add-on is noted in
    // needsMessage instead and dealt with once after the loop.
    const auto shown = static_cast<MessageType>(static_cast<int>(MessageType::NeedsCorrectPosition) |
                                                static_cast<int>(MessageType::PositionBlocked) |
                                                static_cast<int>(MessageType::CartPacked));
    int points = 0;
    bool needsMessage = false;
    for (const auto& addon : availableTruckAddons) {
        // When every add-on already holds logs, there are no points and needsMessage stays false,
        // so the method returns true without a notification.
        if (!addon || addon->IsHasPlacedLog()) {
            continue;
        }
        // This starting value decides the outcome when LoadKinds returns an empty list.
        LogsResult result = LogsResult::NotSupported;
        for (const LogsType kind : LoadKinds(*addon, restriction)) {
            // Goes through the types until one has been placed or the add-on reports
            // AddonRequired; any other failure moves on to the next type. If short is NotSupported
            // and long is Done, the long load counts.
            if (addon->IsHasPlacedLog() || result == LogsResult::AddonRequired) {
                break;
            }
            result = addon->TryLogsLoadAutomatic(kind, shown);
            if (result == LogsResult::Done) {
                points += TruckAddonData::GetLoadPoints(kind, addon->Name());
            } else if (result == LogsResult::AddonRequired || result == LogsResult::NotSupported) {
                needsMessage = true;
            }
        }
        // Also an add-on that had no kind to try.
        if (result == LogsResult::AddonRequired || result == LogsResult::NotSupported) {
            needsMessage = true;
        }
    }
    // Gained points win over failures: if one add-on loads 4 points and another fails with
    // NotSupported, only the 4 points are reported here.
    if (points >= 1) {
        if (const auto& active = Physics::Trucks::FindActiveTruck()) {
            GameNotificationsManager::ShowMessageNotification(Format("{0} {1}", points, Localize("game_load_points")),
                                                              active->Owner().Position(), Engine::Camera::Main(),
                                                              false);
        }
    } else if (needsMessage) {
        // Only the first add-on with load areas is asked for the message, so several failed
        // add-ons do not each ask for their own.
        const auto first = std::ranges::find_if(availableTruckAddons,
                                                [](const auto& addon) { return !addon->CatalogueLoadAreas().empty(); });
        if (first != availableTruckAddons.end()) {
            // Passes no restriction, so the message is worked out from all types of the add-on,
            // including those the trailer ruled out above.
            const std::vector<LogsType> kinds = LoadKinds(**first, std::nullopt);
            (*first)->ResolveRequireAndShowMessage(kinds, MessageType::All);
        }
    }
    // True as soon as the truck has a log add-on, even if nothing could be loaded.
    return true;
}

}  // namespace Korvane::Gui
