/*
 * Records which add-ons sit on a truck in two places that have to agree: the reference in each
 * slot, and `placedAddons`, which also holds add-ons without a slot. SetAddonToSlot and
 * RemoveAddonFromSlot change both, then update the truck's mass, then rebuild the conditions and
 * status of everything in `addonsList`. A hooked trailer is a copy outside that list, so it is
 * matched to its listed template by the address of their add-on data. Initialize has to come
 * before a trailer is installed, because copying one needs the truck.
 */
#include "trucks/addons/truck_addons_manager.h"

#include "trucks/ports.h"
#include "trucks/vehicle/truck.h"

namespace Korvane::Physics::Trucks {

using namespace Engine;

namespace {

constexpr ModelAttachments::Set lightSets[] = {ModelAttachments::Set::HeadLight, ModelAttachments::Set::Ignition,
                                               ModelAttachments::Set::ReverseSignals,
                                               ModelAttachments::Set::StopSignals};

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::ranges::find(names, name) != names.end();
}

}  // namespace

void AddonSlot::Describe(Type<AddonSlot>& type) {
    type.Field("slotName", &AddonSlot::slotName);
}

// Covers only what content supplies. `truck`, `activeCrane` and `placedAddons` are filled at run
// time by Initialize, SetActiveCrane and the install methods.
void TruckAddonsManager::Describe(Type<TruckAddonsManager>& type) {
    type.Field("trailerCartPoint", &TruckAddonsManager::trailerCartPoint)
        .Field("trailerHeavyPoint", &TruckAddonsManager::trailerHeavyPoint)
        .Field("addonSlots", &TruckAddonsManager::addonSlots)
        .Field("addonsList", &TruckAddonsManager::addonsList);
}

void TruckAddonsManager::Initialize(Truck& owner) {
    // Set before the loop, because each add-on is handed this manager and can ask it for its
    // truck.
    truck = owner;
    for (const Ref<TruckAddon>& addon : addonsList) {
        if (addon) {
            addon->Initialize(*this);
        }
    }
}

// Without an attach body the point is taken in the space of the truck's own object; without a
// truck it comes back unchanged, still in local coordinates.
Vec3 TruckAddonsManager::ToWorld(const Vec3& point) const {
    const RigidBody* hitch = truck ? truck->TrailerAttachBody() : nullptr;
    if (hitch) {
        return hitch->Owner().TransformPoint(point);
    }
    return truck ? truck->Owner().TransformPoint(point) : point;
}

// Compares addresses, not contents: two data objects with equal values count as different entries.
TruckAddon* TruckAddonsManager::FindPlaced(const TruckAddonData& data) const {
    const auto found = std::ranges::find_if(
        placedAddons, [&](const Ref<TruckAddon>& placed) { return placed && &placed->GetAddonData() == &data; });
    return found == placedAddons.end() ? nullptr : found->Get();
}

bool TruckAddonsManager::IsPlaced(const TruckAddon& addon) const {
    return std::ranges::find(placedAddons, &addon, &Ref<TruckAddon>::Get) != placedAddons.end();
}

// Brings a newly placed add-on in line with the truck: if the headlights are already on, its own
// come on at once. Without a truck all four sets are switched off.
void TruckAddonsManager::MatchLights(TruckAddon& addon) const {
    for (const ModelAttachments::Set set : lightSets) {
        addon.ActivateAttachments(set, truck && truck->IsModelAttachmentEnabled(set));
    }
}

