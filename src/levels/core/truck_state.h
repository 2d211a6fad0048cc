// The saved form of a level's trucks and free trailers: one snapshot for each, with its add-ons.
//
// Fuel, damage and supplies are stored as percentages 0..100 rounded up to a thousandth; the properties named
// `...Percent` give them back as fractions 0..1, and the constructors take fractions.
#pragma once

#include <optional>

#include "framework/services/save/dirty.h"
#include "framework/services/save/save_keys.h"
#include "framework/tools/values/low_digits.h"

namespace Korvane::Level {

/// The kinds of logs that an add-on can carry; `NONE` is none. The numbers are stored.
enum class LogsType : std::int32_t { SHORT = 0, MEDIUM = 1, LONG = 2, NONE = 3 };

class AddonState {
public:
    static void Describe(Engine::Type<AddonState>& type);

    AddonState() = default;
    AddonState(std::string name, float fuelPercent, float repairPercent, LogsType logs, bool isPacked);

    const std::string& Name() const { return name; }
    float FuelPercent() const { return static_cast<float>(fuel / 100.0); }
    float RepairPercent() const { return static_cast<float>(repair / 100.0); }
    LogsType Logs() const { return logs; }
    bool IsPacked() const { return isPacked; }

private:
    std::string name;  ///< Of the add-on in the catalogue.
    double fuel = 0.0;
    double repair = 0.0;
    LogsType logs = LogsType::NONE;
    bool isPacked = false;  ///< A folded log cart.
};

class TruckState {
public:
    /// The pose of a trailer add-on, or of a part that it saves, relative to its parent.
    class LocalTransform {
    public:
        static void Describe(Engine::Type<LocalTransform>& type);

        LocalTransform() = default;
        LocalTransform(std::string name, const Engine::Vec3& position, const Engine::Vec3& rotation);

        /// The path from the add-on's object, or from the truck's; empty for the add-on itself.
        const std::string& Name() const { return name; }
        Engine::Vec3 Position() const { return position; }
        Engine::Vec3 Rotation() const { return rotation; }

    private:
        std::string name;
        Tools::Vector3LowDigits position;
        Tools::Vector3LowDigits rotation;  ///< Euler degrees.
    };

    static void Describe(Engine::Type<TruckState>& type);

    TruckState() = default;
    TruckState(std::string name, float fuelPercent, float damagePercent, bool active, bool locked, bool replaceY,
               const Engine::Vec3& position, const Engine::Vec3& rotation, std::vector<AddonState> addons,
               std::vector<LocalTransform> trailerTransforms, bool isAllWheelDrive, bool isDiffLock, float steer);

    /// An empty slot.
    bool IsEmpty() const { return name.empty(); }
    const std::string& Name() const { return name; }
    /// Another model in the same slot.
    void SetName(std::string value) { name = std::move(value); }
    float FuelPercent() const { return static_cast<float>(fuel / 100.0); }
    float DamagePercent() const { return static_cast<float>(damage / 100.0); }
    bool Active() const { return active; }
    bool Locked() const { return locked; }
    bool ReplaceY() const { return replaceY; }
    Engine::Vec3 Position() const { return position; }
    Engine::Vec3 Rotation() const { return rotation; }
    const std::vector<AddonState>& Addons() const { return addons; }
    const std::vector<LocalTransform>& TrailerTransforms() const { return trailerTransforms; }
    bool IsAllWheelDrive() const { return isAllWheelDrive; }
    bool IsDiffLock() const { return isDiffLock; }
    float Steer() const { return steer; }

private:
    std::string name;                  ///< Of the truck in the catalogue, or of a free trailer's add-on.
    double fuel = 0.0;                 ///< Percent of the tank.
    double damage = 0.0;               ///< Percent of what it can take.
    bool active = false;               ///< The one that the player drove.
    bool locked = false;               ///< It waits at a spot to be unlocked.
    bool replaceY = false;             ///< Set in content: the height comes from the ground.
    Tools::Vector3LowDigits position;  ///< World metres.
    Tools::Vector3LowDigits rotation;  ///< World Euler degrees.
    std::vector<AddonState> addons;
    std::vector<LocalTransform> trailerTransforms;
    bool isAllWheelDrive = false;
    bool isDiffLock = false;
    float steer = 0.0f;  ///< -1..1.
};

/// The configured form of a list: what a level starts with.
struct TrucksConfiguration {
    static void Describe(Engine::Type<TrucksConfiguration>& type);

    std::vector<TruckState> trucks;
    std::string saveKey;  ///< Where the saved list is kept in the progress store.
};

struct TrucksState final : Vek::Services::IDirty {
    static void Describe(Engine::Type<TrucksState>& type);

    TrucksState() = default;
    explicit TrucksState(std::vector<TruckState> trucks) : trucks(std::move(trucks)) {}

    bool IsDirty() const override { return isDirty; }
    void ResetDirty() override { isDirty = false; }
    void Add(TruckState truck) {
        trucks.push_back(std::move(truck));
        isDirty = true;
    }

    std::vector<TruckState> trucks;
    bool isDirty = false;
};

/// The truck slots of a level, configured and saved.
class Trucks {
public:
    static void Describe(Engine::Type<Trucks>& type);

    virtual ~Trucks() = default;

    int SlotsCount() const { return static_cast<int>(configuration.trucks.size()); }
    /// Slots and the trucks added in play; 0 before the first load.
    int TrucksCount() const { return state ? static_cast<int>(state->trucks.size()) : 0; }
    const TrucksConfiguration& Configuration() const { return configuration; }
    const TruckState& GetSlot(int index) const { return configuration.trucks.at(index); }
    const TruckState& Get(int index) const { return Saved().trucks.at(index); }
    /// Dirty even when the record is the same.
    void Set(int index, TruckState truck);
    void Add(TruckState truck) { Saved().Add(std::move(truck)); }
    void SetStates(std::vector<TruckState> trucks);
    std::vector<TruckState> GetNotEmpty() const;
    const std::vector<TruckState>& GetAll() const { return Saved().trucks; }
    std::span<const TruckState> GetSlots() const;
    bool IsDirty() const { return state && state->IsDirty(); }

    /// The condition and pose of every slot return to the configured start; the model in each slot stays.
    virtual void Reset();
    void OnAfterLoad(Vek::Services::ISaveKeys& save);
    void OnBeforeSave(Vek::Services::ISaveKeys& save);

protected:
    TrucksState& Saved();
    const TrucksState& Saved() const;

    TrucksConfiguration configuration;
    std::optional<TrucksState> state;
};

/// The free trailers of a level.
class Trailers final : public Trucks {
public:
    static void Describe(Engine::Type<Trailers>& type);

    /// Every configured trailer comes back, also those that were removed in play.
    void Reset() override;
};

}  // namespace Korvane::Level
