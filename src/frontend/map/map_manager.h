// The map: a scale model of the level's ground, seen from above by a camera of its own, with markers for the trucks
// and the stations and a fog over what the player has not explored. The level goes on while it is open.
#pragma once

#include <optional>

#include "engine/render/scene/camera.h"
#include "engine/render/scene/mesh_renderer.h"
#include "framework/services/save/save_keys.h"
#include "framework/singletons/singletons.h"
#include "framework/tools/gestures/touch_gestures_controller.h"
#include "frontend/map/cloaking_data.h"
#include "levels/locators/base.h"

namespace Korvane::Gui {

class MapTruck;
class MapTrailer;
class MapBlockpost;
class MapLocatorMarker;
class MapNavigationMarker;
class MapDistanceMenu;
class WorldNavigation;

/// Every child that places itself in the map's frame goes through the conversions here. The relief renderer's local
/// position P and scale S span the map box; the scene stands it at (-S.x/2, ., -S.z/2) so that the box is centred on
/// the map object.
class MapManager final : public Vek::Singletons::SceneSingletonBehaviour<MapManager> {
public:
    static constexpr std::string_view menuName = "MapMenu";
    static constexpr std::string_view cloakingSaveKey = "Cloaking";
    static constexpr std::string_view cloakingTextureName = "_MapCloaking";
    /// Around each watchpoint the ground starts hidden, in metres.
    static constexpr float watchpointCloakRadius = 220.0f;
    /// Fog and relief samples for each terrain block along x and along z.
    static constexpr int samplesPerBlock = 7;

    static void Describe(Engine::Type<MapManager>& type);

    void Show();
    void Hide();
    bool IsShown() const { return isShown; }

    float CameraZoom() const { return cameraZoom; }
    void SetCameraZoom(float value);
    float CameraZoomMin() const { return cameraZoomMin; }
    float CameraZoomMax() const { return cameraZoomMax; }
    Engine::Camera* MapCamera() const { return mapCamera.Get(); }
    Engine::MeshRenderer* MapMeshRenderer() const { return mapMeshRenderer.Get(); }

    // Conversions between the world, the map object's frame and the screen.

    Engine::Vec3 WorldPositionToMapPosition(const Engine::Vec3& world) const;
    Engine::Vec2 MapPositionToWorld(Engine::Vec2 map) const;
    Engine::Vec3 WorldToMapScale() const;
    /// The relief's height in map units under a map point.
    float MapHeight(Engine::Vec2 map) const;
    static Engine::Vec2 ScreenDirectionToUV(Engine::Vec2 direction);
    /// A swipe's pixels turned onto the ground under the camera, as fractions of the screen.
    Engine::Vec2 ScreenDirectionToMap(Engine::Vec2 direction) const;
    /// Each component is limited from above first, so the lower bound wins where the two cross; NaN takes the bound.
    Engine::Vec3 ClampCameraPosition(const Engine::Vec3& position) const;
    /// Places the camera so that it looks at a world point.
    void SetCameraTargetWorldPosition(const Engine::Vec3& world);
    /// Off the screen, or over any element of the interface.
    static bool IsPointIgnored(Engine::Vec2 screenPoint);

    // The fog.

    /// Writes "uncovered" in a circle; neither the texture nor the route is refreshed.
    void Uncloak(float worldX, float worldZ, float radius);
    /// Writes "uncovered" in a rectangle of half-extents in samples; while the map shows, redraws the fog and looks
    /// there.
    void Uncloak(float worldX, float worldZ, Engine::Int2 extentsSamples);
    void SetCloaking(float worldX, float worldZ, float radius, uint8_t value);
    void SetCloaking(float worldX, float worldZ, Engine::Int2 extentsSamples, uint8_t value);
    /// False while there is no grid.
    bool IsUncloaked(float worldX, float worldZ) const;
    Engine::Vec2 WorldPositionToUV(float worldX, float worldZ) const;
    /// Redraws the fog texture and hands it to the relief's material.
    void SetupCloakin();
    void InitCloakin();
    const std::optional<CloakingData>& Cloaking() const { return cloakingData; }

    void OnAfterLoadFileSave(Vek::Services::ISaveKeys& keys);
    void OnBeforeSaveFileSave(Vek::Services::ISaveKeys& keys);

