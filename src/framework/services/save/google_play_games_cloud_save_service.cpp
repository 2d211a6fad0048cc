/*
 * Runs saves and loads against one snapshot as chains of callbacks. `Save` and `Load` set flags,
 * and `ProcessState` starts one request at a time: a write encodes the keys, opens the snapshot,
 * commits and opens it again, while a read opens it and replaces the keys. Both chains end in
 * `ProcessState`, on failure too; a path that left it out would keep the store busy for good. A
 * conflict comes up inside an open, which waits until the resolver is told the outcome.
 */
#include "framework/services/save/google_play_games_cloud_save_service.h"

#include "framework/services/account/accounts.h"
#include "framework/services/services_manager.h"

namespace Vek::Services {
namespace {

using namespace Engine;
using Cloud = GooglePlayGamesCloudSaveService;

/// None for a body that does not parse.
std::shared_ptr<JsonSaveKeys> ParseBody(const Bytes& data) {
    try {
        return std::make_shared<JsonSaveKeys>(JsonSaveKeys::Parse(AsText(data)));
    } catch (const DataError&) {
        return nullptr;
    }
}

bool IsSignedInFor(std::string_view request) {
    const AccountStatus status = ServicesManager::Instance()->Account().AccountStatus();
    if (status != AccountStatus::SignIn) {
        Log::Warning("GooglePlayGamesCloud Try {} with account status: {}", request, EnumName(status));
    }
    return status == AccountStatus::SignIn;
}

bool Succeeded(std::string_view step, GameServices::RequestStatus status) {
    if (status != GameServices::RequestStatus::Success) {
        Log::Warning("GooglePlayGamesCloud {} failed with error: {}", step, EnumName(status));
    }
    return status == GameServices::RequestStatus::Success;
}

}  // namespace

void Cloud::Initialize() {
    ActivateGooglePlayGames();
    ReportStatus(ServiceStatus::Initialized);
    ServicesManager::Instance()->Account().OnAccountStatusChanged().Add(this, &Cloud::OnAccountStatusChanged);
}

void Cloud::Save() {
    if (!MaySave()) {
        Log::Warning("GooglePlayGamesCloud Try Save before Load");
    } else if (IsSignedInFor("save")) {
        // A flag and not a count: three saves asked for during one write become a single further
        // write, with the keys as they are when it starts.
        isSaveQueued = true;
        if (currentState == State::None) {
            ProcessState();
        }
    }
}

void Cloud::Load() {
    if (!IsSignedInFor("load")) {
        RaiseAfterLoad();
    } else if (currentState != State::Loading) {
        // Asked for during a save, the load waits; during a load it is dropped, as the running one
        // raises the event for both.
        isLoadQueued = true;
        if (currentState == State::None) {
            ProcessState();
        }
    }
}

void Cloud::ProcessState() {
    if (std::exchange(isSaveQueued, false)) {
        // Set before `Write`, whose before-save listeners may call `Save`: that then only queues
        // another write and does not start one inside this one.
        currentState = State::Saving;
        Write();
    } else if (std::exchange(isLoadQueued, false)) {
        currentState = State::Loading;
        Open({this, &Cloud::OnOpenedForRead});
    } else {
        currentState = State::None;
    }
}

void Cloud::Open(const OpenHandler& onOpened) {
    // The local copy keeps the handle alive for the handler, which gets a reference and may clear
    // or replace `metadata`.
    if (const SnapshotHandle snapshot = metadata; snapshot && snapshot->isOpen) {
        onOpened(RequestStatus::Success, snapshot);
    } else {
        GameServices::OpenSnapshot(cloudFileName, {this, &Cloud::OnSavedGameConflict}, onOpened);
    }
}

void Cloud::Write() {
    RaiseBeforeSave();
    bodyToCommit = saveKeys->ToJson();
    Log::Info("GooglePlayGamesCloud write {} bytes", bodyToCommit.size());
    Open({this, &Cloud::OnOpenedForWrite});
}

void Cloud::OnOpenedForWrite(RequestStatus status, const SnapshotHandle& snapshot) {
    EndPendingConflict();
    metadata = snapshot;
    if (Succeeded("open", status)) {
        GameServices::CommitSnapshot(snapshot, AsBytes(bodyToCommit), {this, &Cloud::OnCommitted});
    } else {
        FailWrite();
    }
}

void Cloud::OnCommitted(RequestStatus status) {
    if (Succeeded("save", status)) {
        // With an open handle at hand, the next write commits inside its call.
        metadata = nullptr;
        // The state is still `Saving` here, so requests made before the reopen completes wait for
        // it.
        Open({this, &Cloud::OnReopened});
    } else {
        FailWrite();
    }
}

void Cloud::OnReopened(RequestStatus status, const SnapshotHandle& snapshot) {
    EndPendingConflict();
    // The commit has already succeeded, so a failed reopen is no failed save: `metadata` stays
    // null and the next request opens the snapshot itself.
    if (status == RequestStatus::Success) {
        metadata = snapshot;
    }
    ProcessState();
}

void Cloud::FailWrite() {
    // A listener that saves again here can only queue, and the next line starts that write.
    OnSaveFailed().Raise();
    ProcessState();
}

void Cloud::OnOpenedForRead(RequestStatus status, const SnapshotHandle& snapshot) {
    EndPendingConflict();
    if (Succeeded("open", status)) {
        metadata = snapshot;
        GameServices::ReadSnapshot(snapshot, {this, &Cloud::OnRead});
    } else {
        Unload();
        ProcessState();
    }
}

void Cloud::OnRead(RequestStatus status, const Bytes& data) {
    // Cleared first, so a failed read leaves no keys behind. A snapshot without usable keys still
    // counts as loaded, but empty.
    saveKeys->DeleteAll();
    isLoaded = Succeeded("open", status);
    if (isLoaded) {
        Adopt(data);
    }
    RaiseAfterLoad();
    ProcessState();
}

void Cloud::Adopt(const Bytes& data) {
    const std::shared_ptr<JsonSaveKeys> body = ParseBody(data);
    if (!body && !data.empty()) {
        return;  // It counts as empty, and the next write replaces it.
    }
    if (body && !body->IsEmpty()) {
        saveKeys = body;
    } else {
        Log::Warning("GooglePlayGamesCloud read failed");
    }
    Log::Info("GooglePlayGamesCloud read {} bytes", data.size());
}

void Cloud::Unload() {
    metadata = nullptr;
    saveKeys->DeleteAll();
    isLoaded = false;
    // Goes out with `isLoaded` false, on which a `CloudSaveWithCacheService` above flags that its
    // device copy may be ahead of the cloud.
    RaiseAfterLoad();
}

void Cloud::OnAccountStatusChanged(AccountStatus status) {
    if (status == AccountStatus::SignOut) {
        Unload();
    }
}

void Cloud::OnSavedGameConflict(const GameServices::Conflict& conflict) {
    // A choice may uncover a further conflict within the same open. The earlier one is then
    // reported as resolved before the new one is raised.
    if (isConflictExist) {
        OnConflictResolved().Raise();
    }
    const SaveVersion originalSave = ParseBody(conflict.originalData);
    const SaveVersion unmergedSave = ParseBody(conflict.unmergedData);
    isConflictExist = originalSave && unmergedSave;
    conflictData.reset();
    if (isConflictExist) {
        conflictData = {conflict.resolver, conflict.original, originalSave, conflict.unmerged, unmergedSave};
        OnConflict().Raise(originalSave, unmergedSave);
    } else if (originalSave || unmergedSave) {
        conflict.resolver->Choose(originalSave ? conflict.original : conflict.unmerged);
    } else {
        Log::Error("GooglePlayGamesCloud Can not resolve conflicts both JsonSaveKeys is null");
        conflict.resolver->Abandon();
    }
}

void Cloud::ResolveConflict(const SaveVersion& actualSaveKeys) {
    if (!conflictData) {
        Log::Warning("GooglePlayGamesCloud Try resolve nonexistent conflict");
    } else if (actualSaveKeys != conflictData->originalSave && actualSaveKeys != conflictData->unmergedSave) {
        Log::Warning("GooglePlayGamesCloud Try resolve conflict by unknown ISaveKeys");
    } else {
        // Taken out before `Choose`, since that may bring the next conflict at once and clearing
        // afterwards would lose it.
        const ConflictData held = *std::exchange(conflictData, std::nullopt);
        held.resolver->Choose(actualSaveKeys == held.originalSave ? held.original : held.unmerged);
    }
}

void Cloud::AbandonConflict() {
    if (conflictData) {
        // Cleared first so that the end of the open stays silent: `EndPendingConflict` raises
        // `OnConflictResolved` only if this is true.
        isConflictExist = false;
        std::exchange(conflictData, std::nullopt)->resolver->Abandon();
    }
}

void Cloud::EndPendingConflict() {
    if (std::exchange(isConflictExist, false)) {
        conflictData.reset();
        OnConflictResolved().Raise();
    }
}

std::optional<Cloud::Sides> Cloud::PendingConflict() const {
    return conflictData ? std::optional(Sides{conflictData->originalSave, conflictData->unmergedSave}) : std::nullopt;
}

}  // namespace Vek::Services
