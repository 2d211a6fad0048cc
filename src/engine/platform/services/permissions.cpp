#include "engine/platform/services/permissions.h"

#include "engine/core/per_run.h"
#include "engine/platform/internal/requests.h"
#include "engine/platform/internal/stored_file.h"

namespace Engine::Permissions {
namespace {

using Names = std::vector<std::string>;

struct Grants {
    Grants() {
        Platform::TryOrWarn([this] { granted = Platform::ReadStored<Names>(file); });
    }

    const std::filesystem::path file = Platform::DataFolder() / "permissions.json";
    Names granted;
    Names refused;
    Answer refusal = Answer::ShouldAsk;
};

bool IsRefusing() {
    return Platform::FaultOf(Platform::Service::Permissions).fails;
}

void Grant(const std::string& permission) {
    if (!IsGranted(permission)) {
        Grants& grants = PerRun<Grants>();
        grants.granted.push_back(permission);
        Platform::TryOrWarn([&] { Platform::WriteStored(grants.file, grants.granted); });
    }
}

}  // namespace

bool IsGranted(const std::string& permission) {
    return std::ranges::count(PerRun<Grants>().granted, permission) > 0;
}

void Request(std::string permission, Handler<Answer> onAnswer) {
    const Answer answer = IsRefusing() && !IsGranted(permission) ? PerRun<Grants>().refusal : Answer::Granted;
    Platform::AnswerLater(Platform::Service::Permissions, [=] {
        if (answer == Answer::Granted) {
            Grant(permission);
        } else {
            PerRun<Grants>().refused.push_back(permission);
        }
        onAnswer(answer);
    });
}

void OpenSettings() {
    if (!IsRefusing()) {
        for (const std::string& permission : std::exchange(PerRun<Grants>().refused, {})) {
            Grant(permission);
        }
    }
}

void SetRefusal(Answer answer) {
    PerRun<Grants>().refusal = answer;
}

}  // namespace Engine::Permissions
