/*
 * Keeps the settings, the injected faults and a queue of answers that the services share.
 * `AnswerLater` files an answer under a coming frame, the input phase runs those that are due, and
 * `FinishRequests` runs what is left at closing. `Open` has to come first, because
 * `CurrentSettings` takes an empty data folder as a sign that it did not.
 */
#include "engine/platform/platform.h"

#include <cstring>
#include <map>

#include <unistd.h>

#include "engine/core/error.h"
#include "engine/core/per_run.h"
#include "engine/core/time.h"
#include "engine/platform/internal/requests.h"
#include "engine/scene/loop.h"

namespace Engine::Platform {
namespace {

struct State : Referent {
    State() {
        Loop::At(Phase::Input).Add(this, &State::AnswerDue);
        Application::OnClosing().Add(&FinishRequests);
    }

    void AnswerDue() {
        // The first entry is looked up afresh each time, as an answer may queue others. With a
        // delay of zero or more those are due in a later frame, so the loop ends.
        while (!answers.empty() && answers.begin()->first <= Time::FrameCount()) {
            AnswerFirst();
        }
    }

    // The entry leaves the queue before it runs, so it cannot come round again, whatever the
    // answer does.
    void AnswerFirst() { Guarded(nullptr, answers.extract(answers.begin()).mapped()); }

    Settings settings;
    std::map<Service, Fault> faults;
    std::multimap<int, std::function<void()>> answers;  ///< By the frame in which they are due.
};

void MakeWritableFolder(const std::filesystem::path& folder) {
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    // Only a real file tells: permissions say nothing to root, nor of a read-only or a virtual file system.
    std::string probe = folder / ".probe-XXXXXX";
    // `mkstemp` replaces the X's in place, so `probe` then holds the name to unlink.
    const int descriptor = failure ? -1 : mkstemp(probe.data());
    if (descriptor < 0) {
        throw Error("cannot write to the data folder {}: {}", folder.string(),
                    failure ? failure.message() : std::strerror(errno));
    }
    close(descriptor);
    unlink(probe.c_str());
}

}  // namespace

void Open(Settings settings) {
    MakeWritableFolder(settings.dataFolder);
    if (settings.cloudFolder.empty()) {
        settings.cloudFolder = settings.dataFolder / "cloud";
    }
    PerRun<State>().settings = std::move(settings);
}

const Settings& CurrentSettings() {
    const Settings& settings = PerRun<State>().settings;
    if (settings.dataFolder.empty()) {
        throw Error("a platform service was used before Platform::Open");
    }
    return settings;
}

const std::filesystem::path& DataFolder() {
    return CurrentSettings().dataFolder;
}

const std::filesystem::path& CloudFolder() {
    return CurrentSettings().cloudFolder;
}

Fault& FaultOf(Service service) {
    return PerRun<State>().faults[service];
}

void AnswerLater(Service service, std::function<void()> answer) {
    // A request in frame 10 with a delay of 2 is answered in frame 13. Answers for the same frame
    // keep the order of their requests, since a multimap adds equal keys at the end.
    PerRun<State>().answers.emplace(Time::FrameCount() + 1 + FaultOf(service).delayFrames, std::move(answer));
}

void FinishRequests() {
    constexpr int mostAnswers = 1000;  // A caller that retries for ever must not keep the game from closing.
    State& state = PerRun<State>();
    for (int count = 0; count < mostAnswers && !state.answers.empty(); ++count) {
        state.AnswerFirst();
    }
}

}  // namespace Engine::Platform
