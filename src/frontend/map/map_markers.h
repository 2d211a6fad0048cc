// The marks that stand on the map's relief: trucks and the level's stations. Each keeps a readable size while the
// player zooms, since it rescales itself whenever the map's zoom changes.
#pragma once

#include "engine/render/scene/mesh_renderer.h"
#include "engine/ui/text/text.h"
#include "levels/locators/base.h"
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
