/*
 * Keeps the list of the level's trailers, makes them from templates by name, and hooks or releases
 * them with a sound. To offer a trailer it goes through those that are free and that the truck
 * supports, measures from hitch to hitch, and puts an attach zone on the nearest. At most one zone
 * is kept as active, and a new one replaces it.
 */
#include "trucks/trailers/trailers_manager.h"

#include "engine/scene/templates.h"
#include "trucks/ports.h"
#include "trucks/vehicle/truck.h"

namespace Korvane::Physics::Trucks {

using namespace Engine;

namespace {

// Height is left out, so a hitch above or below the trailer's frame does not count as farther:
// offsets of 3 in x and 4 in z give 5 at any height.
float GroundDistance(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

}  // namespace

void TrailersManager::Describe(Type<TrailersManager>& type) {
    type.Field("trailersTemplates", &TrailersManager::trailersTemplates)
        .Field("attachClip", &TrailersManager::attachClip)
        .Field("detachClip", &TrailersManager::detachClip)
        .Field("trailerAttachZoneTemplate", &TrailersManager::trailerAttachZoneTemplate)
        .Field("showDistance", &TrailersManager::showDistance)
        .Field("attachDistance", &TrailersManager::attachDistance);
}

// Duplicates are not checked for; RemoveTrailer erases each entry of the trailer.
void TrailersManager::AddTrailer(TruckTrailer& trailer) {
    trailers.emplace_back(trailer);
}

void TrailersManager::RemoveTrailer(const TruckTrailer& trailer) {
    // Entries whose trailer has died are dropped in the same pass.
    std::erase_if(trailers, [&](const Ref<TruckTrailer>& listed) { return !listed || listed.Get() == &trailer; });
}

void TrailersManager::DestroyAllTrailer() {
    for (const Ref<TruckTrailer>& trailer : trailers) {
        if (trailer) {
            trailer->Owner().Destroy();
        }
    }
    trailers.clear();
}

void TrailersManager::AttachTrailerToTruck(TruckTrailer& trailer, Truck& truck, bool isSlotInitiated) {
    trailer.AttachToTruck(truck, isSlotInitiated);
    Ports::PlayInterfaceSound(attachClip);
}

void TrailersManager::DetachTrailerFromTruck(TruckTrailer& trailer, Truck& truck, bool isPowerEngage) {
    trailer.DetachTrailer(truck, isPowerEngage);
    Ports::PlayInterfaceSound(detachClip);
}

Vec3 TrailersManager::HitchWorldPoint(const Truck& truck, bool isHeavy) {
    const TruckAddonsManager& organiser = truck.AddonsManager();
    return isHeavy ? organiser.TrailerHeavyWorldPoint() : organiser.TrailerCartWorldPoint();
}

float TrailersManager::HitchDistance(const Truck& truck, const TruckTrailer& trailer) {
    return GroundDistance(trailer.AttachFrameWorldPosition(), HitchWorldPoint(truck, trailer.IsHeavy()));
}

// The one filter behind both the question whether a trailer is near and the choice of the nearest,
// so the two agree on which trailers count. Dead entries are skipped.
template <class Visit>
void TrailersManager::EachFreeSupported(const Truck& truck, Visit visit) const {
    for (const Ref<TruckTrailer>& listed : trailers) {
        // A hooked trailer, on this truck or another, is never offered again.
        if (listed && !listed->IsAttachedToTruck() && !listed->TowingTruck() && IsTrailerSupported(truck, *listed)) {
            visit(*listed, HitchDistance(truck, *listed));
        }
    }
}

bool TrailersManager::IsAttachPointNear(const Truck& truck) const {
    bool isNear = false;
    EachFreeSupported(truck, [&](TruckTrailer&, float distance) { isNear = isNear || distance <= showDistance; });
    return isNear;
}

void TrailersManager::ActivateNearestAttachZone(Truck& truck) {
    TruckTrailer* nearest = nullptr;
    // Starting from showDistance makes it the outer bound of the search. As the comparison is
    // strict, the first listed wins between two equally near.
    float nearestDistance = showDistance;
    EachFreeSupported(truck, [&](TruckTrailer& trailer, float distance) {
        if (distance < nearestDistance) {
            nearest = &trailer;
            nearestDistance = distance;
        }
    });
    // Leaves before the old zone is touched, so a call that finds nothing keeps the present offer.
    if (!nearest) {
        return;
    }
    DestroyActiveAttachZone();
    if (!trailerAttachZoneTemplate) {
        throw DataError("the trailers' manager has no trailerAttachZoneTemplate");
    }
    activeAttachZone = &Ports::MakeTrailerAttachZone(*trailerAttachZoneTemplate, *nearest, Owner());
}

void TrailersManager::DestroyActiveAttachZone() {
    Engine::Destroy(activeAttachZone);
    activeAttachZone = nullptr;
}

// Looks a template up by its object's name and returns null when none matches, so callers must
// check.
TruckTrailer* TrailersManager::Instantiate(std::string_view trailerName, const Vec3& position, const Quat& rotation) {
    const auto found = std::ranges::find_if(trailersTemplates, [&](const Ref<TruckTrailer>& candidate) {
        return candidate && candidate->Owner().Name() == trailerName;
    });
    if (found == trailersTemplates.end()) {
        return nullptr;
    }
    // Made inactive, so that the copy already bears its template's exact name when it wakes;
    // Activate follows once the object is active.
    TruckTrailer& trailer =
        Engine::Instantiate(**found, {.parent = &Owner(), .position = position, .rotation = rotation, .active = false});
    trailer.Owner().SetName(std::string(trailerName));
    trailer.Owner().SetActive(true);
    trailer.Activate();
    return &trailer;
}

// Compares the addresses of the add-on data, not their contents. The truck supports a trailer when
// an add-on in its own list refers to the very same data object; an equal copy elsewhere would not
// match.
bool TrailersManager::IsTrailerSupported(const Truck& truck, const TruckTrailer& trailer) {
    const TruckAddonData& data = trailer.Addon().GetAddonData();
    return std::ranges::any_of(truck.AddonsManager().AddonsList(),
                               [&](const Ref<TruckAddon>& addon) { return addon && &addon->GetAddonData() == &data; });
}

}  // namespace Korvane::Physics::Trucks
