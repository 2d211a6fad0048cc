// The operations that the checkpoints' and stages' events call to put the world into the state a lesson needs: the
// active truck's add-ons and its log load, the level's points and the route ribbons.
#pragma once

#include "engine/scene/component.h"
#include "trucks/addons/truck_addon_data.h"

namespace Korvane::Tutorial {

class CheckPointHandler final : public Engine::Component {
public:
    static void Describe(Engine::Type<CheckPointHandler>& type);

    /// Loads the active truck's log add-on with short logs, as a station would, or drops its load. Dropping it here
    /// does not count as losing the logs.
    void SetLoadLogsStatus(bool isActive);
    /// Installs or removes the log add-on, removing the garage-points add-on first.
    void SetLogsAddonStatus(bool isActive);
    /// Installs or removes the garage-points add-on, removing the log add-on first.
    void SetGarageAddonStatus(bool isActive);
    void SetAddonStatus(const std::shared_ptr<Physics::Trucks::TruckAddonData>& addonData, bool isActive);
    /// The value of the tutorial garage's sub-objective.
    void SetGaragePoints(int points);
    /// The value of the lumber mill's sub-objective.
    void SetLogPoints(int points);
    void SetAllRoutesInactive();
    void DisableTrailerAttachZone();

private:
    std::shared_ptr<Physics::Trucks::TruckAddonData> logsAddon;
    std::shared_ptr<Physics::Trucks::TruckAddonData> garageAddon;
    Engine::Ref<Engine::Object> routesParent;  ///< Its direct children are the level's route ribbons.
};

}  // namespace Korvane::Tutorial
