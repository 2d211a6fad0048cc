/*
 * Checks which calls reach the analytics SDKs, with what arguments and in what order. The SDK
 * fakes record their calls, and the fixture turns each record into one line of words that the
 * tests compare. Two tests boot the full services and follow sign-in and sign-out, while the
 * others build single sinks or a composite by hand and need no boot. Exact lists also prove what
 * was held back, so an extra call fails such a test.
 */
#include "engine/platform/services/analytics.h"

#include "engine/input/feed.h"
#include "engine/platform/services/game_services.h"
#include "framework/services/analytics/apps_flyer_analytics_service.h"
#include "framework/services/analytics/composite_analytics_service.h"
#include "framework/services/analytics/local_analytics_services.h"
#include "framework/services/analytics/profile_analytics_services.h"
#include "framework/services_test.h"

namespace {

using namespace Engine;
using namespace Vek::Services;
using testing::ElementsAre;
using testing::IsSupersetOf;

struct Analytics : Testing::ServicesTest {
    /// Each call with its arguments, as words.
    template <class Sdk>
    static std::vector<std::string> Calls() {
        std::vector<std::string> calls;
        for (const Json& call : PerRun<Sdk>().ReadCalls()) {
            std::vector<std::string> words;
            // The first field of a record is left out and only the values of the rest are kept, so
            // a record must have at least one field. Texts go in bare and other values as JSON,
            // which gives lines such as "tutorial -2".
            for (const auto& [key, value] : std::span(call.AsObject()).subspan(1)) {
                words.push_back(value.IsString() ? value.AsString() : value.Dump());
            }
            calls.push_back(fmt::to_string(fmt::join(words, " ")));
        }
        return calls;
    }

