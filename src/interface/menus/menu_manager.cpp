/*
 * Builds the scene's menus from templates and keeps them twice: in `menuMap` for lookup by name,
 * and in `menuSorted` by sibling index, so that its end is the top of the stack. `Show`, `Hide`
 * and `Close` begin in `BeginChange`, change the menu, sort the stack again and raise an event
 * with the name last. `OnFirstFrame` has to run before them, because it fills both containers.
 * Loops that call into menus walk a copy, since listeners may change the stack.
 */
#include "interface/menus/menu_manager.h"

#include <algorithm>

#include "engine/scene/scenes.h"
#include "framework/services/services_manager.h"
#include "interface/menus/message_menu_handler.h"
#include "interface/ports.h"

namespace Korvane::Gui {

using namespace Engine;

namespace {

bool Shows(const Ref<MenuComponent>& menu) {
    return menu && menu->IsShowing();
}

}  // namespace

void MenuManager::Describe(Type<MenuManager>& type) {
    type.Field("menuTemplates", &MenuManager::menuTemplates)
        .Field("menuRootName", &MenuManager::menuRootName)
        .Field("menuOpendAtStart", &MenuManager::menuOpendAtStart)
        .Field("messageMenuTemplate", &MenuManager::messageMenuTemplate)
        .Field("rateMeMenuTemplate", &MenuManager::rateMeMenuTemplate)
        .Method("Show", &MenuManager::Show)
        .Method("Hide", &MenuManager::Hide)
        .Method("Close", &MenuManager::Close);
}

void MenuManager::OnFirstFrame() {
    menuRoot = Scenes::FindObject(menuRootName);
    if (!menuRoot) {
        throw Error("there is no menu root \"{}\"", menuRootName);
    }
    menuMap.clear();
    menuSorted.clear();

    if (messageMenuTemplate) {
        messageMenu = AddMenu(messageMenuTemplate->Owner()).Get<MessageMenuHandler>();
        // Read now, before `PrepareMessageBox` first overwrites the menu's own flag.
        isMessageModal = messageMenu->Owner().Require<MenuComponent>().IsModal();
    }
    if (rateMeMenuTemplate) {
        rateMeMenu = AddMenu(rateMeMenuTemplate->Owner()).Get<RateMePopup>();
    }
    for (const Ref<MenuComponent>& menuTemplate : menuTemplates) {
        AddMenu(menuTemplate->Owner());
    }
    if (Ports::IsTutorialLevel()) {
        // Looked up in `menuMap`, so this comes after the templates have been added.
        tutorialMessageMenu = GetMenuHandler<MessageMenuHandler>(tutorialMessageName);
    }
    // The map runs in order of name, not of the stack, hence the sort after this loop and before
    // the first `Show`.
    for (const auto& [name, menu] : menuMap) {
        menuSorted.push_back(menu);
    }
    SortMenus();

    if (!menuOpendAtStart.empty()) {
        Show(menuOpendAtStart);
    }
}

void MenuManager::OnRelease() {
    OnShowed.Clear();
    OnHide.Clear();
    OnClosed.Clear();
}

Object& MenuManager::AddMenu(const Object& menuTemplate) {
    Object& instance = Instantiate(menuTemplate, {.parent = menuRoot.Get()});
    MenuComponent& menu = instance.Require<MenuComponent>();
    menu.Init();
    // A second template of the same name takes over the entry, and the first one's instance never
    // reaches the stack, which is built from this map.
    menuMap[menuTemplate.Name()] = menu;
    return instance;
}

MenuComponent* MenuManager::BeginChange(const std::string& name) const {
    MenuComponent* menu = GetMenu(name);
    if (menu) {
        Vek::Services::ServicesManager::Instance()->Input().ResetInputAxes();
    } else {
        Log::Error("Menu not found {}", name);
    }
    return menu;
}

void MenuManager::Show(std::string name) {
    if (MenuComponent* menu = BeginChange(name)) {
        DeactivateAll();
        menu->Show();
        SortMenus();
        OnShowed.Raise(name);
    }
}

void MenuManager::Hide(std::string name) {
    Remove(name, &MenuComponent::Hide, OnHide);
}

void MenuManager::Close(std::string name) {
    Remove(name, &MenuComponent::Close, OnClosed);
}

// The focus goes to the topmost menu that still shows, before the announcement, so listeners find
// it settled. With A, B and C from the bottom up and only A and B showing after C closes, the
// reverse search stops at B. If none shows, no menu is activated.
void MenuManager::Remove(const std::string& name, Removal removal, const Event<const std::string&>& announcement) {
    MenuComponent* menu = BeginChange(name);
    if (!menu) {
        return;
    }
    (menu->*removal)();
    SortMenus();
    if (const auto top = std::find_if(menuSorted.rbegin(), menuSorted.rend(), Shows); top != menuSorted.rend()) {
        (*top)->Activate();
    }
    announcement.Raise(name);
}

void MenuManager::RemoveAll(Removal removal) {
    for (const Ref<MenuComponent>& menu : TopDown()) {
        // Asked again for each menu, as a listener to an earlier removal may have closed this one.
        if (Shows(menu)) {
            (*menu.*removal)();
        }
    }
    SortMenus();
}

void MenuManager::DeactivateAll() {
    for (const Ref<MenuComponent>& menu : TopDown()) {
        if (menu) {
            menu->Deactivate();
        }
    }
}

void MenuManager::ActivateAll() {
    for (const Ref<MenuComponent>& menu : std::vector(menuSorted)) {
        if (menu) {
            menu->Activate();
        }
    }
}

void MenuManager::SortMenus() {
    // The sort reads each menu's owner, so null references must go first.
    std::erase(menuSorted, nullptr);
    std::ranges::sort(menuSorted, {}, [](const Ref<MenuComponent>& menu) { return menu->Owner().SiblingIndex(); });
}

bool MenuManager::IsMenuShowing() const {
    return std::ranges::any_of(menuSorted, Shows);
}

bool MenuManager::IsMenuShowing(std::string_view name) const {
    return Shows(GetMenu(name));
}

std::vector<std::string> MenuManager::ShowingMenus() const {
    std::vector<std::string> names;
    for (const Ref<MenuComponent>& menu : menuSorted) {
        if (Shows(menu)) {
            names.push_back(menu->Owner().Name());
        }
    }
    return names;
}

MenuComponent* MenuManager::GetMenu(std::string_view name) const {
    const auto found = menuMap.find(name);
    return found == menuMap.end() ? nullptr : found->second.Get();
}

}  // namespace Korvane::Gui
