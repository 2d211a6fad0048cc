// What the maps' whole-game runs share at a lumber mill.
#pragma once

#include "play/player/player.h"

namespace Korvane::Testing {

class MillPlay : public ::Testing::Player {
protected:
    /// A truck that stops in a mill with logs on is offered to unload them there, and the player takes the offer. A
    /// truck that coasted in a moment sees it come up, and the next touch of a pedal takes it away again; the player
    /// then opens the mill's menu with the station key and unloads there.
    void AcceptTheMillsOffer() {
        if (RunUntil([] { return SeesText("Unload the logs at the mill?"); }, 3.0)) {
            Tap("MessageMenu/OkButton");
            return;
        }
        PressKey("g");
        Tap("LumberMillMenu/UnloadBtn");
        if (CanTap("LumberMillMenu/CloseBtn")) {  // A mill that has all it needs may end the map and take the menu.
            Tap("LumberMillMenu/CloseBtn");
        }
    }
};

}  // namespace Korvane::Testing
