// The adapter of the attribution service, which takes everything as text.
#pragma once

#include <optional>

#include "framework/services/analytics/analytics_service.h"

namespace Vek::Services {

class AppsFlyerAnalyticsService final : public Service<IAnalyticsService> {
public:
    /// Starts without a customer user id, and never takes one.
    AppsFlyerAnalyticsService(std::string_view devKey, std::string_view appID) : devKey(devKey), appID(appID) {}
    /// Stays at `Initialization` until it has a customer user id, and tracks only while it has one.
    AppsFlyerAnalyticsService(std::string_view devKey, std::string_view appID,
                              const std::optional<std::string>& customerUserId)
        : devKey(devKey), appID(appID), useCustomerUserId(true), customerUserId(customerUserId.value_or("")) {}

    /// None and the empty text both mean that nobody is signed in.
    void SetCustomerUserId(const std::optional<std::string>& id);

    void Initialize() override;
    bool Enable() const override;
    void SetEnable(bool enable) override;
    void LogEvent(const std::string& name) override { LogEvent(name, {}); }
    void LogEvent(const std::string& name, const EventProperties& properties) override;
    /// Takes the names that begin with "af_".
    void LogSpecificEvent(const std::string& name, const EventProperties& properties) override;
    void SetProperty(const std::string& name, const PropertyValue& value) override;
    void AddProperty(const std::string& name, const PropertyNumber& value) override;
    /// Joins the texts without a separator.
    void AppendProperty(const std::string& name, const PropertyItem& value) override;
    void RemoveProperty(const std::string& name) override;
    void ClearAllProperties() override;

private:
    void SendCustomDataIfUpdated();

    std::string devKey;
    std::string appID;
    bool useCustomerUserId = false;
    std::string customerUserId;
    std::map<std::string, std::string> customData;  ///< The user properties.
    bool customDataUpdated = false;
};

}  // namespace Vek::Services
