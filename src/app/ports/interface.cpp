#include "interface/ports.h"

namespace Korvane::Gui::Ports {

bool IsTutorialLevel() {
    return false;
}

bool IsChallengeLevel() {
    return false;
}

}  // namespace Korvane::Gui::Ports
