// How the manager fills and opens the message boxes.
#include "engine/ui/graphics/image.h"
#include "framework/services/services_manager.h"
#include "interface/hotkeys/hotkey.h"
#include "interface/menus/menu_manager.h"
#include "interface/menus/message_menu_handler.h"
#include "interface/ports.h"

namespace Korvane::Gui {

using namespace Engine;
using Vek::Services::Localize;

namespace {

void SetText(Ui::Text* text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

// An empty message switches its whole object off, and the next message that has text switches it
// on again.
void FillTexts(const MessageMenuHandler& box, const std::string& message, const std::string& caption) {
    if (box.CaptionToggleGroup()) {
        box.CaptionToggleGroup()->SetToggled(!caption.empty());
    }
    SetText(box.Caption(), caption);
    if (box.Message()) {
        box.Message()->Owner().SetActive(!message.empty());
    }
    SetText(box.Message(), message);
}

// Sets the button's visibility both ways, because the box is reused and an earlier message may
// have left it otherwise. The handler is added to those already in `handlers`; nothing is cleared
// here.
void OfferAnswer(Button* button, bool isOffered, Event<>& handlers, const Handler<>& handler) {
    if (button) {
        button->Owner().SetActive(isOffered);
        if (isOffered && handler) {
            handlers.Add(handler);
        }
    }
}

void SetHotkeyName(const Button* button, const std::string& name) {
    if (Hotkey* hotkey = button ? button->Owner().Get<Hotkey>() : nullptr) {
        hotkey->SetHotkeyName(name);
    }
}

}  // namespace

// Fills the shared box and then opens it by name, so `OnFirstFrame` must have created it from
// `messageMenuTemplate`. The Yes/No, OK and Cancel variants and the offers end up here, and differ
// in the labels and handlers they pass.
void MenuManager::ShowMessage(const std::string& message, const std::string& button1, const Handler& button1Handler,
                              const std::string& button2, const Handler& button2Handler, const Handler& button3Handler,
                              const std::string& caption) {
    MessageMenuHandler& box = *messageMenu;
    // Taking the flag and clearing it in one step makes it count for this message alone: after an
    // offer the next plain message is a question again. It precedes `Show` because the modal flag
    // applies from the next showing.
    PrepareMessageBox(std::exchange(isOfferPending, false));
    // The third button has no label parameter, so its handler alone decides whether it appears.
    const bool hasThreeButtons = static_cast<bool>(button3Handler);
    // A caller that requires an answer has to set this after `ShowMessage` returns.
    box.SetAnswerRequired(false);
    FillTexts(box, message, caption);
    OfferAnswer(box.Button1(), !button1.empty(), box.OnClickButton1, button1Handler);
    SetText(box.Button1Text(), button1);
    OfferAnswer(box.Button2(), !button2.empty(), box.OnClickButton2, button2Handler);
    SetText(box.Button2Text(), button2);
    OfferAnswer(box.Button3(), hasThreeButtons, box.OnClickButton3, button3Handler);
    // With two buttons the first takes Submit and the second Cancel. With three they take West and
    // Submit, and the third keeps the hotkey it has.
    SetHotkeyName(box.Button1(), hasThreeButtons ? "West" : "Submit");
    SetHotkeyName(box.Button2(), hasThreeButtons ? "Submit" : "Cancel");
    Show(box.Owner().Name());
}

void MenuManager::ShowMessageYesNo(const std::string& message, const Handler& yesHandler, const Handler& noHandler,
                                   const std::string& caption) {
    // The empty third handler keeps the third button hidden, which leaves two answers.
    ShowMessageYesNoCancel(message, yesHandler, noHandler, {}, caption);
}

void MenuManager::ShowMessageYesNoCancel(const std::string& message, const Handler& yesHandler,
                                         const Handler& noHandler, const Handler& cancelHandler,
                                         const std::string& caption) {
    ShowMessage(message, Localize("ui_yes"), yesHandler, Localize("ui_no"), noHandler, cancelHandler, caption);
}

void MenuManager::ShowMessageOkCancel(const std::string& message, const Handler& okHandler,
                                      const Handler& cancelHandler, const std::string& caption) {
    ShowMessage(message, Localize("ui_ok"), okHandler, Localize("ui_cancel"), cancelHandler, {}, caption);
}

void MenuManager::ShowMessageOk(const std::string& message, const Handler& okHandler, const std::string& caption) {
    ShowMessage(message, Localize("ui_ok"), okHandler, "", {}, {}, caption);
}

void MenuManager::ShowMessageCancel(const std::string& message, const Handler& cancelHandler,
                                    const std::string& caption) {
    ShowMessage(message, Localize("ui_cancel"), cancelHandler, "", {}, {}, caption);
}

void MenuManager::HideMessage() {
    Hide(messageMenu->Owner().Name());
}

void MenuManager::PrepareMessageBox(bool offer) {
    isOffer = offer;
    // An offer is never modal, while a question follows the scene data: with `isMessageModal`
    // false, a question is not modal either.
    messageMenu->Owner().Require<MenuComponent>().SetModal(!offer && isMessageModal);
    // The dimmed backdrop would take the taps meant for the pedals.
    if (auto* backdrop = messageMenu->Owner().Get<Ui::Image>()) {
        backdrop->SetEnabled(!offer);
    }
}

void MenuManager::ShowOfferYesNo(const std::string& message, const Handler& yesHandler, const Handler& noHandler) {
    isOfferPending = true;
    ShowMessageYesNo(message, yesHandler, noHandler);
}

void MenuManager::ShowOfferOk(const std::string& message) {
    isOfferPending = true;
    ShowMessageOk(message);
}

bool MenuManager::IsOfferShowing() const {
    // `isOffer` stays set after the offer has gone, so the box must also be showing.
    return isOffer && messageMenu && IsMenuShowing(messageMenu->Owner().Name());
}

void MenuManager::HideOffer() {
    if (IsOfferShowing()) {
        // This hides without closing, so the handler clean-up that a close brings does not happen
        // by itself.
        HideMessage();
        // Unanswered, it must not answer a later question.
        messageMenu->ResetHandlers();
    }
}

void MenuManager::ShowRateMe(const Handler& handler) {
    if (!rateMeMenu) {
        // Nobody can answer, so what waits for the answer goes on at once.
        Log::Warning("MenuManager: this scene has no rating popup");
        if (handler) {
            handler();
        }
        return;
    }
    if (handler) {
        rateMeMenu->OnClickHandler.Add(handler);
    }
    Show(rateMeMenu->Owner().Name());
}

// In a tutorial level the menus must include one named `tutorialMessageName` with a
// `MessageMenuHandler`, which `OnFirstFrame` looks up.
void MenuManager::ShowTutorialMessage(const std::string& message, const Handler& button1Handler,
                                      const std::string& caption) {
    if (!Ports::IsTutorialLevel()) {
        return;
    }
    MessageMenuHandler& box = *tutorialMessageMenu;
    FillTexts(box, message, caption);
    // One answer only: the box that it shares its layout with may have left its other buttons showing.
    OfferAnswer(box.Button1(), true, box.OnClickButton1, {});
    OfferAnswer(box.Button2(), false, box.OnClickButton2, {});
    OfferAnswer(box.Button3(), false, box.OnClickButton3, {});
    SetText(box.Button1Text(), Localize("ui_ok"));
    SetHotkeyName(box.Button1(), "Submit");
    box.OnClickButton1.Add(this, &MenuManager::HideTutorialMessage);
    if (button1Handler) {
        box.OnClickButton1.Add(button1Handler);
    }
    Show(box.Owner().Name());
}

void MenuManager::HideTutorialMessage() {
    // When this runs as the button's handler, the box has already been closed. Without the check
    // `Hide` would go through again and raise `OnHide` for it.
    if (Ports::IsTutorialLevel() && IsMenuShowing(tutorialMessageName)) {
        Hide(std::string(tutorialMessageName));
    }
}

}  // namespace Korvane::Gui
