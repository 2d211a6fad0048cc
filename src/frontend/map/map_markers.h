// The marks that stand on the map's relief: trucks and the level's stations. Each keeps a readable size while the
// player zooms, since it rescales itself whenever the map's zoom changes.
#pragma once

#include "engine/render/scene/mesh_renderer.h"
#include "engine/ui/text/text.h"
#include "interface/widgets/toggle_group.h"
#include "levels/locators/base.h"
#include "trucks/logs/challenge_manual_logs.h"
#include "trucks/trailers/truck_trailer.h"
#include "trucks/vehicle/truck.h"

namespace Korvane::Gui {

/// The zoom limited to a marker's own range and then to the map's, times the marker's factor.
float MarkerScale(float zoom, float scaleMin, float scaleMax, float scaleMultipler);

/// A station of the level. The base shows itself while its locator's object is active.
class MapLocatorMarker : public Engine::Component {
public:
    static void Describe(Engine::Type<MapLocatorMarker>& type);

    void OnFirstFrame() override;
    void OnEnable() override { RefreshOverlay(); }

    virtual void Init(Level::Locator::Base& locator);
    virtual void Refresh();
    virtual void SetActiveHintArrow(bool value);
    virtual void OnScaleChangedHandler(float zoom);

    void SetLabelText(const std::string& text);
    void RefreshOverlay() {}
    Level::Locator::Base* Locator() const { return locator.Get(); }

protected:
    Engine::Ref<Engine::Ui::Text> label;
    Engine::Ref<Engine::Object> arrow;  ///< The hint arrow.
    std::string labelTextId;            ///< The name that the label starts with; kinds that say more write their own.
    float scaleMin = 2.5f;
    float scaleMax = 3.5f;
    float scaleMultipler = 0.01f;
    Engine::Ref<Level::Locator::Base> locator;
    bool isArrowRequested = false;  ///< Asked for before the first frame, which would otherwise hide it again.
};

/// A garage: its name, and while it is locked how many of its points have been handed over.
class GarageMapLocatorMarker final : public MapLocatorMarker {
public:
    static void Describe(Engine::Type<GarageMapLocatorMarker>& type) { type.Base<MapLocatorMarker>(); }

    void Refresh() override;
    /// Only a locked garage points its arrow.
    void SetActiveHintArrow(bool value) override;
};

/// A lumber mill: its name and how many of its points have been delivered. Its arrow points while it still waits for
/// logs.
class LumberMillMapLocatorMarker final : public MapLocatorMarker {
public:
    static void Describe(Engine::Type<LumberMillMapLocatorMarker>& type) { type.Base<MapLocatorMarker>(); }

    void Refresh() override;
    void SetActiveHintArrow(bool value) override;
};

/// A scavenge pile: whether it has been explored and what it holds. Its visibility is left as it is, and its arrow
/// points only once the pile is explored.
class LogScavengeMapLocatorMarker final : public MapLocatorMarker {
public:
    static void Describe(Engine::Type<LogScavengeMapLocatorMarker>& type) { type.Base<MapLocatorMarker>(); }

    void Refresh() override;
    void SetActiveHintArrow(bool value) override;
};

/// The locked truck that a challenge asks to be rescued: its name, and a badge that goes off once the truck is freed.
class RescueUralMapLocatorMarker final : public MapLocatorMarker {
public:
    static void Describe(Engine::Type<RescueUralMapLocatorMarker>& type);

    void Init(Level::Locator::Base& locator) override;
    void Refresh() override;

private:
    void OnDataChangedHandler();

    Engine::Ref<ToggleGroup> activator;  ///< On until the locator says that the truck was freed.
};

/// A challenge's pack of logs, which follows the pack and shows while it can be loaded.
class LogsMapLocatorMarker final : public MapLocatorMarker {
public:
    using ChallengeManualLogs = Physics::Trucks::ChallengeManualLogs;

    static void Describe(Engine::Type<LogsMapLocatorMarker>& type);

    void OnWake() override;
    void OnEnable() override;
    void Init(Level::Locator::Base& locator) override;
    /// Binds the first pack given; later ones are ignored.
    void AttachLog(ChallengeManualLogs& pack);
    void LogStateIsChanged() { FlipVisibility(); }
    void OnDataChangedHandler() { FlipVisibility(); }
    void UpdatePosition();
    ChallengeManualLogs* Log() const { return log.Get(); }

private:
    void FlipVisibility();

    Engine::Ref<Engine::Object> markerTransform;  ///< What moves; the marker itself when unset.
    Engine::Ref<ChallengeManualLogs> log;
};

/// Keeps its object at the edge of the view, over the relief and pointing at its target, while the target is out of
/// sight; once the target is in view again the arrow stays where it last stood.
class MapArrow final : public Engine::Component {
public:
    static void Describe(Engine::Type<MapArrow>& type);

