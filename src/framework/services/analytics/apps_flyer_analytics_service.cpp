/*
 * Passes events to the AppsFlyer SDK, and holds its start back while a required customer id is
 * missing. User properties are gathered as text in `customData`, and a flag marks changes. The
 * whole set is handed over at start-up or before an event, so several changes in between cost one
 * call.
 */
#include "framework/services/analytics/apps_flyer_analytics_service.h"

#include "engine/core/per_run.h"
#include "engine/platform/services/analytics.h"
#include "framework/services/analytics/value_forms.h"
#include "framework/tools/parse_number.h"

namespace Vek::Services {
namespace {

using namespace Engine;

AppsFlyer& Sdk() {
    return PerRun<AppsFlyer>();
}

}  // namespace

void AppsFlyerAnalyticsService::Initialize() {
    if (Status() == ServiceStatus::Initialized) {
        return;
    }
    // Parks the service in Initialization. SetCustomerUserId() calls Initialize() again when an id
    // arrives.
    if (useCustomerUserId && customerUserId.empty()) {
        ReportStatus(ServiceStatus::Initialization);
        return;
    }
    Sdk().InitSDK(devKey);
    if (useCustomerUserId) {
        // Set between initializing and starting, so that the SDK doesn't start without the id.
        Sdk().SetCustomerUserId(customerUserId);
    }
    Sdk().StartSDK();
    ReportStatus(ServiceStatus::Initialized);
    SendCustomDataIfUpdated();
}

void AppsFlyerAnalyticsService::SetCustomerUserId(const std::optional<std::string>& id) {
    if (!useCustomerUserId) {
        return;
    }
    const std::string given = id.value_or("");
    switch (Status()) {
        case ServiceStatus::Initialized:
            // Stopped while the id changes, so that nothing is sent under the wrong one. An empty
            // id leaves it stopped.
            SetEnable(false);
            customerUserId = given;
            Sdk().SetCustomerUserId(given);
            if (!given.empty()) {
                SetEnable(true);
            }
            break;
        case ServiceStatus::Initialization:
            // Only the first id that isn't empty completes the pending start; after that the
            // status is Initialized and the case above applies.
            if (!given.empty() && customerUserId.empty()) {
                customerUserId = given;
                Initialize();
            }
            break;
        // Just remembered, for Initialize() to pick up.
        case ServiceStatus::NotInitialized:
            customerUserId = given;
            break;
    }
}

bool AppsFlyerAnalyticsService::Enable() const {
    return !Sdk().IsSDKStopped();
}

void AppsFlyerAnalyticsService::SetEnable(bool enable) {
    if (enable != Enable()) {
        Sdk().StopSDK(!enable);
    }
}

void AppsFlyerAnalyticsService::LogEvent(const std::string& name, const EventProperties& properties) {
    SendCustomDataIfUpdated();
    Json::Members texts;
    for (const auto& [key, value] : properties) {
        texts.emplace_back(key, TextOf(value));
    }
    Sdk().SendEvent(name, std::move(texts));
}

void AppsFlyerAnalyticsService::LogSpecificEvent(const std::string& name, const EventProperties& properties) {
    SendCustomDataIfUpdated();
    // Events without this prefix are dropped here, though the pending properties have already been
    // handed over.
    if (name.starts_with("af_")) {
        LogEvent(name, properties);
    }
}

void AppsFlyerAnalyticsService::SetProperty(const std::string& name, const PropertyValue& value) {
    customData[name] = TextOf(value);
    customDataUpdated = true;
}

void AppsFlyerAnalyticsService::AddProperty(const std::string& name, const PropertyNumber& value) {
    const auto add = [&]<class T>(T amount) {
        // A missing property is created as empty text by the lookup, fails to parse and so starts
        // at the amount itself. A stored "3" plus 2 becomes "5".
        const std::optional<T> stored = Tools::ParseNumber<T>(customData[name]);
        SetProperty(name, stored ? *stored + amount : amount);
    };
    std::visit(add, value);
}

void AppsFlyerAnalyticsService::AppendProperty(const std::string& name, const PropertyItem& value) {
    SetProperty(name, customData[name] + TextOf(value));
}

void AppsFlyerAnalyticsService::RemoveProperty(const std::string& name) {
    // Or-ed in, so that removing an unknown name doesn't clear the mark of an earlier change still
    // waiting to be sent.
    customDataUpdated |= customData.erase(name) > 0;
}

void AppsFlyerAnalyticsService::ClearAllProperties() {
    customDataUpdated |= !customData.empty();
    customData.clear();
}

void AppsFlyerAnalyticsService::SendCustomDataIfUpdated() {
    // Reads and clears the flag in one step, so calls without a change in between send nothing.
    if (std::exchange(customDataUpdated, false)) {
        Sdk().SetAdditionalData({customData.begin(), customData.end()});
    }
}

}  // namespace Vek::Services