    /// Builds the relief over a level of `blocksCount` terrain blocks. Each colour gives a vertex its tint, and its
    /// alpha the vertex's height as a fraction of the map box.
    static Engine::MeshData CreateMesh(Engine::Int2 blocksCount, std::span<const Engine::Color32> colors);

    /// Raised when the zoom takes a new value; every marker rescales on it.
    Engine::Event<float> OnCameraZoomChanged;
    /// Raised when a truck marker comes into or goes out of view.
    Engine::Event<MapTruck&> OnVisibleTruckMarker;

    // Handlers of the recogniser, public so that tests can act out a gesture.
    void OnTap(const Vek::Tools::Gestures::Tap& tap);
    void OnSwipe(const Vek::Tools::Gestures::Swipe& swipe);
    void OnPinch(Vek::Tools::Gestures::Pinch pinch);

    // Routes.

    /// Replaces the current route (the map's while it shows, the one in the world otherwise) with one from the active
    /// truck through these world points, and brings the markers and the label up to date a moment later.
    void AddPointsToWorldNavigation(std::span<const Engine::Vec3> worldPoints, Engine::Component& invoker);
    /// A copy of the map route's points, its start included.
    std::vector<Engine::Vec2> NavigationPoints() const;
    /// Taps the map there, as a finger would.
    void CreateMarker(Engine::Vec2 screenPoint);
    /// Empties the map route and takes its markers away.
    void OnDistanceMenuOk();
    /// Copies one route into the other: the ribbons of `from` are no longer drawn, those of `to` are.
    void UpdateNavigations(WorldNavigation& from, WorldNavigation& to);
    void SetupNavigationMarkers();
    /// Shows the route's length at its last marker, or hides the label when there is no route.
    void SetupNavigation();
    void AddNavigationMarker(const Engine::Vec3& mapPoint);
    void RemoveNavigationMarker(MapNavigationMarker& marker);
    void RemoveAllNavigationMarkers();
    void OnNavigationMarkerDragged(MapNavigationMarker& marker, Engine::Vec2 delta, Engine::Vec2 screenPosition);
    void OnNavigationMarkerClosed(MapNavigationMarker& marker);
    WorldNavigation* WorldRoute() const { return worldNavigation.Get(); }
    WorldNavigation* MapRoute() const { return mapNavigation.Get(); }
    const std::vector<Engine::Ref<MapNavigationMarker>>& NavigationMarkers() const { return navigationMarkers; }
    MapDistanceMenu* DistanceMenu() const { return distanceMenu.Get(); }

    /// Points the hint arrows of the stations of these kinds, or takes them away; builds the station marks first.
    void SetMarkersArrowActive(std::span<const Level::Locator::Type> types, bool value);

    const std::vector<Engine::Ref<MapTruck>>& TruckMarkers() const { return mapTrucks; }
    const std::vector<Engine::Ref<MapLocatorMarker>>& LocatorMarkers() const { return locatorMarks; }
    const std::vector<Engine::Ref<MapTrailer>>& TrailerMarkers() const { return mapTrailers; }
    const std::vector<Engine::Ref<MapBlockpost>>& BlockpostMarkers() const { return mapBlockposts; }
    /// The challenge's destination; none outside a challenge, and inactive while its goal has no place to show.
    MapLocatorMarker* DestinationMarker() const { return destinationMarker.Get(); }

private:
    void OnInit() override;
    void OnRelease() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    void BuildRelief();
    void UpdateInput();
    /// Moves the camera along its view for a new zoom, then takes the zoom.
    void ApplyZoom(float newZoom);
    void MoveCamera(const Engine::Vec3& delta);
    Engine::Vec3 CameraForward() const;
    void SetupTrucks();
    void SetupTrailers();
    void InitBlockposts();
    void SetupBlockposts();
    void SetupLocatorMarks();
    void SetupDestinationMarker();
    void RefreshDestinationMarker();
    void SetupRoutes();
    /// The map point under a point of the screen, if the relief is there.
    std::optional<Engine::Vec3> HitMap(Engine::Vec2 screenPoint) const;
    bool IsInMapBox(const Engine::Vec3& mapPoint) const;
    void SeenThroughMapCamera(Engine::Object& control) const;
    Engine::Vec2 ActiveTruckGround() const;
    int IndexOfMarker(const MapNavigationMarker& marker) const;
    /// The route that the map edits now.
    WorldNavigation* CurrentRoute() const;

