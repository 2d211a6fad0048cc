/*
 * Plays a device and a cloud against each other through restarts, crashes, sign-outs and injected
 * faults, and checks which progress survives. Start boots, waits for the sign-in and loads,
 * Deliver changes the number and saves, and Settle gives cloud work the frames to finish. A
 * conflict arrives through the handlers that Start adds and lies in sides until the test resolves
 * it. A cached copy under "CloudData" and the flag "conflictWithCache" in the local store carry
 * unsynced progress from run to run. LogsInCloud ends the current run, so it comes last in a test
 * or a round.
 */
#include "engine/platform/build_settings.h"
#include "engine/platform/services/game_services.h"
#include "framework/services/quick_start.h"
#include "framework/services/save/json_save_keys.h"
#include "framework/services_test.h"

namespace {

using namespace Engine;
using namespace Vek::Services;
using Platform::FaultOf;

/// The progress in these tests is one number, "logs".
struct CloudSave : Testing::ServicesTest {
    static ICloudSaveService& Progress() { return Services().CloudSave(); }
    static int Logs() { return Progress().GetInt("logs"); }

    // Progress is nested under "CloudData", so a body without that key parses but holds no
    // progress.
    static std::string Body(int logs) {
        JsonSaveKeys progress;
        JsonSaveKeys body;
        progress.SetInt("logs", logs);
        body.SetObject("CloudData", progress);
        return body.ToJson();
    }

    // A competing commit does not replace the version before it, and the next load then finds two
    // versions in the cloud.
    static void PutInCloud(const std::string& body, bool competing = false) {
        GameServices::CommitFromOtherDevice(std::string(BuildSettings::productName), AsBytes(body), !competing);
    }

    /// What the main menu does: waits for the sign-in and loads. It saves inside each load.
    void Start() {
        // A test may call Start once per run, so what the previous run noted is cleared first.
        sides.clear();
        loads = resolutions = 0;
        Boot();
        Progress().OnAfterLoad().Add([this] {
            ++loads;
            Progress().Save();
        });
        Progress().OnConflict().Add([this](const SaveVersion& left, const SaveVersion& right) {
            sides = {left, right};
        });
        Progress().OnConflictResolved().Add([this] { ++resolutions; });
        // The sign-in needs these frames, and a load before it is done would come from the cache.
        Settle();
        Progress().Load();
        Settle();
    }

    // Checks made without this call see the state before the cloud has answered, which several
    // tests do on purpose.
    void Settle() { RunFrames(12); }

    static void Deliver(int logs) {
        Progress().SetInt("logs", logs);
        Progress().Save();
    }

    // For a conflict with the cache the device's number comes first and the cloud's second.
    std::vector<int> OfferedLogs() const {
        return sides.empty() ? std::vector<int>() : std::vector{sides[0]->GetInt("logs"), sides[1]->GetInt("logs")};
    }

    /// What a new device would get.
    int LogsInCloud() {
        // A new name for each call gives a device without a cache, so the number can only come
        // from the cloud.
        Restart(fmt::format("new device {}", ++newDevices));
        Start();
        return Logs();
    }

    /// Leaves the phone with 3 and the cloud with 7, at the prompt.
    void ReachCacheConflict() {
        PutInCloud(Body(7));
        // With the sign-in failing, the 3 reaches only the cache and the cloud keeps its 7. The
        // sign-in that works afterwards brings the two together.
        FaultOf(Platform::Service::SignIn).fails = true;
        Start();
        Deliver(3);
        FaultOf(Platform::Service::SignIn).fails = false;
        TurnSyncOnAndLoad();
        ASSERT_EQ(OfferedLogs(), (std::vector{3, 7}));
    }

    /// What the settings menu and then the main menu do for a player who turns cloud sync on.
    void TurnSyncOnAndLoad() {
        // A failed sign-in or a sign-out leaves the forced log-out set, so it is lifted before
        // signing in.
        Services().SetForcedLogOut(false);
        Services().Account().SignIn();
        Settle();
        Progress().Load();
        Settle();
    }

