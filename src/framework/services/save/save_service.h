// The stores. An owner of stored state reads it in `OnAfterLoad` and writes it in `OnBeforeSave`:
//
//     ISaveService& store = ServicesManager::Instance()->CloudSave();
//     store.OnAfterLoad().Add(this, &Garage::OnAfterLoad);    // void OnAfterLoad(ISaveKeys& keys)
//     store.OnBeforeSave().Add(this, &Garage::OnBeforeSave);
#pragma once

#include <memory>

#include "framework/services/save/save_keys.h"
#include "framework/services/service.h"

namespace Vek::Services {

using SaveEvent = Engine::Event<ISaveKeys&>;
using LoadEvent = CatchUpEvent<ISaveKeys&>;

class ISaveService : public IService, public ISaveKeys {
public:
    /// Raises `OnBeforeSave`, then persists. Ignored before the first load, unless `IsEnabledSaveBeforLoad`.
    virtual void Save() = 0;
    /// Reads the medium, then raises `OnAfterLoad`.
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    virtual bool IsEnabledSaveBeforLoad() const = 0;
    virtual void SetEnabledSaveBeforLoad(bool enabled) = 0;
    virtual SaveEvent& OnBeforeSave() = 0;
    /// A handler that is added after the load is called at once.
    virtual LoadEvent& OnAfterLoad() = 0;
};

/// One side of a conflict. Sides are told apart by identity.
using SaveVersion = std::shared_ptr<ISaveKeys>;
using ConflictEvent = CatchUpEvent<const SaveVersion&, const SaveVersion&>;

class ICloudSaveService : public ISaveService {
public:
    virtual bool IsConflictExist() const = 0;
    /// A handler that is added while a conflict is pending is called at once.
    virtual ConflictEvent& OnConflict() = 0;
    /// Takes one of the two versions that `OnConflict` handed out, and ignores anything else.
    virtual void ResolveConflict(const SaveVersion& actualSaveKeys) = 0;
    virtual Engine::Event<>& OnConflictResolved() = 0;
    /// Leaves both versions in the cloud, and fails the request that was waiting for the choice between them.
    virtual void AbandonConflict() = 0;
    /// A write did not reach the cloud. Raised before the next request runs.
    virtual Engine::Event<>& OnSaveFailed() = 0;
};

}  // namespace Vek::Services
