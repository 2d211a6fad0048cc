/*
 * Fans each analytics call out to a list of member services. The calls go through Forward, which
 * picks members by their channel flags and calls them one after another. Initialize and SetEnable
 * ask for no flag and so reach every member, while events and user properties reach those whose
 * channel holds the matching flag.
 */
#include "framework/services/analytics/composite_analytics_service.h"

namespace Vek::Services {

// The pointer must not be null, since Forward dereferences it. A service added twice is called
// once per matching entry, and one added after SetEnable is not told the current setting.
void CompositeAnalyticsService::Add(std::shared_ptr<IAnalyticsService> service, Channel channel) {
    services.emplace_back(std::move(service), channel);
}

void CompositeAnalyticsService::Remove(const std::shared_ptr<IAnalyticsService>& service) {
    if (const auto found = std::ranges::find(services, service, &Member::first); found != services.end()) {
        services.erase(found);
    }
}

void CompositeAnalyticsService::Forward(Channel wanted, const std::function<void(IAnalyticsService&)>& call) const {
    // Walks a copy of the list, so a member may call Add or Remove meanwhile; the copied pointers
    // also keep a removed member alive until the walk ends.
    for (const auto& [service, channel] : std::vector(services)) {
        // True when `wanted` adds no new bit: a channel of 9 (LogEvent and UseProperties) takes 8,
        // as 9 | 8 is 9, but not 4, as 9 | 4 is 13.
        if ((channel | wanted) == channel) {
            call(*service);
        }
    }
}

void CompositeAnalyticsService::Initialize() {
    Forward(Channel::None, &IAnalyticsService::Initialize);
    // Reported once the calls have returned, whatever status the members have reached by then.
    ReportStatus(ServiceStatus::Initialized);
}

void CompositeAnalyticsService::SetEnable(bool value) {
    enable = value;
    Forward(Channel::None, [&](IAnalyticsService& member) { member.SetEnable(value); });
}

void CompositeAnalyticsService::LogEvent(const std::string& name) {
    Forward(Channel::LogEvent, [&](IAnalyticsService& member) { member.LogEvent(name); });
}

void CompositeAnalyticsService::LogEvent(const std::string& name, const EventProperties& properties) {
    Forward(Channel::LogEvent, [&](IAnalyticsService& member) { member.LogEvent(name, properties); });
}

void CompositeAnalyticsService::LogSpecificEvent(const std::string& name, const EventProperties& properties) {
    Forward(Channel::LogSpecificEvent, [&](IAnalyticsService& member) { member.LogSpecificEvent(name, properties); });
}

void CompositeAnalyticsService::SetProperty(const std::string& name, const PropertyValue& value) {
    Forward(Channel::UseProperties, [&](IAnalyticsService& member) { member.SetProperty(name, value); });
}

void CompositeAnalyticsService::AddProperty(const std::string& name, const PropertyNumber& value) {
    Forward(Channel::UseProperties, [&](IAnalyticsService& member) { member.AddProperty(name, value); });
}

void CompositeAnalyticsService::AppendProperty(const std::string& name, const PropertyItem& value) {
    Forward(Channel::UseProperties, [&](IAnalyticsService& member) { member.AppendProperty(name, value); });
}

void CompositeAnalyticsService::RemoveProperty(const std::string& name) {
    Forward(Channel::UseProperties, [&](IAnalyticsService& member) { member.RemoveProperty(name); });
}

void CompositeAnalyticsService::ClearAllProperties() {
    Forward(Channel::UseProperties, &IAnalyticsService::ClearAllProperties);
}

}  // namespace Vek::Services
