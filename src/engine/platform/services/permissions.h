// Runtime permissions. The desktop grants what it is asked for, and remembers that in the data folder.
#pragma once

#include <string>

#include "engine/core/event.h"

namespace Engine::Permissions {

enum class Answer {
    Granted,
    ShouldAsk,  ///< Refused this time.
    Denied,     ///< Refused, and the system will not ask again.
};

bool IsGranted(const std::string& permission);
/// The answer comes on a later frame.
void Request(std::string permission, Handler<Answer> onAnswer);
/// Stands for a visit to the application's page in the system settings: grants what was refused in this run.
void OpenSettings();

/// While `Service::Permissions` fails, requests get this answer (at first `ShouldAsk`) and the settings grant nothing.
void SetRefusal(Answer answer);

}  // namespace Engine::Permissions