    void OnLateFrame() override;

    Engine::Object* Target() const { return targetTransform.Get(); }
    void SetTarget(Engine::Object* value) { targetTransform = value; }

private:
    Engine::Ref<Engine::Object> targetTransform;
    Engine::Vec2 arrowSize{48.0f, 48.0f};  ///< Pixels kept clear of the screen's edges.
};

/// A trailer that no truck tows, labelled with its name; only its plate rescales.
class MapTrailer final : public Engine::Component {
public:
    using TruckTrailer = Physics::Trucks::TruckTrailer;

    static void Describe(Engine::Type<MapTrailer>& type);

    TruckTrailer* Trailer() const { return trailer.Get(); }
    void SetTrailer(TruckTrailer* value);
    void RefreshOverlay();
    void UpdateTrailerTransform();
    void OnScaleChangedHandler(float zoom);

    void OnEnable() override { RefreshOverlay(); }
    void OnFrame() override { UpdateTrailerTransform(); }

private:
    Engine::Ref<Engine::Ui::Text> labelText;
    Engine::Ref<Engine::Object> scalableTransform;
    float scaleMin = 2.5f;
    float scaleMax = 4.9f;
    float scaleMultipler = 0.4f;
    Engine::Vec3 cachedTrailerPosition{Engine::infinity};
    Engine::Ref<TruckTrailer> trailer;
};

/// A blockpost: whether it lets the driven truck through, which it does not while the truck carries logs.
class MapBlockpost final : public Engine::Component {
public:
    static void Describe(Engine::Type<MapBlockpost>& type);

    Engine::Object* Blockpost() const { return blockpost.Get(); }
    void SetBlockpost(Engine::Object* value) { blockpost = value; }
    void RefreshOverlay();
    void OnScaleChangedHandler(float zoom);
    bool IsClosed() const { return isClosed; }

    void OnFirstFrame() override;
    void OnEnable() override { RefreshOverlay(); }

private:
    Engine::Ref<ToggleGroup> activator;  ///< On while open.
    Engine::Color blockpostOpenedColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color blockpostClosedColor{1.0f, 0.0f, 0.0f, 1.0f};
    Engine::Ref<Engine::Ui::Text> captionText;
    Engine::Ref<Engine::Ui::Text> descriptionText;
    float scaleMin = 2.5f;
    float scaleMax = 3.5f;
    float scaleMultipler = 0.01f;
    Engine::Ref<Engine::Object> blockpost;
    bool isClosed = false;
};

/// Whether any add-on placed on the truck carries a loaded bundle of logs.
bool IsTruckHasPlacedLog(const Physics::Trucks::Truck& truck);

/// A truck on the map, turned with it and labelled with its name, or "you" for the active one.
class MapTruck final : public Engine::Component {
public:
    using Truck = Physics::Trucks::Truck;

    static void Describe(Engine::Type<MapTruck>& type);

    Truck* GetTruck() const { return truck.Get(); }
    void SetTruck(Truck* value);
    bool IsVisible() const { return isVisible; }
    void RefreshOverlay();
    /// Follows the truck once it has moved more than a hundredth of a metre along any axis; turns with its yaw only.
    void UpdateTruckTransform();
    void OnScaleChangedHandler(float zoom);

    void OnFirstFrame() override;
    void OnEnable() override { RefreshOverlay(); }
    void OnFrame() override;
    void OnDestroy() override;

    Engine::Event<MapTruck&> OnVisible;

private:
    Engine::Color activeColor{1.0f, 0.0f, 0.0f, 1.0f};
    Engine::Color inactiveColor{0.5f, 0.5f, 0.5f, 1.0f};
    Engine::Color inactiveRecallableColor{1.0f, 0.92f, 0.016f, 1.0f};
    std::shared_ptr<Engine::Material> activeMaterial;
    std::shared_ptr<Engine::Material> inactiveMaterial;
    Engine::Ref<Engine::MeshRenderer> truckRenderer;
    Engine::Ref<Engine::Object> activeArrow;
    Engine::Ref<Engine::Object> labelCanvas;  ///< Kept facing the map's camera, whichever way the truck turns.
    Engine::Ref<Engine::Ui::Text> truckLabelText;
    Engine::Ref<Engine::Object> locked;  ///< The badge of a locked truck.
    float scaleMin = 2.5f;
    float scaleMax = 3.5f;
    float scaleMultipler = 0.01f;
    Engine::Vec3 cachedTruckPosition{Engine::infinity};
    Engine::Ref<Truck> truck;
    bool isVisible = false;
    bool isSubscribed = false;
};

}  // namespace Korvane::Gui
