// The player's account and its saved-game snapshots, kept in the cloud folder. Answers arrive on later frames.
//
// A commit from a device that has not read the stored version does not replace it but is kept beside it, and the next
// open, on any device, reports the two as a conflict.
#pragma once

#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/core/files.h"

namespace Engine::GameServices {

/// Comes before signing in. Further calls do nothing.
void Activate(bool withSavedGames);
/// How often `Activate` was called in this run.
int ActivationCount();

/// Signs in. All devices that share a cloud folder have the same player.
void Authenticate(Handler<bool> onDone);
/// Also makes a sign-in that is under way fail.
void SignOut();
bool IsAuthenticated();
/// Empty while signed out.
std::string UserId();

enum class RequestStatus { Success, TimeoutError, InternalError, AuthenticationError, BadInputError };

/// One version of a snapshot.
struct Snapshot {
    std::string name;
    bool isOpen = false;  ///< From a successful open until it is committed to.
};
using SnapshotHandle = std::shared_ptr<Snapshot>;

/// The open that met the conflict waits until one of these is called; only the first call counts.
class ConflictResolver {
public:
    virtual ~ConflictResolver() = default;
    /// Keeps one of the conflict's two versions. The open then completes, or reports a further conflict.
    virtual void Choose(const SnapshotHandle& version) = 0;
    /// Keeps both and fails the open.
    virtual void Abandon() = 0;
};

struct Conflict {
    std::shared_ptr<ConflictResolver> resolver;
    SnapshotHandle original;  ///< As stored.
    Bytes originalData;
    SnapshotHandle unmerged;  ///< The one that competes with it.
    Bytes unmergedData;
};

/// `name` has 1 to 100 letters, digits and "-._~". A snapshot that does not exist opens empty.
/// The handle is null after a failure.
void OpenSnapshot(std::string name, Handler<const Conflict&> onConflict,
                  Handler<RequestStatus, const SnapshotHandle&> onDone);
void ReadSnapshot(const SnapshotHandle& snapshot, Handler<RequestStatus, const Bytes&> onDone);
/// The data is on the disk when this returns. The handle is closed, whatever the outcome.
void CommitSnapshot(const SnapshotHandle& snapshot, ByteView data, Handler<RequestStatus> onDone);

/// For tests: commits as a second device would that shares the cloud folder and is up to date, or is not.
void CommitFromOtherDevice(const std::string& name, ByteView data, bool isUpToDate);

}  // namespace Engine::GameServices
