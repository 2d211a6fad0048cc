#include "frontend/map/map_manager.h"

#include "engine/render/assets/texture.h"
#include "engine/render/screen.h"
#include "engine/ui/events/raycast.h"
#include "framework/services/services_manager.h"
#include "frontend/map/map_markers.h"
#include "interface/hud/game_hud.h"
#include "interface/menus/menu_manager.h"
#include "interface/ports.h"
#include "levels/core/level_manager.h"
#include "terrain/world/terrain_world.h"
#include "trucks/control/trucks_manager.h"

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
        .Field("mapGarageTemplate", &MapManager::mapGarageTemplate)
        .Field("mapWatchPointTemplate", &MapManager::mapWatchPointTemplate)
        .Field("mapFuelStationTemplate", &MapManager::mapFuelStationTemplate)
        .Field("mapLogStationTemplate", &MapManager::mapLogStationTemplate)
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
        .Method("Hide", &MapManager::Hide);
}

// Lifecycle

void MapManager::OnInit() {
    if (const auto& services = ServicesManager::Instance()) {
        services->FileSave().OnAfterLoad().Add(this, &MapManager::OnAfterLoadFileSave);
        services->FileSave().OnBeforeSave().Add(this, &MapManager::OnBeforeSaveFileSave);
    }
}

void MapManager::OnFirstFrame() {
    Owner().SetActive(false);
    BuildRelief();
    InitCloakin();
    const Int2 screen = Screen::Size();
    const float tapScale =
        std::min({static_cast<float>(screen.x) / 720.0f, static_cast<float>(screen.y) / 720.0f, 1.0f});
    gesturesController.emplace(10.0f * tapScale, 5.0f, 5.0f);
    gesturesController->OnTap.Add(this, &MapManager::OnTap);
    gesturesController->OnSwipe.Add(this, &MapManager::OnSwipe);
    gesturesController->OnPinch.Add(this, &MapManager::OnPinch);
}

void MapManager::OnRelease() {
    OnCameraZoomChanged.Clear();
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
    swipeDisabled = false;
}

// Showing

void MapManager::Show() {
    if (isShown) {
        return;
    }
    isShown = true;
    if (Camera* main = Camera::Main(); main && main != mapCamera.Get()) {
        mainCamera = main;
        main->Owner().SetActive(false);
    }
    Owner().SetActive(true);
    if (const auto& hud = GameHud::Instance()) {
        hud->Hide();
    }
    if (const auto& menus = MenuManager::Instance()) {
        menus->Show(std::string(menuName));
    }
    SetupCloakin();
    SetupTrucks();
    SetupLocatorMarks();
}

void MapManager::Hide() {
    if (!isShown) {
        return;
    }
    isShown = false;
    Owner().SetActive(false);
    if (mainCamera) {
        mainCamera->Owner().SetActive(true);
    }
    mainCamera = {};
    if (const auto& menus = MenuManager::Instance()) {
        menus->Hide(std::string(menuName));
    }
    if (const auto& hud = GameHud::Instance()) {
        hud->Show();
    }
    if (gesturesController) {
        gesturesController->ResetTouches();
    }
}

// Coordinates

Vec3 MapManager::WorldPositionToMapPosition(const Vec3& world) const {
    const Vec4 bounds = WorldBounds();
    const Vec3 p = mapMeshRenderer ? mapMeshRenderer->Owner().LocalPosition() : Vec3(0.0f);
    const Vec3 s = mapMeshRenderer ? mapMeshRenderer->Owner().LocalScale() : Vec3(1.0f);
    return {p.x + s.x * (world.x - bounds.x) / bounds.z, p.y + s.y * world.y / heightRange,
            p.z + s.z * (world.z - bounds.y) / bounds.w};
}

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
    const float yaw = mapCamera ? mapCamera->Owner().LocalEuler().y : 0.0f;
    const Vec3 turned = FromEuler({0.0f, yaw + 180.0f, 0.0f}) * Vec3(direction.x, 0.0f, direction.y);
    return ScreenDirectionToUV({turned.x, turned.z});
}

