#include "frontend/map/map_markers.h"

#include "engine/ui/graphics/canvas.h"
#include "engine/ui/text/format.h"
#include "framework/services/services_manager.h"
#include "frontend/map/map_manager.h"
#include "interface/ports.h"
#include "levels/locators/garage.h"
#include "levels/locators/lumber_mill.h"
#include "levels/locators/map_marks.h"
#include "trucks/addons/truck_addon.h"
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

std::string ProgressLine(std::string_view textId, int progress, int required) {
    return Format("\n<size=60%>({0} {1}/{2})</size>", Localize(textId), progress, required);
}

/// Places a mark at a world point and turns it to a yaw, once the point has moved by more than a hundredth.
bool FollowOnMap(Object& mark, const Vec3& position, float yaw, Vec3& cached) {
    const auto& map = MapManager::Instance();
    const Vec3 moved = glm::abs(position - cached);
    // Written so that a first look, from infinity, moves it too.
    const bool isStill = moved.x <= 0.01f && moved.y <= 0.01f && moved.z <= 0.01f;
    if (!map || isStill) {
        return false;
    }
    cached = position;
    mark.SetLocalPosition(map->WorldPositionToMapPosition(position));
    mark.SetLocalEuler({0.0f, yaw, 0.0f});
    return true;
}

}  // namespace

// Stations

void MapLocatorMarker::Describe(Type<MapLocatorMarker>& type) {
    type.Field("label", &MapLocatorMarker::label)
        .Field("arrow", &MapLocatorMarker::arrow)
        .Field("labelTextId", &MapLocatorMarker::labelTextId)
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
    if (!labelTextId.empty()) {
        SetLabelText(Localize(labelTextId));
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
        text += ProgressLine("game_item_locked", garage->Progress(), garage->RequiredGaragePoints());
    }
    SetLabelText(text);
}

void GarageMapLocatorMarker::SetActiveHintArrow(bool value) {
    const auto* garage = dynamic_cast<const Level::Locator::Garage*>(Locator());
    MapLocatorMarker::SetActiveHintArrow(value && garage && garage->IsLocked());
}

void LumberMillMapLocatorMarker::Refresh() {
    MapLocatorMarker::Refresh();
    const auto* mill = dynamic_cast<const Level::Locator::LumberMill*>(Locator());
    std::string text = Localize("game_locator_lumber_mill");
    if (mill) {
        text += ProgressLine("game_items_delivered", mill->Progress(), mill->RequiredPoints());
    }
    SetLabelText(text);
}

void LumberMillMapLocatorMarker::SetActiveHintArrow(bool value) {
    const auto* mill = dynamic_cast<const Level::Locator::LumberMill*>(Locator());
    MapLocatorMarker::SetActiveHintArrow(value && mill && !mill->IsCompleted());
}

void LogScavengeMapLocatorMarker::Refresh() {
    const auto* pile = dynamic_cast<const Level::Locator::ILogScavengeMapInfo*>(Locator());
    std::string state;
    if (!pile || !pile->IsExplored()) {
        state = Localize("game_logs_scavenge_unexplored");
    } else if (pile->IsEmptyPile()) {
        state = Localize("game_logs_scavenge_empty");
    } else {
        state = Format("{0} x {1}", pile->LogsCount(), Localize(pile->LogsStringId()));
    }
    SetLabelText(Localize("game_locator_logs_scavenge") + Format("\n<size=60%>({0})</size>", state));
}

void LogScavengeMapLocatorMarker::SetActiveHintArrow(bool value) {
    const auto* pile = dynamic_cast<const Level::Locator::ILogScavengeMapInfo*>(Locator());
    MapLocatorMarker::SetActiveHintArrow(value && pile && pile->IsExplored());
}

void RescueUralMapLocatorMarker::Describe(Type<RescueUralMapLocatorMarker>& type) {
    type.Base<MapLocatorMarker>().Field("activator", &RescueUralMapLocatorMarker::activator);
}

