// What the desktop forms of the phone services (see services/) share: their folders, and the faults that tests inject.
// None of them opens a network connection.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace Engine::Platform {

struct Settings {
    std::filesystem::path dataFolder;
    std::filesystem::path cloudFolder;  ///< If empty, "cloud" inside the data folder.
    /// Hands a URL to the system and says whether it was taken. Without one, URLs lead nowhere.
    std::function<bool(const std::string&)> openUrl;
};

/// Comes before any use of a service in a run. Makes the data folder; throws if that cannot be written to.
void Open(Settings settings);

/// Where the game keeps what it saves.
const std::filesystem::path& DataFolder();
const std::filesystem::path& CloudFolder();

enum class Service {
    DeviceStore,
    SignIn,
    SnapshotOpen,
    SnapshotRead,
    SnapshotCommit,
    Analytics,
    Notifications,
    Permissions,
    Url,
    AdvertisingId,
};

/// Applies to the requests that are made while it is set.
struct Fault {
    bool fails = false;
    int delayFrames = 0;  ///< Added to the one frame that an answer takes.
};

/// For tests: `FaultOf(Service::SignIn).fails = true`.
Fault& FaultOf(Service service);

/// Answers every request now, also those that the answers make. It happens by itself when the application closes.
void FinishRequests();

}  // namespace Engine::Platform
