/*
 * Runs the phone services on a temporary data folder and checks what they record, deliver or
 * refuse. Reopening the folder with StartDevice shows which notifications and permissions outlive
 * a run. Faults and a replaced link opener stand in for the phone's reactions. The locale test
 * needs no running engine, as it only maps text to a language.
 */
#include "engine/platform/services/analytics.h"
#include "engine/platform/services/notifications.h"
#include "engine/platform/services/permissions.h"
#include "engine/platform/services/url.h"
#include "engine/platform/system_info.h"
#include "platform_test.h"

using namespace Engine;
using namespace std::chrono_literals;
using Platform::FaultOf;
using Platform::Service;
using testing::ElementsAre;

using PhoneServices = PlatformTest;

TEST_F(PhoneServices, AnalyticsWaitForTheirStartObeyOptingOutAndNeverHoldAKey) {
    Amplitude& amplitude = PerRun<Amplitude>();
    // Sent before Init, this event stays out of the journal until Init has run, and is then its
    // first call.
    amplitude.LogEvent("early", {{"level", 2}});
    EXPECT_TRUE(amplitude.ReadCalls().empty());
    amplitude.Init("hush");
    amplitude.SetOptOut(true);
    amplitude.LogEvent("private");
    PerRun<DevToDev>().Initialize("hush", "hush");
    PerRun<AppsFlyer>().InitSDK("hush");
    PerRun<AppsFlyer>().StartSDK();

    std::vector<Json> calls = amplitude.ReadCalls();
    ASSERT_EQ(calls.size(), 3u);
    // The time changes from run to run, so it is removed before the exact text is compared.
    calls[0].Erase("time");
    EXPECT_EQ(calls[0].Dump(), R"({"call":"event","name":"early","properties":{"level":2}})");
    for (const char* file : {"amplitude.jsonl", "devtodev.jsonl", "appsflyer.jsonl"}) {
        EXPECT_THAT(Files::ReadText(Platform::DataFolder() / "analytics" / file), Not(testing::HasSubstr("hush")));
    }
}

TEST_F(PhoneServices, AFullAnalyticsFileKeepsItsNewestWholeLines) {
    Amplitude& amplitude = PerRun<Amplitude>();
    amplitude.Init("");
    for (int number = 0; number < 300; ++number) {
        // 300 events of over 10,000 characters make more than 3 MB. At least 50 must remain, so
        // simply emptying a full file would not pass.
        amplitude.LogEvent(std::to_string(number), {{"filler", std::string(10'000, 'x')}});
    }
    EXPECT_LE(file_size(Platform::DataFolder() / "analytics/amplitude.jsonl"), AnalyticsJournal::maxFileSize);
    EXPECT_EQ(amplitude.ReadCalls().back()["name"].AsString(), "299");
    EXPECT_GE(amplitude.ReadCalls().size(), 50u);
}

TEST_F(PhoneServices, NotificationsOutliveTheRunAndArriveWhenDue) {
    using namespace Notifications;
    const auto noon = std::chrono::sys_days(std::chrono::May / 1 / 2024) + 12h;
    RegisterChannel({.id = "Reminders"});
    SendWithId({.title = "replaced", .fireTime = noon}, "Reminders", 1);
    // The same id replaces the earlier notification. "replaced", "cancelled" and "astray" were all
    // due at noon, so any that survived would show up in the first check after the restart.
    SendWithId({.title = "soon", .fireTime = noon + 1s}, "Reminders", 1);
    const int cancelled = Send({.title = "cancelled", .fireTime = noon}, "Reminders");
    Send({.title = "tomorrow", .fireTime = noon + 24h}, "Reminders");
    Send({.title = "astray", .fireTime = noon}, "Unknown");
    CancelScheduled(cancelled);

    StartDevice("phone");
    Time::FixCalendar(noon);
    std::vector<std::string> received;
    OnReceived().Add([&](const Entry& entry) { received.push_back(entry.record.title); });
    // The calendar starts at noon and runs on with the frames. "soon" is due one second later, so
    // it is absent after 0.5 s and present after 1.5 s.
    RunSeconds(0.5);
    EXPECT_THAT(received, ElementsAre());
    RunSeconds(1.0);
    EXPECT_THAT(received, ElementsAre("soon"));
    EXPECT_EQ(Displayed().size(), 1u);
    // The one still scheduled is "tomorrow".
    EXPECT_EQ(Scheduled().size(), 1u);

    CancelAllScheduled();
    CancelAllDisplayed();
    StartDevice("phone");
    EXPECT_TRUE(Scheduled().empty() && Displayed().empty());
}

TEST_F(PhoneServices, PermissionsAreRememberedAndARefusalCanBeMendedInTheSettings) {
    using Permissions::Answer;
    std::vector<Answer> answers;
    Permissions::Request("storage", [&](Answer answer) { answers.push_back(answer); });
    // The fault comes after the storage request, which is still granted although no frame has run
    // since. Only the camera request is refused.
    FaultOf(Service::Permissions).fails = true;
    Permissions::SetRefusal(Answer::Denied);
    Permissions::Request("camera", [&](Answer answer) { answers.push_back(answer); });
    RunFrames();
    EXPECT_THAT(answers, ElementsAre(Answer::Granted, Answer::Denied));
    EXPECT_FALSE(Permissions::IsGranted("camera"));

    FaultOf(Service::Permissions) = {};
    // The settings grant the camera without another request, and the restart shows that both
    // grants were stored.
    Permissions::OpenSettings();
    StartDevice("phone");
    EXPECT_TRUE(Permissions::IsGranted("storage") && Permissions::IsGranted("camera"));
}

TEST_F(PhoneServices, OnlyWebMailAndStoreLinksAreOpened) {
    std::vector<std::string> opened;
    // This opener records links instead of launching them, so the list holds exactly what passed
    // the filter.
    Platform::Open({.dataFolder = Platform::DataFolder(), .openUrl = [&](const std::string& url) {
                        opened.push_back(url);
                        return true;
                    }});
    // The scheme may be in capitals, but a leading space or a line break inside the link is enough
    // to refuse it.
    for (const char* url : {"HTTPS://a.example", "file:///etc/passwd", "--help", "", "https://a\n.example",
                            "market://details?id=a", " http://a.example"}) {
        OpenUrl(url);
    }
    // An unescaped & would end the subject. The é becomes its two UTF-8 bytes, %C3%A9.
    OpenUrl("mailto:a@b.example?subject=" + EscapeForUrl("Mud & é"));
    EXPECT_THAT(opened, ElementsAre("HTTPS://a.example", "market://details?id=a",
                                    "mailto:a@b.example?subject=Mud%20%26%20%C3%A9"));
}

TEST(SystemInfo, TheLocaleGivesTheLanguage) {
    using enum DeviceLanguage;
    // The region matters for Chinese, while the encoding after the dot and the modifier after @ do
    // not. "fil" must not be taken for the two-letter code "fi".
    const std::pair<const char*, DeviceLanguage> cases[] = {
        {"pt_BR.UTF-8", Portuguese}, {"zh_TW.UTF-8", ChineseTraditional}, {"zh", Chinese},
        {"C.UTF-8", English},        {"sr_RS@latin", SerboCroatian},      {"fil_PH", Unknown},
    };
    for (const auto& [locale, language] : cases) {
        EXPECT_EQ(LanguageOfLocale(locale), language) << locale;
    }
}
