// The button over a winch socket: the player taps the truck's socket first, then a target's, and the winched one
// again to let go.
#pragma once

#include "engine/ui/events/events.h"
#include "interface/hotkeys/camera_selectable.h"
#include "interface/hud/world_marks.h"
#include "trucks/winch/winch_socket.h"

namespace Korvane::Gui {

/// Made and destroyed by the winch manager. Exactly one of its three looks shows.
class WinchSocketButton final : public WorldToScreenGraphic, public Engine::Ui::IPointerClick {
public:
    static void Describe(Engine::Type<WinchSocketButton>& type);

    Physics::Trucks::WinchSocket* WinchSocket() const { return winchSocket.Get(); }
    void SetWinchSocket(Physics::Trucks::WinchSocket* socket) { winchSocket = socket; }
    bool IsSelected() const { return isSelected; }
    bool IsWinched() const { return isWinched; }
    /// Raised after every tap.
    Engine::Event<>& OnClick() { return onClick; }

    void OnPointerClick(Engine::Ui::PointerEvent& event) override;
    void Select();
    void Deselect();

private:
    enum class Look { None, Available, Selected, Winched };

    void OnFirstFrame() override;
    Engine::Routine Init();
    void Show(Look look);

    Engine::Ref<Engine::Ui::Image> available;
    Engine::Ref<Engine::Ui::Image> selected;
    Engine::Ref<Engine::Ui::Image> winched;
    Engine::Ref<CameraSelectable> cameraSelectable;
    Engine::Ref<Physics::Trucks::WinchSocket> winchSocket;
    bool isSelected = false;
    bool isWinched = false;
    Engine::Event<> onClick;
};

}  // namespace Korvane::Gui
