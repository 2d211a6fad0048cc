/*
 * Plays several devices against one shared cloud save. The fixture signs in, and its helpers start
 * a request and call FinishRequests, so the callbacks have filled status, conflict and snapshot
 * before the test looks at them. SwitchTo changes the data folder but not the cloud folder, which
 * is how two devices come to compete. Load and Save open the snapshot anew before they read or
 * commit.
 */
#include "engine/platform/services/game_services.h"

#include "platform_test.h"

using namespace Engine;
using namespace Engine::GameServices;
using Platform::FaultOf;
using Platform::Service;

class Cloud : public PlatformTest {
protected:
    Cloud() { SignIn(); }

    bool SignIn() {
        bool isSignedIn = false;
        Activate(true);
        // The callback writes to a local by reference, so the request has to finish before this
        // method returns.
        Authenticate([&](bool success) { isSignedIn = success; });
        Platform::FinishRequests();
        return isSignedIn;
    }

    void SwitchTo(const std::string& device) {
        StartDevice(device);
        // A failed assertion leaves only this helper, and the calling test carries on.
        ASSERT_TRUE(SignIn());
    }

    void Open(const std::string& name = "Game") {
        // With both cleared, an empty status after Open means that no answer came, as when a
        // conflict awaits a choice. The snapshot handle is not cleared.
        status.reset();
        conflict.reset();
        OpenSnapshot(
            name, [this](const Conflict& found) { conflict = found; },
            [this](RequestStatus result, const SnapshotHandle& opened) {
                status = result;
                snapshot = opened;
            });
        Platform::FinishRequests();
    }

    std::string Load() {
        Open();
        std::string text = "(not read)";
        ReadSnapshot(snapshot, [&](RequestStatus result, const Bytes& data) {
            // A failed read returns the name of its status, so tests can compare either outcome as
            // text.
            text = result == RequestStatus::Success ? AsText(data) : EnumName(result);
        });
        Platform::FinishRequests();
        return text;
    }

    void Save(std::string_view text) {
        Open();
        CommitSnapshot(snapshot, AsBytes(text), [this](RequestStatus result) { status = result; });
        Platform::FinishRequests();
    }

    void Choose(SnapshotHandle Conflict::*version) {
        // The conflict is emptied before choosing, because the choice can raise a new one through
        // the same callback, and clearing afterwards would lose it. With no conflict pending,
        // value() throws.
        const Conflict settled = std::exchange(conflict, std::nullopt).value();
        settled.resolver->Choose(settled.*version);
        Platform::FinishRequests();
    }

    std::string Rivals() const {
        return conflict ? fmt::format("{} / {}", AsText(conflict->originalData), AsText(conflict->unmergedData)) : "";
    }

    std::optional<RequestStatus> status;
    std::optional<Conflict> conflict;
    SnapshotHandle snapshot;
};

TEST_F(Cloud, DevicesThatTakeTurnsShareOnePlayerAndOneSave) {
    const std::string player = UserId();
    EXPECT_EQ(Load(), "");
    Save("one");
    SwitchTo("tablet");
    EXPECT_EQ(UserId(), player);
    EXPECT_EQ(Load(), "one");
    Save("two");
    Save("three");
    SwitchTo("phone");
    EXPECT_EQ(Load(), "three");
}

TEST_F(Cloud, TwoDataFoldersThatBothWriteConflictUntilAVersionIsChosen) {
    Save("phone's");
    SwitchTo("tablet");
    // The tablet commits without reading the phone's save first. Its commit succeeds, and the
    // conflict appears when the phone next opens the snapshot.
    Save("tablet's");
    EXPECT_EQ(status, RequestStatus::Success);

    SwitchTo("phone");
    Open();
    EXPECT_EQ(Rivals(), "phone's / tablet's");
    // Abandoning answers the open with an error but settles nothing, so the next Open meets the
    // same conflict.
    conflict->resolver->Abandon();
    RunFrames();
    EXPECT_EQ(status, RequestStatus::InternalError);

    Open();
    EXPECT_EQ(status, std::nullopt);
    Choose(&Conflict::unmerged);
    EXPECT_EQ(status, RequestStatus::Success);
    SwitchTo("tablet");
    EXPECT_EQ(Load(), "tablet's");
}

