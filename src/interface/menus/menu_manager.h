// The scene's menus by name, their stack, and its message boxes.
#pragma once

#include <map>

#include "framework/singletons/singletons.h"
#include "interface/menus/menu_component.h"

namespace Korvane::Gui {

class MessageMenuHandler;

/// What the manager needs of the rate-me popup's handler.
class RateMePopup : public Engine::Component {
public:
    /// For the popup to raise once, after any of its buttons has closed it.
    Engine::Event<> OnClickHandler;
};

/// It makes the menus from their templates on its first frame; until then it knows none. The stack is their order
/// below the root, with the top last. Listeners may show and close menus.
class MenuManager final : public Vek::Singletons::SceneSingletonBehaviour<MenuManager> {
public:
    using Handler = Engine::Handler<>;
    static constexpr std::string_view tutorialMessageName = "TutorialMessageMenu";

    static void Describe(Engine::Type<MenuManager>& type);

    const std::string& MenuRootName() const { return menuRootName; }

    // These log an error for an unknown name. They swallow the rest of this frame's hotkey presses.
    void Show(std::string name);
    void Hide(std::string name);
    void Close(std::string name);

    // These two go from the top down, raise only the menus' own events, and give none the focus.
    void HideAll() { RemoveAll(&MenuComponent::Hide); }
    void CloseAll() { RemoveAll(&MenuComponent::Close); }
    void DeactivateAll();
    void ActivateAll();
    void SortMenus();

    bool IsMenuShowing() const;
    bool IsMenuShowing(std::string_view name) const;
    /// Bottom first. It is a copy, so a loop over it may close menus.
    std::vector<std::string> ShowingMenus() const;
    /// Null for an unknown name, like the next.
    MenuComponent* GetMenu(std::string_view name) const;
    template <class T>
    T* GetMenuHandler(std::string_view name) const {
        const MenuComponent* menu = GetMenu(name);
        return menu ? menu->Owner().Get<T>() : nullptr;
    }

    // The message box. Texts are already localised, and any handler may be empty. A handler runs when the box has
    // faded out and closed; the back key runs none.

    /// A button without a label is hidden, and so is the third without a handler.
    void ShowMessage(const std::string& message, const std::string& button1, const Handler& button1Handler,
                     const std::string& button2 = "", const Handler& button2Handler = {},
                     const Handler& button3Handler = {}, const std::string& caption = "");
    void ShowMessageYesNo(const std::string& message, const Handler& yesHandler, const Handler& noHandler = {},
                          const std::string& caption = "");
    void ShowMessageYesNoCancel(const std::string& message, const Handler& yesHandler, const Handler& noHandler,
                                const Handler& cancelHandler, const std::string& caption = "");
    void ShowMessageOkCancel(const std::string& message, const Handler& okHandler, const Handler& cancelHandler = {},
                             const std::string& caption = "");
    void ShowMessageOk(const std::string& message, const Handler& okHandler = {}, const std::string& caption = "");
    void ShowMessageCancel(const std::string& message, const Handler& cancelHandler = {},
                           const std::string& caption = "");
    void HideMessage();
    /// A station's offer to the driver, in the same box. It is not modal and lets the pointer through, so the truck
    /// can still be driven; the station takes it away again when the truck drives on.
    void ShowOfferYesNo(const std::string& message, const Handler& yesHandler, const Handler& noHandler = {});
    void ShowOfferOk(const std::string& message);
    /// Whether the box shows, and as a station's offer.
    bool IsOfferShowing() const;
    /// Hides the box if it shows an offer; no handler runs.
    void HideOffer();
    /// In a scene without the popup it warns and runs the handler at once.
    void ShowRateMe(const Handler& handler = {});
    /// These two do nothing outside the tutorial.
    void ShowTutorialMessage(const std::string& message, const Handler& button1Handler = {},
                             const std::string& caption = "");
    void HideTutorialMessage();

    void OnFirstFrame() override;

    // With the name of the menu.
    Engine::Event<const std::string&> OnShowed;
    Engine::Event<const std::string&> OnHide;
    Engine::Event<const std::string&> OnClosed;

private:
    using Removal = void (MenuComponent::*)();

    void OnInit() override {}
    void OnRelease() override;

    Engine::Object& AddMenu(const Engine::Object& menuTemplate);
    /// An offer, or a question that holds the rest of the interface as the box's scene data says.
    void PrepareMessageBox(bool isOffer);
    /// The first steps of showing, hiding and closing. Null for an unknown name.
    MenuComponent* BeginChange(const std::string& name) const;
    void Remove(const std::string& name, Removal removal, const Engine::Event<const std::string&>& announcement);
    void RemoveAll(Removal removal);
    std::vector<Engine::Ref<MenuComponent>> TopDown() const { return {menuSorted.rbegin(), menuSorted.rend()}; }

    std::vector<Engine::Ref<MenuComponent>> menuTemplates;
    std::string menuRootName;
    std::string menuOpendAtStart;
    Engine::Ref<MessageMenuHandler> messageMenuTemplate;
    Engine::Ref<RateMePopup> rateMeMenuTemplate;

    Engine::Ref<Engine::Object> menuRoot;
    std::map<std::string, Engine::Ref<MenuComponent>, std::less<>> menuMap;
    std::vector<Engine::Ref<MenuComponent>> menuSorted;
    Engine::Ref<MessageMenuHandler> messageMenu;
    Engine::Ref<RateMePopup> rateMeMenu;
    Engine::Ref<MessageMenuHandler> tutorialMessageMenu;
    bool isMessageModal = true;  ///< As the box's scene data has it.
    bool isOfferPending = false;
    bool isOffer = false;  ///< The box was last filled with an offer.
};

}  // namespace Korvane::Gui