Vec3 MapManager::ClampCameraPosition(const Vec3& position) const {
    const Vec3 s = mapMeshRenderer ? mapMeshRenderer->Owner().LocalScale() : Vec3(1.0f);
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

void MapManager::SetCameraTargetWorldPosition(const Vec3& world) {
    if (mapCamera) {
        mapCamera->Owner().SetLocalPosition(
            ClampCameraPosition(WorldPositionToMapPosition(world) - CameraForward() * cameraZoom));
    }
}

void MapManager::SetCameraZoom(float value) {
    if (value != cameraZoom) {
        cameraZoom = value;
        OnCameraZoomChanged.Raise(value);
    }
}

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

void MapManager::ApplyZoom(float newZoom) {
    if (newZoom == cameraZoom) {
        return;
    }
    MoveCamera(-CameraForward() * (newZoom - cameraZoom));
    SetCameraZoom(newZoom);
}

void MapManager::OnTap(const Tap& tap) {
    if (IsPointIgnored(tap.Position()) || !mapCamera) {
        return;
    }
    // Taps only plan routes, which this map does not offer yet; the hit test stands for them.
    (void)tap;
}

void MapManager::OnSwipe(const Swipe& swipe) {
    if (swipeDisabled || (swipe.IsFirstFrame() && IsPointIgnored(swipe.CurrentPosition()))) {
        if (gesturesController) {
            gesturesController->IgnoreTouch(swipe.FingerId());
        }
        return;
    }
    const Vec2 move = ScreenDirectionToMap(swipe.DeltaPosition());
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
    if (Input::GetKey(changeAxisButtonName)) {
        ApplyZoom(std::clamp(cameraZoom - vertical * cameraZoomMultiplierInput, cameraZoomMin, cameraZoomMax));
        return;
    }
    const float horizontal = Input::GetAxis(horizontalAxisName);
    const Vec3 right = mapCamera ? mapCamera->Owner().LocalRotation() * Axis::right : Axis::right;
    const Vec3 forward = CameraForward();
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
    if (mapTrucks.empty() || mapTrucks.size() != all.size()) {
        for (const auto& marker : mapTrucks) {
            if (marker) {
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

void MapManager::SetupLocatorMarks() {
    const auto& level = Level::LevelManager::Instance();
    if (!level) {
        return;
    }
    if (!isLocatorMarksMade) {
        isLocatorMarksMade = true;
        for (Level::Locator::Base* locator : level->Locators()) {
            const Ref<MapLocatorMarker>* chosen = nullptr;
            switch (locator ? locator->Type() : LocatorType::Undefined) {
                case LocatorType::Garage:
                    chosen = &mapGarageTemplate;
                    break;
                case LocatorType::FuelStation:
                    chosen = &mapFuelStationTemplate;
                    break;
                case LocatorType::LogStation:
                    chosen = &mapLogStationTemplate;
                    break;
                case LocatorType::Watchpoint:
                    chosen = &mapWatchPointTemplate;
                    break;
                default:
                    break;
            }
            if (!chosen || !*chosen) {
                locatorMarks.emplace_back();
                continue;
            }
            auto& marker = Instantiate(**chosen, {.parent = &Owner()});
            marker.Init(*locator);
            marker.Owner().SetLocalPosition(WorldPositionToMapPosition(locator->Owner().Position()));
            OnCameraZoomChanged.Add(&marker, &MapLocatorMarker::OnScaleChangedHandler);
            locatorMarks.emplace_back(&marker);
        }
    }
    for (const auto& marker : locatorMarks) {
        if (marker) {
            marker->Refresh();
        }
    }
}

void MapManager::SetMarkersArrowActive(std::span<const LocatorType> types, bool value) {
    SetupLocatorMarks();
    for (const auto& marker : locatorMarks) {
        if (marker && marker->Locator() && std::ranges::find(types, marker->Locator()->Type()) != types.end()) {
            marker->SetActiveHintArrow(value);
        }
    }
}

// Fog

Vec2 MapManager::WorldPositionToUV(float worldX, float worldZ) const {
    const Vec4 bounds = WorldBounds();
    return {(worldX - bounds.x) / bounds.z, 1.0f - (worldZ - bounds.y) / bounds.w};
}

void MapManager::SetCloaking(float worldX, float worldZ, float radius, uint8_t value) {
    if (cloakingData) {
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
    if (isShown) {
        SetupCloakin();
        SetCameraTargetWorldPosition({worldX, GroundHeight(worldX, worldZ), worldZ});
    }
}

bool MapManager::IsUncloaked(float worldX, float worldZ) const {
    if (!cloakingData || cloakingData->IsEmpty()) {
        return false;
    }
    auto& grid = const_cast<CloakingData&>(*cloakingData);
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
    if (cloakingData) {
        return;
    }
    const Int2 blocks = BlocksCount();
    if (blocks.x <= 0 || blocks.y <= 0) {
        return;
    }
    cloakingData.emplace(blocks * samplesPerBlock + Int2(1));
    if (const auto& level = Level::LevelManager::Instance()) {
        for (Level::Locator::Base* locator : level->Locators()) {
            if (locator && locator->Type() == LocatorType::Watchpoint) {
                const Vec3 at = locator->Owner().Position();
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
        cloakingData->Dispose();
    }
    cloakingData = std::move(loaded);
}

// Relief

void MapManager::BuildRelief() {
    if (!mapMeshRenderer || mapMeshRenderer->mesh || reliefPicture.empty()) {
        return;
    }
    const Int2 blocks = BlocksCount();
    const Int2 vertices = blocks * samplesPerBlock + Int2(1);
    const std::shared_ptr<Texture> picture = Texture::Load(reliefPicture);
    const Image image = picture->ToImage();
    if (image.width != vertices.x || image.height != vertices.y) {
        throw Error("the map's picture \"{}\" is {} x {}, not {} x {} for the level", reliefPicture, image.width,
                    image.height, vertices.x, vertices.y);
    }
    mapMeshRenderer->mesh = std::make_shared<Mesh>(CreateMesh(blocks, image.pixels));
}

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
        const float height = Lerp(-0.05f, static_cast<float>(color.a) / 255.0f, buildHeight);
        color.b = static_cast<uint8_t>(static_cast<float>(color.b) * buildHeight);
        mesh.positions.emplace_back(x, height, z);
        mesh.colors.push_back(color);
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
            const uint32_t top = add(i, j, 1.0f);
            pairs.emplace_back(lowered, top);
        }
        for (size_t k = 0; k + 1 < pairs.size(); ++k) {
            const auto [l0, t0] = pairs[k];
            const auto [l1, t1] = pairs[k + 1];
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
    if (std::abs(position.x - lastPosition.x) > stepDistance || std::abs(position.z - lastPosition.z) > stepDistance) {
        lastPosition = position;
        if (const auto& map = MapManager::Instance()) {
            map->Uncloak(position.x, position.z, extentsSamples);
        }
    }
}

}  // namespace Korvane::Gui
