// Reminders that call the player back: four notifications on the device, one, three, seven and fourteen days after the
// game went to the background, all withdrawn when it comes back. None of them falls in the night.
#pragma once

#include <chrono>

#include "framework/services/notifications/local_notification_service.h"
#include "framework/singletons/singletons.h"

namespace Korvane {

class LocalNotificationsManager final : public Vek::Singletons::AutoSingletonBehaviour<LocalNotificationsManager> {
public:
    using DateTime = std::chrono::system_clock::time_point;
    /// Text ids of a title and a body.
    using TitleBody = std::pair<std::string_view, std::string_view>;

    struct RandomNotification {
        /// One pair of the list at random; two empty ids when the list is empty.
        TitleBody RandomTitleBody() const;
        /// The reminder due `offsetHours` from now, in daytime; none without a notification service.
        std::shared_ptr<Vek::Services::ILocalNotification> Get() const;

        int id = 0;
        float offsetHours = 0.0f;  ///< Hours from now.
        std::span<const TitleBody> randomTitlesBodies;
    };

    static constexpr int startNightHour = 21;
    static constexpr int startNightMinute = 0;
    static constexpr int endNightHour = 8;
    static constexpr int endNightMinute = 0;
    static constexpr std::string_view group = "Notifications";
    static constexpr std::string_view smallIcon = "notification_small";
    static constexpr std::string_view largeIcon = "notification_large";

    static const RandomNotification day1Notification;
    static const RandomNotification day3Notification;
    static const RandomNotification day7Notification;
    static const RandomNotification day14Notification;

    /// Once, after the first scene has loaded.
    static void InstantiateSingleton() { InstantiateAutoSingleton(); }

    static void ScheduleNotifications();
    /// Withdraws the reminders that are shown as well as those still pending.
    static void CancelNotifications();

    /// From 21:00 to 07:59:59 local time.
    static bool IsNight(DateTime time);
    /// A night time moves to the next 08:00 on the hour; a day time stays.
    static DateTime AdjustToDayTime(DateTime time);
    static DateTime ConvertToDayTime(DateTime time) { return AdjustToDayTime(time); }

    void OnApplicationPause(bool isPaused) override;

private:
    void OnInit() override { CancelNotifications(); }
    void OnRelease() override {}
};

}  // namespace Korvane
