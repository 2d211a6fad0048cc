// Notifications that the device shows at a given time while the game is not running.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "framework/services/service.h"

namespace Vek::Services {

class ILocalNotification {
public:
    using DateTime = std::chrono::system_clock::time_point;

    virtual ~ILocalNotification() = default;

    /// Without one, scheduling assigns one.
    virtual std::optional<int> Id() const = 0;
    virtual void SetId(std::optional<int> id) = 0;
    virtual std::string Title() const = 0;
    virtual void SetTitle(std::string title) = 0;
    virtual std::string Body() const = 0;
    virtual void SetBody(std::string body) = 0;
    virtual std::optional<std::string> Subtitle() const = 0;
    virtual void SetSubtitle(std::optional<std::string> subtitle) = 0;
    /// The id of its channel.
    virtual std::optional<std::string> Group() const = 0;
    virtual void SetGroup(std::optional<std::string> group) = 0;
    virtual int BadgeNumber() const = 0;
    virtual void SetBadgeNumber(int number) = 0;
    virtual bool ShouldAutoCancel() const = 0;
    virtual void SetShouldAutoCancel(bool autoCancel) = 0;
    virtual DateTime DeliveryTime() const = 0;
    virtual void SetDeliveryTime(DateTime value) = 0;
    virtual bool Scheduled() const = 0;
    virtual std::string SmallIcon() const = 0;
    virtual void SetSmallIcon(std::string icon) = 0;
    virtual std::string LargeIcon() const = 0;
    virtual void SetLargeIcon(std::string icon) = 0;
};

class ILocalNotificationService : public IService {
public:
    virtual Engine::Event<ILocalNotification&>& OnNotificationReceived() = 0;
    virtual std::shared_ptr<ILocalNotification> CreateNotification() = 0;
    /// Throws `std::invalid_argument` for none, and `Engine::Error` for one that another kind of service made.
    virtual void ScheduleNotification(const std::shared_ptr<ILocalNotification>& notification) = 0;
    virtual void CancelNotification(int id) = 0;
    virtual void CancelDisplayedNotification(int id) = 0;
    virtual void CancelAllScheduledNotifications() = 0;
    virtual void CancelAllDisplayedNotifications() = 0;
};

}  // namespace Vek::Services
