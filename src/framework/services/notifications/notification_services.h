// The service that talks to the device, and two that do not.
#pragma once

#include "engine/platform/services/notifications.h"
#include "framework/services/notifications/local_notification_service.h"

namespace Vek::Services {

/// Every property, kept as it was written.
class NotificationRecord : public ILocalNotification {
public:
    std::optional<int> Id() const final { return id; }
    // Setting none makes the Android service assign a new id at the next scheduling.
    void SetId(std::optional<int> value) final { id = value; }
    std::string Title() const final { return internalNotification.title; }
    void SetTitle(std::string title) final { internalNotification.title = std::move(title); }
    std::string Body() const final { return internalNotification.text; }
    void SetBody(std::string body) final { internalNotification.text = std::move(body); }
    std::optional<std::string> Subtitle() const final { return subtitle; }
    // This and `SetDeliveryTime` are the setters left open to override; the Android notification
    // replaces both.
    void SetSubtitle(std::optional<std::string> value) override { subtitle = std::move(value); }
    std::optional<std::string> Group() const final { return group; }
    void SetGroup(std::optional<std::string> value) final { group = std::move(value); }
    int BadgeNumber() const final { return internalNotification.number; }
    void SetBadgeNumber(int number) final { internalNotification.number = number; }
    bool ShouldAutoCancel() const final { return internalNotification.shouldAutoCancel; }
    void SetShouldAutoCancel(bool autoCancel) final { internalNotification.shouldAutoCancel = autoCancel; }
    DateTime DeliveryTime() const final { return internalNotification.fireTime; }
    // Takes any time, the zero date included; the check is added by the Android notification
    // alone.
    void SetDeliveryTime(DateTime value) override { internalNotification.fireTime = value; }
    bool Scheduled() const final { return scheduled; }
    std::string SmallIcon() const final { return internalNotification.smallIcon; }
    void SetSmallIcon(std::string icon) final { internalNotification.smallIcon = std::move(icon); }
    std::string LargeIcon() const final { return internalNotification.largeIcon; }
    void SetLargeIcon(std::string icon) final { internalNotification.largeIcon = std::move(icon); }

    // What the engine receives when the Android service sends. Public, so that the service can
    // pass it on and fill it from a received entry without the setters.
    Engine::Notifications::Record internalNotification;
    // Set by each service's `ScheduleNotification` and cleared by none of the cancelling methods,
    // so it means that the notification was scheduled once, not that it is still waiting.
    bool scheduled = false;

private:
    // Id, subtitle and group lie outside the engine's record. The Android service hands id and
    // group over as separate arguments.
    std::optional<int> id;
    std::optional<std::string> subtitle;
    // None is sent as the empty channel id.
    std::optional<std::string> group;
};

// Gives the three services one event. The Android service raises it from `OnReceived`; the other
// two do not raise it themselves.
class NotificationServiceBase : public Service<ILocalNotificationService> {
public:
    Engine::Event<ILocalNotification&>& OnNotificationReceived() final { return onNotificationReceived; }

private:
    Engine::Event<ILocalNotification&> onNotificationReceived;
};

/// Makes a channel for each group when the first notification of that group is scheduled.
class AndroidLocalNotificationService final : public NotificationServiceBase {
public:
    class Notification final : public NotificationRecord {
    public:
        /// The device has no subtitles.
        void SetSubtitle(std::optional<std::string>) override {}
        /// Throws `std::invalid_argument` for the zero date.
        void SetDeliveryTime(DateTime value) override;
    };

    // Subscribes to the engine's event, so received notifications are passed on from construction.
    AndroidLocalNotificationService();

    /// Does nothing for an id that it has registered before.
    void RegisterChannel(const Engine::Notifications::Channel& channel);
    /// That of the first channel: the group of new notifications.
    const std::optional<std::string>& DefaultChannelId() const { return defaultChannelId; }

    // Before any channel is registered the new notification has no group.
    std::shared_ptr<ILocalNotification> CreateNotification() override;
    void ScheduleNotification(const std::shared_ptr<ILocalNotification>& notification) override;
    // Cancelling goes by id straight to the engine. The service keeps no list of its
    // notifications, so their objects do not learn of it.
    void CancelNotification(int id) override { Engine::Notifications::CancelScheduled(id); }
    void CancelDisplayedNotification(int id) override { Engine::Notifications::CancelDisplayed(id); }
    void CancelAllScheduledNotifications() override { Engine::Notifications::CancelAllScheduled(); }
    void CancelAllDisplayedNotifications() override { Engine::Notifications::CancelAllDisplayed(); }

private:
    // Wraps the engine's entry in a `Notification`, so that listeners see the same interface as
    // those who schedule.
    void OnReceived(const Engine::Notifications::Entry& entry);

    // Remembers what this object has registered, and is searched by id before each registration.
    std::vector<Engine::Notifications::Channel> channels;
    // Stays once it is not empty: after "news" and then "offers" it is still "news".
    std::optional<std::string> defaultChannelId;
};

// Accepts the same calls as the others and does nothing but mark what is scheduled, so callers
// need no special case where notifications are unwanted.
class EmptyLocalNotificationService final : public NotificationServiceBase {
public:
    // Adds nothing, but must be a type of its own: `MadeBy` tells by the type which service made a
    // notification. With a shared type, one from another service would pass.
    class Notification final : public NotificationRecord {};

    std::shared_ptr<ILocalNotification> CreateNotification() override { return std::make_shared<Notification>(); }
    void ScheduleNotification(const std::shared_ptr<ILocalNotification>& notification) override;
    void CancelNotification(int) override {}
    void CancelDisplayedNotification(int) override {}
    void CancelAllScheduledNotifications() override {}
    void CancelAllDisplayedNotifications() override {}
};

/// Only logs.
class DebugLocalNotificationService final : public NotificationServiceBase {
public:
    // Separate from the type of the same name in the Empty service, for the same check.
    class Notification final : public NotificationRecord {};

    // There are no channels here, so a new notification starts without a group.
    std::shared_ptr<ILocalNotification> CreateNotification() override { return std::make_shared<Notification>(); }
    void ScheduleNotification(const std::shared_ptr<ILocalNotification>& notification) override;
    // The id is not compared with anything scheduled, so any number is accepted.
    void CancelNotification(int id) override;
    void CancelDisplayedNotification(int id) override;
    void CancelAllScheduledNotifications() override;
    void CancelAllDisplayedNotifications() override;
};

}  // namespace Vek::Services
