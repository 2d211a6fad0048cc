/*
 * Turns taps on socket buttons into a pair of sockets and then a winch. The pair lives in the
 * winch manager and is shared by all the buttons: the first tap fills Item1 through Select, a tap
 * on another button fills Item2 and creates the winch, and a tap on the selected button undoes the
 * choice through Deselect. Each button keeps its own selected and winched flags, from which Init
 * picks the look.
 */
#include "interface/hud/winch_socket_button.h"

#include "trucks/control/trucks_manager.h"
#include "trucks/winch/winch_manager.h"

namespace Korvane::Gui {

using namespace Engine;
using Physics::Trucks::FindActiveTruck;
using Physics::Trucks::Truck;
using Physics::Trucks::WinchManager;

void WinchSocketButton::Describe(Type<WinchSocketButton>& type) {
    type.Base<WorldToScreenGraphic>()
        .Field("available", &WinchSocketButton::available)
        .Field("selected", &WinchSocketButton::selected)
        .Field("winched", &WinchSocketButton::winched);
}

void WinchSocketButton::OnFirstFrame() {
    cameraSelectable = Owner().Get<CameraSelectable>();
    // No look shows until Init has placed the button, so it is not seen at a stale position for
    // the first step.
    Show(Look::None);
    StartRoutine(Init());
}

/// Waits a step, so that the socket stands where its body has just been moved to.
Routine WinchSocketButton::Init() {
    co_await NextStep();
    InitializeWorldToScreen(winchSocket ? &winchSocket->Owner() : nullptr, Camera::Main());
    // The flags are read after the wait, so a Select made in the meantime still shows.
    Show(isWinched ? Look::Winched : isSelected ? Look::Selected : Look::Available);
    if (winchSocket && WorldCamera()) {
        const Vec3 screen = WorldCamera()->WorldToScreenPoint(winchSocket->Owner().Position());
        Owner().SetPosition({screen.x, screen.y, Owner().Position().z});
    }
}

void WinchSocketButton::Show(Look look) {
    const auto show = [](const Ref<Ui::Image>& image, bool on) {
        if (image) {
            image->Owner().SetActive(on);
        }
    };
    show(available, look == Look::Available);
    show(selected, look == Look::Selected);
    show(winched, look == Look::Winched);
}

void WinchSocketButton::OnPointerClick(Ui::PointerEvent& /*event*/) {
    const auto& manager = WinchManager::Instance();
    if (!manager || !winchSocket) {
        return;
    }
    WinchManager::SocketPair& pair = manager->SocketsPair();
    if (isWinched) {
        manager->RemoveWinch();
    } else if (!isSelected && !pair.Item1) {
        // The order of the branches matters. Only a selected button reaches Deselect, since an
        // unselected one with Item1 empty is taken here. The last branch is left with an
        // unselected button while another socket is Item1, which is the second end of the winch.
        Select();
    } else if (!pair.Item1 || isSelected) {
        Deselect();
    } else {
        pair.Item1->SetLocatorActive(false);
        pair.Item2 = winchSocket;
        manager->CreateWinch();
        manager->HideAllSocketPointsButConnectedBody();
        isWinched = true;
        Show(Look::Winched);
    }
    onClick.Raise();
}

void WinchSocketButton::Select() {
    const auto& manager = WinchManager::Instance();
    if (cameraSelectable) {
        cameraSelectable->SetEnabled(false);
    }
    Show(Look::Selected);
    manager->SocketsPair().Item1 = winchSocket;
    isSelected = true;
    // The truck's other sockets are withdrawn, so the second tap cannot join the truck to itself.
    if (Truck* truck = winchSocket->AssociatedTruck()) {
        for (const Ref<Physics::Trucks::WinchSocket>& socket : truck->TruckWinchSockets()) {
            if (socket && socket != winchSocket) {
                manager->RemoveFromAvailableSokets(*socket);
            }
        }
    }
    winchSocket->SetLocatorActive(true);
}

void WinchSocketButton::Deselect() {
    const auto& manager = WinchManager::Instance();
    // A local reference is kept because clearing the available sockets below may take this
    // button's own state with it.
    const Ref<Physics::Trucks::WinchSocket> socket = winchSocket;
    if (cameraSelectable) {
        cameraSelectable->SetEnabled(true);
    }
    Show(Look::Available);
    isSelected = false;
    manager->SocketsPair().Item1 = nullptr;
    // The list is emptied before the active truck offers its sockets again, or the fresh ones
    // would be removed too.
    manager->RemoveAllFromAvailableSokets();
    if (Truck* truck = FindActiveTruck()) {
        truck->ShowWinchSockets();
    }
    if (socket) {
        socket->SetLocatorActive(false);
    }
}

}  // namespace Korvane::Gui
