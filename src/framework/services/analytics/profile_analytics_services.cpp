/*
 * Translates analytics calls into those of devtodev and Amplitude. User properties take one path
 * for both: the base class turns the value into JSON and hands it to the journal that the subclass
 * returns from User. Events differ, as devtodev gets a filtered set of parameters and Amplitude
 * gets them all. The adapters hold keys and, for Amplitude, the enabled flag; the service objects
 * are fetched through PerRun at each call.
 */
#include "framework/services/analytics/profile_analytics_services.h"

#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/platform/services/analytics.h"
#include "framework/services/analytics/value_forms.h"

namespace Vek::Services {
namespace {

using namespace Engine;

// Bits to be joined with |; the four together make 71.
enum PushOption { Badge = 1, Sound = 2, Alert = 4, Provisional = 64 };

/// Null for a value that devtodev has no parameter for.
Json DevToDevParameter(const EventValue& value) {
    if (const auto* flag = std::get_if<bool>(&value)) {
        return *flag ? 1 : 0;
    }
    // Widening to double keeps the float's exact value, so 0.5 stays 0.5 while 0.1f becomes
    // roughly 0.100000001.
    if (const auto* number = std::get_if<float>(&value)) {
        return static_cast<double>(*number);
    }
    return std::holds_alternative<int>(value) || std::holds_alternative<std::string>(value) ? JsonOf(value) : Json();
}

}  // namespace

void ProfileAnalyticsService::SetProperty(const std::string& name, const PropertyValue& value) {
    User().SetUserProperty(name, JsonOf(value));
}

void ProfileAnalyticsService::AddProperty(const std::string& name, const PropertyNumber& value) {
    User().AddUserProperty(name, JsonOf(value));
}

void ProfileAnalyticsService::AppendProperty(const std::string& name, const PropertyItem& value) {
    User().AppendUserProperty(name, JsonOf(value));
}

void ProfileAnalyticsService::RemoveProperty(const std::string& name) {
    User().UnsetUserProperty(name);
}

void ProfileAnalyticsService::ClearAllProperties() {
    User().ClearUserProperties();
}

// Static, and its handlers capture nothing, so they do not depend on an adapter being alive.
void DevToDevAnalyticsService::SetUpPush(std::string_view senderId) {
    DevToDev::Push& push = PerRun<DevToDev>().push;
    push.onReceived = [] { Log::Info("Push received"); };
    push.onOpened = [](const std::string& action) { Log::Info("Push opened {}", action); };
    push.onTokenFailed = [](const std::string& error) { Log::Info("Push token failed {}", error); };
    push.onTokenReceived = [] { Log::Info("Push token received"); };  // The token is a secret.
    push.notificationOptions = Badge | Sound | Alert | Provisional;
    push.senderId = senderId;
    // Comes last, so that the handlers, options and sender are in place before push is switched
    // on.
    PerRun<DevToDev>().SetPushEnabled(true);
}

void DevToDevAnalyticsService::Initialize() {
    PerRun<DevToDev>().SetLogEnabled(false);
    PerRun<DevToDev>().Initialize(appKey, secretKey);
    ReportStatus(ServiceStatus::Initialized);
}

bool DevToDevAnalyticsService::Enable() const {
    // Asks devtodev itself; this adapter keeps no flag of its own that could differ.
    return PerRun<DevToDev>().TrackingAvailability();
}

void DevToDevAnalyticsService::SetEnable(bool enable) {
    PerRun<DevToDev>().SetTrackingAvailability(enable);
}

void DevToDevAnalyticsService::LogEvent(const std::string& name) {
    PerRun<DevToDev>().CustomEvent(name);
}

void DevToDevAnalyticsService::LogEvent(const std::string& name, const EventProperties& properties) {
    Json::Members parameters;
    for (const auto& [key, value] : properties) {
        // A null parameter is left out together with its key. The event is still sent if none
        // remain.
        if (Json parameter = DevToDevParameter(value); !parameter.IsNull()) {
            parameters.emplace_back(key, std::move(parameter));
        }
    }
    PerRun<DevToDev>().CustomEvent(name, std::move(parameters));
}

// Other names are ignored without a message. For the two known ones the entry must exist and hold
// an int, since std::get throws on any other type, a float included.
void DevToDevAnalyticsService::LogSpecificEvent(const std::string& name, const EventProperties& properties) {
    if (name == "DevToDev_Tutorial") {
        PerRun<DevToDev>().Tutorial(std::get<int>(properties.at("step")));
    } else if (name == "DevToDev_LevelUp") {
        PerRun<DevToDev>().LevelUp(std::get<int>(properties.at("level")));
    }
}

UserPropertyJournal& DevToDevAnalyticsService::User() const {
    return PerRun<DevToDev>();
}

// Already reaches Amplitude: the session setting is passed on here, ahead of the Init call in
// Initialize.
AmplitudeAnalyticsService::AmplitudeAnalyticsService(std::string_view apiKey, bool trackSessionEvents)
    : apiKey(apiKey) {
    PerRun<Amplitude>().TrackSessionEvents(trackSessionEvents);
}

void AmplitudeAnalyticsService::Initialize() {
    PerRun<Amplitude>().Init(apiKey);
    ReportStatus(ServiceStatus::Initialized);
}

void AmplitudeAnalyticsService::SetEnable(bool value) {
    // std::exchange stores the new value and yields the old one, so only a change is passed on. As
    // the flag starts true, a first SetEnable(true) sends nothing, and SetEnable(false) sends an
    // opt-out of true.
    if (std::exchange(enable, value) != value) {
        PerRun<Amplitude>().SetOptOut(!value);
    }
}

void AmplitudeAnalyticsService::LogEvent(const std::string& name) {
    PerRun<Amplitude>().LogEvent(name);
}

void AmplitudeAnalyticsService::LogEvent(const std::string& name, const EventProperties& properties) {
    Json::Members members;
    for (const auto& [key, value] : properties) {
        // No value is filtered out here: an empty one goes along as a JSON null.
        members.emplace_back(key, JsonOf(value));
    }
    PerRun<Amplitude>().LogEvent(name, std::move(members));
}

UserPropertyJournal& AmplitudeAnalyticsService::User() const {
    return PerRun<Amplitude>();
}

}  // namespace Vek::Services
