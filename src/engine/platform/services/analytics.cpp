/*
 * Turns calls to the analytics services into JSON lines in a file for each service. Facts about
 * the player go through `Track`, which drops them while tracking is off; settings go straight to
 * `Record`. Lines gather in `heldBack` until `MarkInitialized`, and from then on `Append` writes
 * them at once. The same journal carries the engine's usage line, written at closing.
 */
#include "engine/platform/services/analytics.h"

#include <fstream>

#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/core/time.h"
#include "engine/platform/internal/requests.h"
#include "engine/platform/internal/stored_file.h"
#include "engine/scene/loop.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Platform::Service;

fs::path FileOf(const std::string& service) {
    return Platform::DataFolder() / "analytics" / (service + ".jsonl");
}

/// The whole lines within the last `size` bytes.
std::string_view NewestLines(std::string_view lines, size_t size) {
    if (lines.size() <= size) {
        return lines;
    }
    // The search starts one byte before the cut, so that a line beginning exactly there is kept.
    // For "ab\ncd\n" and size 3 it starts at index 2, finds the line end there and returns "cd\n";
    // for size 2 it finds the one at index 5 and returns nothing.
    const size_t lineEnd = lines.find('\n', lines.size() - size - 1);
    return lineEnd == lines.npos ? std::string_view() : lines.substr(lineEnd + 1);
}

void AppendCapped(const fs::path& file, std::string_view lines) {
    std::error_code failure;
    fs::create_directories(file.parent_path(), failure);
    // Without the flush a full disk could go unnoticed, because the stream's destructor reports no
    // errors.
    if (!(std::ofstream(file, std::ios::app) << lines << std::flush)) {
        throw Error("cannot write {}", file.string());
    }
    if (fs::file_size(file, failure) > AnalyticsJournal::maxFileSize) {
        // Cutting to half the limit, 512 KiB, leaves room for many more appends before the file
        // must be rewritten again.
        Files::WriteSafely(file, AsBytes(NewestLines(Files::ReadText(file), AnalyticsJournal::maxFileSize / 2)));
    }
}

// The switch is read at closing, so its last setting decides for the whole run. `Record` merely
// holds the line back, and `MarkInitialized` then writes it.
class Usage : public AnalyticsJournal {
public:
    Usage() : AnalyticsJournal("engine") {
        Application::OnClosing().Add([this] {
            if (isEnabled) {
                Record("run", {{"seconds", Time::Unscaled()}, {"frames", Time::FrameCount()}});
                MarkInitialized();
            }
        });
    }

    bool isEnabled = false;
};

}  // namespace

std::vector<Json> AnalyticsJournal::ReadCalls() const {
    std::vector<Json> calls;
    // If there is no file the stream fails to open and the result is empty. Lines still held back
    // do not show up here.
    std::ifstream input(FileOf(service));
    for (std::string line; std::getline(input, line);) {
        calls.push_back(Json::Parse(line));
    }
    return calls;
}

void AnalyticsJournal::MarkInitialized() {
    isInitialized = true;
    // The exchange empties the buffer, so a second initialization does not write the same lines
    // again.
    Append(std::exchange(heldBack, {}));
}

void AnalyticsJournal::Record(std::string_view call, Json::Members arguments) {
    const auto seconds = std::chrono::system_clock::to_time_t(Time::Calendar());
    // Time and call are put in front, so that they lead the line whatever the arguments are.
    arguments.insert(arguments.begin(), {{"time", seconds}, {"call", call}});
    const std::string line = Json(std::move(arguments)).Dump() + "\n";
    if (isInitialized) {
        Append(line);
    } else if (heldBack += line; heldBack.size() > maxFileSize) {
        // The view points into `heldBack` itself, so it is copied into a new string before the old
        // text is replaced. The cap keeps a service that is not initialized from filling the
        // memory; its oldest lines go first.
        heldBack = std::string(NewestLines(heldBack, maxFileSize / 2));
    }
}

void AnalyticsJournal::Track(std::string_view call, Json::Members arguments) {
    if (isTracking) {
        Record(call, std::move(arguments));
    }
}

void AnalyticsJournal::Append(const std::string& lines) {
    // One failed write silences this journal for good, so the log gets one warning and not one for
    // each call. An injected fault drops the lines without setting `hasFailed`, and writing
    // resumes when it is cleared.
    if (!hasFailed && !Platform::FaultOf(Service::Analytics).fails) {
        hasFailed = !Platform::TryOrWarn([&] { AppendCapped(FileOf(service), lines); });
    }
}