void TruckAddonsManager::SetAddonToSlot(TruckAddon& addon) {
    // A trailer is copied from its inactive template once, into the first of its slots; the copy fills the rest.
    bool isTrailerTemplate = !addon.Owner().IsActiveSelf() && truck && addon.OwnerTruck() == truck.Get();
    Ref<TruckAddon> placed = addon;
    bool isPlaced = false;
    const std::vector<std::string> sockets = addon.InstallSockets();
    for (AddonSlot& slot : addonSlots) {
        for (const std::string& socket : sockets) {
            // The occupied check also covers a socket name listed twice: the first match fills the
            // slot, and the second skips it.
            if (slot.SlotName() != socket || slot.PlacedAddon()) {
                continue;
            }
            if (!addon.IsTrailer()) {
                if (placed->FuelCapacity() > 0.0f) {
                    placed->SetFuel(0.0f);
                }
                addon.Activate();
                slot.SetPlacedAddon(placed.Get());
            } else if (isTrailerTemplate) {
                if (addon.FuelCapacity() > 0.0f) {
                    addon.SetFuel(0.0f);
                }
                Object& source = addon.Owner();
                TruckAddon& copy = Instantiate(
                    addon, {.parent = source.Parent(), .position = source.Position(), .rotation = source.Rotation()});
                copy.Initialize(*this);
                copy.Activate();
                slot.SetPlacedAddon(&copy);
                // `truck` can be dereferenced here because `isTrailerTemplate` starts out true
                // only when there is one.
                Ports::AttachTrailer(copy, *truck);
                isTrailerTemplate = false;
                // From here on `placed` is the copy. With two matching free slots, the second
                // takes the last branch and holds this same copy, and `placedAddons` gains one
                // entry, not two.
                placed = copy;
            } else {
                slot.SetPlacedAddon(placed.Get());
            }
            MatchLights(*slot.PlacedAddon());
            isPlaced = true;
        }
    }
    if (isPlaced) {
        placedAddons.push_back(placed);
    }
    if (truck) {
        truck->UpdateMass();
    }
    ResolveAllAddonsConditionsAndStatus();
}

void TruckAddonsManager::SetAutoInstallAddon(TruckAddon& addon) {
    const std::vector<std::string> sockets = addon.InstallSockets();
    for (AddonSlot& slot : addonSlots) {
        if (!slot.PlacedAddon() && Contains(sockets, slot.SlotName())) {
            slot.SetPlacedAddon(&addon);
        }
    }
    // Listed even if no slot was free, so that it still counts as placed for the add-ons that
    // require it.
    placedAddons.emplace_back(addon);
}

TruckAddon* TruckAddonsManager::FindDependant(const TruckAddon& addon) const {
    for (const Ref<TruckAddon>& placed : placedAddons) {
        if (placed && placed.Get() != &addon && placed->GetAddonData().Requires(addon.GetAddonData())) {
            return placed.Get();
        }
    }
    return nullptr;
}

void TruckAddonsManager::ForgetPlaced(const TruckAddon* addon) {
    // A reference whose add-on is gone also yields null, so searching for null could erase an
    // unrelated entry.
    if (!addon) {
        return;
    }
    if (const auto found = std::ranges::find(placedAddons, addon, &Ref<TruckAddon>::Get); found != placedAddons.end()) {
        placedAddons.erase(found);
    }
}

void TruckAddonsManager::RemoveAddonFromSlot(TruckAddon& addon, bool isNeedDeactivate) {
    // Out of the list first, whether or not it holds a slot: each dependant then leaves the list as it is removed, so
    // the scan ends, also when add-ons require each other.
    ForgetPlaced(&addon);
    // Searches afresh each time, because the recursive call erases from `placedAddons`. If C needs
    // B and B needs A, removing A starts on B, which first removes C.
    while (TruckAddon* dependant = FindDependant(addon)) {
        RemoveAddonFromSlot(*dependant, true);
    }

    Ref<TruckAddon> held;
    const std::vector<std::string> sockets = addon.InstallSockets();
    for (AddonSlot& slot : addonSlots) {
        for (const std::string& socket : sockets) {
            if (slot.SlotName() == socket) {
                if (slot.PlacedAddon()) {
                    held = slot.PlacedAddon();
                }
                slot.SetPlacedAddon(nullptr);
            }
        }
    }
    // Needed when the caller passes a trailer's template: the slots held its copy, which the first
    // ForgetPlaced did not match.
    ForgetPlaced(held.Get());
    if (truck) {
        truck->UpdateMass();
    }
    ResolveAllAddonsConditionsAndStatus();

    if (isNeedDeactivate && held) {
        if (held->IsTrailer()) {
            held->Owner().Destroy();
        } else {
            held->Deactivate();
        }
    }
}

void TruckAddonsManager::ResolveAllAddonsConditionsAndStatus() {
    for (const Ref<TruckAddon>& addon : addonsList) {
        if (addon) {
            ResolveConditions(*addon);
        }
    }
    // A second pass, so that every add-on's lists are current before the first status is set.
    for (const Ref<TruckAddon>& addon : addonsList) {
        if (addon) {
            addon->SetAddonStatus(StatusOf(*addon));
        }
    }
}