void RescueUralMapLocatorMarker::Init(Level::Locator::Base& value) {
    MapLocatorMarker::Init(value);
    if (activator) {
        activator->SetToggled(true);
    }
    if (auto* changer = dynamic_cast<Level::Locator::ILocatorDataChanger*>(&value)) {
        changer->OnDataChanged().Add(this, &RescueUralMapLocatorMarker::OnDataChangedHandler);
    }
}

void RescueUralMapLocatorMarker::OnDataChangedHandler() {
    if (activator) {
        activator->SetToggled(false);
    }
}

void RescueUralMapLocatorMarker::Refresh() {
    MapLocatorMarker::Refresh();
    const auto* named = dynamic_cast<const Level::Locator::ILocatorChallengeLockedTruck*>(Locator());
    const Physics::Trucks::Truck* truck = named ? named->Truck() : nullptr;
    const auto& trucks = TrucksManager::Instance();
    const auto* data = truck && trucks ? trucks->GetTruckData(*truck) : nullptr;
    if (data) {
        SetLabelText(Localize(data->LocalizationID()));
    }
}

void LogsMapLocatorMarker::Describe(Type<LogsMapLocatorMarker>& type) {
    type.Base<MapLocatorMarker>().Field("markerTransform", &LogsMapLocatorMarker::markerTransform);
}

void LogsMapLocatorMarker::OnWake() {
    if (!markerTransform) {
        markerTransform = &Owner();
    }
}

void LogsMapLocatorMarker::OnEnable() {
    RefreshOverlay();
    UpdatePosition();
}

void LogsMapLocatorMarker::Init(Level::Locator::Base& value) {
    MapLocatorMarker::Init(value);
    Owner().SetActive(false);
    if (auto* changer = dynamic_cast<Level::Locator::ILocatorDataChanger*>(&value)) {
        changer->OnDataChanged().Add(this, &LogsMapLocatorMarker::OnDataChangedHandler);
    }
}

void LogsMapLocatorMarker::AttachLog(ChallengeManualLogs& pack) {
    if (log) {
        return;
    }
    log = &pack;
    UpdatePosition();
}

void LogsMapLocatorMarker::UpdatePosition() {
    const auto& map = MapManager::Instance();
    if (log && map && markerTransform) {
        markerTransform->SetLocalPosition(map->WorldPositionToMapPosition(log->Owner().Position()));
    }
}

void LogsMapLocatorMarker::FlipVisibility() {
    Owner().SetActive(!Owner().IsActiveSelf());
}

// Edge arrows

void MapArrow::Describe(Type<MapArrow>& type) {
    type.Field("targetTransform", &MapArrow::targetTransform).Field("arrowSize", &MapArrow::arrowSize);
}

void MapArrow::OnLateFrame() {
    if (!targetTransform) {
        return;
    }
    // The arrow stands on the map, so it is the map's camera that sees it while the map is open.
    const auto& map = MapManager::Instance();
    Camera* camera =
        map && map->MapCamera() && map->MapCamera()->IsActiveAndEnabled() ? map->MapCamera() : Camera::Main();
    if (!camera) {
        return;
    }
    const Vec3 target = targetTransform->Position();
    const Vec3 screen = camera->WorldToScreenPoint(target);
    const Vec2 size = Vec2(camera->PixelSize());
    const Vec2 low = arrowSize;
    const Vec2 high = glm::max(size - arrowSize, low);
    const Vec3 limited{glm::clamp(screen.x, low.x, high.x), glm::clamp(screen.y, low.y, high.y), screen.z};
    const Vec3 q = camera->ScreenToWorldPoint(limited);
    const Vec2 offset = Vec2(q.x, q.z) - Vec2(target.x, target.z);
    if (glm::dot(offset, offset) <= 0.0001f) {
        return;
    }
    float height = q.y;
    if (map) {
        // The relief's height under q in the map's own frame, where the relief stands raised or lowered by its own
        // offset, taken back to the world.
        const Vec3 local = map->Owner().InverseTransformPoint(q);
        const float lift = map->MapMeshRenderer() ? map->MapMeshRenderer()->Owner().LocalPosition().y : 0.0f;
        height = map->Owner().TransformPoint({local.x, map->MapHeight({local.x, local.z}) + lift, local.z}).y;
    }
    Owner().SetPosition({q.x, height, q.z});
    Owner().SetRotation(LookRotation(camera->Owner().Forward(), q - target));
}

