/*
 * Fills in and sends the analytics events of a level's run, of achievement unlocks and of the
 * outside services. A level event takes mode, map and trucks at construction; setters and LogEvent
 * overrides add what is known later, and the base LogEvent adds the counters and sends. Results
 * come from the live configuration until FreezeResults stores a copy, which is used from then on.
 * Properties stay in the event between sendings, so sending again overwrites the changing ones and
 * repeats the rest. Without a services manager a send does nothing.
 */
#include "progress/analytics/analytics_events.h"

#include "framework/services/services_manager.h"
#include "levels/core/level_configuration.h"
#include "levels/core/levels_manager.h"
#include "progress/analytics/event_stats.h"

namespace Korvane::Analytics {

using Level::LevelConfiguration;
using Level::LevelMode;
using Vek::Services::ServicesManager;

namespace {

// Tutorials and challenges answer from the switch; single-player levels fall out of it and are
// told apart by their state, for example "RegularSimulationNew" or "RegularArcadeContinue".
std::string GameModeOf(LevelConfiguration& level) {
    switch (level.Mode()) {
        case LevelMode::Tutorial:
            return "Tutorial";
        case LevelMode::Challenge:
            return "Challenge";
        case LevelMode::SinglePlayer:
            break;
    }
    auto* single = dynamic_cast<Level::SinglePlayerConfiguration*>(&level);
    if (!single) {
        return "Unknown";
    }
    const Level::SinglePlayerConfiguration::State& state = single->SingleState();
    return std::string("Regular") + (state.IsHardcore() ? "Simulation" : "Arcade") +
           (state.IsNew() ? "New" : "Continue");
}

/// The trucks that the player took, once the level's progress is loaded; before that, the configured ones.
std::vector<std::string> TruckNamesOf(const LevelConfiguration& level) {
    const Level::Trucks& trucks = level.Trucks();
    std::vector<std::string> names;
    // A negative slot count would turn into a huge size_t here, so it is clamped to zero; the loop
    // then adds nothing.
    names.reserve(static_cast<size_t>(std::max(trucks.SlotsCount(), 0)));
    for (int slot = 0; slot < trucks.SlotsCount(); ++slot) {
        // Chosen slot by slot: with three slots and one truck taken, slot 0 gives that truck and
        // slots 1 and 2 the configured ones.
        names.push_back(trucks.TrucksCount() > slot ? trucks.Get(slot).Name() : trucks.GetSlot(slot).Name());
    }
    return names;
}

/// The counters that every level event and every unlock carries, as they are at its sending.
void AddCounters(Vek::Services::EventProperties& properties) {
    const EventStats& counters = EventStats::Instance();
    properties["GameLoadNum"] = counters.Loads();
    properties["GameStartNum"] = counters.Starts();
    properties["ProgressionPointsAmount"] = Level::SinglePlayerState::Instance().LogPoints();
}

void LogOnGeneralChannel(const std::string& name, const Vek::Services::EventProperties& properties) {
    if (const auto& services = ServicesManager::Instance()) {
        services->Analytics().LogEvent(name, properties);
    }
}

}  // namespace

LevelResults ResultsOf(LevelConfiguration& configuration) {
    // The cast drops the fraction, so 125.9 seconds count as 125.
    LevelResults results{.completionTime = static_cast<int>(configuration.Status().Time())};
    if (configuration.Mode() == LevelMode::SinglePlayer) {
        results.tasksCompleted = configuration.MainObjectives().CompletedCount();
    } else if (configuration.Mode() == LevelMode::Challenge) {
        results.tasksCompleted = configuration.BonusObjectives().CompletedCount();
    }
    return results;
}

// A level's event

BaseGameEvent::BaseGameEvent(std::string name, LevelConfiguration& configuration)
    : AnalyticsEventWrapper(std::move(name)), configuration(&configuration) {
    properties["GameMode"] = GameModeOf(configuration);
    properties["GameMap"] = configuration.SceneName();
    const std::vector<std::string> trucks = TruckNamesOf(configuration);
    // The property number follows the slot, and empty names are skipped: "A", "" and "C" give
    // Truck1 and Truck3 without Truck2. Slots past the third are not reported.
    for (size_t slot = 0; slot < std::min<size_t>(trucks.size(), 3); ++slot) {
        if (!trucks[slot].empty()) {
            properties[fmt::format("Truck{}", slot + 1)] = trucks[slot];
        }
    }
}

void BaseGameEvent::LogEvent() {
    AddCounters(properties);
    LogOnGeneralChannel(name, properties);
}

void BaseGameEvent::FreezeResults() {
    // Only the first freeze counts; a later one could read progress that is already erased.
    if (!frozenResults) {
        frozenResults = ResultsOf(*configuration);
    }
}

LevelResults BaseGameEvent::Results() const {
    return frozenResults ? *frozenResults : ResultsOf(*configuration);
}

void LevelExitEvent::SetReason(Reason reason) {
    properties["LevelExitReason"] = std::string(Engine::EnumName(reason));
}

void LevelExitEvent::SetTotalTime(float seconds) {
    properties["TotalTime"] = seconds;
}

void LevelExitEvent::LogEvent() {
    // Set before the base call, since that call sends the event.
    properties["TasksCompleted"] = Results().tasksCompleted;
    BaseGameEvent::LogEvent();
}

void LevelProgressionEvent::SetStepAndFps(int step, int fps) {
    properties["ProgressionStep"] = step;
    properties["AvgFPS"] = fps;
}

void LevelProgressionEvent::LogEvent() {
    properties["TasksCompleted"] = Results().tasksCompleted;
    BaseGameEvent::LogEvent();
}

void LevelCompleteEvent::SetOfferResult(OfferResult result) {
    properties["OfferResult"] = std::string(Engine::EnumName(result));
}

void LevelCompleteEvent::LogEvent() {
    const LevelResults results = Results();
    properties["TasksCompleted"] = results.tasksCompleted;
    properties["CompletionTime"] = results.completionTime;
    BaseGameEvent::LogEvent();
}

// The others

void AchievementUnlockEvent::SetAchievementId(std::string id) {
    properties["AchievementId"] = std::move(id);
}

void AchievementUnlockEvent::LogEvent() {
    AddCounters(properties);
    LogOnGeneralChannel(name, properties);
}

// Adds no counters: the event carries just the properties that its own setters gave it.
void VendorEvent::LogEvent() {
    if (const auto& services = ServicesManager::Instance()) {
        services->Analytics().LogSpecificEvent(name, properties);
    }
}

}  // namespace Korvane::Analytics
