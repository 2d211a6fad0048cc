/*
 * Starts the whole set of services and checks their order, their status and how they react to
 * sign-in, version changes and the passing of time. The tests share state through the device
 * store, the save service and the cloud save, and Restart gives a run the data folder of a named
 * device while the cloud stays common to all of them. Values that a run should find at start-up
 * must therefore be written after Restart and before Boot.
 */
#include "engine/platform/build_settings.h"
#include "engine/platform/services/device_store.h"
#include "engine/platform/services/game_services.h"
#include "framework/services/account/accounts.h"
#include "framework/services/account/cuid_services.h"
#include "framework/services_test.h"

namespace {

using namespace Engine;
using namespace Vek::Services;
using testing::ElementsAre;
using Registry = Testing::ServicesTest;
using Version = VersionService::Version;

TEST_F(Registry, BuildsItsServicesInOrderAndLeavesAnalyticsUninitialised) {
    Boot();
    std::vector<std::string> names;
    std::string statuses;
    for (const auto& service : Services().Services()) {
        names.push_back(service->LogName());
        statuses += std::to_string(static_cast<int>(service->Status()));
    }
    EXPECT_THAT(names, ElementsAre("DefaultFeatureService", "DefaultLocalizationService", "DevicePrefsSaveService",
                                   "MutableAccountService", "CloudSaveWithCacheService", "PlatformInputPadService",
                                   "QualityService", "AccountCUIDService", "VersionService", "DefaultLanguageService",
                                   "CompositeAnalyticsService"));
    // Each digit is the status of the service at the same place in the list above. QualityService
    // and VersionService stand at 1, and the analytics at the end are still at 0.
    EXPECT_EQ(statuses, "22222212120");
    EXPECT_EQ(GameServices::ActivationCount(), 1);
    EXPECT_EQ(Services().LocalNotification().LogName(), "AndroidLocalNotificationService");
    EXPECT_TRUE(Services().Feature().IsSupported("ManualExit"));
    // Feature names are compared with their case.
    EXPECT_FALSE(Services().Feature().IsSupported("manualexit"));
}

TEST_F(Registry, StayingSignedOutSwapsTheAccountBehindItsSubscribers) {
    Boot();
    // The reference and the subscription are taken once. They must stay valid while
    // SetForcedLogOut exchanges the account behind them, or the later reports would be lost.
    IAccountService& account = Services().Account();
    std::vector<AccountStatus> reports;
    account.OnAccountStatusChanged().Add([&](AccountStatus status) { reports.push_back(status); });
    RunFrames(3);
    account.SignIn();
    EXPECT_NE(account.Id(), "");

    Services().SetForcedLogOut(true);
    // While the log-out is forced, signing in yields no id.
    account.SignIn();
    EXPECT_EQ(account.Id(), "");
    Services().SetForcedLogOut(false);
    account.SignOut();
    // The flag had just been cleared, so it is SignOut itself that stores it again and makes the
    // choice last.
    EXPECT_TRUE(Services().Save().GetBool("isForcedLogOut"));
    Services().SetForcedLogOut(false);

    using enum AccountStatus;
    EXPECT_THAT(reports, ElementsAre(SigningIn, SignIn, SignOut, SignIn, SignOut));
}

TEST_F(Registry, TheEmptyAccountSignsInAtOnceButOnlyWhenInitialised) {
    EmptyAccountService account;
    std::vector<AccountStatus> reports;
    account.OnAccountStatusChanged().Add([&](AccountStatus status) { reports.push_back(status); });
    // These two calls come before Initialize and leave no report. The same calls afterwards report
    // at once, with no frame run in between, so four calls give two reports.
    account.SignIn();
    account.SignOut();
    account.Initialize();
    account.SignIn();
    account.SignOut();
    EXPECT_THAT(reports, ElementsAre(AccountStatus::SignIn, AccountStatus::SignOut));
}

TEST(Version, ReadsFourIntegersAndTakesAnythingElseAsZero) {
    // "4b" is not an integer as a whole, so it counts as zero instead of 4, and the missing fourth
    // part is zero too.
    EXPECT_EQ(Version::Parse("1.4b.2"), (Version{1, 0, 2, 0}));
    // A leading space or plus sign is accepted, and the fifth part is dropped.
    EXPECT_EQ(Version::Parse("1. 2.+3.4.5"), (Version{1, 2, 3, 4}));
    // The first part is empty and the second does not fit a 32-bit integer, so both become zero.
    EXPECT_EQ(Version::Parse(".99999999999"), Version());
    // Parts are compared as numbers: 9 is below 10, though as text "1.9.9" would sort after
    // "1.10".
    EXPECT_LT(Version::Parse("1.9.9"), Version::Parse("1.10"));
}

TEST_F(Registry, MigrationsRunOnlyWhenTheirVersionIsCrossed) {
    const std::string current(BuildSettings::version);
    // The two keys go at different versions. Coming from 1.2.9 loses both, from 1.3 just the
    // device key, and from 1.4.3 neither. In the last row the added ".0" parses to the same
    // version as the current one, so nothing is crossed and the stored text is not rewritten.
    const struct {
        std::string lastRun, stored;
        bool keepsDeviceKey, keepsProgressKey;
    } cases[] = {
        {"1.2.9", current, false, false},
        {"1.3", current, false, true},
        {"1.4.3", current, true, true},
        {current + ".0", current + ".0", true, true},
    };
    for (const auto& row : cases) {
        // The version doubles as the device name, so no row sees data left by another.
        Restart(row.lastRun);
        DeviceStore::SetString("Verion", row.lastRun);
        DeviceStore::SetInt("QualityLevel_", 1);
        DeviceStore::SetString("CloudData", R"({"floats":[{"key":"main_camera_scale_chlg_vulkan","value":1}]})");
        Boot();
        // The progress key lives in the cloud save, so it can be judged only after that has been
        // loaded.
        Services().CloudSave().Load();
        EXPECT_EQ(Services().Save().GetString("Verion"), row.stored);
        EXPECT_EQ(Services().Save().HasKey("QualityLevel_"), row.keepsDeviceKey) << row.lastRun;
        EXPECT_EQ(Services().CloudSave().HasKey("main_camera_scale_chlg_vulkan"), row.keepsProgressKey) << row.lastRun;
    }
}

TEST_F(Registry, TheCustomerIdFollowsTheSignInAtEachPollOfGameTime) {
    Boot();
    ICUIDService& ids = Services().CUIDService();
    std::vector<ServiceStatus> reports;
    ids.OnRequestStatusChanged().Add([&](ServiceStatus status) { reports.push_back(status); });
    // The account is polled about every two seconds: at 1.9 seconds the id is still pending, at
    // 2.1 it is there.
    RunSeconds(1.9);
    EXPECT_EQ(ids.RequestStatus(), ServiceStatus::Initialization);
    RunSeconds(0.2);
    EXPECT_EQ(ids.Get(), GameServices::UserId());
    // A repeated request changes nothing, as the reports at the end show.
    ids.Request();

    Services().Account().SignOut();
    // With game time stopped no poll takes place, so the id outlives the sign-out until time runs
    // again.
    Time::SetScale(0.0f);
    RunSeconds(3.0);
    EXPECT_TRUE(ids.Get());
    Time::SetScale(1.0f);
    RunSeconds(5.0);
    EXPECT_FALSE(ids.Get());
    EXPECT_THAT(reports, ElementsAre(ServiceStatus::Initialized, ServiceStatus::NotInitialized));
}

TEST_F(Registry, TheAdvertisingIdWaitsForTheProgressAndThenTravelsWithIt) {
    std::optional<std::string> firstId;
    for (const char* device : {"phone", "tablet"}) {
        Restart(device);
        Boot();
        AdvertisingCUIDService ids;
        ids.Request();
        RunFrames(3);
        // Frames alone do not help: the id stays pending until the progress has been loaded.
        EXPECT_EQ(ids.RequestStatus(), ServiceStatus::Initialization);
        Services().CloudSave().Load();
        RunFrames(10);
        EXPECT_EQ(ids.RequestStatus(), ServiceStatus::Initialized);
        // On the first device this stores the id and compares it with itself. On the second it
        // compares the tablet's id with the phone's, which match because the id is kept in the
        // shared cloud.
        EXPECT_EQ(ids.Get(), firstId = firstId ? firstId : ids.Get());
    }

    Services().Account().SignOut();
    AdvertisingCUIDService signedOut;
    signedOut.Request();
    // Signed out, the request is refused at once, without a frame.
    EXPECT_EQ(signedOut.RequestStatus(), ServiceStatus::NotInitialized);
}

}  // namespace
