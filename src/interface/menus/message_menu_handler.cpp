/*
 * Runs a message box through its fades and delivers the answer. Showing fades it in and only then
 * lets its buttons be pressed; a button locks the box, fades it out and leads through
 * `CloseAndRun` to the manager's `Close` and the chosen handlers. A close without an answer drops
 * the handlers through the menu's closed event. One tween, `sequence`, serves both directions, so
 * a new fade replaces the one in progress.
 */
#include "interface/menus/message_menu_handler.h"

#include "interface/menus/menu_manager.h"

namespace Korvane::Gui {

using namespace Engine;
using Ui::CanvasGroup;

void MessageMenuHandler::Describe(Type<MessageMenuHandler>& type) {
    type.Field("caption", &MessageMenuHandler::caption)
        .Field("message", &MessageMenuHandler::message)
        .Field("button1", &MessageMenuHandler::button1)
        .Field("button2", &MessageMenuHandler::button2)
        .Field("button3", &MessageMenuHandler::button3)
        .Field("button1Text", &MessageMenuHandler::button1Text)
        .Field("button2Text", &MessageMenuHandler::button2Text)
        .Field("captionToggleGroup", &MessageMenuHandler::captionToggleGroup)
        .Method("OnMenuShowed", &MessageMenuHandler::OnMenuShowed)
        .Method("OnButton1", &MessageMenuHandler::OnButton1)
        .Method("OnButton2", &MessageMenuHandler::OnButton2)
        .Method("OnButton3", &MessageMenuHandler::OnButton3)
        .Method("ResetHandlers", &MessageMenuHandler::ResetHandlers);
}

void MessageMenuHandler::OnWake() {
    canvasGroup = Owner().Require<CanvasGroup>();
    canvasGroup->SetAlpha(0.0f);
    canvasGroup->SetInteractable(false);
    Owner().Require<MenuComponent>().OnMenuClosed().Add(this, &MessageMenuHandler::DropUnansweredHandlers);
}

void MessageMenuHandler::OnDestroy() {
    // The completion callbacks hold `this`, so the tween must not outlive the component.
    sequence.Kill();
    ResetHandlers();
}

void MessageMenuHandler::OnMenuShowed() {
    isAnswered = false;
    FadeTo(1.0f, [this] { canvasGroup->SetInteractable(true); });
}

void MessageMenuHandler::ResetHandlers() {
    OnClickButton1.Clear();
    OnClickButton2.Clear();
    OnClickButton3.Clear();
}

void MessageMenuHandler::FadeTo(float alpha, Handler<> then) {
    constexpr float seconds = 0.5f;
    sequence.Kill();
    // In real time, because the pause menu asks questions too.
    sequence = Tweens::Sequence(*this)
                   .Append(Tweens::To(*canvasGroup, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, alpha, seconds)
                               .SetEase(Ease::InOutExpo))
                   .InRealTime()
                   .OnComplete(std::move(then));
}

void MessageMenuHandler::Answer(const Event<>& chosen) {
    isAnswered = true;
    canvasGroup->SetInteractable(false);
    // The event is held by reference and copied only when the fade ends, so a `ResetHandlers` in
    // that half second leaves nothing to run.
    FadeTo(0.0f, [this, &chosen] { CloseAndRun(chosen); });
}

// Takes the event by value, because `ResetHandlers` empties the original.
void MessageMenuHandler::CloseAndRun(Event<> handlers) {
    ResetHandlers();  // First, since whoever hears of the answer may ask the next question at once.
    MenuManager::Instance()->Close(Owner().Name());
    // Last, so that a handler can open this same box again without the `Close` above shutting it.
    handlers.Raise();
}

void MessageMenuHandler::DropUnansweredHandlers() {
    isAnswerRequired = false;
    if (!isAnswered) {
        ResetHandlers();
    }
}

}  // namespace Korvane::Gui
