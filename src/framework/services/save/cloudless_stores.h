// Progress stores for a build without a cloud. They never have a conflict.
#pragma once

#include "framework/services/save/store_bases.h"

namespace Vek::Services {

void WarnOfResolvingWithoutCloud();

template <class Base>
class WithoutConflicts : public WithConflictEvents<Base> {
public:
    bool IsConflictExist() const final { return false; }
    void ResolveConflict(const SaveVersion&) final { WarnOfResolvingWithoutCloud(); }
    void AbandonConflict() final {}

private:
    std::optional<std::pair<SaveVersion, SaveVersion>> PendingConflict() const final { return std::nullopt; }
};

/// Lives in memory, and counts as loaded from the start.
class EmptyCloudSaveService final : public WithoutConflicts<KeysInMemory<Store<ICloudSaveService>>> {
public:
    EmptyCloudSaveService() { isLoaded = true; }

    void Save() override {}
    void Load() override {}
};

/// Presents a plain store as a cloud store.
class SaveAsCloudSaveService final : public WithoutConflicts<ForwardingKeys<ICloudSaveService>> {
public:
    explicit SaveAsCloudSaveService(std::shared_ptr<ISaveService> save) : save(std::move(save)) {}

    void Initialize() override;
    ServiceStatus Status() const override { return save->Status(); }
    Engine::Event<ServiceStatus>& OnStatusChanged() override { return save->OnStatusChanged(); }

    /// Does nothing if the store was saved in this frame.
    void Save() override;
    void Load() override;
    bool IsLoaded() const override { return save->IsLoaded(); }
    bool IsEnabledSaveBeforLoad() const override { return save->IsEnabledSaveBeforLoad(); }
    void SetEnabledSaveBeforLoad(bool enabled) override { save->SetEnabledSaveBeforLoad(enabled); }
    SaveEvent& OnBeforeSave() override { return save->OnBeforeSave(); }
    LoadEvent& OnAfterLoad() override { return save->OnAfterLoad(); }

private:
    ISaveKeys& Keys() const override { return *save; }

    std::shared_ptr<ISaveService> save;
    int lastSaveFrame = -1;
};

}  // namespace Vek::Services