TEST_F(Cloud, AChoiceThatAnotherDeviceOvertookIsAskedAgain) {
    Save("first");
    CommitFromOtherDevice("Game", AsBytes("theirs"), true);
    Save("mine");
    Open();
    EXPECT_EQ(Rivals(), "theirs / mine");

    // The cloud moves on while the choice is pending. Choosing "mine" over "theirs" therefore does
    // not count, and the question returns with "newer" in place of "theirs".
    CommitFromOtherDevice("Game", AsBytes("newer"), true);
    Choose(&Conflict::unmerged);
    EXPECT_EQ(Rivals(), "newer / mine");
    Choose(&Conflict::original);
    Save("after");
    EXPECT_EQ(Load(), "after");
}

TEST_F(Cloud, ACommitIsOnDiskAtOnceAndItsAnswerComesLater) {
    Open();
    FaultOf(Service::SnapshotCommit).delayFrames = 2;
    // Open left Success here, which would pass for the commit's answer.
    status.reset();
    CommitSnapshot(snapshot, AsBytes("saved"), [this](RequestStatus result) { status = result; });
    EXPECT_TRUE(std::filesystem::exists(Platform::CloudFolder() / "Game.snapshot"));
    EXPECT_FALSE(snapshot->isOpen);
    // A delay of 2 lets two frames pass without an answer, which then comes in the third.
    RunFrames(2);
    EXPECT_EQ(status, std::nullopt);
    RunFrames();
    EXPECT_EQ(status, RequestStatus::Success);
}

TEST_F(Cloud, ClosingSeesAChainOfRequestsThrough) {
    // The open is still unanswered at exit, so closing has to finish it and also the commit that
    // its callback starts.
    FaultOf(Service::SnapshotOpen).delayFrames = 1000;
    OpenSnapshot("Game", {},
                 [](RequestStatus, const SnapshotHandle& opened) { CommitSnapshot(opened, AsBytes("last"), {}); });
    Application::AnnounceExit();
    SwitchTo("tablet");
    EXPECT_EQ(Load(), "last");
}

TEST_F(Cloud, FailedRequestsSayWhyAndChangeNothing) {
    Save("kept");
    FaultOf(Service::SnapshotCommit).fails = true;
    Save("lost");
    EXPECT_EQ(status, RequestStatus::TimeoutError);
    EXPECT_EQ(Load(), "kept");
    FaultOf(Service::SnapshotRead).fails = true;
    EXPECT_EQ(Load(), "TimeoutError");

    // An empty name, one that would lead out of the cloud folder and one of 101 characters are all
    // refused.
    for (const std::string& name : {std::string(), std::string("../Game"), std::string(101, 'a')}) {
        Open(name);
        EXPECT_EQ(status, RequestStatus::BadInputError) << name;
    }
    SignOut();
    Open();
    EXPECT_EQ(status, RequestStatus::AuthenticationError);
}

TEST_F(Cloud, SigningInFailsWhenOvertakenOrWithoutAUsableFolder) {
    // Signing out overtakes the pending request, whose late answer must not sign the player in
    // again.
    Authenticate({});
    SignOut();
    RunFrames();
    EXPECT_FALSE(IsAuthenticated());

    // A regular file stands where the cloud folder should be, so nothing can be created beneath
    // it.
    Files::WriteSafely(TemporaryFolder() / "file", {});
    Platform::Open({Platform::DataFolder(), TemporaryFolder() / "file"});
    EXPECT_FALSE(SignIn());
    EXPECT_TRUE(TakeWarning("cannot write"));
}

TEST_F(Cloud, ADamagedSnapshotIsKeptAsideAndOpensEmpty) {
    Files::WriteSafely(Platform::CloudFolder() / "Game.snapshot", AsBytes(R"({"revision":2,"stored":{"data":"%"}})"));
    EXPECT_EQ(Load(), "");
    Save("fresh");
    EXPECT_EQ(Load(), "fresh");
    EXPECT_TRUE(std::filesystem::exists(Platform::CloudFolder() / "Game.snapshot.damaged"));
    EXPECT_TRUE(TakeError("Game.snapshot is damaged"));
}
