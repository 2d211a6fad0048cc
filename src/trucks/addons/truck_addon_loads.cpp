// How an add-on answers a request to load logs, and what it tells the player.
#include "framework/services/services_manager.h"
#include "trucks/addons/truck_addon.h"
#include "trucks/addons/truck_addons_manager.h"
#include "trucks/ports.h"

namespace Korvane::Physics::Trucks {
namespace {

using namespace Engine;
using MessageType = TruckAddon::LogsResultMessageType;

MessageType FlagOf(LogsResult result) {
    return static_cast<MessageType>(1 << static_cast<int>(result));
}

std::string UpperCase(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

const char* TextIdOf(LogsResult result) {
    switch (result) {
        case LogsResult::NeedsCorrectPosition:
            return "game_need_to_position";
        case LogsResult::PositionBlocked:
            return "game_position_blocked";
        case LogsResult::CartPacked:
            return "game_log_station_unpack";
        default:
            return "game_cant_load_load";
    }
}

}  // namespace

LogsResult TruckAddon::TryLogsLoadAutomatic(LogsType logsType, LogsResultMessageType messageType) {
    if (Owner().Up().y < logsThreshold) {
        return Show(LogsResult::NeedsCorrectPosition, messageType,
                    Vek::Services::Localize(TextIdOf(LogsResult::NeedsCorrectPosition)));
    }
    // An add-on carries no log bundles of its own yet, so whatever kind is asked for, it has none to show.
    const LogsType kinds[] = {logsType};
    return ResolveRequireAndShowMessage(kinds, messageType);
}

LogsResult TruckAddon::ResolveRequireAndShowMessage(std::span<const LogsType> logs, LogsResultMessageType messageType) {
    if (logs.empty()) {
        logs = addonData->LoadAreas();
    }
    std::vector<const TruckAddon*> candidates;
    if (const TruckAddonsManager* manager = AddonsManager()) {
        for (const Ref<TruckAddon>& other : manager->AddonsList()) {
            if (!other || other.Get() == this || !other->GetAddonData().Requires(*addonData)) {
                continue;
            }
            const auto& areas = other->GetAddonData().LoadAreas();
            if (std::ranges::any_of(logs,
                                    [&](LogsType kind) { return std::ranges::find(areas, kind) != areas.end(); })) {
                candidates.push_back(other.Get());
            }
        }
    }
    if (candidates.empty()) {
        return Show(LogsResult::NotSupported, messageType, Vek::Services::Localize(TextIdOf(LogsResult::NotSupported)));
    }
    std::string text = Vek::Services::Localize("game_need_to_install") + "\n";
    const std::string separator = " " + Vek::Services::Localize("ui_or") + " ";
    for (size_t index = 0; index < candidates.size(); ++index) {
        text += (index > 0 ? separator : "") +
                UpperCase(Vek::Services::Localize(candidates[index]->GetAddonData().LocalizationID()));
    }
    return Show(LogsResult::AddonRequired, messageType, text);
}

LogsResult TruckAddon::Show(LogsResult result, LogsResultMessageType messageType, const std::string& text) const {
    if (messageType & FlagOf(result)) {
        const Vec3 at = Owner().TransformPoint(localBounds.center);
        if (result == LogsResult::Done) {
            Ports::ShowMessageAt(text, at);
        } else {
            Ports::ShowWarningAt(text, at);
        }
    }
    return result;
}

}  // namespace Korvane::Physics::Trucks