// Trailers

void MapTrailer::Describe(Type<MapTrailer>& type) {
    type.Field("labelText", &MapTrailer::labelText)
        .Field("scalableTransform", &MapTrailer::scalableTransform)
        .Field("scaleMin", &MapTrailer::scaleMin)
        .Field("scaleMax", &MapTrailer::scaleMax)
        .Field("scaleMultipler", &MapTrailer::scaleMultipler);
}

void MapTrailer::SetTrailer(TruckTrailer* value) {
    trailer = value;
    cachedTrailerPosition = Vec3(infinity);
    RefreshOverlay();
    UpdateTrailerTransform();
}

void MapTrailer::RefreshOverlay() {
    if (trailer && labelText) {
        labelText->SetText(Localize(trailer->Addon().GetAddonData().LocalizationID()));
    }
}

void MapTrailer::UpdateTrailerTransform() {
    if (trailer) {
        FollowOnMap(Owner(), trailer->Owner().Position(), trailer->Owner().Euler().y, cachedTrailerPosition);
    }
}

void MapTrailer::OnScaleChangedHandler(float zoom) {
    if (scalableTransform) {
        scalableTransform->SetLocalScale(Vec3(MarkerScale(zoom, scaleMin, scaleMax, scaleMultipler)));
    }
}

// Blockposts

bool IsTruckHasPlacedLog(const Physics::Trucks::Truck& truck) {
    const auto placed = truck.AddonsManager().PlacedAddons();
    return std::ranges::any_of(placed, [](const auto& addon) { return addon && addon->IsHasPlacedLog(); });
}

void MapBlockpost::Describe(Type<MapBlockpost>& type) {
    type.Field("activator", &MapBlockpost::activator)
        .Field("blockpostOpenedColor", &MapBlockpost::blockpostOpenedColor)
        .Field("blockpostClosedColor", &MapBlockpost::blockpostClosedColor)
        .Field("captionText", &MapBlockpost::captionText)
        .Field("descriptionText", &MapBlockpost::descriptionText)
        .Field("scaleMin", &MapBlockpost::scaleMin)
        .Field("scaleMax", &MapBlockpost::scaleMax)
        .Field("scaleMultipler", &MapBlockpost::scaleMultipler);
}

void MapBlockpost::OnFirstFrame() {
    ApplyCurrentZoom(Owner(), scaleMin, scaleMax, scaleMultipler);
}

void MapBlockpost::RefreshOverlay() {
    const auto* truck = Physics::Trucks::FindActiveTruck();
    isClosed = truck && IsTruckHasPlacedLog(*truck);
    if (activator) {
        activator->SetToggled(!isClosed);
    }
    const Color color = isClosed ? blockpostClosedColor : blockpostOpenedColor;
    if (captionText) {
        captionText->SetText(Localize(isClosed ? "game_blockpost_closed" : "game_blockpost_opened"));
        captionText->SetColor(color);
    }
    if (descriptionText) {
        descriptionText->SetText(Localize(isClosed ? "game_blockpost_closed_help" : "game_blockpost_opened_help"));
        descriptionText->SetColor(color);
    }
}

void MapBlockpost::OnScaleChangedHandler(float zoom) {
    Owner().SetLocalScale(Vec3(MarkerScale(zoom, scaleMin, scaleMax, scaleMultipler)));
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
    // The active truck's name is drawn over those of the trucks around it.
    if (auto* canvas = labelCanvas ? labelCanvas->Get<Ui::Canvas>() : nullptr) {
        canvas->SetSortingOrder(isActive ? 1 : 0);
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
    if (FollowOnMap(Owner(), truck->Owner().Position(), truck->Owner().Euler().y, cachedTruckPosition)) {
        if (labelCanvas && map->MapCamera()) {
            labelCanvas->SetRotation(map->MapCamera()->Owner().Rotation());
        }
    }
}

void MapTruck::OnScaleChangedHandler(float zoom) {
    Owner().SetLocalScale(Vec3(MarkerScale(zoom, scaleMin, scaleMax, scaleMultipler)));
}

}  // namespace Korvane::Gui