    // One value of each kind, down to a 64-bit integer and a null, because the sinks differ in
    // what they accept and how they write it.
    const EventProperties mixed{{"a", 1}, {"b", 2.5f}, {"c", "text"}, {"d", true}, {"e", std::int64_t{5}}, {"f", {}}};
};

TEST_F(Analytics, AfterASignInTheSinksShowTheLoginTheCustomerAndThePad) {
    InputFeed::OverrideJoystickNames({"Pad"});
    Boot();
    RunFrames(3);
    Testing::LogTap log;
    Services().InitDevToDevPush();
    Services().Analytics().Initialize();
    Services().Analytics().LogSpecificEvent("af_complete_login", {});
    AnalyticsEventWrapper("LevelStart").LogEvent();
    // The services are up, but the AppsFlyer sink starts only during the seconds that follow,
    // although the login event above is already on its way.
    EXPECT_FALSE(PerRun<AppsFlyer>().IsInitialized());
    RunSeconds(2.0);

    const std::vector<std::string> forBoth{"setUserProperty Gamepad enabled true", "setUserProperty Gamepad name Pad",
                                           "event LevelStart {}"};
    EXPECT_THAT(Calls<DevToDev>(), IsSupersetOf(forBoth));
    EXPECT_THAT(Calls<DevToDev>(), IsSupersetOf({"setPushEnabled true 71", "setLogEnabled false"}));
    EXPECT_THAT(Calls<Amplitude>(), IsSupersetOf(forBoth));
    EXPECT_THAT(log.lines, testing::Contains(testing::StartsWith("Push token failed this")));
    const std::string setId = "setCustomerUserId " + GameServices::UserId();

    Services().Account().SignOut();
    RunSeconds(2.0);
    Services().SetForcedLogOut(false);
    Services().Account().SignIn();
    RunSeconds(2.0);
    // The first four calls belong to the first sign-in, with the login event ahead of the
    // initialization. Signing out stops the SDK and blanks the customer, and signing in again sets
    // the customer before the SDK resumes. LevelStart is missing because this sink takes only
    // specific events.
    EXPECT_THAT(Calls<AppsFlyer>(), ElementsAre("event af_complete_login {}", "initialize false", setId, "start",
                                                "stop true", "setCustomerUserId ", setId, "stop false"));
}

TEST_F(Analytics, NothingLeavesWithoutASignIn) {
    Platform::FaultOf(Platform::Service::SignIn).fails = true;
    Boot();
    RunSeconds(3.0);
    AnalyticsEventWrapper("LevelStart").LogEvent();
    Restart();
    // The folder is looked for after the restart, so anything written while the run ends would be
    // found as well.
    EXPECT_FALSE(std::filesystem::exists(Platform::DataFolder() / "analytics"));
}

TEST_F(Analytics, TheCompositeForwardsByChannelInOrderWhateverItsOwnState) {
    using enum CompositeAnalyticsService::Channel;
    const auto a = std::make_shared<DebugAnalyticsService>();
    const auto b = std::make_shared<DebugAnalyticsService>();
    CompositeAnalyticsService composite({{a, None}, {b, LogSpecificEvent}, {a, All}});
    // Takes out just the first entry of a, the one with None. The entry with All stays behind b,
    // and it is the one that logs Plain below.
    composite.Remove(a);
    EXPECT_EQ(composite.GetService<DebugAnalyticsService>(), b.get());
    EXPECT_EQ(composite.GetService<EmptyAnalyticsService>(), nullptr);

    Testing::LogTap log;
    composite.SetProperty("n", 1);
    composite.AddProperty("n", 2);
    composite.AppendProperty("list", true);
    composite.AppendProperty("list", false);
    composite.LogEvent("Plain");
    composite.RemoveProperty("list");
    composite.LogSpecificEvent("Own", {{"k", "v"}});
    composite.SetEnable(false);
    composite.LogSpecificEvent("Silent", {});
    const std::string own = "<b>Specific Event: Own\nEvent Properties:</b> \n\tk: v\n\n<b>Properties:</b> \n";
    // Plain comes from a alone, with n at 1 + 2 = 3. Own comes from b first, without properties
    // because its channel lets none through, and then from a with n but no longer the list. Silent
    // appears nowhere, since the sinks are disabled by then.
    EXPECT_THAT(log.lines,
                ElementsAre("<b>Event: Plain\nProperties:</b> \n\tlist: True,False\n\tn: 3\n", own, own + "\tn: 3\n"));
}

TEST_F(Analytics, DevToDevAndAmplitudeEachTakeTheirOwnForms) {
    using enum CompositeAnalyticsService::Channel;
    CompositeAnalyticsService both({{std::make_shared<DevToDevAnalyticsService>("id", "secret"), All},
                                    {std::make_shared<AmplitudeAnalyticsService>("key", true), All}});
    both.Initialize();
    both.LogEvent("E", mixed);
    both.LogSpecificEvent("DevToDev_Tutorial", {{"step", -2}});
    both.LogSpecificEvent("DevToDev_LevelUp", {{"level", 4}});
    both.LogSpecificEvent("af_other", {});
    both.SetProperty("p", std::vector{true, false});
    both.SetEnable(false);
    both.SetEnable(false);
    // DevToDev turns true into 1, leaves out the 64-bit integer and the null, and maps its two
    // prefixed events to calls of their own. Amplitude keeps all six values but gets none of the
    // specific events, and the second SetEnable(false) adds nothing there.
    EXPECT_THAT(Calls<DevToDev>(),
                ElementsAre("setLogEnabled false", "initialize true", R"(event E {"a":1,"b":2.5,"c":"text","d":1})",
                            "tutorial -2", "levelUp 4", "setUserProperty p [true,false]",
                            "setTrackingAvailability false", "setTrackingAvailability false"));
    EXPECT_THAT(Calls<Amplitude>(), ElementsAre("trackSessionEvents true", "initialize true",
                                                R"(event E {"a":1,"b":2.5,"c":"text","d":true,"e":5,"f":null})",
                                                "setUserProperty p [true,false]", "setOptOut true"));
}

TEST_F(Analytics, AppsFlyerSendsTextsAndItsPropertiesOnlyWhenTheyChanged) {
    AppsFlyerAnalyticsService service("key", "", std::nullopt);
    // An id given before Initialize is kept and sent between the initialization and the start.
    service.SetCustomerUserId("early");
    service.AddProperty("n", 2);
    service.AddProperty("n", 3);
    service.AppendProperty("s", "a");
    service.AppendProperty("s", true);
    service.Initialize();
    service.RemoveProperty("absent");
    service.LogSpecificEvent("af_E", mixed);
    service.AddProperty("s", 0.5f);
    service.LogSpecificEvent("AF_dropped", {});
    // Properties go out ahead of an event, and only after a change: n is 2 + 3 = 5, s grows from
    // "a" to "aTrue", and removing an absent key is no change. Adding a number to the text s
    // replaces it with "0.5", which is sent although AF_dropped itself is not.
    EXPECT_THAT(
        Calls<AppsFlyer>(),
        ElementsAre("initialize true", "setCustomerUserId early", "start", R"(setAdditionalData {"n":"5","s":"aTrue"})",
                    R"(event af_E {"a":"1","b":"2.5","c":"text","d":"True","e":"5","f":""})",
                    R"(setAdditionalData {"n":"5","s":"0.5"})"));
}

}  // namespace