    Engine::Ref<MapTruck> mapTruckTemplate;
    Engine::Ref<MapTrailer> mapTrailerTemplate;
    Engine::Ref<MapBlockpost> mapBlockpostTemplate;
    Engine::Ref<MapLocatorMarker> mapGarageTemplate;
    Engine::Ref<MapLocatorMarker> mapWatchPointTemplate;
    Engine::Ref<MapLocatorMarker> mapLogKioskTemplate;
    Engine::Ref<MapLocatorMarker> mapLogScavengeTemplate;
    Engine::Ref<MapLocatorMarker> mapFuelStationTemplate;
    Engine::Ref<MapLocatorMarker> mapLogStationTemplate;
    Engine::Ref<MapLocatorMarker> mapTargetTemplate;
    Engine::Ref<MapNavigationMarker> mapNavigationMarkerTemplate;
    Engine::Ref<WorldNavigation> worldNavigationTemplate;
    Engine::Ref<WorldNavigation> mapNavigationTemplate;
    Engine::Ref<MapDistanceMenu> distanceMenu;
    Engine::Ref<Engine::Camera> mapCamera;
    Engine::Ref<Engine::MeshRenderer> mapMeshRenderer;
    Engine::Ref<Engine::Object> trucksTransform;
    /// The baked picture of the relief: one texel a vertex, tint in colour, height in alpha. Without it the scene's
    /// own mesh stands.
    std::string reliefPicture;
    /// Metres of terrain height that the full height of the map box stands for.
    float heightRange = 64.0f;
    float cameraZoom = 1.0f;  ///< Distance of the camera from what it looks at, in map units.
    float cameraZoomMin = 1.0f;
    float cameraZoomMax = 5.0f;
    float cameraZoomMultiplier = 10.0f;  ///< Zoom per pixel of pinch.
    float cameraMoveMultiplier = 0.5f;
    Engine::Vec2 cameraLeftBottomBorderOffset{2.0f, -2.0f};  ///< (x, z), scaled by zoom / max zoom.
    Engine::Vec2 cameraRightUpBorderOffset{-2.0f, -2.0f};
    float cameraZoomMultiplierInput = 10.0f;  ///< Per frame and unit of axis.
    float cameraMoveMultiplierInput = 0.5f;
    std::string horizontalAxisName;
    std::string verticalAxisName;
    std::string changeAxisButtonName;

    Engine::Ref<Engine::Camera> mainCamera;  ///< Switched off while the map shows.
    std::optional<CloakingData> cloakingData;
    std::vector<Engine::Ref<MapTruck>> mapTrucks;
    std::vector<Engine::Ref<MapTrailer>> mapTrailers;
    std::vector<Engine::Ref<MapBlockpost>> mapBlockposts;
    Engine::Ref<WorldNavigation> worldNavigation;
    Engine::Ref<WorldNavigation> mapNavigation;
    std::vector<Engine::Ref<MapNavigationMarker>> navigationMarkers;
    bool isRouteSubscribed = false;
    std::vector<Engine::Ref<MapLocatorMarker>> locatorMarks;
    bool isLocatorMarksMade = false;
    Engine::Ref<MapLocatorMarker> destinationMarker;
    std::optional<Vek::Tools::Gestures::TouchGesturesController> gesturesController;
    bool swipeDisabled = false;
    bool isShown = false;
};

/// Uncovers the map around its object as it moves.
class UncloakMap final : public Engine::Component {
public:
    static void Describe(Engine::Type<UncloakMap>& type);

    /// More than this far along x or z since the last uncover, in metres, uncovers again.
    static constexpr float stepDistance = 1.0f;

    void OnFirstFrame() override { lastPosition = Owner().Position(); }
    void OnFrame() override;

private:
    Engine::Int2 extentsSamples{2, 2};  ///< Half-extents in fog samples (columns, rows).
    Engine::Vec3 lastPosition{0.0f};
};

}  // namespace Korvane::Gui
