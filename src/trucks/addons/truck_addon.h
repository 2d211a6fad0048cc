// One add-on of one truck: a tank, a repair kit, a log bed, a crane or a trailer. It keeps its own fuel and repair
// points, the snapshots that put its bodies back, and the status that the add-on menus show.
#pragma once

#include "engine/physics/rigid_body.h"
#include "framework/tools/physics/reset_rigid_body_transform.h"
#include "trucks/addons/truck_addon_data.h"
#include "trucks/logs/load_area.h"
#include "trucks/logs/logs.h"
#include "trucks/vehicle/driving_records.h"
#include "trucks/vehicle/model_attachments.h"

namespace Korvane::Physics::Trucks {

class Truck;
class TruckAddonsManager;

/// What became of a request to load logs.
enum class LogsResult { Done, NeedsCorrectPosition, AddonRequired, NotSupported, PositionBlocked, CartPacked };

class TruckAddon final : public LogsCarrier {
public:
    using LogsType = TruckAddonData::LogsType;

    /// Which outcomes of a load are shown to the player. `None` also makes the load lenient.
    enum class LogsResultMessageType {
        None = 0,
        Done = 1,
        NeedsCorrectPosition = 2,
        AddonRequired = 4,
        NotSupported = 8,
        PositionBlocked = 16,
        CartPacked = 32,
        All = 63,
    };

    struct TruckRepair {
        static void Describe(Engine::Type<TruckRepair>& type);

        int current = 0;   ///< Repair points left.
        int capacity = 0;  ///< When full.
    };

    /// A frame that shows while fewer repair points than `hideThreshold` are left.
    struct RepairHide {
        static void Describe(Engine::Type<RepairHide>& type);

        float hideThreshold = 0.0f;
        Engine::Ref<Engine::Object> frame;
    };

    /// The add-on counts as tipped over while its up direction points less upwards than this.
    static constexpr float logsThreshold = 0.1f;

    static void Describe(Engine::Type<TruckAddon>& type);

    void Initialize(TruckAddonsManager& manager);
    /// For a trailer that is unhooked: no truck's organiser has it any more.
    void Forget() { ownerTruck = nullptr; }
    /// Null when no truck has taken it in, or the truck is gone.
    Truck* OwnerTruck() const { return ownerTruck.Get(); }
    /// The organiser of its truck.
    TruckAddonsManager* AddonsManager() const;
    /// The catalogue name.
    const std::string& Name() const { return addonData->Name(); }
    const TruckAddonData& GetAddonData() const { return *addonData; }
    bool IsTrailer() const override { return addonData->IsTrailer(); }
    /// The catalogue's sockets with this truck's extra ones and without its excluded ones, each once.
    std::vector<std::string> InstallSockets() const;

    Engine::RigidBody* Body() const { return body.Get(); }
    const Tools::Physics::ResetRigidBodyTransform& BodyReset() const { return bodyReset; }
    const Tools::Physics::ResetRigidBodyTransform& BodiesReset() const { return bodiesReset; }
    const Tools::Physics::ResetRigidBodyTransform& LogsReset() const { return logsReset; }
    const std::vector<Engine::Ref<Engine::RigidBody>>& PhysicsModels() const { return physicsModels; }
    Engine::RigidBody* LogsAttachFrame() const { return logsAttachFrame.Get(); }
    bool IsEmbeddedLogs() const { return isEmbeddedLogs; }
    /// In the add-on's own space.
    const Engine::Bounds& LocalBounds() const { return localBounds; }
    /// Kilograms that it adds to the truck: its bodies and its load.
    float AddonMass() const { return addonMass; }

    TruckFuel& TruckFuel() { return truckFuel; }
    float Fuel() const { return truckFuel.Current(); }
    /// Clamped to the tank.
    void SetFuel(float value) { truckFuel.SetCurrent(value); }
    /// 0 is no tank.
    float FuelCapacity() const { return truckFuel.Capacity(); }
    int Repair() const { return truckRepair.current; }
    /// Stored as it is, above the capacity too, and without an event.
    void SetRepair(int value) { truckRepair.current = value; }
    int RepairCapacity() const { return truckRepair.capacity; }
    /// Makes it the capacity, and shows each repair frame while the points are below its threshold.
    void UpdateRepairsHide(int value);
    /// Lets the bodies of `massBodies` weigh what the fuel in the tank makes them.
    void UpdateFuelMass();

    AddonStatus GetAddonStatus() const { return addonStatus; }
    /// Raises `OnStatusSet` whether or not it changed.
    void SetAddonStatus(AddonStatus status);
    Engine::EventList<>& OnStatusSet() { return onStatusSet; }
    /// Placed add-ons that hold one of its slots.
    const std::vector<Engine::Ref<TruckAddon>>& BlockedByList() const { return blockedByList; }
    std::vector<Engine::Ref<TruckAddon>>& BlockedByList() { return blockedByList; }
    /// Add-ons that it needs and that are not placed.
    const std::vector<Engine::Ref<TruckAddon>>& RequireList() const { return requireList; }
    std::vector<Engine::Ref<TruckAddon>>& RequireList() { return requireList; }

