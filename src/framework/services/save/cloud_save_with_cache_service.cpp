/*
 * Keeps the player's progress as one object in memory and nests it under `cacheKey` in both the
 * device store and the cloud store. A load asks the device first and then the cloud; the
 * before-save hooks copy memory outward, and the after-load hooks decide which copy goes into
 * memory. A flag in the device store, set when the cloud did not load or a save to it failed,
 * turns the next cloud copy that has progress into a conflict instead of a replacement.
 */
#include "framework/services/save/cloud_save_with_cache_service.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace Vek::Services {
namespace {

using namespace Engine;
using Self = CloudSaveWithCacheService;

/// In the device store: true while the device's copy may hold something that the cloud's lacks.
constexpr std::string_view conflictWithCacheKey = "conflictWithCache";

}  // namespace

void Self::Initialize() {
    if (cacheSave->Status() == ServiceStatus::NotInitialized) {
        cacheSave->Initialize();
    }
    cloudSave->Initialize();
    cacheSave->OnBeforeSave().Add(this, &Self::OnBeforeCacheSave);
    cloudSave->OnBeforeSave().Add(this, &Self::OnBeforeCloudSave);
    cacheSave->OnAfterLoad().Add(this, &Self::OnAfterCacheLoad);
    cloudSave->OnAfterLoad().Add(this, &Self::OnAfterCloudLoad);
    cloudSave->OnConflict().Add(this, &Self::OnCloudConflict);
    cloudSave->OnConflictResolved().Add(this, [this] { OnConflictResolved().Raise(); });
    cloudSave->OnSaveFailed().Add(this, &Self::OnCloudSaveFailed);
}

void Self::Save() {
    RaiseBeforeSave();
    // Marking the frame first keeps `OnBeforeCacheSave`, which runs inside this save, from raising
    // the before-save event a second time.
    if (std::exchange(lastCaheSaveFrame, Time::FrameCount()) != Time::FrameCount()) {
        cacheSave->Save();
    }
    if (!cacheConflictData) {
        cloudSave->Save();
    }
}

void Self::Load() {
    // The device comes first because a refused cloud load may answer inside its call, and
    // `OnAfterCloudLoad` needs the flag and the device's copy.
    if (!cacheSave->IsLoaded()) {
        cacheSave->Load();
    }
    cloudSave->Load();
}

void Self::OnBeforeCacheSave(ISaveKeys& cache) {
    // Someone else is saving the device store directly, so listeners still have to put their
    // values into memory.
    if (lastCaheSaveFrame != Time::FrameCount()) {
        RaiseBeforeSave();
    }
    lastCaheSaveFrame = Time::FrameCount();
    cache.SetObject(cacheKey, *saveKeys);
}

void Self::OnBeforeCloudSave(ISaveKeys& cloud) {
    // A write that was already waiting when the conflict arose must leave the cloud's side as it is.
    cloud.SetObject(cacheKey, cacheConflictData ? *cacheConflictData->Save1 : *saveKeys);
}

void Self::OnCloudSaveFailed() {
    // The flag is stored with the progress, so after a restart the cloud's older copy does not
    // simply replace the device's.
    cacheSave->SetBool(conflictWithCacheKey, true);
    cacheSave->Save();
    OnSaveFailed().Raise();
}

void Self::OnAfterCloudLoad(ISaveKeys& cloud) {
    cloudLoadingFinished = true;
    const Progress cloudCopy = cloudSave->IsLoaded() ? ProgressIn(cloud) : nullptr;
    // A cloud that loaded but holds no progress clears the flag; one that did not load sets it.
    // Either way the device's copy is played.
    if (!cloudCopy || cloudCopy->IsEmpty()) {
        cacheSave->SetBool(conflictWithCacheKey, !cloudSave->IsLoaded());
        UseCacheIfNeed();
    } else if (cacheSave->GetBool(conflictWithCacheKey)) {
        cacheConflictData = {DeviceProgress(), cloudCopy};
    } else {
        saveKeys = cloudCopy;
    }
    RaiseAfterLoad();
    if (cacheConflictData) {
        OnConflict().Raise(cacheConflictData->Save0, cacheConflictData->Save1);
    }
}

