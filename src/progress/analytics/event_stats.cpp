/*
 * Keeps one level's load and start counts and the overall start total in memory and writes each
 * change through to the device store. SetLevelName picks the storage key and reads the counts, so
 * it must run before the setters, which store both counts of a level together. Without services
 * the values live in memory only.
 */
#include "progress/analytics/event_stats.h"

#include "framework/services/services_manager.h"

namespace Korvane {

using Vek::Services::ServicesManager;

namespace {

// Null while there is no services manager; callers then skip the store.
Vek::Services::ISaveService* DeviceStore() {
    const auto& services = ServicesManager::Instance();
    return services ? &services->Save() : nullptr;
}

}  // namespace

void EventStats::LevelsStats::Describe(Engine::Type<LevelsStats>& type) {
    type.Field("loads", &LevelsStats::loads).Field("starts", &LevelsStats::starts);
}

void EventStats::SetLevelName(std::string value) {
    levelName = std::move(value);
    Vek::Services::ISaveService* store = DeviceStore();
    if (!store) {
        return;
    }
    if (!levelName.empty()) {
        stats = store->GetObject<LevelsStats>(SaveKey()).value_or(LevelsStats());
    }
    totalStarts = store->GetInt(totalStartsSaveKey, 0);
}

void EventStats::SetLoads(int value) {
    stats.loads = value;
    StoreStats();
}

void EventStats::SetStarts(int value) {
    stats.starts = value;
    StoreStats();
}

void EventStats::SetTotalStarts(int value) {
    totalStarts = value;
    if (Vek::Services::ISaveService* store = DeviceStore()) {
        store->SetInt(totalStartsSaveKey, value);
    }
}

void EventStats::StoreStats() const {
    if (Vek::Services::ISaveService* store = DeviceStore()) {
        store->SetObject(SaveKey(), stats);
    }
}

}  // namespace Korvane
