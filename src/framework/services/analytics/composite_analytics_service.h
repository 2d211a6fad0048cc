// Hands each analytics call to those of its members that take that kind of call.
#pragma once

#include <memory>

#include "framework/services/analytics/analytics_service.h"

namespace Vek::Services {

/// It forwards while uninitialised or disabled too: what that means is up to the members.
class CompositeAnalyticsService final : public Service<IAnalyticsService> {
public:
    /// Flags; the value 2 is reserved.
    enum class Channel { None = 0, LogEvent = 1, LogSpecificEvent = 4, UseProperties = 8, All = 15 };
    using Member = std::pair<std::shared_ptr<IAnalyticsService>, Channel>;

    friend constexpr Channel operator|(Channel a, Channel b) {
        return static_cast<Channel>(static_cast<int>(a) | static_cast<int>(b));
    }

    explicit CompositeAnalyticsService(std::vector<Member> members = {}) : services(std::move(members)) {}

    void Add(std::shared_ptr<IAnalyticsService> service, Channel channel);
    /// Removes its first entry, if it has one.
    void Remove(const std::shared_ptr<IAnalyticsService>& service);

    /// The first member of that type, or null.
    template <class T>
    T* GetService() const {
        for (const auto& [service, channel] : services) {
            if (auto* found = dynamic_cast<T*>(service.get())) {
                return found;
            }
        }
        return nullptr;
    }

    void Initialize() override;
    bool Enable() const override { return enable; }
    void SetEnable(bool value) override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const EventProperties& properties) override;
    void LogSpecificEvent(const std::string& name, const EventProperties& properties) override;
    void SetProperty(const std::string& name, const PropertyValue& value) override;
    void AddProperty(const std::string& name, const PropertyNumber& value) override;
    void AppendProperty(const std::string& name, const PropertyItem& value) override;
    void RemoveProperty(const std::string& name) override;
    void ClearAllProperties() override;

private:
    /// Calls the members that have all the flags of `wanted`, in their order.
    void Forward(Channel wanted, const std::function<void(IAnalyticsService&)>& call) const;

    std::vector<Member> services;
    bool enable = true;
};

}  // namespace Vek::Services