    Truck* CarrierTruck() const override { return OwnerTruck(); }
    const Engine::Asset* CatalogueEntry() const override { return addonData.get(); }
    std::span<const LogsType> CatalogueLoadAreas() const override { return addonData->LoadAreas(); }
    bool IsCrane() const override { return addonData->IsCrane(); }
    std::span<const Engine::Ref<LoadArea>> LoadAreas() const override { return loadAreas; }
    /// The loads that it can show, at most one of each kind, each inactive until loaded.
    const std::vector<Engine::Ref<Logs>>& AvailableLogs() const { return logs; }
    /// The first of its areas of `area`'s kind, or null.
    LoadArea* GetPairForLoadArea(const LoadArea& area) const {
        return LogsCarrier::GetPairForLoadArea(area.GetLogsType());
    }
    using LogsCarrier::GetPairForLoadArea;

    bool IsHasPlacedLog() const override { return placedLogs.Get() != nullptr; }
    Logs* PlacedLogs() const { return placedLogs.Get(); }
    /// Short for a model with logs built in; else the kind of the load on it, or none.
    LogsType PlacedLogsType() const;
    /// Takes its load away, if it has one.
    void RemovePlacedLogs();
    /// For a restored level: keeps asking for a silent load of that kind, once a frame, until it is placed.
    void InstallPlacedLogs(LogsType logsType);
    /// Loads logs of that kind if the add-on can, and shows the outcomes that `messageType` names.
    LogsResult TryLogsLoadAutomatic(LogsType logsType, LogsResultMessageType messageType);
    /// Says which add-ons would take a load of those kinds; no kinds stand for all of the catalogue's.
    LogsResult ResolveRequireAndShowMessage(std::span<const LogsType> kinds, LogsResultMessageType messageType);

    void ActivateAttachments(ModelAttachments::Set set, bool doActivate);
    void Activate() { Owner().SetActive(true); }
    /// Puts its bodies back as they were made, and hides it.
    void Deactivate();

private:
    void Validate();
    void OnWake() override;
    void OnFirstFrame() override { UpdateMass(); }
    void OnDestroy() override { onStatusSet.RemoveAll(); }

    void UpdateMass();
    void TakeLogsSnapshot();
    void OnPlacedLogsDestroy();
    Engine::Routine KeepLoading(LogsType logsType);
    /// The load across this add-on and the trailer that its area names.
    LogsResult LoadWithTrailer(LogsType logsType, LogsResultMessageType messageType, Logs& bundle,
                               const LoadArea& area);
    LogsResult LoadOnItself(LogsResultMessageType messageType, Logs& bundle);
    /// Puts the add-on and the bodies below it back where they were made.
    void ResetBodies(bool withOwnBody) const;
    /// This add-on when it is a crane, else the truck's first placed crane, goes back to its transport pose.
    void ResetCrane() const;
    /// Clears the loose bundles out of the load's way, or says that something else is there. `trailer` is the one
    /// whose bundle counters are reset with the truck's.
    bool IsRoomForLogs(const Logs& bundle, const LogsCarrier* trailer) const;
    /// Shows `text` over the add-on when `messageType` asks for that outcome.
    LogsResult Show(LogsResult result, LogsResultMessageType messageType, const std::string& text) const;

    std::shared_ptr<TruckAddonData> addonData;
    std::vector<std::string> excludeSlots;
    std::vector<std::string> extraSlots;
    std::vector<RepairHide> repairsHide;
    std::vector<TruckFuelMassBody> massBodies;
    Engine::Ref<ModelAttachments> modelAttachments;
    Engine::Ref<Engine::Object> physicsModelsTransform;
    std::vector<Engine::Ref<LoadArea>> loadAreas;
    std::vector<Engine::Ref<Logs>> logs;
    Engine::Ref<Engine::RigidBody> logsAttachFrame;  ///< What a load that spans the trailer is jointed to here.
    bool isEmbeddedLogs = false;  ///< Its model carries logs: it counts as loaded with short ones, and never loads.
    Engine::Bounds localBounds;

    AddonStatus addonStatus = AddonStatus::AVAILABLE;
    Engine::Ref<Truck> ownerTruck;  ///< Whose organiser took it in.
    std::vector<Engine::Ref<TruckAddon>> blockedByList;
    std::vector<Engine::Ref<TruckAddon>> requireList;
    Engine::EventList<> onStatusSet;
    Trucks::TruckFuel truckFuel;
    TruckRepair truckRepair;
    Engine::Ref<Engine::RigidBody> body;
    std::vector<Engine::Ref<Engine::RigidBody>> physicsModels;
    Engine::Ref<Logs> placedLogs;
    Engine::RoutineHandle installingLogs;
    Tools::Physics::ResetRigidBodyTransform logsReset;
    Tools::Physics::ResetRigidBodyTransform bodyReset;
    Tools::Physics::ResetRigidBodyTransform bodiesReset;
    float addonMass = 0.0f;
};

constexpr bool operator&(TruckAddon::LogsResultMessageType set, TruckAddon::LogsResultMessageType flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

}  // namespace Korvane::Physics::Trucks