void UserPropertyJournal::SetUserProperty(std::string_view name, Json value) {
    Track("setUserProperty", {{"name", name}, {"value", std::move(value)}});
}

void UserPropertyJournal::AddUserProperty(std::string_view name, Json amount) {
    Track("addUserProperty", {{"name", name}, {"value", std::move(amount)}});
}

void UserPropertyJournal::AppendUserProperty(std::string_view name, Json value) {
    Track("appendUserProperty", {{"name", name}, {"value", std::move(value)}});
}

void UserPropertyJournal::UnsetUserProperty(std::string_view name) {
    Track("unsetUserProperty", {{"name", name}});
}

void UserPropertyJournal::ClearUserProperties() {
    Track("clearUserProperties");
}

void DevToDev::SetLogEnabled(bool isEnabled) {
    Record("setLogEnabled", {{"value", isEnabled}});
}

void DevToDev::Initialize(std::string_view appId, std::string_view secret) {
    Record("initialize", {{"hasKey", !appId.empty() && !secret.empty()}});
    MarkInitialized();
}

// Uses `Record` and not `Track`, so that switching tracking off still leaves a line.
void DevToDev::SetTrackingAvailability(bool isAvailable) {
    isTracking = isAvailable;
    Record("setTrackingAvailability", {{"value", isAvailable}});
}

void DevToDev::CustomEvent(std::string_view name, Json::Members parameters) {
    Track("event", {{"name", name}, {"properties", std::move(parameters)}});
}

void DevToDev::Tutorial(int step) {
    Track("tutorial", {{"value", step}});
}

void DevToDev::LevelUp(int level) {
    Track("levelUp", {{"value", level}});
}

void DevToDev::SetPushEnabled(bool isEnabled) {
    Record("setPushEnabled", {{"value", isEnabled}, {"options", push.notificationOptions}});
    if (isEnabled) {
        // The handler is copied now; replacing `push.onTokenFailed` before the answer comes has no
        // effect on this request.
        Platform::AnswerLater(Service::Analytics,
                              [onFailed = push.onTokenFailed] { onFailed("this device has no push service"); });
    }
}

void Amplitude::TrackSessionEvents(bool isEnabled) {
    Record("trackSessionEvents", {{"value", isEnabled}});
}

void Amplitude::Init(std::string_view apiKey) {
    Record("initialize", {{"hasKey", !apiKey.empty()}});
    MarkInitialized();
}

void Amplitude::SetOptOut(bool isOptedOut) {
    isTracking = !isOptedOut;
    Record("setOptOut", {{"value", isOptedOut}});
}

void Amplitude::LogEvent(std::string_view name, Json::Members properties) {
    Track("event", {{"name", name}, {"properties", std::move(properties)}});
}

void AppsFlyer::InitSDK(std::string_view developerKey) {
    Record("initialize", {{"hasKey", !developerKey.empty()}});
}

void AppsFlyer::SetCustomerUserId(std::string_view id) {
    Record("setCustomerUserId", {{"value", id}});
}

// It is this call and not `InitSDK` that releases the held lines, so whatever comes between the
// two waits in memory.
void AppsFlyer::StartSDK() {
    Record("start");
    MarkInitialized();
}

void AppsFlyer::StopSDK(bool isStopped) {
    isTracking = !isStopped;
    Record("stop", {{"value", isStopped}});
}

void AppsFlyer::SetAdditionalData(Json::Members texts) {
    Track("setAdditionalData", {{"value", std::move(texts)}});
}

void AppsFlyer::SendEvent(std::string_view name, Json::Members texts) {
    Track("event", {{"name", name}, {"properties", std::move(texts)}});
}

bool UsageAnalytics::IsEnabled() {
    return PerRun<Usage>().isEnabled;
}

void UsageAnalytics::SetEnabled(bool isEnabled) {
    PerRun<Usage>().isEnabled = isEnabled;
}

// A fault is looked at when the request is made, and `onDone` is then not called at all. Once the
// request is accepted, trouble with the file reaches the caller through `onDone`, with an empty
// identifier.
bool RequestAdvertisingId(Handler<const std::string&, bool, const std::string&> onDone) {
    if (Platform::FaultOf(Service::AdvertisingId).fails) {
        return false;
    }
    Platform::AnswerLater(Service::AdvertisingId, [onDone] {
        try {
            onDone(Platform::StoredIdentifier(Platform::DataFolder() / "advertising-id.json"), true, "");
        } catch (const Error& error) {
            onDone("", false, error.what());
        }
    });
    return true;
}

}  // namespace Engine
