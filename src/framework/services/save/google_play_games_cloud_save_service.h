// A store that is one saved-game snapshot of the player's account.
#pragma once

#include "engine/platform/services/game_services.h"
#include "framework/services/account/account_service.h"
#include "framework/services/save/store_bases.h"

namespace Vek::Services {

/// One request runs at a time. A write and a read may both be waiting; the write then goes first, so that the read
/// cannot bring back an older copy. Requests need a signed-in account, and signing out unloads the store.
class GooglePlayGamesCloudSaveService final : public WithConflictEvents<KeysInMemory<Store<ICloudSaveService>>> {
public:
    explicit GooglePlayGamesCloudSaveService(std::string cloudFileName) : cloudFileName(std::move(cloudFileName)) {}

    void Initialize() override;
    void Save() override;
    /// Raises `OnAfterLoad` whether it succeeds, fails or is refused; `IsLoaded` tells which.
    void Load() override;

    /// After a choice this stays true until the open that met the conflict completes.
    bool IsConflictExist() const override { return isConflictExist; }
    void ResolveConflict(const SaveVersion& actualSaveKeys) override;
    void AbandonConflict() override;

private:
    using RequestStatus = Engine::GameServices::RequestStatus;
    using SnapshotHandle = Engine::GameServices::SnapshotHandle;
    using OpenHandler = Engine::Handler<RequestStatus, const SnapshotHandle&>;

    enum class State { None, Loading, Saving };

    struct ConflictData {
        std::shared_ptr<Engine::GameServices::ConflictResolver> resolver;
        SnapshotHandle original;
        SaveVersion originalSave;
        SnapshotHandle unmerged;
        SaveVersion unmergedSave;
    };

    /// Starts the next waiting request, or goes idle.
    void ProcessState();
    void Open(const OpenHandler& onOpened);

    void Write();
    void OnOpenedForWrite(RequestStatus status, const SnapshotHandle& snapshot);
    void OnCommitted(RequestStatus status);
    void OnReopened(RequestStatus status, const SnapshotHandle& snapshot);
    void FailWrite();

    void OnOpenedForRead(RequestStatus status, const SnapshotHandle& snapshot);
    void OnRead(RequestStatus status, const Engine::Bytes& data);
    void Adopt(const Engine::Bytes& data);
    void Unload();
    void OnAccountStatusChanged(AccountStatus status);

    void OnSavedGameConflict(const Engine::GameServices::Conflict& conflict);
    void EndPendingConflict();
    std::optional<Sides> PendingConflict() const override;

    std::string cloudFileName;
    SnapshotHandle metadata;  ///< As last opened.
    std::optional<ConflictData> conflictData;
    bool isConflictExist = false;
    State currentState = State::None;
    bool isSaveQueued = false;
    bool isLoadQueued = false;
    std::string bodyToCommit;  ///< Encoded before the open, so it also replaces the winner of a conflict.
};

}  // namespace Vek::Services
