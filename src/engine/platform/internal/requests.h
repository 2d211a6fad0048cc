// Answers that arrive on a later frame, as a phone's do.
#pragma once

#include <functional>

#include "engine/platform/platform.h"

namespace Engine::Platform {

/// Runs `answer` at the start of the next frame, or as much later as the fault of `service` says.
void AnswerLater(Service service, std::function<void()> answer);

const Settings& CurrentSettings();

}  // namespace Engine::Platform
