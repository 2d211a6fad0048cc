/*
 * Implements scheduling for the three services. Each passes the notification through `MadeBy`,
 * which gives back its own concrete type, and then marks it as scheduled. The Android service also
 * makes sure of a channel, sends the record to the engine and turns what the engine reports back
 * into an event; the other two send nothing.
 */
#include "framework/services/notifications/notification_services.h"

#include <fmt/chrono.h>

#include "engine/core/error.h"
#include "engine/core/log.h"
#include "engine/core/names.h"

namespace Vek::Services {
namespace {

using namespace Engine;

// Takes the service as its parameter, so the cast accepts just that service's nested type and the
// error can name it. A notification of the Debug service given to the Android one throws.
template <class Maker>
typename Maker::Notification& MadeBy(const std::shared_ptr<ILocalNotification>& notification) {
    if (!notification) {
        throw std::invalid_argument("notification");
    }
    auto* own = dynamic_cast<typename Maker::Notification*>(notification.get());
    if (!own) {
        throw Error("Notification provided to ScheduleNotification isn't an {}.Notification.",
                    ShortTypeName(typeid(Maker)));
    }
    return *own;
}

}  // namespace

void AndroidLocalNotificationService::Notification::SetDeliveryTime(DateTime value) {
    // The clock's epoch and its lowest value both count as the zero date.
    if (value == DateTime() || value == DateTime::min()) {
        throw std::invalid_argument("value");
    }
    NotificationRecord::SetDeliveryTime(value);
}

AndroidLocalNotificationService::AndroidLocalNotificationService() {
    Notifications::OnReceived().Add(this, &AndroidLocalNotificationService::OnReceived);
}

void AndroidLocalNotificationService::RegisterChannel(const Notifications::Channel& channel) {
    // The first registration of an id wins; a later one with another name or description is
    // ignored.
    if (std::ranges::count(channels, channel.id, &Notifications::Channel::id) > 0) {
        return;
    }
    Notifications::RegisterChannel(channel);
    channels.push_back(channel);
    // An empty default counts as none. If the first channel has the id "", the default becomes "",
    // and a later "news" replaces it.
    if (defaultChannelId.value_or("").empty()) {
        defaultChannelId = channel.id;
    }
}

std::shared_ptr<ILocalNotification> AndroidLocalNotificationService::CreateNotification() {
    auto notification = std::make_shared<Notification>();
    notification->SetGroup(defaultChannelId);
    return notification;
}

void AndroidLocalNotificationService::ScheduleNotification(const std::shared_ptr<ILocalNotification>& notification) {
    Notification& own = MadeBy<AndroidLocalNotificationService>(notification);
    const std::string group = own.Group().value_or("");
    // Name and description fall back to the group, so a channel that needs better ones must be
    // registered before its first notification is scheduled.
    RegisterChannel({.id = group, .name = group, .description = group});
    if (const std::optional<int> id = own.Id()) {
        Notifications::SendWithId(own.internalNotification, group, *id);
    } else {
        // The assigned id is kept, so scheduling the same object again sends it under that id.
        own.SetId(Notifications::Send(own.internalNotification, group));
    }
    own.scheduled = true;
}

void AndroidLocalNotificationService::OnReceived(const Notifications::Entry& entry) {
    // Lives only for the length of the event, so a listener must not keep the reference. The
    // record is copied whole, without the date check of `SetDeliveryTime`.
    Notification received;
    received.internalNotification = entry.record;
    received.SetId(entry.id);
    received.SetGroup(entry.channelId);
    OnNotificationReceived().Raise(received);
}

void EmptyLocalNotificationService::ScheduleNotification(const std::shared_ptr<ILocalNotification>& notification) {
    MadeBy<EmptyLocalNotificationService>(notification).scheduled = true;
}

void DebugLocalNotificationService::ScheduleNotification(const std::shared_ptr<ILocalNotification>& notification) {
    MadeBy<DebugLocalNotificationService>(notification).scheduled = true;
    Log::Info("Sheduled notification <b>{}</b> {} to {:%F %T}", notification->Title(), notification->Body(),
              notification->DeliveryTime());
}

// The cancelling methods log the request and leave the notifications' `scheduled` flags alone.
void DebugLocalNotificationService::CancelNotification(int id) {
    Log::Info("CancelNotification {}", id);
}

void DebugLocalNotificationService::CancelDisplayedNotification(int id) {
    Log::Info("CancelDisplayedNotification {}", id);
}

void DebugLocalNotificationService::CancelAllScheduledNotifications() {
    Log::Info("CancelAllScheduledNotifications");
}

void DebugLocalNotificationService::CancelAllDisplayedNotifications() {
    Log::Info("CancelAllDisplayedNotifications");
}

}  // namespace Vek::Services
