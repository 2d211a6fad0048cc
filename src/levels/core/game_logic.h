// The controller of the running level: it opens the level's file, rescues a runaway truck, keeps the statistics,
// saves now and then and on pause, and ends the level when its main objectives complete or fail.
#pragma once

#include "framework/singletons/singletons.h"
#include "levels/objectives/objectives.h"
#include "trucks/vehicle/truck.h"

namespace Korvane::Game {

class GameLogic final : public Vek::Singletons::SceneSingletonBehaviour<GameLogic> {
public:
    /// Seconds of game time between automatic saves.
    static constexpr float autoSaveTime = 180.0f;
    /// Metres a second beyond which the active truck counts as thrown, and is rescued.
    static constexpr float runawaySpeed = 60.0f;

    static void Describe(Engine::Type<GameLogic>&) {}

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnApplicationPause(bool isPaused) override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    void OnInit() override {}
    void OnRelease() override;

    void RescueRunaway();
    void Rescue(Physics::Trucks::Truck& truck);
    void GatherStatistics();
    void AutoSave();

    void OnLevelCompleted();
    void OnLevelFailed(Level::MainObjective objective);
    void OnActiveTruckChanged();

    bool isStarted = false;
    float lastFuel = 0.0f;
    float lastAutoSaveTime = 0.0f;  ///< Game time of the last automatic save, or of the start.
};

/// An empty controller that some scenes carry.
class DriveLogic final : public Vek::Singletons::SceneSingletonBehaviour<DriveLogic> {
public:
    static void Describe(Engine::Type<DriveLogic>&) {}

private:
    void OnInit() override {}
    void OnRelease() override {}
};

}  // namespace Korvane::Game
