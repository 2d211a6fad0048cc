/*
 * Drives the local notification services through creating, scheduling, cancelling and receiving.
 * The Android service is checked against the platform's list of channels and scheduled
 * notifications, while the debug service is checked by the line it logs. A notification belongs to
 * the service that created it, and another service refuses to schedule it.
 */
#include "framework/services/notifications/notification_services.h"
#include "framework/services_test.h"

namespace {

using namespace Engine;
using namespace Vek::Services;
using namespace std::chrono_literals;
using LocalNotifications = Testing::ServicesTest;

TEST_F(LocalNotifications, AGroupGetsOneChannelAndItsNotificationsComeBackWhenDue) {
    // A known calendar time makes the delivery times below repeatable.
    Time::FixCalendar(std::chrono::system_clock::time_point(1000h));
    AndroidLocalNotificationService service;
    const auto first = service.CreateNotification();
    EXPECT_FALSE(first->Group());
    first->SetGroup("Reminders");
    first->SetId(3);
    first->SetTitle("Come back");
    first->SetSubtitle("unsupported");
    first->SetDeliveryTime(Time::Calendar() + 2s);
    service.ScheduleNotification(first);
    // Android has no subtitle here, so the value set above is dropped without an error.
    EXPECT_TRUE(first->Scheduled() && !first->Subtitle());

    const auto second = service.CreateNotification();
    second->SetDeliveryTime(Time::Calendar() + 2s);
    service.ScheduleNotification(second);
    // The second notification was given no group, yet scheduling it adds no further channel.
    ASSERT_EQ(Notifications::Channels().size(), 1u);
    EXPECT_EQ(Notifications::Channels()[0].description, "Reminders");
    EXPECT_EQ(Notifications::Scheduled().size(), 2u);
    // Both were due at the same moment, so without this the handler would append a second text to
    // the string compared below.
    service.CancelNotification(second->Id().value());

    std::string received;
    service.OnNotificationReceived().Add([&](ILocalNotification& notification) {
        received += fmt::format("{} {} {}", *notification.Id(), *notification.Group(), notification.Title());
    });
    RunSeconds(4.0);
    EXPECT_EQ(received, "3 Reminders Come back");
}

TEST_F(LocalNotifications, EachServiceRefusesWhatItDidNotMake) {
    AndroidLocalNotificationService android;
    EmptyLocalNotificationService empty;
    DebugLocalNotificationService debug;
    EXPECT_THROW(android.ScheduleNotification(nullptr), std::invalid_argument);
    EXPECT_THROW(android.CreateNotification()->SetDeliveryTime({}), std::invalid_argument);
    // The pointer is valid this time, but the notification comes from another service, which gives
    // a message of its own.
    EXPECT_EQ(Testing::MessageThrownBy([&] { android.ScheduleNotification(empty.CreateNotification()); }),
              "Notification provided to ScheduleNotification isn't an AndroidLocalNotificationService.Notification.");
    EXPECT_THROW(empty.ScheduleNotification(debug.CreateNotification()), Error);
    EXPECT_TRUE(Notifications::Scheduled().empty());

    const auto logged = debug.CreateNotification();
    logged->SetTitle("Title");
    logged->SetBody("Body");
    // The tap starts after the set-up, so its lines are those of the scheduling alone, and exactly
    // one is expected. The rest of the printed time is left open.
    Testing::LogTap log;
    debug.ScheduleNotification(logged);
    EXPECT_THAT(log.lines, testing::ElementsAre(testing::StartsWith("Sheduled notification <b>Title</b> Body to 19")));
}

}  // namespace