    std::vector<SaveVersion> sides;
    int loads = 0;
    int resolutions = 0;
    int newDevices = 0;
};

TEST_F(CloudSave, ClosingRightAfterSavesLosesNothing) {
    Start();
    // The default is true, so false means that the load has written the flag.
    EXPECT_FALSE(Services().Save().GetBool("conflictWithCache", true));
    Deliver(1);
    Deliver(2);
    // No Settle after the saves: the restart meets writes that may still be under way.
    Restart();
    Start();
    EXPECT_EQ(Logs(), 2);
    EXPECT_TRUE(sides.empty());
    EXPECT_EQ(LogsInCloud(), 2);
}

TEST_F(CloudSave, AFailedSignInPlaysFromTheCacheAndIsNotTriedAgain) {
    FaultOf(Platform::Service::SignIn).fails = true;
    Start();
    Deliver(4);
    EXPECT_TRUE(TakeWarning("GooglePlayGamesCloud Try load with account status: SignOut"));
    EXPECT_TRUE(TakeWarning("GooglePlayGamesCloud Try Save before Load"));

    Restart();
    Start();
    EXPECT_TRUE(Services().IsForcedLogOut());
    EXPECT_FALSE(GameServices::IsAuthenticated());
    // The load event came, but from the cache, and IsLoaded speaks for the cloud alone.
    EXPECT_FALSE(Progress().IsLoaded());
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(Logs(), 4);
}

TEST_F(CloudSave, OwnersWriteOnceForASaveAndTheCacheOnceInAFrame) {
    Start();
    int writes = 0;
    Progress().OnBeforeSave().Add([&](ISaveKeys& keys) { keys.SetInt("logs", ++writes); });
    const auto cachedLogs = [] { return Services().Save().GetObject<JsonSaveKeys>("CloudData")->GetInt("logs"); };
    Progress().Save();
    Progress().Save();
    // The second save in the frame leaves the cached copy at 1. One frame later, saving the local
    // store by itself asks the owners a third time and stores their 3.
    EXPECT_EQ(cachedLogs(), 1);
    RunFrames();
    Services().Save().Save();
    EXPECT_EQ(cachedLogs(), 3);
}

struct CacheConflict : CloudSave, testing::WithParamInterface<int> {};
INSTANTIATE_TEST_SUITE_P(EitherSide, CacheConflict, testing::Values(0, 1));

TEST_P(CacheConflict, TheChoiceSurvivesARestart) {
    ReachCacheConflict();
    const int chosen = OfferedLogs()[GetParam()];
    // A version that was not offered is refused and the prompt stays open.
    Progress().ResolveConflict(std::make_shared<JsonSaveKeys>());
    EXPECT_TRUE(Progress().IsConflictExist());
    Progress().ResolveConflict(sides[GetParam()]);
    // A choice between cache and cloud counts at once, without waiting for frames. The restart
    // right after it must not lose it.
    EXPECT_EQ(resolutions, 1);
    EXPECT_FALSE(Progress().IsConflictExist());

    Restart();
    Start();
    EXPECT_TRUE(sides.empty());
    EXPECT_EQ(Logs(), chosen);
    EXPECT_EQ(LogsInCloud(), chosen);
}

TEST_F(CloudSave, QuittingAtThePromptLosesNeitherCopy) {
    ReachCacheConflict();
    Restart();
    Start();
    EXPECT_EQ(OfferedLogs(), (std::vector{3, 7}));
    bool wasToldLate = false;
    // A handler added while a conflict is open is called during Add.
    Progress().OnConflict().Add([&] { wasToldLate = true; });
    EXPECT_TRUE(wasToldLate);
}

TEST_F(CloudSave, AChoiceMadeAfterSigningOutIsOfferedAgain) {
    ReachCacheConflict();
    Services().Account().SignOut();
    RunFrames();
    // There is no cloud to write to while signed out, so this choice must not settle the conflict
    // for good.
    Progress().ResolveConflict(sides[0]);
    Services().SetForcedLogOut(false);
    Restart();
    Start();
    EXPECT_EQ(OfferedLogs(), (std::vector{3, 7}));
}

TEST_F(CloudSave, ProgressMadeAfterASignOutIsOfferedAtTheNextSignIn) {
    Start();
    Deliver(2);
    Settle();
    loads = 0;
    Services().Account().SignOut();
    // Signing out raises one load from the cache by itself, before any frame runs, and sets the
    // flag that makes the next sign-in compare.
    EXPECT_TRUE(loads == 1 && !Progress().IsLoaded() && Logs() == 2);
    EXPECT_TRUE(Services().Save().GetBool("conflictWithCache"));
    Deliver(6);
    TurnSyncOnAndLoad();
    EXPECT_EQ(OfferedLogs(), (std::vector{6, 2}));
}

TEST_F(CloudSave, AWriteGoesBeforeAWaitingReadInEitherOrder) {
    Start();
    Deliver(1);
    Deliver(2);
    // The read has to wait for the write of 2, or it would bring back an older number.
    Progress().Load();
    Settle();
    EXPECT_EQ(Logs(), 2);

    Deliver(3);
    Progress().Load();
    // This write is asked for after the read but still goes first. Otherwise the load would put 3
    // over the 4.
    Deliver(4);
    Settle();
    EXPECT_EQ(Logs(), 4);

    loads = 0;
    // Two loads that wait together are served by one read.
    Progress().Load();
    Progress().Load();
    Settle();
    EXPECT_EQ(loads, 1);
}

TEST_F(CloudSave, AFailedWriteLeadsToAChoiceEvenAfterACrash) {
    Start();
    Deliver(1);
    Settle();
    FaultOf(Platform::Service::SnapshotCommit).fails = true;
    Deliver(2);
    Settle();
    EXPECT_TRUE(TakeWarning("GooglePlayGamesCloud save failed with error: TimeoutError"));
    // The cache with 2 and the mark of the failed write must be stored already, since a crash
    // leaves no time for a last save. The cloud still has 1.
    Crash();
    Start();
    EXPECT_EQ(OfferedLogs(), (std::vector{2, 1}));
}

TEST_F(CloudSave, AWriteThatWaitsBehindTheReadOfAConflictSparesTheCloud) {
    PutInCloud(Body(7));
    Start();
    Services().Save().SetBool("conflictWithCache", true);
    Progress().Load();
    // This save waits behind a read that turns out to be a conflict. Sending it afterwards would
    // put 3 over the 7 before the player has chosen.
    Deliver(3);
    Settle();
    EXPECT_EQ(OfferedLogs(), (std::vector{3, 7}));
    EXPECT_EQ(LogsInCloud(), 7);
}

TEST_F(CloudSave, AFailedOpenOrReadFallsBackToTheCache) {
    Start();
    Deliver(5);
    // A failure in either step ends the same way, down to the warning, which says open for both.
    for (const auto step : {Platform::Service::SnapshotOpen, Platform::Service::SnapshotRead}) {
        Restart();
        FaultOf(step).fails = true;
        Start();
        EXPECT_TRUE(TakeWarning("GooglePlayGamesCloud open failed with error: TimeoutError"));
        EXPECT_EQ(Logs(), 5);
        EXPECT_TRUE(loads == 1 && !Progress().IsLoaded() && Services().Save().GetBool("conflictWithCache"));
    }
}

TEST_F(CloudSave, TwoCloudVersionsWaitForThePlayersChoice) {
    PutInCloud(Body(7));
    PutInCloud(Body(9), true);
    Start();
    ASSERT_EQ(OfferedLogs(), (std::vector{7, 9}));
    Progress().ResolveConflict(std::make_shared<JsonSaveKeys>());
    Settle();
    EXPECT_TRUE(loads == 0 && Progress().IsConflictExist());

    Progress().ResolveConflict(sides[1]);
    // Unlike a choice against the cache, this one stays open until the cloud has taken it.
    EXPECT_TRUE(Progress().IsConflictExist());
    Settle();
    EXPECT_TRUE(loads == 1 && resolutions == 1 && !Progress().IsConflictExist());
    EXPECT_EQ(Logs(), 9);
}

TEST_F(CloudSave, TheOnlyReadableVersionWinsUnasked) {
    // The first text is no JSON, and the second is JSON without any progress.
    for (const char* unreadable : {"rubbish", "{}"}) {
        Restart();
        PutInCloud(unreadable);
        PutInCloud(Body(9), true);
        EXPECT_EQ(LogsInCloud(), 9);
        EXPECT_TRUE(sides.empty());
    }
}

struct UnreadableVersions : CloudSave, testing::WithParamInterface<const char*> {};
INSTANTIATE_TEST_SUITE_P(BodyOrProgress, UnreadableVersions, testing::Values("rubbish", "{}"));

TEST_P(UnreadableVersions, EndAsAFailedOpenAndHoldNothingUp) {
    PutInCloud(GetParam());
    // The space makes the second version differ from the first while it stays just as unreadable.
    PutInCloud(std::string(" ") + GetParam(), true);
    Start();
    Progress().Load();
    Settle();
    EXPECT_TRUE(TakeError("Can not resolve conflicts both JsonSaveKeys is null"));
    // One load from Start and one from the test: each falls back, and neither is left waiting for
    // a choice that cannot be made.
    EXPECT_EQ(loads, 2);
    EXPECT_TRUE(resolutions == 0 && !Progress().IsConflictExist() && !Progress().IsLoaded());
}

TEST_F(CloudSave, AnUnparsableSnapshotIsReplacedByTheDevicesProgress) {
    Start();
    Deliver(5);
    Restart();
    PutInCloud("rubbish");
    Start();
    // A new device reads 5, so the cached progress has taken the place of the rubbish.
    EXPECT_EQ(LogsInCloud(), 5);
}

TEST_F(CloudSave, ADamagedCacheStopsNeitherTheOtherReadersNorTheSignIn) {
    Start();
    Deliver(5);
    Services().Save().SetString("CloudData", "{\"ints\":[");
    Restart();
    Start();
    EXPECT_TRUE(TakeError("\"CloudData\" is damaged"));
    EXPECT_EQ(Files::ReadText(Platform::DataFolder() / "CloudData.damaged"), "{\"ints\":[");
    EXPECT_EQ(Services().VersionService().Status(), ServiceStatus::Initialized);
    // The cached object is unusable, so this 5 is the cloud's.
    EXPECT_EQ(Logs(), 5);
}

TEST_F(CloudSave, EachSavedFileInTurnCanBeDamagedOrEmptied) {
    Start();
    Deliver(5);
    const std::filesystem::path cloud = Platform::CloudFolder();
    Restart();
    std::vector files{Platform::DataFolder() / "device-store.json"};
    std::ranges::copy(std::filesystem::directory_iterator(cloud), std::back_inserter(files));
    // The lock holds no saved data, so damaging it would prove nothing.
    std::erase(files, cloud / ".lock");
    for (const auto& file : files) {
        for (const std::string text : {"{\"broken", ""}) {
            Files::WriteSafely(file, AsBytes(text));
            Start();
            EXPECT_TRUE(TakeError(file.filename().string())) << file;
            // The broken text is copied aside first and takes ".damaged", so the empty one that
            // follows gets the next free name.
            EXPECT_EQ(Files::ReadText(file.string() + (text.empty() ? ".damaged-2" : ".damaged")), text);
            // Only one file is damaged at a time, so the progress comes back from the other side,
            // and this run leaves good files for the next round.
            EXPECT_EQ(Logs(), 5) << file;
            Restart();
        }
    }
}

TEST_F(CloudSave, AQuickStartHasTheProgressLoadedEvenPastACloudConflict) {
    PutInCloud(Body(7));
    for (int run = 0; run < 2; ++run) {
        BringServicesUp();
        int logsAtWakeUp = 0;
        // The progress is already loaded, so the handler runs during Add and the number can be
        // checked on the next line.
        Progress().OnAfterLoad().Add([&](ISaveKeys& keys) { logsAtWakeUp = keys.GetInt("logs"); });
        EXPECT_EQ(logsAtWakeUp, 7);
        Progress().Save();
        Restart();
        // From the second run on the cloud holds two versions, yet that run still wakes up with 7.
        // The quick start does not settle the conflict, and Start offers both.
        PutInCloud(Body(9), true);
    }
    Start();
    EXPECT_EQ(OfferedLogs(), (std::vector{7, 9}));
}

}  // namespace