void TruckAddonsManager::ResolveConditions(TruckAddon& addon) const {
    std::vector<Ref<TruckAddon>>& blocked = addon.BlockedByList();
    std::vector<Ref<TruckAddon>>& required = addon.RequireList();
    blocked.clear();
    required.clear();

    const std::vector<std::string> sockets = addon.InstallSockets();
    // One entry for each occupied slot, so an add-on that fills two slots is listed twice, and an
    // installed one is listed as blocking itself.
    for (const AddonSlot& slot : addonSlots) {
        if (slot.PlacedAddon() && Contains(sockets, slot.SlotName())) {
            blocked.emplace_back(slot.PlacedAddon());
        }
    }

    const TruckAddonData& data = addon.GetAddonData();
    std::vector<TruckAddon*> candidates;
    for (const Ref<TruckAddon>& other : addonsList) {
        if (other && data.Requires(other->GetAddonData())) {
            candidates.push_back(other.Get());
        }
    }
    // Placed trailers are copies, never the listed templates, so they meet no requirement.
    if (data.IsDisjunctionRequires() && std::ranges::any_of(candidates, [&](TruckAddon* c) { return IsPlaced(*c); })) {
        return;
    }
    for (TruckAddon* candidate : candidates) {
        if (!IsPlaced(*candidate)) {
            required.emplace_back(candidate);
        }
    }
}

AddonStatus TruckAddonsManager::StatusOf(const TruckAddon& addon) const {
    const bool isInSlot = std::ranges::any_of(addonSlots, [&](const AddonSlot& slot) {
        return slot.PlacedAddon() && &slot.PlacedAddon()->GetAddonData() == &addon.GetAddonData();
    });
    // Has to be tested before the blocked list, since an installed add-on appears in its own and
    // would otherwise be reported as unavailable.
    if (isInSlot) {
        return addon.IsTrailer() ? AddonStatus::ATTACHED : AddonStatus::INSTALLED;
    }
    if (!addon.BlockedByList().empty()) {
        return AddonStatus::UNAVAILABLE_BY_SLOT;
    }
    const auto& required = addon.RequireList();
    if (required.empty()) {
        return AddonStatus::AVAILABLE;
    }
    if (addon.GetAddonData().IsDisjunctionRequires() &&
        std::ranges::any_of(required, [&](const Ref<TruckAddon>& r) { return r && IsPlaced(*r); })) {
        return AddonStatus::AVAILABLE;
    }
    return AddonStatus::UNAVAILABLE_BY_REQUIRE;
}

TruckAddon* TruckAddonsManager::ActivateAddonByName(std::string_view name) {
    const auto found =
        std::ranges::find_if(addonsList, [&](const Ref<TruckAddon>& addon) { return addon && addon->Name() == name; });
    if (found == addonsList.end()) {
        return nullptr;
    }
    TruckAddon& addon = **found;
    const std::vector<std::string> sockets = addon.InstallSockets();
    // Checked here because SetAddonToSlot passes over occupied slots without a word and would fill
    // just the free ones.
    if (std::ranges::any_of(addonSlots, [&](const AddonSlot& slot) {
            return slot.PlacedAddon() && Contains(sockets, slot.SlotName());
        })) {
        return nullptr;
    }
    SetAddonToSlot(addon);
    // The caller needs the hooked copy, not the template. The copy shares the template's data and
    // is the one that is active.
    if (addon.IsTrailer()) {
        for (const Ref<TruckAddon>& placed : placedAddons) {
            if (placed && &placed->GetAddonData() == &addon.GetAddonData() && placed->Owner().IsActiveSelf()) {
                return placed.Get();
            }
        }
    }
    return &addon;
}

void AutoInstallAddon::Describe(Type<AutoInstallAddon>& type) {
    type.Field("truck", &AutoInstallAddon::truck);
}

void AutoInstallAddon::OnWake() {
    if (truck) {
        truck->AddonsManager().SetAutoInstallAddon(Owner().Require<TruckAddon>());
    }
}

}  // namespace Korvane::Physics::Trucks
