// The progress store: in memory, with one copy on the device and one in the cloud.
#pragma once

#include "framework/services/save/store_bases.h"

namespace Vek::Services {

/// It plays from the device's copy until the cloud's arrives, and then takes that, unless the device has played
/// without the cloud meanwhile. That is a cache conflict, between (device, cloud); two competing versions in the cloud
/// itself are a cloud conflict. Both reach the player through `OnConflict`.
class CloudSaveWithCacheService final : public WithConflictEvents<KeysInMemory<WithSubscribers<ICloudSaveService>>> {
public:
    CloudSaveWithCacheService(std::shared_ptr<ICloudSaveService> cloudSave, std::shared_ptr<ISaveService> cacheSave,
                              std::string cacheKey)
        : cloudSave(std::move(cloudSave)), cacheSave(std::move(cacheSave)), cacheKey(std::move(cacheKey)) {}

    void Initialize() override;
    ServiceStatus Status() const override { return cloudSave->Status(); }
    Engine::Event<ServiceStatus>& OnStatusChanged() override { return cloudSave->OnStatusChanged(); }

    /// The device's copy is written at most once in a frame, and the cloud's not during a cache conflict.
    void Save() override;
    void Load() override;
    /// The cloud's: false for a player who is signed out, even after `OnAfterLoad`.
    bool IsLoaded() const override { return cloudSave->IsLoaded(); }
    bool IsEnabledSaveBeforLoad() const override { return cloudSave->IsEnabledSaveBeforLoad(); }
    void SetEnabledSaveBeforLoad(bool enabled) override { cloudSave->SetEnabledSaveBeforLoad(enabled); }

    bool IsConflictExist() const override { return cloudSave->IsConflictExist() || cacheConflictData; }
    void ResolveConflict(const SaveVersion& actualSaveKeys) override;
    void AbandonConflict() override;

private:
    using Progress = std::shared_ptr<JsonSaveKeys>;

    struct CloudConflictData {
        SaveVersion Save0Full;  ///< The snapshot's body,
        SaveVersion Save1Full;
        Progress Save0Cache;  ///< and the progress inside it.
        Progress Save1Cache;
    };

    struct CacheConflictData {
        Progress Save0;  ///< The device's.
        Progress Save1;  ///< The cloud's.
    };

    void OnBeforeCacheSave(ISaveKeys& cache);
    void OnBeforeCloudSave(ISaveKeys& cloud);
    void OnAfterCacheLoad() { UseCacheIfNeed(); }
    void OnAfterCloudLoad(ISaveKeys& cloud);
    void OnCloudConflict(const SaveVersion& body0, const SaveVersion& body1);
    void OnCloudSaveFailed();

    void ResolveCloudConflict(const SaveVersion& chosen);
    void ResolveCacheConflict(const SaveVersion& chosen);
    void UseCacheIfNeed();
    Progress ProgressIn(const ISaveKeys& keys) const;
    /// The progress in memory or, when that is empty, the device's copy if there is one.
    Progress DeviceProgress() const;

    bool HasLoadResult() const override;
    std::optional<Sides> PendingConflict() const override;

    std::shared_ptr<ICloudSaveService> cloudSave;
    std::shared_ptr<ISaveService> cacheSave;
    std::string cacheKey;
    bool cloudLoadingFinished = false;
    std::optional<CloudConflictData> cloudConflictData;
    std::optional<CacheConflictData> cacheConflictData;
    int lastCaheSaveFrame = -1;
};

}  // namespace Vek::Services
