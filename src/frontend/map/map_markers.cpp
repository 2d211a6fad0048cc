#include "frontend/map/map_markers.h"

#include "engine/ui/text/format.h"
#include "framework/services/services_manager.h"
#include "frontend/map/map_manager.h"
#include "interface/ports.h"
#include "levels/locators/garage.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Gui {

using namespace Engine;
using Physics::Trucks::TrucksManager;
using Vek::Services::Localize;

float MarkerScale(float zoom, float scaleMin, float scaleMax, float scaleMultipler) {
    const auto& map = MapManager::Instance();
    float limited = std::min(std::max(zoom, scaleMin), scaleMax);
    if (map) {
        limited = std::min(std::max(limited, map->CameraZoomMin()), map->CameraZoomMax());
    }
    return limited * scaleMultipler;
}

namespace {

void ApplyCurrentZoom(Object& owner, float scaleMin, float scaleMax, float scaleMultipler) {
    if (const auto& map = MapManager::Instance()) {
        owner.SetLocalScale(Vec3(MarkerScale(map->CameraZoom(), scaleMin, scaleMax, scaleMultipler)));
    }
}

}  // namespace

// Stations

void MapLocatorMarker::Describe(Type<MapLocatorMarker>& type) {
    type.Field("label", &MapLocatorMarker::label)
        .Field("arrow", &MapLocatorMarker::arrow)
        .Field("scaleMin", &MapLocatorMarker::scaleMin)
        .Field("scaleMax", &MapLocatorMarker::scaleMax)
        .Field("scaleMultipler", &MapLocatorMarker::scaleMultipler);
}

void MapLocatorMarker::OnFirstFrame() {
    // A hint may have asked for the arrow before the map was first opened; that request stands.
    if (arrow && !isArrowRequested) {
        arrow->SetActive(false);
    }
}

void MapLocatorMarker::Init(Level::Locator::Base& value) {
    locator = &value;
    isArrowRequested = false;
    if (arrow) {
        arrow->SetActive(false);
    }
    ApplyCurrentZoom(Owner(), scaleMin, scaleMax, scaleMultipler);
}

void MapLocatorMarker::Refresh() {
    Owner().SetActive(locator && locator->Owner().IsActiveInTree());
}

void MapLocatorMarker::SetActiveHintArrow(bool value) {
    isArrowRequested = value;
    if (arrow) {
        arrow->SetActive(value);
    }
}

void MapLocatorMarker::OnScaleChangedHandler(float zoom) {
    Owner().SetLocalScale(Vec3(MarkerScale(zoom, scaleMin, scaleMax, scaleMultipler)));
}

void MapLocatorMarker::SetLabelText(const std::string& text) {
    if (label) {
        label->SetText(text);
        RefreshOverlay();
    }
}

void GarageMapLocatorMarker::Refresh() {
    MapLocatorMarker::Refresh();
    const auto* garage = dynamic_cast<const Level::Locator::Garage*>(Locator());
    std::string text = Localize("game_locator_garage");
    if (garage && garage->IsLocked()) {
        text += Format("\n<size=60%>({0} {1}/{2})</size>", Localize("game_item_locked"), garage->Progress(),
                       garage->RequiredGaragePoints());
    }
    SetLabelText(text);
}

void GarageMapLocatorMarker::SetActiveHintArrow(bool value) {
    const auto* garage = dynamic_cast<const Level::Locator::Garage*>(Locator());
    MapLocatorMarker::SetActiveHintArrow(value && garage && garage->IsLocked());
}

// Trucks

void MapTruck::Describe(Type<MapTruck>& type) {
    type.Field("activeColor", &MapTruck::activeColor)
        .Field("inactiveColor", &MapTruck::inactiveColor)
        .Field("inactiveRecallableColor", &MapTruck::inactiveRecallableColor)
        .Field("activeMaterial", &MapTruck::activeMaterial)
        .Field("inactiveMaterial", &MapTruck::inactiveMaterial)
        .Field("truckRenderer", &MapTruck::truckRenderer)
        .Field("activeArrow", &MapTruck::activeArrow)
        .Field("labelCanvas", &MapTruck::labelCanvas)
        .Field("truckLabelText", &MapTruck::truckLabelText)
        .Field("locked", &MapTruck::locked)
        .Field("scaleMin", &MapTruck::scaleMin)
        .Field("scaleMax", &MapTruck::scaleMax)
        .Field("scaleMultipler", &MapTruck::scaleMultipler);
}

void MapTruck::SetTruck(Truck* value) {
    truck = value;
    cachedTruckPosition = Vec3(infinity);
    RefreshOverlay();
    UpdateTruckTransform();
}

void MapTruck::OnFirstFrame() {
    if (const auto& trucks = TrucksManager::Instance()) {
        trucks->OnActiveTruckChanged.Add(this, &MapTruck::RefreshOverlay);
        isSubscribed = true;
    }
    ApplyCurrentZoom(Owner(), scaleMin, scaleMax, scaleMultipler);
}

void MapTruck::OnDestroy() {
    OnVisible.Clear();
    if (const auto& trucks = TrucksManager::Instance(); trucks && isSubscribed) {
        trucks->OnActiveTruckChanged.Remove(this, &MapTruck::RefreshOverlay);
    }
}

void MapTruck::RefreshOverlay() {
    const auto& trucks = TrucksManager::Instance();
    if (!truck || !trucks) {
        return;
    }
    const auto* data = trucks->GetTruckData(*truck);
    if (!data) {
        return;
    }
    const bool isActive = truck->Active();
    if (truckLabelText) {
        const bool isRecallable = data->IsRecallable() && !Ports::IsChallengeLevel() && !Ports::IsTutorialLevel();
        truckLabelText->SetText(isActive ? Localize("game_you") : Localize(data->LocalizationID()));
        truckLabelText->SetColor(isActive ? activeColor : isRecallable ? inactiveRecallableColor : inactiveColor);
    }
    if (truckRenderer) {
        const auto& material = isActive ? activeMaterial : inactiveMaterial;
        if (material) {
            truckRenderer->SetMaterial(material);
        }
    }
    if (activeArrow) {
        activeArrow->SetActive(isActive);
    }
}

void MapTruck::OnFrame() {
    UpdateTruckTransform();
    if (truck && locked && locked->IsActiveSelf() != truck->Locked()) {
        locked->SetActive(truck->Locked());
    }
    if (truckRenderer && truckRenderer->IsVisible() != isVisible) {
        isVisible = truckRenderer->IsVisible();
        OnVisible.Raise(*this);
    }
}

void MapTruck::UpdateTruckTransform() {
    const auto& map = MapManager::Instance();
    if (!truck || !map) {
        return;
    }
    const Vec3 position = truck->Owner().Position();
    const Vec3 moved = glm::abs(position - cachedTruckPosition);
    if (moved.x > 0.01f || moved.y > 0.01f || moved.z > 0.01f || std::isnan(moved.x)) {
        cachedTruckPosition = position;
        Owner().SetLocalPosition(map->WorldPositionToMapPosition(position));
        Owner().SetLocalEuler({0.0f, truck->Owner().Euler().y, 0.0f});
        if (labelCanvas && map->MapCamera()) {
            labelCanvas->SetRotation(map->MapCamera()->Owner().Rotation());
        }
    }
}

void MapTruck::OnScaleChangedHandler(float zoom) {
    Owner().SetLocalScale(Vec3(MarkerScale(zoom, scaleMin, scaleMax, scaleMultipler)));
}

}  // namespace Korvane::Gui
