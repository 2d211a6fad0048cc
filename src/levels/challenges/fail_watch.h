// What loses a challenge: too few trucks left fit to drive (wrecked, rolled over, out of fuel or locked), judged a
// few seconds after the last mishap, or two vehicles that must stay together coming apart. It fails the level's
// first main objective and tells the fail screen why.
#pragma once

#include "levels/locators/base.h"
#include "trucks/vehicle/truck.h"

namespace Korvane::Level::Locator {

class Fail final : public Base {
public:
    using Truck = Physics::Trucks::Truck;

    /// Two vehicles that must stay together: a truck and another truck or a free trailer.
    struct ConnectedTrucks {
        static void Describe(Engine::Type<ConnectedTrucks>& type);

        const std::string& LocalizationString() const { return localizationFailString; }
        const std::string& MainTruck() const { return mainTruckName; }
        bool IsSlaveAreTruck() const { return slaveIsTruck; }
        const std::string& SlaveTruck() const { return slaveTruckName; }

        std::string localizationFailString;  ///< The reason shown when they come apart.
        std::string mainTruckName;           ///< A truck's object name, which is its model's catalogue name.
        bool slaveIsTruck = false;
        std::string slaveTruckName;  ///< A truck's object name, or a trailer add-on's catalogue name.
    };

    static constexpr std::string_view failMenuName = "ChallengeFailMenu";

    static void Describe(Engine::Type<Fail>& type);

    Locator::Type Type() const override { return Locator::Type::Undefined; }

    void OnFirstFrame() override;
    void OnDestroy() override;

    void Check();
    /// Whether a truck counts as fit to drive under this watch's rule.
    bool IsFit(const Truck& truck) const;
    bool IsWaiting() const { return timerRoutine.IsRunning(); }

private:
    void OnDamageHandler(int delta);
    void OnRolloverHandler(bool value);
    void OnFuelEmptyHandler();
    void Restart();
    void ReachedAll();
    void ReachedOne();
    void Failed(const std::string& reason);
    Engine::Routine ChainedTrucksOnceListed();
    void ChainedTrucksUpdate();
    void OnLevelCompleted();
    Engine::Routine CheckTimerRoutine();
    Engine::Routine CheckChainedTrucks(Engine::Bounds mainBounds, Engine::Bounds slaveBounds);

    float delay = 3.0f;  ///< Seconds of game time after the last mishap before the trucks are judged.
    int trucksToFailCount = 0;
    bool checkLockedTruck = true;
    ConnectedTrucks checkForChainedTrucks;
    std::vector<Engine::Ref<Truck>> trucks;
    Engine::Ref<Engine::Object> mainTruck;
    Engine::Ref<Engine::Object> slaveTruck;
    float timer = 0.0f;
    Engine::RoutineHandle timerRoutine;
    bool isLevelOver = false;  ///< Won: the objectives are reset for the next run and must not fail.
};

}  // namespace Korvane::Level::Locator
