/*
 * Plays sign-in and cloud snapshots with files in the cloud folder, giving the results through
 * `AnswerLater`. After `Activate` and `Authenticate`, a snapshot is opened, and its handle then
 * serves to read or commit. `Admit` checks such a request against the session, and `WithFile` does
 * the file work and turns errors into a status. The session remembers which revision of a snapshot
 * was last seen, and commits pass that on. An open that meets unmerged versions goes through a
 * `Resolver` until none is left.
 */
#include "engine/platform/services/game_services.h"

#include <map>

#include "engine/core/per_run.h"
#include "engine/platform/internal/cloud_file.h"
#include "engine/platform/internal/requests.h"
#include "engine/platform/internal/stored_file.h"
#include "engine/platform/services/url.h"

namespace Engine::GameServices {
namespace {

using Platform::AnswerLater;
using Platform::CloudFile;
using Platform::Service;

// An empty `userId` means signed out. `signOuts` lets a sign-in that is under way notice that the
// player has signed out since.
struct Session {
    int activations = 0;
    bool hasSavedGames = false;
    int signOuts = 0;
    std::string userId;
    std::map<std::string, int> knownRevisions;  ///< Of the snapshots whose data this device has seen.
};

struct OpenRequest {
    std::string name;
    Handler<const Conflict&> onConflict;
    Handler<RequestStatus, const SnapshotHandle&> onDone;
};

/// A data folder stands for a device.
std::string DeviceName() {
    std::error_code ignored;
    // The canonical path gives one device the same name however its folder is spelled, by a
    // relative path or a link.
    const std::string folder = std::filesystem::canonical(Platform::DataFolder(), ignored);
    return fmt::format("{:016x}", std::hash<std::string>()(folder));
}

/// The letters of a name are those that a URL takes as they are.
bool IsValidName(std::string_view name) {
    return !name.empty() && name.size() <= 100 && EscapeForUrl(name) == name;
}

// The order decides what the caller hears: a malformed request made while signed out gives
// `AuthenticationError`, not `BadInputError`. An injected fault shows only for requests that pass
// both checks.
RequestStatus Admit(Service service, bool isWellFormed) {
    if (!IsAuthenticated() || !PerRun<Session>().hasSavedGames) {
        return RequestStatus::AuthenticationError;
    }
    if (!isWellFormed) {
        return RequestStatus::BadInputError;
    }
    return Platform::FaultOf(service).fails ? RequestStatus::TimeoutError : RequestStatus::Success;
}

RequestStatus WithFile(const std::string& name, const std::function<void(CloudFile&)>& action) {
    const bool worked = Platform::TryOrWarn([&] {
        // The file is opened inside the guarded action, so an `Error` from opening it also becomes
        // `InternalError`.
        CloudFile file(Platform::CloudFolder(), name);
        action(file);
    });
    return worked ? RequestStatus::Success : RequestStatus::InternalError;
}

void FailOpen(const OpenRequest& request, RequestStatus status) {
    AnswerLater(Service::SnapshotOpen, [=] { request.onDone(status, nullptr); });
}

void ContinueOpen(const OpenRequest& request);

// Remembers the revision and the rival version that the player was shown, to tell at the time of
// the choice whether they still hold. The two snapshots serve as tokens: `Choose` compares the
// handles themselves, so another handle with the same name is bad input.
class Resolver final : public ConflictResolver {
public:
    // Members are initialized in the order of their declaration, so both snapshots copy the name
    // before the request is moved from. Declaring `request` above them would leave their names
    // empty. The file must have an unmerged version, which `ContinueOpen` checks.
    Resolver(OpenRequest request, const CloudFile& file)
        : original(std::make_shared<Snapshot>(Snapshot{request.name})),
          unmerged(std::make_shared<Snapshot>(Snapshot{request.name})),
          request(std::move(request)),
          revision(file.Revision()),
          rival(file.Unmerged().front()) {}

    void Choose(const SnapshotHandle& version) override {
        // The first answer counts, be it a choice or `Abandon`; later ones do nothing, so one
        // conflict cannot continue the open twice.
        if (std::exchange(isAnswered, true)) {
            return;
        }
        // Admission is checked anew, because the player may have signed out while choosing.
        RequestStatus status = Admit(Service::SnapshotOpen, version == original || version == unmerged);
        if (status == RequestStatus::Success) {
            status = WithFile(request.name, [&](CloudFile& file) { Settle(file, version == unmerged); });
        }
        if (status == RequestStatus::Success) {
            // Opens again instead of reporting success: more versions may be unmerged, or `Settle`
            // may have found the choice outdated. Either way the next conflict gets a new
            // resolver.
            ContinueOpen(request);
        } else {
            FailOpen(request, status);
        }
    }

    void Abandon() override {
        if (!std::exchange(isAnswered, true)) {
            FailOpen(request, RequestStatus::InternalError);
        }
    }

    const SnapshotHandle original;
    const SnapshotHandle unmerged;

private:
    void Settle(CloudFile& file, bool keepUnmerged) const {
        // If another device wrote while the player was choosing, the choice was about something else: ask again.
        if (file.Revision() == revision && !file.Unmerged().empty() && file.Unmerged().front() == rival) {
            file.Resolve(keepUnmerged);
            // Resolving counts as having seen the result, so a commit that follows builds on this
            // revision.
            PerRun<Session>().knownRevisions[request.name] = file.Revision();
        }
    }

