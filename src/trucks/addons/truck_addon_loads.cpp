// How an add-on answers a request to load logs, and what it tells the player.
#include "engine/physics/physics.h"
#include "framework/services/services_manager.h"
#include "trucks/addons/addon_placement.h"
#include "trucks/addons/crane.h"
#include "trucks/addons/truck_addon.h"
#include "trucks/addons/truck_addons_manager.h"
#include "trucks/logs/load_area.h"
#include "trucks/logs/manual_logs.h"
#include "trucks/ports.h"
#include "trucks/trailers/truck_trailer.h"
#include "trucks/vehicle/truck.h"

namespace Korvane::Physics::Trucks {
namespace {

using namespace Engine;
using MessageType = TruckAddon::LogsResultMessageType;

// Relies on both enums keeping the same order: PositionBlocked is 4 in LogsResult, and 1 << 4 is
// 16, its message flag. A new outcome needs its flag at the matching bit, and All widened to
// include it.
MessageType FlagOf(LogsResult result) {
    return static_cast<MessageType>(1 << static_cast<int>(result));
}

std::string UpperCase(std::string text) {
    // Taken as unsigned char because std::toupper is undefined for negative values, which a plain
    // char can hold.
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

/// How far the add-on and the trailer under a load that spans both may point apart, when the player is told why.
constexpr float alignmentLimit = 11.459156f;  // Degrees: 0.2 radian.

float DegreesBetween(const Vec3& first, const Vec3& second) {
    // Rounding can push the product of two unit vectors just past 1, where acos would give NaN;
    // the clamp prevents that. The result lies between 0 and 180.
    const float cosine = glm::dot(glm::normalize(first), glm::normalize(second));
    return glm::degrees(std::acos(std::clamp(cosine, -1.0f, 1.0f)));
}

}  // namespace

// Checks the tilt, finds the bundle and the area of this kind, and leaves the placing to
// LoadWithTrailer or LoadOnItself. Those two show their own refusals, so a result other than Done
// is passed on without a second message.
LogsResult TruckAddon::TryLogsLoadAutomatic(LogsType logsType, LogsResultMessageType messageType) {
    // The height of the up direction is the cosine of the tilt, so 0.1 refuses an add-on leaning
    // more than about 84 degrees. Silent loads are held to this as well.
    if (Owner().Up().y < logsThreshold) {
        return Show(LogsResult::NeedsCorrectPosition, messageType,
                    Vek::Services::Localize(TextIdOf(LogsResult::NeedsCorrectPosition)));
    }
    const auto bundle =
        std::ranges::find_if(logs, [&](const Ref<Logs>& each) { return each && each->Type() == logsType; });
    const auto area = std::ranges::find_if(
        loadAreas, [&](const Ref<LoadArea>& each) { return each && each->GetLogsType() == logsType; });
    // A template whose load has no area of its kind breaks the catalogue's promise; it is treated as not carrying it.
    if (bundle == logs.end() || area == loadAreas.end()) {
        const LogsType kinds[] = {logsType};
        return ResolveRequireAndShowMessage(kinds, messageType);
    }
    const LogsResult result = (*area)->RequiredTrailer() ? LoadWithTrailer(logsType, messageType, **bundle, **area)
                                                         : LoadOnItself(messageType, **bundle);
    if (result != LogsResult::Done) {
        return result;
    }
    // Reached by silent loads too; messageType decides only whether the points are shown.
    Ports::TrackLoadAchievements();
    const std::string points = std::to_string(TruckAddonData::GetLoadPoints(logsType, Name()));
    return Show(LogsResult::Done, messageType, points + " " + Vek::Services::Localize("game_load_points"));
}

LogsResult TruckAddon::LoadWithTrailer(LogsType logsType, LogsResultMessageType messageType, Logs& bundle,
                                       const LoadArea& area) {
    const TruckAddonsManager* manager = AddonsManager();
    const auto* required = dynamic_cast<const TruckAddon*>(area.RequiredTrailer());
    // The trailer named by the area serves as a key: its catalogue entry is used to find the
    // add-on placed on this truck. No truck, or no such trailer placed, ends in the message about
    // what to install.
    TruckAddon* trailer = manager && required ? manager->FindPlaced(required->GetAddonData()) : nullptr;
    if (!trailer) {
        const LogsType kinds[] = {logsType};
        return ResolveRequireAndShowMessage(kinds, messageType);
    }
    // Not null here, because the caller took the area from this add-on's own list. The trailer may
    // have no area of the kind, so its side is checked.
    LoadArea* own = GetPairForLoadArea(area);
    LoadArea* partner = trailer->GetPairForLoadArea(logsType);
    // Paired before the alignment and room checks, so the two areas stay linked even when the load
    // is then refused.
    own->SetPairArea(partner);
    if (partner) {
        partner->SetPairArea(own);
    }
    const bool isTold = messageType != LogsResultMessageType::None;
    // A silent load accepts any angle, since none exceeds 180. Otherwise 11 degrees passes and 12
    // does not. The test below asks for "not less than", so a NaN angle counts as out of line.
    const float limit = isTold ? alignmentLimit : std::numeric_limits<float>::max();
    // The trailer add-on's root is the trailer's own body, so its heading is the trailer's.
    if (!(DegreesBetween(Owner().Forward(), trailer->Owner().Forward()) < limit)) {
        TruckTrailer* towed = trailer->Owner().Get<TruckTrailer>();
        // Comes before the check for a folded cart, so the arrow appears in that case too.
        if (towed && isTold) {
            towed->ShowAdjustHelperArrow();
        }
        // A folded cart lies turned right round on the truck, so it is always out of line.
        if (towed && towed->CartIsPacked()) {
            return Show(LogsResult::CartPacked, messageType, Vek::Services::Localize(TextIdOf(LogsResult::CartPacked)));
        }
        return Show(LogsResult::NeedsCorrectPosition, messageType,
                    Vek::Services::Localize(TextIdOf(LogsResult::NeedsCorrectPosition)));
    }
    // Kept as the last check because it destroys loose bundles, which a later refusal would have
    // cleared for nothing. A silent load skips it and leaves them where they are.
    if (isTold && !IsRoomForLogs(bundle, OwnerTruck() ? Ports::HitchedTrailer(*OwnerTruck()) : nullptr)) {
        return Show(LogsResult::PositionBlocked, messageType,
                    Vek::Services::Localize(TextIdOf(LogsResult::PositionBlocked)));
    }
    // Set and subscribed before the bundle is activated, so that a destroy event from then on
    // already finds its handler.
    placedLogs = &bundle;
    bundle.OnLogsDestroy().Add(this, &TruckAddon::OnPlacedLogsDestroy);
    // Both add-ons return to their starting pose before the bundle is jointed to their frames, so
    // the joints are made between bodies that are in place.
    ResetBodies(true);
    trailer->ResetBodies(true);
    ResetCrane();
    RigidBody* frame = logsAttachFrame.Get();
    RigidBody* trailerFrame = trailer->LogsAttachFrame();
    if (frame && trailerFrame && OwnerTruck()) {
        bundle.Activate(*frame, *trailerFrame, *OwnerTruck());
    } else {
        // Without both frames the load can only ride on this add-on.
        bundle.Activate();
    }
    UpdateMass();
    return LogsResult::Done;
}

LogsResult TruckAddon::LoadOnItself(LogsResultMessageType messageType, Logs& bundle) {
    if (messageType != LogsResultMessageType::None && !IsRoomForLogs(bundle, IsTrailer() ? this : nullptr)) {
        return Show(LogsResult::PositionBlocked, messageType,
                    Vek::Services::Localize(TextIdOf(LogsResult::PositionBlocked)));
    }
    // Unlike a load across a trailer, this leaves the add-on's own body where it stands.
    ResetBodies(false);
    ResetCrane();
    placedLogs = &bundle;
    bundle.OnLogsDestroy().Add(this, &TruckAddon::OnPlacedLogsDestroy);
    bundle.Activate();
    UpdateMass();
    Engine::Physics::SyncTransforms();
    return LogsResult::Done;
}

// A true result has side effects: the loose bundles found in the way are destroyed and the
// collision counters reset. When something else blocks the load, it returns before touching
// anything.
bool TruckAddon::IsRoomForLogs(const Logs& bundle, const LogsCarrier* trailer) const {
    std::vector<ManualLogs*> inTheWay;
    if (!TruckTools::CanPlaceLogs(bundle, *this, inTheWay)) {
        return false;
    }
    for (ManualLogs* loose : inTheWay) {
        loose->Owner().Destroy();
    }
    // The bundles that leaned on the truck are gone, and what still touches it is the load.
    if (Truck* truck = OwnerTruck()) {
        Ports::ResetLoadableCollision(truck->Owner());
    }
    if (trailer) {
        Ports::ResetLoadableCollision(trailer->Owner());
    }
    return true;
}

void TruckAddon::ResetBodies(bool withOwnBody) const {
    if (withOwnBody) {
        bodyReset.ResetToStart();
    }
    bodiesReset.ResetToStart();
}

void TruckAddon::ResetCrane() const {
    // A crane that has just laid the load folds up, so that it does not hold the logs down.
    if (IsTrailer()) {
        return;
    }
    Crane* crane = IsCrane() ? Owner().Get<Crane>() : nullptr;
    // A crane add-on uses its own Crane and does not search the others, even if it has none.
    // Another add-on takes the first placed crane, and without a truck nothing is folded.
    if (const TruckAddonsManager* manager = crane || IsCrane() ? nullptr : AddonsManager()) {
        for (const Ref<TruckAddon>& placed : manager->PlacedAddons()) {
            if (placed && placed->IsCrane()) {
                crane = placed->Owner().Get<Crane>();
                break;
            }
        }
    }
    if (crane) {
        crane->ResetCrane();
    }
}

LogsResult TruckAddon::ResolveRequireAndShowMessage(std::span<const LogsType> kinds,
                                                    LogsResultMessageType messageType) {
    if (kinds.empty()) {
        // Must come before the lists are built, since isAsked reads kinds through a reference and
        // would match nothing while it is empty.
        kinds = addonData->LoadAreas();
    }
    const auto isAsked = [&](LogsType kind) { return std::ranges::find(kinds, kind) != kinds.end(); };
    std::vector<const TruckAddon*> candidates;
    std::vector<const TruckAddon*> carriers;  // Taken only when no add-on needs this one.
    if (const TruckAddonsManager* manager = AddonsManager()) {
        for (const Ref<TruckAddon>& other : manager->AddonsList()) {
            if (!other || other.Get() == this) {
                continue;
            }
            // First choice: add-ons that build on this one and list an asked kind in their
            // catalogue entry.
            if (other->GetAddonData().Requires(*addonData) &&
                std::ranges::any_of(other->GetAddonData().LoadAreas(), isAsked)) {
                candidates.push_back(other.Get());
            }
            // Second choice: add-ons that have a bundle of an asked kind themselves, whether or
            // not they need this one.
            if (std::ranges::any_of(other->AvailableLogs(),
                                    [&](const Ref<Logs>& load) { return load && isAsked(load->Type()); })) {
                carriers.push_back(other.Get());
            }
        }
    }
    // The lists are never merged, so an add-on found in both is named once.
    if (candidates.empty()) {
        candidates = std::move(carriers);
    }
    if (candidates.empty()) {
        return Show(LogsResult::NotSupported, messageType, Vek::Services::Localize(TextIdOf(LogsResult::NotSupported)));
    }
    std::string text = Vek::Services::Localize("game_need_to_install") + "\n";
    const std::string separator = " " + Vek::Services::Localize("ui_or") + " ";
    for (size_t index = 0; index < candidates.size(); ++index) {
        // The separator goes before each name but the first, so two candidates read as "FIRST or
        // SECOND", with the joining word localized.
        text += (index > 0 ? separator : "") +
                UpperCase(Vek::Services::Localize(candidates[index]->GetAddonData().LocalizationID()));
    }
    return Show(LogsResult::AddonRequired, messageType, text);
}

// Returns the result unchanged whether or not it was shown, so callers can report and return in
// one step. None has no bits set and therefore shows nothing.
LogsResult TruckAddon::Show(LogsResult result, LogsResultMessageType messageType, const std::string& text) const {
    if (messageType & FlagOf(result)) {
        // The centre is in the add-on's own space, so it is turned into a world position before
        // the text is placed there.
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
