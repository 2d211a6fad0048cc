// The root of every menu. Menus are opened and closed by name, through the `MenuManager`.
#pragma once

#include "engine/scene/prelude.h"
#include "framework/tools/scene/canvas_group_locker.h"

namespace Korvane::Gui {

/// A menu can show without being active: only the one on top has the focus.
class MenuComponent : public Engine::Component {
public:
    static void Describe(Engine::Type<MenuComponent>& type);

    /// While a modal menu shows, the canvas groups outside it are locked.
    bool IsModal() const { return isModal; }
    /// For the next showing; one that shows keeps what it locked until it goes.
    void SetModal(bool value) { isModal = value; }
    bool IsShowing() const { return Owner().IsActiveInTree() && IsEnabled(); }
    /// Whether it has the focus.
    bool IsActive() const { return isActive; }
    void SetIsActive(bool value) { isActive = value; }

    virtual void Init();
    virtual void Show();
    /// Remembers the pad's selection for the next showing.
    virtual void Hide();
    virtual void Close();

    /// Takes the focus. With a pad it selects the control that it remembers, or else its first.
    void Activate();
    void Deactivate();
    /// With a pad, selects its first navigable control, unless the selection is inside it already.
    void SelectChild();
    void DeselectChild();
    void ResetLastSelected() { lastSelected = nullptr; }

    Engine::EventList<>& OnMenuActivated() { return onMenuActivated; }
    Engine::EventList<>& OnMenuDeactivated() { return onMenuDeactivated; }
    Engine::EventList<>& OnMenuShowed() { return onMenuShowed; }
    Engine::EventList<>& OnMenuHided() { return onMenuHided; }
    Engine::EventList<>& OnMenuClosed() { return onMenuClosed; }

private:
    /// The current selection if it lies in this menu, or else null.
    Engine::Object* SelectedChild() const;

    bool isModal = true;
    bool isLocking = false;  ///< This showing locked the canvas groups outside it.
    Engine::EventList<> onMenuActivated;
    Engine::EventList<> onMenuDeactivated;
    Engine::EventList<> onMenuShowed;
    Engine::EventList<> onMenuHided;
    Engine::EventList<> onMenuClosed;

    Vek::Tools::CanvasGroupLocker canvasGroupLocker;
    Engine::Ref<Engine::Object> lastSelected;
    bool isActive = false;
};

}  // namespace Korvane::Gui
