// What the guidance changed on the controls of a menu that the game uses again later, so that it can be given back.
#pragma once

#include "engine/ui/controls/selectable.h"
#include "engine/ui/graphics/graphic.h"

namespace Korvane::Tutorial {

/// Only the first look of a control counts, however often it is locked after that.
class ControlLocks {
public:
    /// Notes how the control is now: whether it takes input, and the alpha of each of its graphics.
    void Remember(Engine::Ui::Selectable& control);
    /// Puts every noted control back as it was, and forgets them.
    void Release();

private:
    struct Look {
        Engine::Ref<Engine::Ui::Selectable> control;
        bool isInteractable = true;
        bool isToggleInteractable = true;
        std::vector<std::pair<Engine::Ref<Engine::Ui::Graphic>, float>> alphas;
    };

    std::vector<Look> looks;
};

}  // namespace Korvane::Tutorial
