/*
 * Runs the map screen: a small relief of the level seen by its own camera, with fog, markers and a
 * route the player can edit. `Show` and `Hide` swap cameras and HUD and carry the route between a
 * world copy and a map copy; `CurrentRoute` picks one by `isShown`. World points reach the map
 * through `WorldPositionToMapPosition`, and taps go back through `HitMap` and
 * `MapPositionToWorld`. Route point 0 is the start and has no marker, so marker i stands for point
 * i + 1. `UncloakMap` reports a moving object's position to the fog.
 */
#include "frontend/map/map_manager.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/assets/texture.h"
#include "engine/render/screen.h"
#include "engine/ui/events/raycast.h"
#include "engine/ui/graphics/canvas.h"
#include "framework/services/services_manager.h"
#include "framework/tools/invoke_tools.h"
#include "frontend/map/map_markers.h"
#include "frontend/map/navigation.h"
#include "interface/hud/game_hud.h"
#include "interface/menus/menu_manager.h"
#include "interface/ports.h"
#include "levels/challenges/destination_order.h"
#include "levels/core/level_manager.h"
#include "levels/locators/map_marks.h"
#include "terrain/world/terrain_world.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/trailers/trailers_manager.h"
#include "trucks/trailers/truck_trailer.h"

namespace Korvane::Gui {

using namespace Engine;
using namespace Vek::Tools::Gestures;
using GameTerrain::TerrainWorld;
using LocatorType = Level::Locator::Type;
using Physics::Trucks::TrucksManager;
using Vek::Services::ServicesManager;

namespace {

/// The level's bounds as (x, z of the low corner, width, depth); a unit square without a terrain.
Vec4 WorldBounds() {
    const auto& terrain = TerrainWorld::Instance();
    return terrain ? terrain->WorldBounds() : Vec4(0.0f, 0.0f, 1.0f, 1.0f);
}

Int2 BlocksCount() {
    const auto& terrain = TerrainWorld::Instance();
    return terrain ? terrain->Blocks().Size() : Int2(0);
}

float GroundHeight(float x, float z) {
    const auto& terrain = TerrainWorld::Instance();
    return terrain ? terrain->GetHeight({x, z}) : 0.0f;
}

}  // namespace

void MapManager::Describe(Type<MapManager>& type) {
    type.Field("mapTruckTemplate", &MapManager::mapTruckTemplate)
        .Field("mapTrailerTemplate", &MapManager::mapTrailerTemplate)
        .Field("mapBlockpostTemplate", &MapManager::mapBlockpostTemplate)
        .Field("mapGarageTemplate", &MapManager::mapGarageTemplate)
        .Field("mapWatchPointTemplate", &MapManager::mapWatchPointTemplate)
        .Field("mapLogKioskTemplate", &MapManager::mapLogKioskTemplate)
        .Field("mapLogScavengeTemplate", &MapManager::mapLogScavengeTemplate)
        .Field("mapFuelStationTemplate", &MapManager::mapFuelStationTemplate)
        .Field("mapLogStationTemplate", &MapManager::mapLogStationTemplate)
        .Field("mapTargetTemplate", &MapManager::mapTargetTemplate)
        .Field("mapNavigationMarkerTemplate", &MapManager::mapNavigationMarkerTemplate)
        .Field("worldNavigationTemplate", &MapManager::worldNavigationTemplate)
        .Field("mapNavigationTemplate", &MapManager::mapNavigationTemplate)
        .Field("distanceMenu", &MapManager::distanceMenu)
        .Field("mapCamera", &MapManager::mapCamera)
        .Field("mapMeshRenderer", &MapManager::mapMeshRenderer)
        .Field("trucksTransform", &MapManager::trucksTransform)
        .Field("reliefPicture", &MapManager::reliefPicture)
        .Field("heightRange", &MapManager::heightRange)
        .Field("cameraZoom", &MapManager::cameraZoom)
        .Field("cameraZoomMin", &MapManager::cameraZoomMin)
        .Field("cameraZoomMax", &MapManager::cameraZoomMax)
        .Field("cameraZoomMultiplier", &MapManager::cameraZoomMultiplier)
        .Field("cameraMoveMultiplier", &MapManager::cameraMoveMultiplier)
        .Field("cameraLeftBottomBorderOffset", &MapManager::cameraLeftBottomBorderOffset)
        .Field("cameraRightUpBorderOffset", &MapManager::cameraRightUpBorderOffset)
        .Field("cameraZoomMultiplierInput", &MapManager::cameraZoomMultiplierInput)
        .Field("cameraMoveMultiplierInput", &MapManager::cameraMoveMultiplierInput)
        .Field("horizontalAxisName", &MapManager::horizontalAxisName)
        .Field("verticalAxisName", &MapManager::verticalAxisName)
        .Field("changeAxisButtonName", &MapManager::changeAxisButtonName)
        .Method("Show", &MapManager::Show)
        .Method("Hide", &MapManager::Hide)
        .Method("OnDistanceMenuOk", &MapManager::OnDistanceMenuOk);
}

// Lifecycle

void MapManager::OnInit() {
    // Subscribed ahead of the first frame, so that a grid from a save can arrive before
    // `InitCloakin`, which then leaves it alone.
    if (const auto& services = ServicesManager::Instance()) {
        services->FileSave().OnAfterLoad().Add(this, &MapManager::OnAfterLoadFileSave);
        services->FileSave().OnBeforeSave().Add(this, &MapManager::OnBeforeSaveFileSave);
    }
}

void MapManager::OnFirstFrame() {
    Owner().SetActive(false);
    BuildRelief();
    SetupRoutes();
    InitCloakin();
    InitBlockposts();
    const Int2 screen = Screen::Size();
    // Shrinks the first gesture setting on small screens and does not enlarge it on big ones: 1080
    // x 480 gives 0.67 and so about 6.7, while 1080 x 1920 stays at 10.
    const float tapScale =
        std::min({static_cast<float>(screen.x) / 720.0f, static_cast<float>(screen.y) / 720.0f, 1.0f});
    gesturesController.emplace(10.0f * tapScale, 5.0f, 5.0f);
    gesturesController->OnTap.Add(this, &MapManager::OnTap);
    gesturesController->OnSwipe.Add(this, &MapManager::OnSwipe);
    gesturesController->OnPinch.Add(this, &MapManager::OnPinch);
    if (distanceMenu) {
        OnCameraZoomChanged.Add(distanceMenu.Get(), &MapDistanceMenu::OnScaleChangedHandler);
        SeenThroughMapCamera(distanceMenu->Owner());
        distanceMenu->Owner().SetActive(false);
    }
}

// Both routes are made beside the map, under its parent, not below it: `Hide` switches the map's
// object off, and the world route has to stay visible then.
void MapManager::SetupRoutes() {
    if (worldNavigationTemplate) {
        worldNavigation = &Instantiate(*worldNavigationTemplate, {.parent = Owner().Parent()});
    }
    if (mapNavigationTemplate) {
        mapNavigation = &Instantiate(*mapNavigationTemplate, {.parent = Owner().Parent()});
        // The map route keeps world points, and its lines stand so that the world falls onto the relief.
        const Vec4 bounds = WorldBounds();
        const Vec3 p = mapMeshRenderer ? mapMeshRenderer->Owner().LocalPosition() : Vec3(0.0f);
        const Vec3 s = mapMeshRenderer ? mapMeshRenderer->Owner().LocalScale() : Vec3(1.0f);
        // The legs take their heights from the relief's collider, so their frame stands at the map's own height.
        const Vec3 origin =
            Owner().TransformPoint({p.x - s.x * bounds.x / bounds.z, 0.0f, p.z - s.z * bounds.y / bounds.w});
        // Origin and scale together repeat `WorldPositionToMapPosition`. With the relief at x -5
        // and 10 wide, and a level from -500 with a width of 1000, the local origin is 0 and the
        // scale 0.01, so world x 250 lands on 2.5.
        const Vec3 scale(s.x / bounds.z, s.y / heightRange, s.z / bounds.w);
        mapNavigation->SetLinesFrame(mapNavigation->Owner().InverseTransformPoint(origin), scale);
    }
    if (const auto& trucks = TrucksManager::Instance()) {
        // A lambda cannot be named again for removal, so it is filed under `this` and `OnRelease`
        // drops it by owner. Both copies of the route are brought up to date, whatever `isShown`
        // says.
        trucks->OnActiveTruckChanged.Add(this, [this] {
            if (worldNavigation) {
                worldNavigation->UpdateNavigation();
            }
            if (mapNavigation) {
                mapNavigation->UpdateNavigationPoint();
            }
        });
        isRouteSubscribed = true;
    }
}

void MapManager::OnRelease() {
    OnCameraZoomChanged.Clear();
    RemoveAllNavigationMarkers();
    if (const auto& trucks = TrucksManager::Instance(); trucks && isRouteSubscribed) {
        trucks->OnActiveTruckChanged.RemoveOwnedBy(this);
    }
    gesturesController.reset();
    if (const auto& services = ServicesManager::Instance()) {
        services->FileSave().OnAfterLoad().Remove(this, &MapManager::OnAfterLoadFileSave);
        services->FileSave().OnBeforeSave().Remove(this, &MapManager::OnBeforeSaveFileSave);
    }
    if (cloakingData) {
        cloakingData->Dispose();
    }
    OnVisibleTruckMarker.Clear();
}

void MapManager::OnFrame() {
    if (!isShown) {
        return;
    }
    UpdateInput();
    if (gesturesController) {
        gesturesController->Update();
    }
    // Cleared after the gestures have run, so that a marker drag reported since the last frame
    // still blocks the swipe it would otherwise turn into.
    swipeDisabled = false;
}

// Showing

void MapManager::Show() {
    if (isShown) {
        return;
    }
    // Set before the setup calls below, since `CurrentRoute` reads it and must give them the map's
    // route.
    isShown = true;
    if (Camera* main = Camera::Main(); main && main != mapCamera.Get()) {
        mainCamera = main;
        main->Owner().SetActive(false);
    }
    Owner().SetActive(true);
    if (worldNavigation && mapNavigation) {
        UpdateNavigations(*worldNavigation, *mapNavigation);
    }
    if (const auto& hud = GameHud::Instance()) {
        hud->Hide();
    }
    if (const auto& menus = MenuManager::Instance()) {
        menus->Show(std::string(menuName));
        // Whoever takes the menu away, such as a close of all menus, takes the map with it: else the world's camera
        // and the HUD would stay off with nothing on the screen to bring them back.
        if (MenuComponent* menu = menus->GetMenu(menuName)) {
            // Remove before add keeps a single subscription however often the map is opened.
            menu->OnMenuHided().Remove(this, &MapManager::Hide);
            menu->OnMenuHided().Add(this, &MapManager::Hide);
        }
    }
    // Markers come before `SetupNavigation`, which hangs the distance menu on the last of them.
    // The fog texture is uploaded here as well, because painting while the map was closed changed
    // the grid alone.
    SetupNavigationMarkers();
    SetupNavigation();
    SetupCloakin();
    SetupBlockposts();
    SetupTrucks();
    SetupTrailers();
    SetupLocatorMarks();
    if (worldNavigation) {
        worldNavigation->UpdateNavigation();
    }
    if (mapNavigation) {
        mapNavigation->UpdateNavigationPoint();
    }
}

void MapManager::Hide() {
    if (!isShown) {
        return;
    }
    // Cleared first because hiding the menu below can raise `OnMenuHided`, which calls `Hide`
    // again; the second call then ends at the guard above.
    isShown = false;
    if (worldNavigation && mapNavigation) {
        UpdateNavigations(*mapNavigation, *worldNavigation);
        worldNavigation->UpdateNavigation();
    }
    if (distanceMenu) {
        distanceMenu->Owner().SetActive(false);
    }
    Owner().SetActive(false);
    if (mainCamera) {
        mainCamera->Owner().SetActive(true);
    }
    // Forgotten once it is back on; a later `Show` that finds no main camera would otherwise
    // revive this one on closing.
    mainCamera = {};
    if (const auto& menus = MenuManager::Instance()) {
        menus->Hide(std::string(menuName));
    }
    if (const auto& hud = GameHud::Instance()) {
        hud->Show();
    }
    if (gesturesController) {
        // `OnFrame` stops feeding the gestures while the map is hidden, so a touch still held now
        // must not live on into the next opening.
        gesturesController->ResetTouches();
    }
}

// Coordinates

Vec3 MapManager::WorldPositionToMapPosition(const Vec3& world) const {
    // A linear mapping of the level's bounds onto the relief's box, in the map's local space.
    // Heights are scaled on their own: with a `heightRange` of 100 and a relief 2 high, a world
    // height of 50 rises 1 above the relief's local y.
    const Vec4 bounds = WorldBounds();
    const Vec3 p = mapMeshRenderer ? mapMeshRenderer->Owner().LocalPosition() : Vec3(0.0f);
    const Vec3 s = mapMeshRenderer ? mapMeshRenderer->Owner().LocalScale() : Vec3(1.0f);
    return {p.x + s.x * (world.x - bounds.x) / bounds.z, p.y + s.y * world.y / heightRange,
            p.z + s.z * (world.z - bounds.y) / bounds.w};
}

// The inverse for the ground plane alone; `map.y` and the returned y are both z coordinates.
// Height has to be looked up with `GroundHeight`.
Vec2 MapManager::MapPositionToWorld(Vec2 map) const {
    const Vec4 bounds = WorldBounds();
    const Vec3 p = mapMeshRenderer ? mapMeshRenderer->Owner().LocalPosition() : Vec3(0.0f);
    const Vec3 s = mapMeshRenderer ? mapMeshRenderer->Owner().LocalScale() : Vec3(1.0f);
    return {bounds.x + bounds.z * (map.x - p.x) / s.x, bounds.y + bounds.w * (map.y - p.z) / s.z};
}

Vec3 MapManager::WorldToMapScale() const {
    const Vec4 bounds = WorldBounds();
    const Vec3 s = mapMeshRenderer ? mapMeshRenderer->Owner().LocalScale() : Vec3(1.0f);
    return {s.x / bounds.z, s.y / heightRange, s.z / bounds.w};
}

float MapManager::MapHeight(Vec2 map) const {
    const Vec2 ground = MapPositionToWorld(map);
    return GroundHeight(ground.x, ground.y) * WorldToMapScale().y;
}

Vec2 MapManager::ScreenDirectionToUV(Vec2 direction) {
    return direction / Vec2(Screen::Size());
}

Vec2 MapManager::ScreenDirectionToMap(Vec2 direction) const {
    // The half turn makes the map follow the finger: at yaw 0 a drag to the right, (1, 0), becomes
    // (-1, 0), so the camera goes left and the ground under it right.
    const float yaw = mapCamera ? mapCamera->Owner().LocalEuler().y : 0.0f;
    const Vec3 turned = FromEuler({0.0f, yaw + 180.0f, 0.0f}) * Vec3(direction.x, 0.0f, direction.y);
    return ScreenDirectionToUV({turned.x, turned.z});
}

Vec3 MapManager::ClampCameraPosition(const Vec3& position) const {
    const Vec3 s = mapMeshRenderer ? mapMeshRenderer->Owner().LocalScale() : Vec3(1.0f);
    // The border offsets shrink with the zoom: at half of `cameraZoomMax` half of each offset
    // applies. The share comes from whatever `cameraZoom` holds at the moment of the call.
    const float share = cameraZoom / cameraZoomMax;
    const Vec3 lower = -s / 2.0f + Vec3(cameraLeftBottomBorderOffset.x, 0.0f, cameraLeftBottomBorderOffset.y) * share;
    const Vec3 upper = Vec3(s.x / 2.0f, 50.0f, s.z / 2.0f) +
                       Vec3(cameraRightUpBorderOffset.x, 0.0f, cameraRightUpBorderOffset.y) * share;
    Vec3 clamped;
    for (int axis = 0; axis < 3; ++axis) {
        // Written so that NaN fails the first test and takes the upper bound, which the lower one may then raise.
        float value = position[axis];
        value = value < upper[axis] ? value : upper[axis];
        value = value > lower[axis] ? value : lower[axis];
        clamped[axis] = value;
    }
    return clamped;
}

Vec3 MapManager::CameraForward() const {
    return mapCamera ? mapCamera->Owner().LocalRotation() * Axis::forward : -Axis::up;
}

// Backs the camera off from the target by `cameraZoom` along its view, which puts the target in
// the middle of the picture unless the border clamp moves it.
void MapManager::SetCameraTargetWorldPosition(const Vec3& world) {
    if (mapCamera) {
        mapCamera->Owner().SetLocalPosition(
            ClampCameraPosition(WorldPositionToMapPosition(world) - CameraForward() * cameraZoom));
    }
}

// Raises the event on a real change alone. The markers and the distance menu rescale through it,
// so a direct write to `cameraZoom` would leave them at the old size.
void MapManager::SetCameraZoom(float value) {
    if (value != cameraZoom) {
        cameraZoom = value;
        OnCameraZoomChanged.Raise(value);
    }
}

// Off-screen points and points over a UI element are not for the map: without this a press on a
// button would also place a marker or drag the map.
bool MapManager::IsPointIgnored(Vec2 screenPoint) {
    return !Rect{Vec2(), Screen::Size()}.Contains(screenPoint) || Ui::Raycast(screenPoint) != nullptr;
}

// Camera moves

void MapManager::MoveCamera(const Vec3& delta) {
    if (mapCamera) {
        Object& camera = mapCamera->Owner();
        camera.SetLocalPosition(ClampCameraPosition(camera.LocalPosition() + delta));
    }
}

// Zoom is a distance along the view: from 10 to 8 the camera moves 2 forward. The move runs first,
// so its clamp still uses the old zoom's share of the borders.
void MapManager::ApplyZoom(float newZoom) {
    if (newZoom == cameraZoom) {
        return;
    }
    MoveCamera(-CameraForward() * (newZoom - cameraZoom));
    SetCameraZoom(newZoom);
}

// Gives the hit in the map's local space. It is empty without a camera, when the ray meets nothing
// on the map's own layer, or when it meets something there outside the relief's box.
std::optional<Vec3> MapManager::HitMap(Vec2 screenPoint) const {
    if (!mapCamera) {
        return std::nullopt;
    }
    const Ray ray = mapCamera->ScreenPointToRay(screenPoint);
    const auto hit = Engine::Physics::Raycast(ray, mapCamera->farClip, {.layers = LayerMask::Of(Owner().GetLayer())});
    if (!hit) {
        return std::nullopt;
    }
    const Vec3 local = Owner().InverseTransformPoint(hit->point);
    return IsInMapBox(local) ? std::optional<Vec3>(local) : std::nullopt;
}

bool MapManager::IsInMapBox(const Vec3& mapPoint) const {
    const Vec3 half = (mapMeshRenderer ? mapMeshRenderer->Owner().LocalScale() : Vec3(1.0f)) / 2.0f;
    return std::abs(mapPoint.x) < half.x && std::abs(mapPoint.y) < half.y && std::abs(mapPoint.z) < half.z;
}

// Adds the tapped place to the route, or starts a route from the active truck when there is none,
// and keeps markers and points in step. It edits the map's copy of the route; the world's copy
// gets the change when `Hide` hands it over.
void MapManager::OnTap(const Tap& tap) {
    if (IsPointIgnored(tap.Position())) {
        return;
    }
    const auto hit = HitMap(tap.Position());
    if (!hit || !mapNavigation) {
        return;
    }
    const Vec2 ground = MapPositionToWorld({hit->x, hit->z});
    WorldNavigation& route = *mapNavigation;
    // On a hard level the earlier targets are dropped before the new one is taken.
    if (Level::IsCurrentLevelHard()) {
        route.ClearNavigationPoints();
    }
    if (route.Length() != 0.0f) {
        // Caps the route at 16 points, the start and 15 targets. At 16 the last one makes room, so
        // a further tap moves the final target instead of adding one.
        if (route.NavigationPoints().size() > 15) {
            route.RemoveNavigationPoint(static_cast<int>(route.NavigationPoints().size()) - 1);
        }
        route.AddNavigationPoint(ground);
    } else {
        route.ClearNavigationPoints();
        route.SetupNavigationPoints(ActiveTruckGround(), ground);
    }
    // The counts after the edit tell whether a point was added or replaced. From 3 points to 4
    // with 2 markers, 3 >= 4 fails and the old markers stay; at the cap, with 15 markers and 16
    // points, 16 >= 16 holds and the last marker goes before the new one comes.
    if (!navigationMarkers.empty() && navigationMarkers.size() + 1 >= route.NavigationPoints().size()) {
        RemoveNavigationMarker(*navigationMarkers.back());
    }
    AddNavigationMarker(*hit);
    SetupNavigation();
}

void MapManager::OnSwipe(const Swipe& swipe) {
    // The position is tested in the first frame alone, so a swipe that began on the map may run on
    // across a control. A refused one has its finger ignored, as the first-frame test would not
    // catch it later.
    if (swipeDisabled || (swipe.IsFirstFrame() && IsPointIgnored(swipe.CurrentPosition()))) {
        if (gesturesController) {
            gesturesController->IgnoreTouch(swipe.FingerId());
        }
        return;
    }
    const Vec2 move = ScreenDirectionToMap(swipe.DeltaPosition());
    // Closer in, the same drag covers less ground: at half of `cameraZoomMax` the camera moves
    // half as far.
    MoveCamera(Vec3(move.x, 0.0f, move.y) * cameraMoveMultiplier * cameraZoom / cameraZoomMax);
}

void MapManager::OnPinch(Pinch pinch) {
    if (pinch.IsFirstFrame() &&
        (IsPointIgnored(pinch.CurrentPosition1()) || IsPointIgnored(pinch.CurrentPosition2()))) {
        if (gesturesController) {
            gesturesController->IgnoreTouch(pinch.Finger1Id());
        }
        return;
    }
    // Growth of the distance between the fingers in this frame: from 200 to 260 pixels is 60,
    // which lowers the zoom and brings the camera closer.
    const float spread = glm::length(pinch.CurrentPosition1() - pinch.CurrentPosition2()) -
                         glm::length(pinch.PrevPosition1() - pinch.PrevPosition2());
    ApplyZoom(std::clamp(cameraZoom - spread * cameraZoomMultiplier, cameraZoomMin, cameraZoomMax));
}

void MapManager::UpdateInput() {
    if (horizontalAxisName.empty() || verticalAxisName.empty() || changeAxisButtonName.empty()) {
        return;
    }
    // Per frame, not per second: a stick moves the map further at a higher frame rate.
    const float vertical = Input::GetAxis(verticalAxisName);
    // While the button is held, the vertical axis zooms instead of panning, and the horizontal one
    // is not read.
    if (Input::GetKey(changeAxisButtonName)) {
        ApplyZoom(std::clamp(cameraZoom - vertical * cameraZoomMultiplierInput, cameraZoomMin, cameraZoomMax));
        return;
    }
    const float horizontal = Input::GetAxis(horizontalAxisName);
    const Vec3 right = mapCamera ? mapCamera->Owner().LocalRotation() * Axis::right : Axis::right;
    const Vec3 forward = CameraForward();
    // Matches the pan to the way the camera faces: turned by 180 degrees, its right has a negative
    // x, so the push is mirrored. Zero counts as positive, so a camera looking straight down still
    // pans along z.
    const auto sign = [](float value) { return value < 0.0f ? -1.0f : 1.0f; };
    const Vec2 pan = Vec2(horizontal * sign(right.x), vertical * sign(forward.z)) * cameraMoveMultiplierInput *
                     cameraZoom / cameraZoomMax;
    if (pan != Vec2(0.0f)) {
        MoveCamera({pan.x, 0.0f, pan.y});
    }
}

// Markers

void MapManager::SetupTrucks() {
    const auto& trucks = TrucksManager::Instance();
    if (!trucks || !mapTruckTemplate || !trucksTransform) {
        return;
    }
    const auto& all = trucks->Trucks();
    // Rebuilt when the number of trucks has changed; with an equal number the old markers are kept
    // and refreshed below.
    if (mapTrucks.empty() || mapTrucks.size() != all.size()) {
        for (const auto& marker : mapTrucks) {
            if (marker) {
                // Taken off the event before the object goes, so that a later zoom does not call a
                // destroyed marker.
                OnCameraZoomChanged.Remove(marker.Get(), &MapTruck::OnScaleChangedHandler);
                marker->Owner().Destroy();
            }
        }
        mapTrucks.clear();
        for (const auto& truck : all) {
            auto& marker = Instantiate(*mapTruckTemplate, {.parent = trucksTransform.Get()});
            marker.SetTruck(truck.Get());
            marker.OnVisible.Add(this, [this](MapTruck& shown) { OnVisibleTruckMarker.Raise(shown); });
            OnCameraZoomChanged.Add(&marker, &MapTruck::OnScaleChangedHandler);
            // The event reports changes, so a new marker has to be given the present zoom by hand.
            marker.OnScaleChangedHandler(cameraZoom);
            mapTrucks.emplace_back(&marker);
        }
    }
    for (const auto& marker : mapTrucks) {
        if (!marker) {
            continue;
        }
        marker->UpdateTruckTransform();
        auto* truck = marker->GetTruck();
        // The active truck is shown whatever the fog says, and opening the map centres on it. The
        // marker was moved just above, so its position is current.
        if (truck && truck->Active()) {
            marker->Owner().SetActive(true);
            if (mapCamera) {
                mapCamera->Owner().SetLocalPosition(
                    ClampCameraPosition(marker->Owner().LocalPosition() - CameraForward() * cameraZoom));
            }
        } else if (truck) {
            const Vec3 at = truck->Owner().Position();
            const bool isHiddenLocked = Ports::IsChallengeLevel() && truck->Locked();
            marker->Owner().SetActive(!isHiddenLocked && IsUncloaked(at.x, at.z));
        }
    }
}

// Built anew at each opening, since trailers may have been hitched or dropped in between; a
// hitched one gets no marker.
void MapManager::SetupTrailers() {
    for (const auto& marker : mapTrailers) {
        if (marker) {
            OnCameraZoomChanged.Remove(marker.Get(), &MapTrailer::OnScaleChangedHandler);
            marker->Owner().Destroy();
        }
    }
    mapTrailers.clear();
    const auto& trailers = Physics::Trucks::TrailersManager::Instance();
    if (!trailers || !mapTrailerTemplate || !trucksTransform) {
        return;
    }
    for (const auto& trailer : trailers->Trailers()) {
        if (!trailer || trailer->IsAttachedToTruck()) {
            continue;
        }
        auto& marker = Instantiate(*mapTrailerTemplate, {.parent = trucksTransform.Get()});
        marker.SetTrailer(trailer.Get());
        const Vec3 at = trailer->Owner().Position();
        marker.Owner().SetActive(IsUncloaked(at.x, at.z));
        OnCameraZoomChanged.Add(&marker, &MapTrailer::OnScaleChangedHandler);
        marker.OnScaleChangedHandler(cameraZoom);
        mapTrailers.emplace_back(&marker);
    }
}

// May run again and again: a blockpost that already has a marker is skipped, so `SetupBlockposts`
// can call this at each opening without making doubles.
void MapManager::InitBlockposts() {
    if (!mapBlockpostTemplate) {
        return;
    }
    for (Object* blockpost : Level::Locator::Blockposts()) {
        const bool isMarked = std::ranges::any_of(
            mapBlockposts, [&](const auto& marker) { return marker && marker->Blockpost() == blockpost; });
        if (isMarked) {
            continue;
        }
        auto& marker = Instantiate(*mapBlockpostTemplate, {.parent = &Owner()});
        marker.Owner().SetLocalPosition(WorldPositionToMapPosition(blockpost->Position()));
        marker.Owner().SetLocalEuler({0.0f, blockpost->Euler().y, 0.0f});
        marker.SetBlockpost(blockpost);
        OnCameraZoomChanged.Add(&marker, &MapBlockpost::OnScaleChangedHandler);
        mapBlockposts.emplace_back(&marker);
    }
}

void MapManager::SetupBlockposts() {
    // A blockpost that came into the level after the map's first frame is marked now.
    InitBlockposts();
    for (const auto& marker : mapBlockposts) {
        if (marker) {
            const Object* blockpost = marker->Blockpost();
            const Vec3 at = blockpost ? blockpost->Position() : Vec3(infinity);
            // A marker whose blockpost is gone is switched off; the `&&` ends there and the
            // infinite position is not looked up in the fog.
            marker->Owner().SetActive(blockpost && IsUncloaked(at.x, at.z));
        }
    }
}

void MapManager::SetupLocatorMarks() {
    const auto& level = Level::LevelManager::Instance();
    if (!level) {
        return;
    }
    // Made once, on the first call that finds a level; without one the flag stays unset, and the
    // next call tries again.
    if (!isLocatorMarksMade) {
        isLocatorMarksMade = true;
        for (Level::Locator::Base* locator : level->Locators()) {
            const Object* chosen = nullptr;
            if (const auto* own = dynamic_cast<const Level::Locator::ILocatorMapMarker*>(locator)) {
                chosen = own->MapLocatorMarkerTemplate();
            }
            const auto fallback = [](const Ref<MapLocatorMarker>& marker) -> const Object* {
                return marker ? &marker->Owner() : nullptr;
            };
            // The locator's own template wins: once `chosen` is set, `Undefined` leads to the
            // default branch and the templates by type are passed over. A null locator takes the
            // same way, so its type is not read.
            switch (chosen || !locator ? LocatorType::Undefined : locator->Type()) {
                case LocatorType::Garage:
                    chosen = fallback(mapGarageTemplate);
                    break;
                case LocatorType::FuelStation:
                    chosen = fallback(mapFuelStationTemplate);
                    break;
                case LocatorType::LogStation:
                    chosen = fallback(mapLogStationTemplate);
                    break;
                case LocatorType::Watchpoint:
                    chosen = fallback(mapWatchPointTemplate);
                    break;
                case LocatorType::AttachedLogKiosk:
                    chosen = fallback(mapLogKioskTemplate);
                    break;
                case LocatorType::AttachedLogScavenge:
                    chosen = fallback(mapLogScavengeTemplate);
                    break;
                default:
                    break;
            }
            auto* marker = chosen ? Instantiate(*chosen, {.parent = &Owner()}).Get<MapLocatorMarker>() : nullptr;
            if (!marker) {
                // An empty entry holds the place, which keeps this list in the order of the
                // level's locators. A null locator ends here as well, ahead of the dereference for
                // `Init`.
                locatorMarks.emplace_back();
                continue;
            }
            marker->Init(*locator);
            marker->Owner().SetLocalPosition(WorldPositionToMapPosition(locator->Owner().Position()));
            OnCameraZoomChanged.Add(marker, &MapLocatorMarker::OnScaleChangedHandler);
            locatorMarks.emplace_back(marker);
        }
    }
    for (const auto& marker : locatorMarks) {
        if (marker) {
            marker->Refresh();
        }
    }
    // A step's goal can move within the step without a word; the map reads it whenever it opens.
    RefreshDestinationMarker();
}

// Makes the marker for the level's destination, which has to be a locator too, because `Init`
// takes one. Place and visibility are left to `RefreshDestinationMarker`, which calls this while
// there is no marker.
void MapManager::SetupDestinationMarker() {
    Level::Locator::IDestination* destination = Level::Locator::FindDestination();
    auto* locator = dynamic_cast<Level::Locator::Base*>(destination);
    if (!destination || !locator || !mapTargetTemplate) {
        return;
    }
    auto* marker = Instantiate(mapTargetTemplate->Owner(), {.parent = &Owner()}).Get<MapLocatorMarker>();
    if (!marker) {
        return;
    }
    marker->Init(*locator);
    OnCameraZoomChanged.Add(marker, &MapLocatorMarker::OnScaleChangedHandler);
    destinationMarker = marker;
    destination->OnPositionHasChanged().Add(this, [](Level::Locator::IDestination&) {
        if (const auto& map = MapManager::Instance()) {
            map->RefreshDestinationMarker();
        }
    });
}

void MapManager::RefreshDestinationMarker() {
    if (!destinationMarker) {
        SetupDestinationMarker();  // The level's locators may come after the map's first look at them.
    }
    Level::Locator::IDestination* destination = Level::Locator::FindDestination();
    const auto& level = Level::LevelManager::Instance();
    if (!destinationMarker || !destination || !level) {
        return;
    }
    // The marker belongs to the main objective that is being played.
    const auto current = level->Configuration().MainObjectives().FirstInProcessObjective();
    // This local `isShown` is about the marker and hides the map's field of the same name. It is
    // false when no main objective is in progress, when another one is, or when the destination
    // asks for no marker.
    const bool isShown = current.IsExist() && current.Index() == destination->MainObjectiveIndex() &&
                         !destination->HideDestinationMarker();
    destinationMarker->Owner().SetLocalPosition(WorldPositionToMapPosition(destination->Position()));
    destinationMarker->Owner().SetActive(isShown);
}

void MapManager::SetMarkersArrowActive(std::span<const LocatorType> types, bool value) {
    // Makes sure the marks exist, so that a hint can be set before the map was first opened.
    SetupLocatorMarks();
    for (const auto& marker : locatorMarks) {
        if (marker && marker->Locator() && std::ranges::find(types, marker->Locator()->Type()) != types.end()) {
            marker->SetActiveHintArrow(value);
        }
    }
}

// Routes

WorldNavigation* MapManager::CurrentRoute() const {
    // Picks the route the player is looking at. It follows `isShown`, so the same caller gets
    // another object after `Show` or `Hide`, and null when that route was not made.
    return (isShown ? mapNavigation : worldNavigation).Get();
}

Vec2 MapManager::ActiveTruckGround() const {
    const auto* truck = Physics::Trucks::FindActiveTruck();
    if (!truck) {
        return Vec2(0.0f);
    }
    const Vec3 at = truck->Owner().Position();
    return {at.x, at.z};
}

int MapManager::IndexOfMarker(const MapNavigationMarker& marker) const {
    for (size_t i = 0; i < navigationMarkers.size(); ++i) {
        if (navigationMarkers[i].Get() == &marker) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Replaces the route with one from the active truck through the given points; an empty list just
// clears it. The first point needs `SetupNavigationPoints`, which takes the start with it, and the
// rest are appended.
void MapManager::AddPointsToWorldNavigation(std::span<const Vec3> worldPoints, Component& invoker) {
    WorldNavigation* route = CurrentRoute();
    if (!route) {
        return;
    }
    route->ClearNavigationPoints();
    if (!worldPoints.empty()) {
        route->SetupNavigationPoints(ActiveTruckGround(), {worldPoints[0].x, worldPoints[0].z});
        for (const Vec3& point : worldPoints.subspan(1)) {
            route->AddNavigationPoint({point.x, point.z});
        }
    }
    // The call may come after the map is gone, so the reference is tested inside instead of
    // relying on `this`.
    Ref<MapManager> self = this;
    // For a float, `min()` is the smallest positive normal value, about 1.2e-38, and not a
    // negative one: next to nothing, yet not zero.
    Vek::Tools::InvokeTools::Invoke(
        invoker,
        [self] {
            if (self) {
                self->SetupNavigationMarkers();
                self->SetupNavigation();
            }
        },
        std::numeric_limits<float>::min());
}

std::vector<Vec2> MapManager::NavigationPoints() const {
    return mapNavigation ? mapNavigation->NavigationPoints() : std::vector<Vec2>();
}

void MapManager::CreateMarker(Vec2 screenPoint) {
    // Goes the way of a real tap, so a point off the screen or over a control is ignored here as
    // well.
    OnTap(Tap(0, screenPoint, Time::Now()));
}

// Drops the whole route with its markers. With no marker left, the deferred `SetupNavigation`
// finds nothing to measure and switches the distance menu off.
void MapManager::OnDistanceMenuOk() {
    if (mapNavigation) {
        mapNavigation->ClearNavigationPoints();
    }
    RemoveAllNavigationMarkers();
    Ref<MapManager> self = this;
    Vek::Tools::InvokeTools::Invoke(
        *this,
        [self] {
            if (self) {
                self->SetupNavigation();
            }
        },
        std::numeric_limits<float>::min());
}

// Hands the route from one copy to the other and wipes the drawn ribbons of the source, so that
// the two are not seen together. With equal line counts the end points are copied line by line;
// otherwise the target is rebuilt from the points.
void MapManager::UpdateNavigations(WorldNavigation& from, WorldNavigation& to) {
    for (const auto& line : from.NavigationLines()) {
        if (line) {
            line->ClearVertices();
        }
    }
    const auto& fromLines = from.NavigationLines();
    const auto& toLines = to.NavigationLines();
    if (fromLines.size() == toLines.size()) {
        for (size_t i = 0; i < fromLines.size(); ++i) {
            if (!fromLines[i] || !toLines[i]) {
                continue;
            }
            const NavigationLine& source = *fromLines[i];
            NavigationLine& target = *toLines[i];
            // Lines whose ends agree already still need new vertices, because theirs were cleared
            // when this route was last the source.
            if (source.StartPoint() != target.StartPoint() || source.EndPoint() != target.EndPoint()) {
                target.SetPoints(source.StartPoint(), source.EndPoint());
            } else {
                target.RecalculateVertices();
            }
        }
        // The points go along with the ribbons, or the route would later be trimmed and redrawn at the old places.
        to.SetNavigationPoints(from.NavigationPoints());
        return;
    }
    to.ClearNavigationPoints();
    const auto& points = from.NavigationPoints();
    // A route needs a start and a target; with fewer than two points the receiving one stays
    // cleared.
    if (points.size() < 2) {
        return;
    }
    const auto world = [&from](Vec2 local) {
        const Vec3 at = from.Owner().TransformPoint({local.x, 0.0f, local.y});
        return Vec2(at.x, at.z);
    };
    to.SetupNavigationPoints(world(points[0]), world(points[1]));
    for (size_t i = 2; i < points.size(); ++i) {
        to.AddNavigationPoint(world(points[i]));
    }
}

void MapManager::SetupNavigationMarkers() {
    if (!mapNavigation) {
        return;
    }
    const auto& points = mapNavigation->NavigationPoints();
    const auto placeOf = [&](Vec2 local) {
        const Vec3 at = mapNavigation->Owner().TransformPoint({local.x, 0.0f, local.y});
        return WorldPositionToMapPosition({at.x, GroundHeight(at.x, at.z), at.z});
    };
    // Four points go with three markers, as the start has none. An empty route fails the first
    // test and falls through to the removal below.
    if (!points.empty() && navigationMarkers.size() + 1 == points.size()) {
        // The same count may still be another route: each marker goes to its point as it stands now.
        for (size_t i = 0; i < navigationMarkers.size(); ++i) {
            if (navigationMarkers[i]) {
                navigationMarkers[i]->Owner().SetLocalPosition(placeOf(points[i + 1]));
            }
        }
        return;
    }
    RemoveAllNavigationMarkers();
    for (size_t i = 1; i < points.size(); ++i) {
        AddNavigationMarker(placeOf(points[i]));
    }
}

// Puts the distance menu by the last marker, or hides it when the route or its markers are empty.
// It has to run after a change to either, as it reads the last marker's position and the route's
// length.
void MapManager::SetupNavigation() {
    if (!distanceMenu) {
        return;
    }
    WorldNavigation* route = CurrentRoute();
    if (!route || route->NavigationPoints().empty() || navigationMarkers.empty() || !navigationMarkers.back()) {
        distanceMenu->Owner().SetActive(false);
        return;
    }
    distanceMenu->Owner().SetActive(true);
    const Vec3 last = navigationMarkers.back()->Owner().LocalPosition();
    Vec3 forward = CameraForward();
    forward.y = 0.0f;
    // A camera looking straight down leaves a zero vector here, and normalising that would give
    // NaN.
    forward = glm::length(forward) > 0.0f ? glm::normalize(forward) : Vec3(0.0f);
    distanceMenu->UpdatePosition(last + Axis::up * 0.15f + forward * 0.15f, forward);
    distanceMenu->SetDistanceValue(static_cast<int>(route->Length()));
    distanceMenu->OnScaleChangedHandler(cameraZoom);
}

void MapManager::SeenThroughMapCamera(Object& control) const {
    // The map's camera is no main camera, so a control over the map takes pointers through it by name.
    for (auto* canvas : control.GetAllInChildren<Ui::Canvas>(Search::WithInactive)) {
        canvas->SetEventCamera(mapCamera.Get());
    }
}

// Takes a map-local point and appends its marker, so calls must follow the order of the route's
// points.
void MapManager::AddNavigationMarker(const Vec3& mapPoint) {
    if (!mapNavigationMarkerTemplate) {
        return;
    }
    auto& marker = Instantiate(*mapNavigationMarkerTemplate, {.parent = &Owner()});
    marker.Owner().SetLocalPosition(mapPoint);
    SeenThroughMapCamera(marker.Owner());
    marker.OnDragged.Add(this, &MapManager::OnNavigationMarkerDragged);
    marker.OnClosed.Add(this, &MapManager::OnNavigationMarkerClosed);
    OnCameraZoomChanged.Add(&marker, &MapNavigationMarker::OnScaleChangedHandler);
    marker.OnScaleChangedHandler(cameraZoom);
    navigationMarkers.emplace_back(&marker);
}

void MapManager::RemoveNavigationMarker(MapNavigationMarker& marker) {
    // Leaves the list first, along with entries whose object is gone. The reference is still
    // needed for the unsubscribing below, which is why `Destroy` comes last.
    std::erase_if(navigationMarkers, [&](const auto& each) { return each.Get() == &marker || !each; });
    marker.OnDragged.RemoveOwnedBy(this);
    marker.OnClosed.RemoveOwnedBy(this);
    OnCameraZoomChanged.Remove(&marker, &MapNavigationMarker::OnScaleChangedHandler);
    marker.Owner().Destroy();
}

void MapManager::RemoveAllNavigationMarkers() {
    // Works from the back without an iterator, as `RemoveNavigationMarker` erases from this very
    // list; a dead entry is popped here, so each pass shortens it.
    while (!navigationMarkers.empty()) {
        if (MapNavigationMarker* last = navigationMarkers.back().Get()) {
            RemoveNavigationMarker(*last);
        } else {
            navigationMarkers.pop_back();
        }
    }
}

void MapManager::OnNavigationMarkerDragged(MapNavigationMarker& marker, Vec2 /*delta*/, Vec2 screenPosition) {
    // Set before the tests that may return, so the map does not slide under the finger even when
    // the marker cannot follow.
    swipeDisabled = true;
    const int index = IndexOfMarker(marker);
    if (index < 0 || !mapNavigation || index + 1 >= static_cast<int>(mapNavigation->NavigationPoints().size())) {
        return;
    }
    const auto hit = HitMap(screenPosition);
    if (!hit) {
        return;
    }
    const Vec4 bounds = WorldBounds();
    Vec2 ground = MapPositionToWorld({hit->x, hit->z});
    // Keeps the target inside the level: with bounds from -500 and a width of 1000, 620 becomes
    // 500.
    ground.x = std::max(std::min(ground.x, bounds.x + bounds.z), bounds.x);
    ground.y = std::max(std::min(ground.y, bounds.y + bounds.w), bounds.y);
    mapNavigation->UpdateNavigationPoint(index + 1, ground);
    marker.Owner().SetLocalPosition(
        WorldPositionToMapPosition({ground.x, GroundHeight(ground.x, ground.y) + 3.0f, ground.y}));
    SetupNavigation();
}

void MapManager::OnNavigationMarkerClosed(MapNavigationMarker& marker) {
    // Looked up before the marker leaves the list; afterwards it would be -1 and the route point
    // would stay.
    const int index = IndexOfMarker(marker);
    if (mapNavigation && index >= 0 && index + 1 < static_cast<int>(mapNavigation->NavigationPoints().size())) {
        mapNavigation->RemoveNavigationPoint(index + 1);
    }
    RemoveNavigationMarker(marker);
    // With the last marker gone the route would be a start without a target, so it is cleared.
    if (navigationMarkers.empty() && mapNavigation) {
        mapNavigation->ClearNavigationPoints();
    }
    SetupNavigation();
    Input::ResetInputAxes();
}

// Fog

Vec2 MapManager::WorldPositionToUV(float worldX, float worldZ) const {
    const Vec4 bounds = WorldBounds();
    // The second coordinate is flipped because row 0 of the grid is the far edge: with bounds from
    // -500 and a depth of 1000, z 500 gives 0 and z -500 gives 1.
    return {(worldX - bounds.x) / bounds.z, 1.0f - (worldZ - bounds.y) / bounds.w};
}

void MapManager::SetCloaking(float worldX, float worldZ, float radius, uint8_t value) {
    if (cloakingData) {
        // The radius becomes a share of the level's width, as the grid wants it: 50 in a width of
        // 1000 is 0.05.
        cloakingData->SetCloaking(WorldPositionToUV(worldX, worldZ), radius / WorldBounds().z, value);
    }
}

void MapManager::SetCloaking(float worldX, float worldZ, Int2 extentsSamples, uint8_t value) {
    if (cloakingData) {
        cloakingData->SetCloaking(WorldPositionToUV(worldX, worldZ), extentsSamples, value);
    }
}

void MapManager::Uncloak(float worldX, float worldZ, float radius) {
    SetCloaking(worldX, worldZ, radius, Cloak::uncovered);
}

void MapManager::Uncloak(float worldX, float worldZ, Int2 extentsSamples) {
    SetCloaking(worldX, worldZ, extentsSamples, Cloak::uncovered);
    // Unlike the disc version, this one also updates the route in use and, with the map open,
    // uploads the fog and moves the camera to the place.
    if (WorldNavigation* route = CurrentRoute()) {
        route->UpdateNavigation();
    }
    if (isShown) {
        SetupCloakin();
        SetCameraTargetWorldPosition({worldX, GroundHeight(worldX, worldZ), worldZ});
    }
}

bool MapManager::IsUncloaked(float worldX, float worldZ) const {
    // No grid counts as covered, so markers that depend on the fog stay hidden.
    if (!cloakingData || cloakingData->IsEmpty()) {
        return false;
    }
    auto& grid = const_cast<CloakingData&>(*cloakingData);
    // Unexplored samples hold 128 and pass like uncovered ones; 0 alone fails.
    return grid.Get(WorldPositionToUV(worldX, worldZ)) > Cloak::hidden;
}

void MapManager::SetupCloakin() {
    std::shared_ptr<Texture> texture;
    if (cloakingData && !cloakingData->IsEmpty()) {
        texture = cloakingData->GenerateTexture();
    }
    if (mapMeshRenderer) {
        if (const auto material = mapMeshRenderer->SharedMaterial()) {
            material->SetTexture(cloakingTextureName, texture);
        }
    }
}

void MapManager::InitCloakin() {
    // A grid that came from the save is kept; building a new one would throw the uncovered ground
    // away.
    if (cloakingData) {
        return;
    }
    const Int2 blocks = BlocksCount();
    if (blocks.x <= 0 || blocks.y <= 0) {
        return;
    }
    // One sample more than the steps between them, the same count as the relief's vertices: 10
    // blocks with 4 samples each would give 41 along a side.
    cloakingData.emplace(blocks * samplesPerBlock + Int2(1));
    if (const auto& level = Level::LevelManager::Instance()) {
        for (Level::Locator::Base* locator : level->Locators()) {
            if (locator && locator->Type() == LocatorType::Watchpoint) {
                const Vec3 at = locator->Owner().Position();
                // The whole grid starts unexplored, which reads as uncovered, so what the map
                // hides at first is the discs around the watchpoints.
                SetCloaking(at.x, at.z, watchpointCloakRadius, Cloak::hidden);
            }
        }
    }
}

void MapManager::OnBeforeSaveFileSave(Vek::Services::ISaveKeys& keys) {
    // Before the map's first frame there is no grid yet, and a stored one must not be lost to an empty entry.
    if (cloakingData && !cloakingData->IsEmpty()) {
        keys.SetString(cloakingSaveKey, cloakingData->Encode());
    }
}

void MapManager::OnAfterLoadFileSave(Vek::Services::ISaveKeys& keys) {
    const std::string text = keys.GetString(cloakingSaveKey, "");
    if (text.empty()) {
        return;
    }
    std::optional<CloakingData> loaded = CloakingData::Decode(text);
    if (!loaded) {
        // A damaged entry leaves the grid that the level built.
        Vek::Services::ReportDamagedObject(cloakingSaveKey, text, "the map's fog does not decode");
        return;
    }
    if (cloakingData) {
        // The old texture is let go with its grid; the new grid gets its own at the next
        // `SetupCloakin`.
        cloakingData->Dispose();
    }
    cloakingData = std::move(loaded);
}

// Relief

void MapManager::BuildRelief() {
    if (!mapMeshRenderer) {
        return;
    }
    if (!mapMeshRenderer->mesh && !reliefPicture.empty()) {
        const Int2 blocks = BlocksCount();
        const Int2 vertices = blocks * samplesPerBlock + Int2(1);
        const std::shared_ptr<Texture> picture = Texture::Load(reliefPicture);
        const Image image = picture->ToImage();
        // The picture needs one pixel for each vertex, since `CreateMesh` takes height and colour
        // from it by index. A mismatch stops here rather than give a skewed relief.
        if (image.width != vertices.x || image.height != vertices.y) {
            throw Error("the map's picture \"{}\" is {} x {}, not {} x {} for the level", reliefPicture, image.width,
                        image.height, vertices.x, vertices.y);
        }
        mapMeshRenderer->mesh = std::make_shared<Mesh>(CreateMesh(blocks, image.pixels));
    }
    // Taps and the map route's ribbons find the relief by its collider, on the map's own layer.
    auto* collider = mapMeshRenderer->Owner().Get<MeshCollider>();
    if (collider && !collider->SharedMesh() && mapMeshRenderer->mesh &&
        !mapMeshRenderer->mesh->Data().positions.empty()) {
        const MeshData& data = mapMeshRenderer->mesh->Data();
        collider->SetSharedMesh(CollisionMesh::Create(data.positions, {data.indices.begin(), data.indices.end()}));
    }
}

// Builds the relief over a unit square; the renderer's scale gives it its size. The colour's alpha
// is the height, and the grid goes in row by row before the skirt, so that vertex j * nx + i
// matches pixel j * nx + i.
MeshData MapManager::CreateMesh(Int2 blocksCount, std::span<const Color32> colors) {
    const int nx = samplesPerBlock * blocksCount.x + 1;
    const int nz = samplesPerBlock * blocksCount.y + 1;
    MeshData mesh;
    const auto add = [&](int i, int j, float buildHeight) {
        const auto index = mesh.positions.size();
        const auto grid = static_cast<size_t>(j * nx + i);
        // Past the colours, a skirt vertex takes the colour of the grid vertex that it hangs from.
        Color32 color = index < colors.size() ? colors[index] : grid < colors.size() ? colors[grid] : Color32{};
        const float x = static_cast<float>(i) / static_cast<float>(nx - 1);
        const float z = static_cast<float>(j) / static_cast<float>(nz - 1);
        // At `buildHeight` 1 the height is alpha / 255. The skirt's 0.8 pulls it toward -0.05:
        // alpha 255 gives 0.79 instead of 1.
        const float height = Lerp(-0.05f, static_cast<float>(color.a) / 255.0f, buildHeight);
        color.b = static_cast<uint8_t>(static_cast<float>(color.b) * buildHeight);
        mesh.positions.emplace_back(x, height, z);
        mesh.colors.push_back(color);
        // Flipped along z to match the fog grid, whose row 0 is the far edge.
        mesh.uv0.emplace_back(x, 1.0f - z);
        return static_cast<uint32_t>(index);
    };
    for (int j = 0; j < nz; ++j) {
        for (int i = 0; i < nx; ++i) {
            add(i, j, 1.0f);
        }
    }
    const auto v = [nx](int i, int j) { return static_cast<uint32_t>(j * nx + i); };
    for (int j = 0; j + 1 < nz; ++j) {
        for (int i = 0; i + 1 < nx; ++i) {
            mesh.indices.insert(mesh.indices.end(), {v(i, j), v(i, j + 1), v(i + 1, j)});
            mesh.indices.insert(mesh.indices.end(), {v(i, j + 1), v(i + 1, j + 1), v(i + 1, j)});
        }
    }
    // The skirt hides the gap under the relief's edge; each edge winds outward.
    const auto skirt = [&](bool isRow, int fixed, int count, bool isFirstWinding) {
        std::vector<std::pair<uint32_t, uint32_t>> pairs;
        for (int k = 0; k < count; ++k) {
            const int i = isRow ? k : fixed;
            const int j = isRow ? fixed : k;
            const uint32_t lowered = add(i, j, 0.8f);
            // The top is a new vertex, not the grid's own, so the skirt's faces do not bend the
            // normals of the relief's edge.
            const uint32_t top = add(i, j, 1.0f);
            pairs.emplace_back(lowered, top);
        }
        for (size_t k = 0; k + 1 < pairs.size(); ++k) {
            const auto [l0, t0] = pairs[k];
            const auto [l1, t1] = pairs[k + 1];
            // Opposite edges run through their vertices in the same direction, so their winding
            // has to differ for both to face outward.
            if (isFirstWinding) {
                mesh.indices.insert(mesh.indices.end(), {l0, t0, l1, t0, t1, l1});
            } else {
                mesh.indices.insert(mesh.indices.end(), {l0, l1, t0, t0, l1, t1});
            }
        }
    };
    skirt(true, 0, nx, true);
    skirt(true, nz - 1, nx, false);
    skirt(false, 0, nz, false);
    skirt(false, nx - 1, nz, true);
    mesh.RecalculateNormals();
    return mesh;
}

// Uncovering by moving objects

void UncloakMap::Describe(Type<UncloakMap>& type) {
    type.Field("extentsSamples", &UncloakMap::extentsSamples);
}

void UncloakMap::OnFrame() {
    const Vec3 position = Owner().Position();
    // The axes are tested apart: with a step of 5, moving 4 in x and 4 in z changes nothing yet.
    // `lastPosition` stays put until a test passes, so slow moves add up.
    if (std::abs(position.x - lastPosition.x) > stepDistance || std::abs(position.z - lastPosition.z) > stepDistance) {
        lastPosition = position;
        if (const auto& map = MapManager::Instance()) {
            map->Uncloak(position.x, position.z, extentsSamples);
        }
    }
}

}  // namespace Korvane::Gui
