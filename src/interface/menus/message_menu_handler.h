// A message box: it fades in, waits for one of its buttons, fades out, closes, and then runs that button's handlers.
#pragma once

#include "engine/ui/graphics/canvas_group.h"
#include "engine/ui/text/text.h"
#include "interface/widgets/button.h"
#include "interface/widgets/toggle_group.h"

namespace Korvane::Gui {

/// It stands beside a `MenuComponent` and a canvas group. `MenuManager::ShowMessage` fills it.
class MessageMenuHandler final : public Engine::Component {
public:
    static void Describe(Engine::Type<MessageMenuHandler>& type);

    // Any of these may be missing.
    Engine::Ui::Text* Caption() const { return caption.Get(); }
    Engine::Ui::Text* Message() const { return message.Get(); }
    Button* Button1() const { return button1.Get(); }
    Button* Button2() const { return button2.Get(); }
    Button* Button3() const { return button3.Get(); }
    Engine::Ui::Text* Button1Text() const { return button1Text.Get(); }
    Engine::Ui::Text* Button2Text() const { return button2Text.Get(); }
    ToggleGroup* CaptionToggleGroup() const { return captionToggleGroup.Get(); }

    /// Also calls off an answer that is still fading out.
    void OnMenuShowed();
    void OnButton1() { Answer(OnClickButton1); }
    void OnButton2() { Answer(OnClickButton2); }
    void OnButton3() { Answer(OnClickButton3); }
    void ResetHandlers();
    /// A box that must be answered by one of its buttons: the back key leaves it open. Until the box closes.
    void SetAnswerRequired(bool value) { isAnswerRequired = value; }
    bool IsAnswerRequired() const { return isAnswerRequired; }

    void OnWake() override;
    void OnDestroy() override;

    // They are dropped when the box closes, and kept when it is only hidden.
    Engine::Event<> OnClickButton1;
    Engine::Event<> OnClickButton2;
    Engine::Event<> OnClickButton3;

private:
    void FadeTo(float alpha, Engine::Handler<> then);
    void Answer(const Engine::Event<>& chosen);
    void CloseAndRun(Engine::Event<> handlers);
    void DropUnansweredHandlers();

    Engine::Ref<Engine::Ui::Text> caption;
    Engine::Ref<Engine::Ui::Text> message;
    Engine::Ref<Button> button1;
    Engine::Ref<Button> button2;
    Engine::Ref<Button> button3;
    Engine::Ref<Engine::Ui::Text> button1Text;
    Engine::Ref<Engine::Ui::Text> button2Text;
    Engine::Ref<ToggleGroup> captionToggleGroup;

    Engine::Ref<Engine::Ui::CanvasGroup> canvasGroup;
    Engine::Tween sequence;
    bool isAnswered = false;
    bool isAnswerRequired = false;
};

}  // namespace Korvane::Gui
