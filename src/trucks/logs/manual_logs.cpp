/*
 * Judges whether a loose bundle lies ready for loading and offers the player a button for it. The
 * bundle's two check points supply the areas they lie in, and the status methods combine these
 * with the areas' counts, their pairing and the trailer hitched to the truck. A routine looks
 * again at intervals and shows or removes the button, but gives way while a crane on the driven
 * truck is active. Contacts with trucks and trailers are reported as they begin and end. What
 * OnFirstFrame registers, OnDestroy takes back.
 */
#include "trucks/logs/manual_logs.h"

#include <limits>

#include "trucks/control/truck_control.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/ports.h"
#include "trucks/vehicle/truck.h"

namespace Korvane::Physics::Trucks {

using namespace Engine;

// The areas come add-on by add-on, and empty references are left out, so callers can use each
// pointer without a test.
std::vector<LoadArea*> TruckLoadAreas(const Truck& truck) {
    std::vector<LoadArea*> areas;
    for (LogsCarrier* addon : Ports::PlacedLogsCarriers(truck)) {
        for (const Ref<LoadArea>& area : addon->LoadAreas()) {
            if (area) {
                areas.push_back(area.Get());
            }
        }
    }
    return areas;
}

void ManualLogs::Describe(Engine::Type<ManualLogs>& type) {
    type.Field("manualLogsButtonTemplate", &ManualLogs::manualLogsButtonTemplate)
        .Field("loadCheckPointPair", &ManualLogs::loadCheckPointPair)
        .Field("logsType", &ManualLogs::logsType)
        .Field("isHeap", &ManualLogs::isHeap)
        .Method("DestroyManualLogsButton", &ManualLogs::DestroyManualLogsButton)
        .Method("InstantiateButton", &ManualLogs::InstantiateButton);
}

int ManualLogs::RequiredAmountForLoadLogs(LogsType logsType) {
    // The result rests on the order of the enum: SHORT is 0 and needs 4 bundles, MEDIUM 3, LONG 2.
    // NONE gets the largest int, a number that no area reaches.
    return logsType == LogsType::NONE ? std::numeric_limits<int>::max() : 4 - static_cast<int>(logsType);
}

bool ManualLogs::IsCorrectPositionForLoad() const {
    const LoadCheckPoint* point1 = Point1();
    const LoadCheckPoint* point2 = Point2();
    // IsAllPointsInLoadArea has to stay first, since the points are used without a test after it.
    // The last comparison turns down a bundle that has both ends in one area.
    return IsAllPointsInLoadArea() && point1->IsCorrectLoadArea() && point2->IsCorrectLoadArea() &&
           point1->GetLoadArea() != point2->GetLoadArea();
}

bool ManualLogs::IsPrepareToLoadLogs() const {
    const int required = RequiredAmountForLoadLogs();
    // The position is tested first because it vouches for both points and their areas. Each of the
    // two areas must hold the full number, not the two together.
    return IsCorrectPositionForLoad() && Point1()->GetLoadArea()->PlacedLogsCount() >= required &&
           Point2()->GetLoadArea()->PlacedLogsCount() >= required;
}

// The emptier area decides: a MEDIUM bundle needs 3, so with 2 points in one area and 1 in the
// other, 2 remain. A missing point or area counts as full, so a bundle that lies nowhere gives 0,
// and 0 alone does not mean ready; AreaVerdict tests the areas before it asks. A surplus gives a
// negative number.
int ManualLogs::RemainedPositionedManualLogs() const {
    const int required = RequiredAmountForLoadLogs();
    const auto placedIn = [&](const LoadCheckPoint* point) {
        LoadArea* area = point ? point->GetLoadArea() : nullptr;
        return area ? area->PlacedLogsCount() : required;
    };
    return required - std::min(placedIn(Point1()), placedIn(Point2()));
}

ManualLogs::Status ManualLogs::AreaVerdict() const {
    LoadArea* area1 = Point1() ? Point1()->GetLoadArea() : nullptr;
    LoadArea* area2 = Point2() ? Point2()->GetLoadArea() : nullptr;
    if (!area1 || !area2) {
        return Status::NOT_IN_AREA;
    }
    // The two areas must be of one kind, and the second must be the partner of the first. The
    // question goes to the first point's area only, and may make that area search for its partner.
    if (area1->GetLogsType() == area2->GetLogsType() && area1->PairArea() == area2) {
        if (RemainedPositionedManualLogs() > 0) {
            return Status::LOGS_REMAINED;
        }
        // Reached with enough bundles in both areas. It can still fail, for instance when the
        // areas' kind is not the bundle's own, and then falls through to NOT_IN_AREA.
        if (IsPrepareToLoadLogs()) {
            return Status::READY_TO_LOAD;
        }
    }
    return Status::NOT_IN_AREA;
}

// First settles whose areas count: a trailer among the owners, the truck of the area at a point,
// or the driven truck. A missing required trailer then outranks every other status, and only after
// that are the chosen areas tested.
ManualLogs::LoadStatusInfo ManualLogs::GetLoadStatusInfo() const {
    LoadArea* area1 = Point1() ? Point1()->GetLoadArea() : nullptr;
    LoadArea* area2 = Point2() ? Point2()->GetLoadArea() : nullptr;
    LogsCarrier* owner1 = area1 ? area1->OwnerAddon() : nullptr;
    LogsCarrier* owner2 = area2 ? area2->OwnerAddon() : nullptr;
    // Of two add-ons, the trailer is judged on its own areas.
    LogsCarrier* candidate = nullptr;
    if (owner1 && owner2) {
        // If neither owner is a trailer, the candidate stays null and the areas of the whole truck
        // are used.
        candidate = owner1->IsTrailer() ? owner1 : (owner2->IsTrailer() ? owner2 : nullptr);
    }
    const auto areasTruck = [&]() -> Truck* {
        // The second area's owner is asked only when the first point has no area. If the first
        // area has no owner or truck, the result is null.
        LogsCarrier* owner = area1 ? owner1 : owner2;
        return owner ? owner->CarrierTruck() : nullptr;
    };
    Truck* activeTruck = FindActiveTruck();
    LoadStatusInfo info;
    Truck* truck = nullptr;
    // Stricter than the pointers above: a held area also has to be active and enabled. A trailer
    // can therefore be a candidate while this is false, which is why the next test asks for both.
    const bool isInArea = (Point1() && Point1()->IsInsideLoadArea()) || (Point2() && Point2()->IsInsideLoadArea());
    if (!isInArea && !candidate) {
        info.useActiveTruck = true;
        truck = activeTruck;
    } else {
        truck = areasTruck();
    }
    const auto hasAreaOfKind = [&](const std::vector<LoadArea*>& areas) {
        return std::ranges::any_of(areas, [&](const LoadArea* area) { return area->GetLogsType() == logsType; });
    };
    // An area of a truck that cannot take this kind at all says nothing: the driven truck is asked instead.
    if (truck && truck != activeTruck && !hasAreaOfKind(TruckLoadAreas(*truck))) {
        info.useActiveTruck = true;
        truck = activeTruck;
        candidate = activeTruck ? Ports::HitchedTrailer(*activeTruck) : nullptr;
    }
    // The truck may be null here; the areas at the bundle's points are then searched for a
    // required trailer.
    if (FindRequiredTrailer(truck)) {
        info.status = Status::TRAILER_REQUIRED;
    } else if (!truck && !candidate) {
        info.status = Status::NOT_IN_AREA;
    } else {
        std::vector<LoadArea*> areas;
        // Without a candidate there is a truck, since the branch above has dealt with both being
        // null.
        if (candidate) {
            for (const Ref<LoadArea>& area : candidate->LoadAreas()) {
                if (area) {
                    areas.push_back(area.Get());
                }
            }
        } else {
            areas = TruckLoadAreas(*truck);
        }
        // The area passed in only shows whether the bundle's kind is taken. The verdict itself
        // reads the bundle's two points, so it is the same for every area of that kind.
        const auto test = [this](const LoadArea& area) {
            return area.GetLogsType() != logsType ? Status::AREA_TYPE_INCOMPATIBLE : AreaVerdict();
        };
        info.status = AnyLoadAreaOrDefault(test, std::span<LoadArea* const>(areas), Status::AREA_TYPE_INCOMPATIBLE);
    }
    return info;
}

// For the driven truck all its areas are searched, wherever the bundle lies. For another truck or
// null, only the areas at the two points are. The result is the trailer that the area asks for,
// not one found in the level, and null means that none is missing.
LogsCarrier* ManualLogs::FindRequiredTrailer(const Truck* truck) const {
    const auto isHitched = [](const Truck* owner, const LogsCarrier& required) {
        const LogsCarrier* trailer = owner ? Ports::HitchedTrailer(*owner) : nullptr;
        return trailer && trailer->CatalogueEntry() == required.CatalogueEntry();
    };
    const auto missingTrailer = [&](const LoadArea* area) -> LogsCarrier* {
        if (!area || area->GetLogsType() != logsType || !area->RequiredTrailer()) {
            return nullptr;
        }
        const Truck* owner = area->OwnerAddon() ? area->OwnerAddon()->CarrierTruck() : nullptr;
        // An area whose owner has no truck counts as lacking its trailer, because nothing can be
        // hitched.
        return isHitched(owner, *area->RequiredTrailer()) ? nullptr : area->RequiredTrailer();
    };
    if (truck && truck == FindActiveTruck()) {
        for (const LoadArea* area : TruckLoadAreas(*truck)) {
            if (LogsCarrier* trailer = missingTrailer(area)) {
                return trailer;
            }
        }
        return nullptr;
    }
    if (LogsCarrier* trailer = missingTrailer(Point1() ? Point1()->GetLoadArea() : nullptr)) {
        return trailer;
    }
    return missingTrailer(Point2() ? Point2()->GetLoadArea() : nullptr);
}

// Prefers the add-on that the bundle already lies on and falls back to the driven truck. With
// isInCurrentTruck set, the bundle's own place is ignored. Returns null when no candidate is of
// the bundle's kind.
LoadArea* ManualLogs::FindNearestLoadArea(bool isInCurrentTruck) const {
    std::vector<LoadArea*> candidates;
    const LoadCheckPoint* inside = nullptr;
    if (!isInCurrentTruck) {
        inside = Point1() && Point1()->IsInsideLoadArea() ? Point1() : nullptr;
        // Keeps the first point if it is inside an area; the second is taken only when the first
        // is not and the second is.
        inside = inside || !(Point2() && Point2()->IsInsideLoadArea()) ? inside : Point2();
    }
    if (LogsCarrier* owner = inside ? inside->GetLoadArea()->OwnerAddon() : nullptr) {
        for (const Ref<LoadArea>& area : owner->LoadAreas()) {
            if (area) {
                candidates.push_back(area.Get());
            }
        }
    } else if (const Truck* activeTruck = FindActiveTruck(); activeTruck && !inside) {
        // Only for a bundle outside any area: one that lies in an area without an owner gets no
        // candidates and so null.
        candidates = TruckLoadAreas(*activeTruck);
    }
    // Measured from the first point even when the second is the one inside.
    const Vec3 from = Point1() ? Point1()->Owner().Position() : Owner().Position();
    LoadArea* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (LoadArea* area : candidates) {
        const float distance = glm::distance(area->Owner().Position(), from);
        // The comparison is strict, so of two areas equally far away the earlier in the list wins.
        if (area->GetLogsType() == logsType && distance < nearestDistance) {
            nearest = area;
            nearestDistance = distance;
        }
    }
    return nearest;
}

// Does nothing when there is no button, so UpdateButton can call it at every look.
void ManualLogs::DestroyManualLogsButton() {
    if (Object* button = manualLogsButton.Get()) {
        button->Destroy();
    }
    manualLogsButton = nullptr;
}

void ManualLogs::InstantiateButton() {
    if (manualLogsButtonTemplate) {
        manualLogsButton = Ports::CreateManualLogsButton(*manualLogsButtonTemplate, *this);
    }
}

bool ManualLogs::IsActiveTruckHasCrane() const {
    const Truck* activeTruck = FindActiveTruck();
    return activeTruck &&
           std::ranges::any_of(Ports::PlacedLogsCarriers(*activeTruck), [](auto* addon) { return addon->IsCrane(); });
}

Object* ManualLogs::GetLoadableObject(const Collider& collider) {
    const Object& hit = collider.Owner();
    // Trailers are tried before trucks, so an object that sits within both counts for the trailer.
    // Both collision callbacks use this lookup, so that a contact is taken off the same object
    // that it was added to.
    for (Object* trailer : Ports::LevelTrailers()) {
        if (trailer && hit.IsWithin(*trailer)) {
            return trailer;
        }
    }
    if (const TrucksManager* trucks = TrucksManager::Instance().Get()) {
        for (const Ref<Truck>& truck : trucks->Trucks()) {
            if (truck && hit.IsWithin(truck->Owner())) {
                return &truck->Owner();
            }
        }
    }
    return nullptr;
}

bool ManualLogs::QualifiesForButton(const LoadCheckPoint* point, const Truck* activeTruck) const {
    if (!point || !point->IsInsideLoadArea()) {
        return false;
    }
    const LoadArea& area = *point->GetLoadArea();
    const Truck* owner = area.OwnerAddon() ? area.OwnerAddon()->CarrierTruck() : nullptr;
    // The area itself must be upright, and it must belong to the driven truck. A crane on the
    // driven truck lifts the second condition, so areas of other trucks and of free trailers
    // qualify too.
    return area.Owner().Up().y > uprightUp && ((owner && owner == activeTruck) || IsActiveTruckHasCrane());
}

void ManualLogs::UpdateButton() {
    const Truck* activeTruck = FindActiveTruck();
    const bool lies = QualifiesForButton(Point1(), activeTruck) || QualifiesForButton(Point2(), activeTruck);
    const TruckControl* control = TruckControl::Instance().Get();
    const bool pedals = control && (control->IsAccelerating() || control->IsDecelerating());
    // One end in a qualifying area is enough. The driven truck must also be near and upright with
    // neither pedal in use, so driving off takes the button away at the next look.
    if (lies && activeTruck && glm::distance(Owner().Position(), activeTruck->Owner().Position()) <= buttonReach &&
        activeTruck->Owner().Up().y > uprightUp && !pedals) {
        // A button that is already there is kept, not made anew at every look.
        if (!manualLogsButton) {
            InstantiateButton();
        }
    } else {
        DestroyManualLogsButton();
    }
}

Routine ManualLogs::CheckPointsInsideLoadAreaRoutine() {
    while (true) {
        UpdateButton();
        co_await GameSeconds(checkInterval);
    }
}

bool ManualLogs::IsOnActiveTruck(const Object& crane) const {
    const Truck* activeTruck = FindActiveTruck();
    return activeTruck && crane.IsWithin(activeTruck->Owner());
}

void ManualLogs::OnCraneActivate(Object& crane) {
    if (!IsOnActiveTruck(crane)) {
        return;
    }
    // The crane offers a button on every bundle in its reach, wherever it lies.
    pointInsideRoutine.Stop();
    // The reach is measured to the crane here, whereas UpdateButton measures it to the truck.
    if (!manualLogsButton && glm::distance(Owner().Position(), crane.Position()) <= buttonReach) {
        InstantiateButton();
    }
}

void ManualLogs::OnCraneDeactivate(Object& crane) {
    if (IsOnActiveTruck(crane)) {
        // The crane's button goes regardless of where the bundle lies. The restarted routine looks
        // before its first wait and puts up a new one if its own conditions hold.
        DestroyManualLogsButton();
        pointInsideRoutine = Restart(pointInsideRoutine, CheckPointsInsideLoadAreaRoutine());
    }
}

void ManualLogs::OnWake() {
    body = Owner().Get<RigidBody>();
    groundLayerMask = Layer::Named("TerrainGround");
    // The bundle's kind overrides what the scene set on its points, because IsCorrectLoadArea
    // compares an area with the point's kind and not with the bundle's.
    for (LoadCheckPoint* point : {Point1(), Point2()}) {
        if (point) {
            point->SetLogsType(logsType);
        }
    }
}

void ManualLogs::OnFirstFrame() {
    pointInsideRoutine = StartRoutine(CheckPointsInsideLoadAreaRoutine());
    // A derived class can stay out of the level's list through IsKeptByLevel, as the challenge
    // bundles do. OnDestroy repeats the test so that only a listed bundle is removed.
    if (Ports::HasManualLogsManager() && IsKeptByLevel()) {
        Ports::AddManualLogs(*this);
    }
    if (auto* activated = Ports::CraneActivateEvent()) {
        activated->Add(this, &ManualLogs::OnCraneActivate);
    }
    if (auto* deactivated = Ports::CraneDeactivateEvent()) {
        deactivated->Add(this, &ManualLogs::OnCraneDeactivate);
    }
}

void ManualLogs::OnDestroy() {
    // The routine stops before the button goes, so that no later look can put up another.
    StopAllRoutines();
    DestroyManualLogsButton();
    if (Ports::HasManualLogsManager() && IsKeptByLevel()) {
        Ports::RemoveManualLogs(*this);
    }
    if (auto* activated = Ports::CraneActivateEvent()) {
        activated->Remove(this, &ManualLogs::OnCraneActivate);
    }
    if (auto* deactivated = Ports::CraneDeactivateEvent()) {
        deactivated->Remove(this, &ManualLogs::OnCraneDeactivate);
    }
}

void ManualLogs::OnCollisionEnter(const Collision& collision) {
    // The flag is only set here: leaving the ground again does not clear it in OnCollisionExit.
    if (collision.collider.Owner().GetLayer() == groundLayerMask) {
        isScattered = true;
    }
    if (Object* loadable = GetLoadableObject(collision.collider)) {
        Ports::AddLoadableCollision(*loadable);
    }
}

void ManualLogs::OnCollisionExit(const Collision& collision) {
    if (Object* loadable = GetLoadableObject(collision.collider)) {
        Ports::RemoveLoadableCollision(*loadable);
    }
}

}  // namespace Korvane::Physics::Trucks
