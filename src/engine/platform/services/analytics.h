// The three analytics services. Each writes what it would send to "analytics/<service>.jsonl" in the data folder, one
// call a line: {"time": .., "call": .., and its arguments}. Keys and secrets are never written.
// There is one of each in a run: `PerRun<Amplitude>()`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/serial/json.h"

namespace Engine {

class AnalyticsJournal {
public:
    /// A file that outgrows this loses its older half.
    static constexpr size_t maxFileSize = size_t{1} << 20;

    /// The lines of the file, oldest first.
    std::vector<Json> ReadCalls() const;
    bool IsInitialized() const { return isInitialized; }

protected:
    explicit AnalyticsJournal(std::string service) : service(std::move(service)) {}

    /// Calls made before this are held back and written now; without it they never are.
    void MarkInitialized();
    /// Records a change of the service's own settings.
    void Record(std::string_view call, Json::Members arguments = {});
    /// Records something about the player, unless tracking is off.
    void Track(std::string_view call, Json::Members arguments = {});

    bool isTracking = true;

private:
    void Append(const std::string& lines);

    std::string service;
    std::string heldBack;
    bool isInitialized = false;
    bool hasFailed = false;
};

/// The two services that describe the player with named values.
class UserPropertyJournal : public AnalyticsJournal {
public:
    void SetUserProperty(std::string_view name, Json value);
    void AddUserProperty(std::string_view name, Json amount);
    void AppendUserProperty(std::string_view name, Json value);
    void UnsetUserProperty(std::string_view name);
    void ClearUserProperties();

protected:
    using AnalyticsJournal::AnalyticsJournal;
};

class DevToDev : public UserPropertyJournal {
public:
    /// The desktop has no push service: switching it on is answered, on a later frame, with `onTokenFailed`.
    struct Push {
        Handler<> onReceived;
        Handler<const std::string&> onOpened;         ///< With the action's text.
        Handler<const std::string&> onTokenFailed;    ///< With the reason.
        Handler<const std::string&> onTokenReceived;  ///< With the token.
        int notificationOptions = 0;
        std::string senderId;
    };

    DevToDev() : UserPropertyJournal("devtodev") {}

    void SetLogEnabled(bool isEnabled);
    void Initialize(std::string_view appId, std::string_view secret);
    bool TrackingAvailability() const { return isTracking; }
    void SetTrackingAvailability(bool isAvailable);
    void CustomEvent(std::string_view name, Json::Members parameters = {});
    void Tutorial(int step);
    void LevelUp(int level);
    void SetPushEnabled(bool isEnabled);

    Push push;
};

class Amplitude : public UserPropertyJournal {
public:
    Amplitude() : UserPropertyJournal("amplitude") {}

    void TrackSessionEvents(bool isEnabled);
    void Init(std::string_view apiKey);
    void SetOptOut(bool isOptedOut);
    void LogEvent(std::string_view name, Json::Members properties = {});
};

class AppsFlyer : public AnalyticsJournal {
public:
    AppsFlyer() : AnalyticsJournal("appsflyer") {}

    void InitSDK(std::string_view developerKey);
    void SetCustomerUserId(std::string_view id);
    void StartSDK();
    void StopSDK(bool isStopped);
    bool IsSDKStopped() const { return !isTracking; }
    void SetAdditionalData(Json::Members texts);
    void SendEvent(std::string_view name, Json::Members texts);
};

/// The engine's own usage statistics: one line for each run, in "analytics/engine.jsonl". Off at first.
namespace UsageAnalytics {

bool IsEnabled();
void SetEnabled(bool isEnabled);

}  // namespace UsageAnalytics

/// Asks for the device's advertising identifier, a random one that is kept in the data folder. False if the request
/// is refused; otherwise the answer comes on a later frame: the identifier, whether tracking is allowed, and an error.
bool RequestAdvertisingId(Handler<const std::string&, bool, const std::string&> onDone);

}  // namespace Engine
