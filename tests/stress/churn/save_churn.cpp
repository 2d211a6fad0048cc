// Runs the game's stores on a data folder and saves through all three of them, one save after another, so that a
// test can end it at any moment of saving and look at what the next start finds.
//
//     save_churn DIR signed-in|signed-out [--on-signal]
//
// It prints "loaded device=N progress=N file=N whole=yes|no" once the stores have loaded, and "saved N" once save N
// has reached the device store, the progress (and with it the cloud, for a signed-in player) and the level's file.
// Each store keeps the number and a ballast that is made from it, so a store that holds parts of two saves shows.
// With --on-signal it makes a single save when SIGUSR1 arrives, and then closes as the game does.
#include <csignal>
#include <cstdio>
#include <string>

#include <unistd.h>

#include "engine/platform/platform.h"
#include "engine/platform/services/game_services.h"
#include "engine/scene/content.h"
#include "engine/scene/loop.h"
#include "framework/register.h"
#include "framework/services/services_manager.h"

namespace {

using namespace Engine;
using Vek::Services::ISaveService;
using Vek::Services::ServicesManager;

constexpr double frameSeconds = 1.0 / 60.0;
/// Enough for a signed-in save to be opened, committed and reopened in the cloud.
constexpr int framesForASave = 4;
constexpr int mostSaves = 20000;
constexpr std::string_view numberKey = "churn";
constexpr std::string_view ballastKey = "ballast";
constexpr size_t ballastSize = size_t{96} << 10;

/// Straight to the file, so that a line that was written survives a kill.
void Say(const std::string& line) {
    const std::string whole = line + "\n";
    [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, whole.data(), whole.size());
}

std::string Ballast(int number) {
    const std::string unit = fmt::format("{:09d};", number);
    std::string ballast;
    ballast.reserve(ballastSize + unit.size());
    while (ballast.size() < ballastSize) {
        ballast += unit;
    }
    return ballast;
}

bool IsWhole(const ISaveService& store) {
    return store.GetString(ballastKey) == (store.HasKey(numberKey) ? Ballast(store.GetInt(numberKey)) : "");
}

void RunFrames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        Loop::RunFrame(frameSeconds);
    }
}

bool RunUntil(const std::function<bool()>& condition) {
    for (int frame = 0; frame < 600; ++frame) {
        if (condition()) {
            return true;
        }
        RunFrames(1);
    }
    return condition();
}

class Churn {
public:
    explicit Churn(bool isSignedIn) : isSignedIn(isSignedIn) {}

    /// Starts as the game does: the device's store first, then the account, the progress and the level's file.
    void Load() {
        Content::AddFile("scenes/First.json", R"({"children": []})");
        Loop::Start("First");
        ServicesManager& services = *ServicesManager::Instance();
        if (!RunUntil([&] { return services.Save().IsLoaded(); })) {
            throw Error("the device store did not load");
        }
        if (!isSignedIn) {
            services.SetForcedLogOut(true);
        } else if (!RunUntil([] { return GameServices::IsAuthenticated(); })) {
            throw Error("the player was not signed in");
        }
        services.SetFileSaveName("level.json");
        services.FileSave().Load();
        bool hasProgress = false;
        services.CloudSave().OnAfterLoad().Add([&] { hasProgress = true; });
        services.CloudSave().Load();
        if (!RunUntil([&] { return hasProgress && (!isSignedIn || services.CloudSave().IsLoaded()); })) {
            throw Error("the progress did not load");
        }
        const bool isWhole = IsWhole(services.Save()) && IsWhole(services.CloudSave()) && IsWhole(services.FileSave());
        Say(fmt::format("loaded device={} progress={} file={} whole={}", Number(services.Save()),
                        Number(services.CloudSave()), Number(services.FileSave()), isWhole ? "yes" : "no"));
        next = std::max({Number(services.Save()), Number(services.CloudSave()), Number(services.FileSave())}) + 1;
    }

    void SaveNext() {
        ServicesManager& services = *ServicesManager::Instance();
        const std::string ballast = Ballast(next);
        for (ISaveService* store :
             std::initializer_list<ISaveService*>{&services.Save(), &services.CloudSave(), &services.FileSave()}) {
            store->SetInt(numberKey, next);
            store->SetString(ballastKey, ballast);
        }
        services.Save().Save();
        services.CloudSave().Save();
        services.FileSave().Save();
        RunFrames(framesForASave);
        Say(fmt::format("saved {}", next++));
    }

private:
    static int Number(const ISaveService& store) { return store.GetInt(numberKey); }

    bool isSignedIn;
    int next = 1;
};

int Main(const std::string& folder, const std::string& mode, bool isOnSignal) {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGUSR1);
    sigprocmask(SIG_BLOCK, &signals, nullptr);

    const Run run;
    Platform::Open({.dataFolder = folder});
    Vek::RegisterFrameworkTypes();
    Churn churn(mode == "signed-in");
    churn.Load();
    if (isOnSignal) {
        int received = 0;
        sigwait(&signals, &received);
        churn.SaveNext();
        Application::AnnounceExit();
        return 0;
    }
    for (int save = 0; save < mostSaves; ++save) {
        churn.SaveNext();
    }
    return 0;
}

}  // namespace

int main(int count, char** arguments) {
    const std::string onSignal = "--on-signal";
    if (count < 3 || (std::string(arguments[2]) != "signed-in" && std::string(arguments[2]) != "signed-out") ||
        (count == 4 && arguments[3] != onSignal) || count > 4) {
        std::fprintf(stderr, "usage: save_churn DIR signed-in|signed-out [--on-signal]\n");
        return 2;
    }
    try {
        return Main(arguments[1], arguments[2], count == 4);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "save_churn: %s\n", error.what());
        return 1;
    }
}