void Self::OnCloudConflict(const SaveVersion& body0, const SaveVersion& body1) {
    if (cloudConflictData) {
        return;
    }
    const Progress progress0 = ProgressIn(*body0);
    const Progress progress1 = ProgressIn(*body1);
    if (progress0 && progress1) {
        cloudConflictData = {body0, body1, progress0, progress1};
        OnConflict().Raise(progress0, progress1);
    } else if (progress0 || progress1) {
        cloudSave->ResolveConflict(progress0 ? body0 : body1);
    } else {
        Log::Error("CloudSaveWithCacheService Can not resolve conflicts both JsonSaveKeys is null");
        cloudSave->AbandonConflict();
    }
}

void Self::ResolveConflict(const SaveVersion& actualSaveKeys) {
    if (cloudConflictData) {
        ResolveCloudConflict(actualSaveKeys);
    } else if (cacheConflictData) {
        ResolveCacheConflict(actualSaveKeys);
    }
}

void Self::ResolveCloudConflict(const SaveVersion& chosen) {
    const CloudConflictData held = *cloudConflictData;
    // Sides are matched by pointer, so an equal copy of one is ignored.
    if (chosen == held.Save0Cache || chosen == held.Save1Cache) {
        // Cleared before the call, which may bring the next conflict at once; `OnCloudConflict`
        // ignores that while a pair is held.
        cloudConflictData.reset();
        cloudSave->ResolveConflict(chosen == held.Save0Cache ? held.Save0Full : held.Save1Full);
    }
}

void Self::ResolveCacheConflict(const SaveVersion& chosen) {
    if (chosen != cacheConflictData->Save0 && chosen != cacheConflictData->Save1) {
        return;
    }
    saveKeys = std::static_pointer_cast<JsonSaveKeys>(chosen);
    // Must precede `Save`, which skips the cloud while this is set.
    cacheConflictData.reset();
    // After a sign-out at the prompt the choice cannot reach the cloud, so the two copies still differ.
    cacheSave->SetBool(conflictWithCacheKey, !cloudSave->IsLoaded());
    Save();
    OnConflictResolved().Raise();
}

// Ends a cloud conflict only. A cache conflict stays open: the device's progress stays in memory
// and the cloud keeps its side.
void Self::AbandonConflict() {
    cloudConflictData.reset();
    cloudSave->AbandonConflict();
}

void Self::UseCacheIfNeed() {
    if (const Progress progress = DeviceProgress(); !progress->IsEmpty()) {
        saveKeys = progress;
    }
}

Self::Progress Self::ProgressIn(const ISaveKeys& keys) const {
    std::optional<JsonSaveKeys> progress = keys.GetObject<JsonSaveKeys>(cacheKey);
    return progress ? std::make_shared<JsonSaveKeys>(std::move(*progress)) : nullptr;
}

Self::Progress Self::DeviceProgress() const {
    const Progress cached = saveKeys->IsEmpty() ? ProgressIn(*cacheSave) : nullptr;
    return cached ? cached : saveKeys;
}

bool Self::HasLoadResult() const {
    return cloudLoadingFinished && (cacheSave->IsLoaded() || cloudSave->IsLoaded());
}

std::optional<Self::Sides> Self::PendingConflict() const {
    // The cloud store can end a conflict by itself, so its own answer counts as well as the pair
    // held here.
    if (cloudConflictData && cloudSave->IsConflictExist()) {
        return Sides{cloudConflictData->Save0Cache, cloudConflictData->Save1Cache};
    }
    if (cacheConflictData) {
        return Sides{cacheConflictData->Save0, cacheConflictData->Save1};
    }
    return std::nullopt;
}

}  // namespace Vek::Services