    OpenRequest request;
    int revision;
    CloudFile::Version rival;
    bool isAnswered = false;
};

void ContinueOpen(const OpenRequest& request) {
    AnswerLater(Service::SnapshotOpen, [request] {
        std::optional<Conflict> conflict;
        const RequestStatus status = WithFile(request.name, [&](CloudFile& file) {
            if (!file.Unmerged().empty()) {
                const auto resolver = std::make_shared<Resolver>(request, file);
                conflict = Conflict{resolver, resolver->original, file.Stored().Data(), resolver->unmerged,
                                    file.Unmerged().front().Data()};
            }
        });
        // The handlers run after `WithFile` has returned and its `CloudFile` is gone, so they do
        // not run while this request has the file open.
        if (conflict) {
            request.onConflict(*conflict);
        } else if (status == RequestStatus::Success) {
            request.onDone(status, std::make_shared<Snapshot>(Snapshot{request.name, true}));
        } else {
            request.onDone(status, nullptr);
        }
    });
}

}  // namespace

void Activate(bool withSavedGames) {
    Session& session = PerRun<Session>();
    // The first activation decides about saved games and later ones are just counted: after
    // `Activate(false)`, `Activate(true)` leaves snapshot requests with `AuthenticationError`.
    if (session.activations++ == 0) {
        session.hasSavedGames = withSavedGames;
    }
}

int ActivationCount() {
    return PerRun<Session>().activations;
}

void Authenticate(Handler<bool> onDone) {
    const bool isPossible = ActivationCount() > 0 && !Platform::FaultOf(Service::SignIn).fails;
    // If `signOuts` was 0 at the request and a `SignOut` makes it 1 before the answer, the sign-in
    // fails. The `&&` chain then stops before the identifier is read or made.
    AnswerLater(Service::SignIn, [=, signOutsBefore = PerRun<Session>().signOuts] {
        Session& session = PerRun<Session>();
        onDone(isPossible && session.signOuts == signOutsBefore && Platform::TryOrWarn([&] {
                   // The file lies in the cloud folder, so devices that share the folder get the
                   // same user.
                   session.userId = Platform::StoredIdentifier(Platform::CloudFolder() / "player.json");
               }));
    });
}

void SignOut() {
    Session& session = PerRun<Session>();
    ++session.signOuts;
    session.userId.clear();
}

bool IsAuthenticated() {
    return !PerRun<Session>().userId.empty();
}

std::string UserId() {
    return PerRun<Session>().userId;
}

void OpenSnapshot(std::string name, Handler<const Conflict&> onConflict,
                  Handler<RequestStatus, const SnapshotHandle&> onDone) {
    const OpenRequest request{std::move(name), std::move(onConflict), std::move(onDone)};
    const RequestStatus status = Admit(Service::SnapshotOpen, IsValidName(request.name));
    if (status == RequestStatus::Success) {
        ContinueOpen(request);
    } else {
        FailOpen(request, status);
    }
}

void ReadSnapshot(const SnapshotHandle& snapshot, Handler<RequestStatus, const Bytes&> onDone) {
    // The file is read during the call and just the answer waits, so a later commit does not alter
    // the data delivered.
    RequestStatus status = Admit(Service::SnapshotRead, snapshot && snapshot->isOpen);
    Bytes data;
    if (status == RequestStatus::Success) {
        status = WithFile(snapshot->name, [&](CloudFile& file) {
            data = file.Stored().Data();
            // Reading marks the revision as seen, while merely opening does not. A commit with
            // neither a read nor a resolved conflict before it passes 0, the value of a new map
            // entry.
            PerRun<Session>().knownRevisions[snapshot->name] = file.Revision();
        });
    }
    AnswerLater(Service::SnapshotRead, [onDone, status, data = std::move(data)] { onDone(status, data); });
}

void CommitSnapshot(const SnapshotHandle& snapshot, ByteView data, Handler<RequestStatus> onDone) {
    // The handle is closed before `Admit` runs, so even a refused commit uses it up, and
    // committing again takes a new open. A null handle stops at the `&&`.
    RequestStatus status = Admit(Service::SnapshotCommit, snapshot && std::exchange(snapshot->isOpen, false));
    if (status == RequestStatus::Success) {
        status = WithFile(snapshot->name, [&](CloudFile& file) {
            int& knownRevision = PerRun<Session>().knownRevisions[snapshot->name];
            // If `Commit` returns false the known revision stays as it was, and the caller still
            // gets `Success`. The data is used within this call, so the view need not outlive it.
            if (file.Commit(DeviceName(), knownRevision, data)) {
                knownRevision = file.Revision();
            }
        });
    }
    AnswerLater(Service::SnapshotCommit, [onDone, status] { onDone(status); });
}

void CommitFromOtherDevice(const std::string& name, ByteView data, bool isUpToDate) {
    CloudFile file(Platform::CloudFolder(), name);
    // At revision 3, an up-to-date commit passes 3, while an outdated one passes 0 under the name
    // "behind 3", which differs from one revision to the next. Without `WithFile`, errors reach
    // the caller as exceptions.
    file.Commit(isUpToDate ? "up to date" : fmt::format("behind {}", file.Revision()), isUpToDate ? file.Revision() : 0,
                data);
}

}  // namespace Engine::GameServices
