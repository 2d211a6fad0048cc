// The popup that asks the player to rate the game in the store. Whichever button closes it, what waited for the
// answer runs once, a moment later.
#pragma once

#include "engine/render/effects/particle_system.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphics/canvas_group.h"
#include "engine/ui/graphics/image.h"
#include "interface/menus/menu_manager.h"

namespace Korvane::Gui {

class RateMeMenuHandler final : public RateMePopup {
public:
    static void Describe(Engine::Type<RateMeMenuHandler>& type);

    void OnMenuShowed();
    void OnClickYes();
    void OnClickNo();
    void OnClickNotNow();
    /// Runs and then drops what waited for the answer.
    void OnClick();

private:
    void CloseAndAnswer();
    Engine::Routine Appear();

    Engine::Ref<Engine::Ui::CanvasGroup> contentCanvasGroup;
    std::vector<Engine::Ref<Engine::Ui::Image>> starIcons;
    std::vector<Engine::Ref<Engine::ParticleSystem>> starParticles;
    Engine::RoutineHandle appearing;
    std::vector<Engine::Tween> starTweens;
};

}  // namespace Korvane::Gui
