/*
 * Runs the popup that asks for a rating: it fades the content in, starts the stars and reports the
 * answer. Each of the three buttons goes through CloseAndAnswer, which closes the menu and hands
 * OnClick to a delayed call on the services' object. Yes and No also record the answer through
 * RateMeTools; Not now records nothing.
 */
#include "frontend/achievements/rate_me_menu_handler.h"

#include "framework/services/services_manager.h"
#include "framework/tools/invoke_tools.h"
#include "frontend/level_end/challenge_end_menus.h"
#include "frontend/main_menu/rate_me_tools.h"
#include "levels/core/level_manager.h"

namespace Korvane::Gui {

using namespace Engine;
using Vek::Services::ServicesManager;

namespace {

constexpr float appearDelay = 0.2f;    ///< Seconds of game time before the content shows.
constexpr float appearSeconds = 0.5f;  ///< Of the fade and the punch.
constexpr float punch = 0.1f;

}  // namespace

void RateMeMenuHandler::Describe(Type<RateMeMenuHandler>& type) {
    type.Field("contentCanvasGroup", &RateMeMenuHandler::contentCanvasGroup)
        .Field("starIcons", &RateMeMenuHandler::starIcons)
        .Field("starParticles", &RateMeMenuHandler::starParticles)
        .Method("OnMenuShowed", &RateMeMenuHandler::OnMenuShowed)
        .Method("OnClickYes", &RateMeMenuHandler::OnClickYes)
        .Method("OnClickNo", &RateMeMenuHandler::OnClickNo)
        .Method("OnClickNotNow", &RateMeMenuHandler::OnClickNotNow);
}

void RateMeMenuHandler::OnMenuShowed() {
    RateMeTools::SetShowedInThisSession(true);
    // Reopening replaces an appearance that is still running, so that two do not animate the same
    // objects.
    appearing = Restart(appearing, Appear());
}

Routine RateMeMenuHandler::Appear() {
    // Hidden before the first wait, or the content would show at its old alpha during the delay.
    if (contentCanvasGroup) {
        contentCanvasGroup->SetAlpha(0.0f);
    }
    co_await GameSeconds(appearDelay);
    for (const Ref<Ui::Image>& star : starIcons) {
        if (star) {
            star->Owner().SetLocalScale(Vec3(0.0f));
        }
    }
    if (contentCanvasGroup) {
        Ui::CanvasGroup* group = contentCanvasGroup.Get();
        Tweens::To(*group, &Ui::CanvasGroup::Alpha, &Ui::CanvasGroup::SetAlpha, 1.0f, appearSeconds);
        Object& content = group->Owner();
        Tweens::Punch(content, &Object::LocalScale, &Object::SetLocalScale, Vec3(punch), appearSeconds, 0, 0.0f);
        // The group is part of the popup, which hosts this routine.
        co_await Until([group] { return group->Alpha() >= 1.0f; });
    }
    // Tweens left from an earlier opening could go on changing the stars along with the new ones.
    for (const Tween& tween : std::exchange(starTweens, {})) {
        tween.Kill();
    }
    for (int index = 0; index < std::ssize(starIcons); ++index) {
        if (starIcons[index]) {
            // There may be fewer particle systems than icons: with 5 icons and 3 systems, the
            // stars at index 3 and 4 get none.
            ParticleSystem* particles = index < std::ssize(starParticles) ? starParticles[index].Get() : nullptr;
            starTweens.push_back(
                PopStar(*this, starIcons[index]->Owner(), particles, index, ChallengeCompleteMenuHandler::starDelay));
        }
    }
    co_await NextFrame();
}

void RateMeMenuHandler::OnClickYes() {
    RateMeTools::ShowGameDatails();
    CloseAndAnswer();
    RateMeTools::SetRated(true);
}

void RateMeMenuHandler::OnClickNo() {
    CloseAndAnswer();
    RateMeTools::SetRejectCount(RateMeTools::RejectCount() + 1);
}

void RateMeMenuHandler::OnClickNotNow() {
    CloseAndAnswer();
}

void RateMeMenuHandler::CloseAndAnswer() {
    MenuManager::Instance()->Close(Owner().Name());
    // The menu closes first; what waits for the answer may load another scene, so it runs on the services' object.
    const Ref<RateMeMenuHandler> self = this;
    Vek::Tools::InvokeTools::Invoke(
        *ServicesManager::Instance(),
        [self] {
            // If the popup is destroyed before the call, no challenge saves are reset and no
            // handler is told.
            if (self) {
                self->OnClick();
            }
        },
        smallestFloat);
}

void RateMeMenuHandler::OnClick() {
    // In a challenge the saves are reset before the handlers run, as one of them may leave the
    // level.
    if (const auto& level = Level::LevelManager::Instance();
        level && level->Configuration().Mode() == Level::LevelMode::Challenge) {
        level->Configuration().ResetSaves();
    }
    OnClickHandler.Raise();
    // Handlers serve one answer; whoever wants the next has to subscribe again.
    OnClickHandler.Clear();
}

}  // namespace Korvane::Gui
