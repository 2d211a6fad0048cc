// The manager of a level scene. It holds the scene's level asset, places the level's locators and restores the level
// from the progress store: every saved truck is spawned and given its saved condition, and a new game gets its start.
// At each save it writes the live trucks back into the asset, and lets the asset write itself.
#pragma once

#include "framework/services/save/save_keys.h"
#include "framework/singletons/singletons.h"
#include "levels/core/level_configuration.h"
#include "levels/locators/base.h"
#include "trucks/trailers/truck_trailer.h"
#include "trucks/vehicle/truck.h"

namespace Korvane::Level {

class LevelManager final : public Vek::Singletons::SceneSingletonBehaviour<LevelManager> {
public:
    using Truck = Physics::Trucks::Truck;

    /// Where a saved entry comes from at the next save.
    template <class T>
    class IStateWrapper {
    public:
        virtual ~IStateWrapper() = default;
        virtual T State() const = 0;
    };

    /// A live truck: its snapshot is taken at the moment of the save.
    class TruckStateWrapper final : public IStateWrapper<TruckState> {
    public:
        TruckStateWrapper(Truck& truck, const Engine::Vec3& heightOffset, TruckState restored)
            : truck(&truck), heightOffset(heightOffset), last(std::move(restored)) {}
        TruckState State() const override;

    private:
        Engine::Ref<Truck> truck;
        Engine::Vec3 heightOffset;
        mutable TruckState last;  ///< What it was restored from, then its latest snapshot.
    };

    /// An entry that spawned nothing, kept as it was so that the saved indices stay those of the slots.
    class TruckEmptyStateWrapper final : public IStateWrapper<TruckState> {
    public:
        explicit TruckEmptyStateWrapper(TruckState state) : state(std::move(state)) {}
        TruckState State() const override { return state; }

    private:
        TruckState state;
    };

    /// Added to every saved position: saving lifts a truck by this much, so that it never restores into the ground.
    static constexpr Engine::Vec3 truckOffset{0.0f, 0.2f, 0.0f};
    /// The fuel of every truck of a new single-player game with a garage open from the start.
    static constexpr float garageFuelLimit = 200.0f;
    /// Trucks within this many metres of an unlocked garage start a new game with their add-on tanks empty.
    static constexpr float nearGarageDistance = 32.0f;
    /// Locked random trucks that a new game puts at its random-truck spots.
    static constexpr int casualRandomTrucks = 4;
    static constexpr int hardRandomTrucks = 2;

    static void Describe(Engine::Type<LevelManager>& type);

    LevelConfiguration& Configuration() const { return *configuration; }
    /// The locators of the placed template, in hierarchy order.
    std::vector<Locator::Base*> Locators() const;

    /// Applies a saved snapshot to a spawned truck: its condition, its add-ons, their loads and its trailer's parts.
    void SetTruckState(Truck& truck, const TruckState& state);
    /// The supplies and the load of a free trailer's add-on, from a record with exactly one add-on.
    static void SetTrailerState(Physics::Trucks::TruckTrailer& trailer, const TruckState& state);
    static TruckState GetTrailerState(const Physics::Trucks::TruckTrailer& trailer);

private:
    void OnInit() override;
    void OnRelease() override;

    void PlaceLocators();
    void OnAfterLoad(Vek::Services::ISaveKeys& save);
    void OnBeforeSave(Vek::Services::ISaveKeys& save);

    void SetUpNewGame();
    void RestoreTrucks(bool isNew);
    void SpawnRandomTrucks();
    void RestoreTrailers(bool isNew);
    Engine::Vec3 SpawnPosition(const TruckState& state) const;

    std::shared_ptr<LevelConfiguration> configuration;
    std::vector<Engine::Ref<Locator::Base>> locators;
    std::vector<std::unique_ptr<IStateWrapper<TruckState>>> trucksStateWrappers;
    bool loaded = false;
    bool isNewGameFuel = false;  ///< This restore gives every truck `garageFuelLimit`.
};

/// The level asset of the level being played; null outside a level.
LevelConfiguration* CurrentLevel();
/// Both false outside a level.
bool IsCurrentLevelMode(LevelMode mode);
bool IsCurrentLevelHard();
/// The scene name of the level being played, and its seconds of play; empty and 0 outside a level.
std::string CurrentSceneName();
float CurrentPlayTime();

}  // namespace Korvane::Level
