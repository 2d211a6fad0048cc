/*
 * Schedules four local reminders when the application is paused and cancels them when it resumes.
 * For each one Get asks the service for a notification, picks a title and body pair at random,
 * localizes it and sets a delivery time that AdjustToDayTime has moved out of the night. The due
 * times are counted from the moment of the pause, so each pause works them out afresh. Without
 * services, or when the service creates no notification, nothing is scheduled.
 */
#include "progress/reminders/local_notifications_manager.h"

#include <ctime>

#include "engine/math/random.h"
#include "framework/services/services_manager.h"

namespace Korvane {

using Vek::Services::ServicesManager;

namespace {

using Hours = std::chrono::duration<float, std::ratio<3600>>;

// These are text ids, not texts: Localized looks them up when the reminder is built.
constexpr LocalNotificationsManager::TitleBody day1TitlesBodies[] = {{"other_day1_title_1", "other_day1_body_1"}};
constexpr LocalNotificationsManager::TitleBody daysRandomTitlesBodies[] = {
    {"other_days_title_1", "other_days_body_1"},
    {"other_days_title_2", "other_days_body_2"},
    {"other_days_title_3", "other_days_body_3"},
    {"other_days_title_4", "other_days_body_4"},
};

std::tm LocalTimeOf(LocalNotificationsManager::DateTime time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    // The reentrant form fills the caller's own tm instead of a buffer shared by the whole
    // process.
    localtime_r(&seconds, &local);
    return local;
}

Vek::Services::ILocalNotificationService* NotificationService() {
    const auto& services = ServicesManager::Instance();
    return services ? &services->LocalNotification() : nullptr;
}

std::string Localized(std::string_view id) {
    const auto& services = ServicesManager::Instance();
    // An empty id, as an empty list gives, yields empty text without asking the localization.
    return services && !id.empty() ? services->Localization().Get(id) : std::string();
}

}  // namespace

// The first number is the notification id, the second the offset in hours: 24, 72, 168 and 336 are
// 1, 3, 7 and 14 days. The ids 1 to 4 must stay distinct.
const LocalNotificationsManager::RandomNotification LocalNotificationsManager::day1Notification{1, 24.0f,
                                                                                                day1TitlesBodies};
const LocalNotificationsManager::RandomNotification LocalNotificationsManager::day3Notification{2, 72.0f,
                                                                                                daysRandomTitlesBodies};
const LocalNotificationsManager::RandomNotification LocalNotificationsManager::day7Notification{3, 168.0f,
                                                                                                daysRandomTitlesBodies};
const LocalNotificationsManager::RandomNotification LocalNotificationsManager::day14Notification{
    4, 336.0f, daysRandomTitlesBodies};

LocalNotificationsManager::TitleBody LocalNotificationsManager::RandomNotification::RandomTitleBody() const {
    if (randomTitlesBodies.empty()) {
        // Leaves before the draw, which would otherwise index into an empty list.
        return {};
    }
    return randomTitlesBodies[Engine::Random().Range(0, static_cast<int>(randomTitlesBodies.size()))];
}

std::shared_ptr<Vek::Services::ILocalNotification> LocalNotificationsManager::RandomNotification::Get() const {
    Vek::Services::ILocalNotificationService* service = NotificationService();
    std::shared_ptr<Vek::Services::ILocalNotification> notification = service ? service->CreateNotification() : nullptr;
    if (!notification) {
        return nullptr;
    }
    const auto [titleId, bodyId] = RandomTitleBody();
    notification->SetId(id);
    notification->SetTitle(Localized(titleId));
    notification->SetBody(Localized(bodyId));
    // The offset is a float count of hours, so it needs an explicit cast to the clock's integral
    // ticks.
    const auto due =
        Engine::Time::Calendar() + std::chrono::duration_cast<std::chrono::system_clock::duration>(Hours(offsetHours));
    notification->SetDeliveryTime(AdjustToDayTime(due));
    notification->SetBadgeNumber(1);
    notification->SetGroup(std::string(group));
    notification->SetSmallIcon(std::string(smallIcon));
    notification->SetLargeIcon(std::string(largeIcon));
    return notification;
}

void LocalNotificationsManager::ScheduleNotifications() {
    for (const RandomNotification* reminder :
         {&day1Notification, &day3Notification, &day7Notification, &day14Notification}) {
        Vek::Services::ILocalNotificationService* service = NotificationService();
        if (!service) {
            return;
        }
        // A service that makes no notifications gets nothing to schedule.
        if (const auto notification = reminder->Get()) {
            service->ScheduleNotification(notification);
        }
    }
}

void LocalNotificationsManager::CancelNotifications() {
    if (Vek::Services::ILocalNotificationService* service = NotificationService()) {
        service->CancelAllDisplayedNotifications();
        service->CancelAllScheduledNotifications();
    }
}

bool LocalNotificationsManager::IsNight(DateTime time) {
    const int hour = LocalTimeOf(time).tm_hour;
    // The night spans midnight, so either condition is enough: 21:00 and 07:59 are night, 20:59
    // and 08:00 are day.
    return hour >= startNightHour || hour < endNightHour;
}

LocalNotificationsManager::DateTime LocalNotificationsManager::AdjustToDayTime(DateTime time) {
    if (!IsNight(time)) {
        return time;
    }
    using namespace std::chrono;
    const std::tm local = LocalTimeOf(time);
    // Before midnight the difference is negative and a day is added: at 22:30 it is 8 - 22 = -14,
    // then 10, and 22:30 plus 10 hours less 30 minutes is 08:00 the next day. At 03:15 it is 5,
    // which gives 08:00 the same day.
    int hoursAhead = endNightHour - local.tm_hour;
    if (local.tm_hour > endNightHour) {
        hoursAhead += 24;
    }
    // Only whole minutes and seconds are taken off: what lies below a second stays.
    return time + hours(hoursAhead) - minutes(local.tm_min) - seconds(local.tm_sec);
}

void LocalNotificationsManager::OnApplicationPause(bool isPaused) {
    if (isPaused) {
        ScheduleNotifications();
    } else {
        CancelNotifications();
    }
}

}  // namespace Korvane
