// The winch lesson: two truck sockets, then only the pine, are offered; after the pull an arrow asks for the release.
#include "engine/physics/rigid_body.h"
#include "interface/hud/game_hud.h"
#include "trucks/winch/winch_manager.h"
#include "tutorial/controller/tutorial_manager.h"
#include "tutorial/guidance/hud_buttons.h"
#include "tutorial/guidance/tutorial_access.h"
#include "tutorial/handlers/action_handler.h"
#include "tutorial/script/sequence_manager.h"

namespace Korvane::Tutorial {

using namespace Engine;
using Guide::Buttons;
using Guide::DestroyArrows;
using Physics::Trucks::WinchManager;

namespace {

// The click handlers below rely on this order: OnTruckWinchSocketsShowed tells the truck's buttons
// from the others by position alone.
constexpr int truckSocketCount = 2;  ///< The active truck's own sockets come first among those offered.

// Null while there is no winch manager, so callers test the result. The coroutines call it again
// after each wait instead of keeping the pointer, because the manager may be gone by the time they
// resume.
WinchManager* Winches() {
    return WinchManager::Instance().Get();
}

/// The arrows of the winch lesson stand above the socket buttons.
void Highlight(Object& target) {
    Guide::Highlight(target, ArrowSide::TOP, 30.0f);
}

// Does nothing while the HUD buttons are missing. OnWinchHintButtonClick switches the preset off
// and OnWinchCreated switches it on again.
void SetLocatorPreset(bool isActive) {
    if (HUDButtons* buttons = Buttons()) {
        buttons->SetPresetState(HUDButtons::Preset::Locator, isActive);
    }
}

/// The on-screen button of an offered socket, while it exists.
Gui::WinchSocketButton* ButtonOf(const WinchManager::OfferedSocket& offered) {
    return offered.button && !offered.button->IsDoomed() ? offered.button->Get<Gui::WinchSocketButton>() : nullptr;
}

// False also when the socket itself is gone, so a button left without its socket is cleared away
// like that of an unwanted target.
bool BelongsToTruck(const WinchManager::OfferedSocket& offered) {
    return offered.socket && offered.socket->AssociatedTruck();
}

}  // namespace

// Climbs from the button to its socket, the socket's body and the parent of the body's object, and
// gives null as soon as one link is missing. The name is matched as a case-sensitive substring:
// "Pine" would fit a parent called "Pine_02" but not "pine_02".
Gui::WinchSocketButton* SocketButtonOnBodyNamed(const Ref<Object>& button, std::string_view name) {
    // Destroyed buttons stay on the offered list until it is rebuilt, and a body may stand at the top of the scene.
    Gui::WinchSocketButton* socketButton =
        button && !button->IsDoomed() ? button->Get<Gui::WinchSocketButton>() : nullptr;
    const Physics::Trucks::WinchSocket* socket = socketButton ? socketButton->WinchSocket() : nullptr;
    const RigidBody* body = socket ? socket->AssociatedBody() : nullptr;
    const Object* parent = body ? body->Owner().Parent() : nullptr;
    return parent && parent->Name().find(name) != std::string::npos ? socketButton : nullptr;
}

// Signed angle in degrees between the two points as seen from the world origin, with height
// ignored. It is positive when turning from +x towards +z: from (1, 0, 0) to (0, 0, 1) the cross
// is 1 and the dot 0, which gives 90, and the swapped pair gives -90.
float GroundAngleAboutOrigin(const Vec3& from, const Vec3& to) {
    const Vec2 a(from.x, from.z);
    const Vec2 b(to.x, to.z);
    const float cross = a.x * b.y - a.y * b.x;
    const float dot = a.x * b.x + a.y * b.y;
    return glm::degrees(std::atan2(cross, dot));
}

// The button and its toggle each hold their own state, so both are set here to keep them in step.
void ActionHandler::SetWinchControlEnabled(bool enabled) {
    HUDButtons* buttons = Buttons();
    if (!buttons) {
        return;
    }
    HUDButtons::SetButtonEnabled(buttons->WinchBtn(), enabled);
    if (Gui::ToggleGroupButton* toggle = buttons->WinchToggle()) {
        toggle->SetInteractable(enabled);
    }
}

void ActionHandler::ActivateWinchButton() {
    HUDButtons* buttons = Buttons();
    if (Ui::PlainButton* winch = buttons ? buttons->WinchBtn() : nullptr) {
        winch->Owner().SetActive(true);
    }
}

void ActionHandler::OnRoadToGarageActionStageStart() {
    HUDButtons* buttons = Buttons();
    if (Ui::PlainButton* winch = buttons ? buttons->WinchBtn() : nullptr) {
        winch->Owner().SetActive(false);
    }
}

// The toggle is switched off before the control is unlocked, so the player finds it unpressed and
// has to press it.
void ActionHandler::SetWinchButtonInteractable() {
    HUDButtons* buttons = Buttons();
    if (Gui::ToggleGroupButton* toggle = buttons ? buttons->WinchToggle() : nullptr) {
        toggle->SetToggled(false);
    }
    SetWinchControlEnabled(true);
}

// Leaves the winch button visible but locked, with no arrows and no sockets on offer, and clears
// the step's flag so that an earlier pass cannot count as this one.
void ActionHandler::OnWinhPopUpStageShowWinchSocket() {
    SetWinchControlEnabled(false);
    DestroyArrows();
    if (WinchManager* winches = Winches()) {
        winches->RemoveAllFromAvailableSokets();
    }
    ActivateWinchButton();
    SequenceManager::SetPredicateFlag(PredicateFlags::FirstWinchStepDone, false);
}

// Takes the lesson back from whichever step it has reached: control off and hidden, arrows gone,
// winch removed, sockets withdrawn. The two stored coroutines are stopped as well, or they could
// act on a lesson that is over.
void ActionHandler::ResetWinchStage() {
    HUDButtons* buttons = Buttons();
    if (Gui::ToggleGroupButton* toggle = buttons ? buttons->WinchToggle() : nullptr) {
        toggle->SetToggled(false);
    }
    SetWinchControlEnabled(false);
    OnRoadToGarageActionStageStart();
    DestroyArrows();
    if (WinchManager* winches = Winches()) {
        if (winches->HasCurrentWinch()) {
            winches->RemoveWinch();
        }
        winches->RemoveAllFromAvailableSokets();
    }
    plantSocket = nullptr;
    // The exchange leaves an empty routine in the member, so no handle to the stopped one is kept.
    std::exchange(winchCoro, {}).Stop();
    std::exchange(waitAvailableSocketsCoro, {}).Stop();
}

// The remembered target is dropped even when a winch exists; the socket choice itself starts only
// without one.
void ActionHandler::OnWinchHintButtonClick() {
    plantSocket = nullptr;
    WinchManager* winches = Winches();
    if (winches && !winches->HasCurrentWinch()) {
        OnWinchSocketsShow();
        SetLocatorPreset(false);  // The truck stands while the player picks the sockets.
    }
}

void ActionHandler::OnWinchSocketsShow() {
    waitAvailableSocketsCoro =
        StartRoutine(WaitForAvailableWinchSocketsAndInvoke(&ActionHandler::OnTruckWinchSocketsShowed));
}

// Tests before it waits, so sockets already on offer are handled without losing a frame. The
// action runs once and the routine ends; until then it looks again at the end of each frame, with
// no time limit.
Routine ActionHandler::WaitForAvailableWinchSocketsAndInvoke(void (ActionHandler::*action)()) {
    for (;;) {
        WinchManager* winches = Winches();
        if (winches && !winches->AvailableWinchSockets().empty()) {
            (this->*action)();
            co_return;
        }
        co_await EndOfFrame();
    }
}

// Keeps the first two live buttons and destroys the rest. Dead entries are skipped without being
// counted: with a dead one followed by A, B and C, the arrows go to A and B, and C is destroyed.
void ActionHandler::OnTruckWinchSocketsShowed() {
    WinchManager* winches = Winches();
    if (!winches) {
        return;
    }
    int index = 0;
    for (const WinchManager::OfferedSocket& offered : winches->AvailableWinchSockets()) {
        Gui::WinchSocketButton* button = ButtonOf(offered);
        if (!button) {
            continue;
        }
        if (index++ < truckSocketCount) {
            Highlight(button->Owner());
            button->OnClick().Add(this, &ActionHandler::OnSelectTruckWinchSocket);
        } else {
            button->Owner().Destroy();
        }
    }
    // By now the index is the number of live buttons found, including those destroyed above.
    if (index < truckSocketCount) {
        Log::Warning("The tutorial's truck offers {} winch sockets; the lesson expects {}", index, truckSocketCount);
    }
    // The control stays locked during the choice; OnWinchCreated unlocks it.
    SetWinchControlEnabled(false);
}

void ActionHandler::OnSelectTruckWinchSocket() {
    DestroyArrows();
    StartRoutine(FindTargetSocketCoro(std::string(winchTargetName)));
}

// The name is taken by value so that the coroutine owns it across its waits. Each step looks for
// the wanted button; until it turns up, buttons that are not the truck's are destroyed, so the
// player cannot pick a wrong target meanwhile.
Routine ActionHandler::FindTargetSocketCoro(std::string name) {
    for (;;) {
        WinchManager* winches = Winches();
        if (!winches) {
            co_return;
        }
        const auto& offered = winches->AvailableWinchSockets();
        const bool isFound = std::ranges::any_of(offered, [&name](const WinchManager::OfferedSocket& socket) {
            return SocketButtonOnBodyNamed(socket.button, name);
        });
        if (isFound) {
            OnPlantSocketFinded(name);
            co_return;
        }
        for (const WinchManager::OfferedSocket& socket : offered) {
            Gui::WinchSocketButton* button = ButtonOf(socket);
            if (button && button != plantSocket.Get() && !BelongsToTruck(socket)) {
                button->Owner().Destroy();
            }
        }
        co_await NextStep();
    }
}

// Two passes are needed: the target must be known before the others are cleared. The first match
// wins, so if two offered sockets fit the name, the second loses its button like any other target.
void ActionHandler::OnPlantSocketFinded(std::string name) {
    WinchManager* winches = Winches();
    if (!winches) {
        return;
    }
    const auto& offered = winches->AvailableWinchSockets();
    for (const WinchManager::OfferedSocket& socket : offered) {
        if (Gui::WinchSocketButton* button = SocketButtonOnBodyNamed(socket.button, name)) {
            plantSocket = button;
            break;
        }
    }
    for (const WinchManager::OfferedSocket& socket : offered) {
        Gui::WinchSocketButton* button = ButtonOf(socket);
        if (!button || button == plantSocket.Get()) {
            continue;
        }
        if (!BelongsToTruck(socket)) {
            button->Owner().Destroy();
        } else {
            // A second thought about the truck's socket starts the choice again.
            button->OnClick().Remove(this, &ActionHandler::OnSelectTruckWinchSocket);
            button->OnClick().Add(this, &ActionHandler::OnWinchSocketsShow);
        }
    }
    // OnSelectPlantWinchSocket takes this handler off again at the click.
    if (plantSocket) {
        Highlight(plantSocket->Owner());
        plantSocket->OnClick().Add(this, &ActionHandler::OnSelectPlantWinchSocket);
    }
}

void ActionHandler::OnSelectPlantWinchSocket() {
    if (plantSocket) {
        plantSocket->OnClick().Remove(this, &ActionHandler::OnSelectPlantWinchSocket);
    }
    DestroyArrows();
}

void ActionHandler::OnWinchCreated() {
    SetLocatorPreset(true);
    SetWinchControlEnabled(true);
}

// Restarted rather than started, so that entering the stage twice does not leave two watchers
// raising the same event.
void ActionHandler::OnWinchRemoveActionStageStart() {
    winchCoro = Restart(winchCoro, WinchNeedsReleaseCoro());
}

void ActionHandler::OnWinchRemoveActionStageFinish() {
    winchCoro.Stop();
}

// Watches the pull and raises onWinchRemoveIconHighlighted once, when it is time to let go. It
// ends by itself when the winch, its manager or either socket disappears.
Routine ActionHandler::WinchNeedsReleaseCoro() {
    WinchManager* winches = Winches();
    if (!winches) {
        co_return;
    }
    // Held as references that turn null when a socket is destroyed, which the loop tests at each
    // step.
    const Ref<Physics::Trucks::WinchSocket> truckSocket = winches->SocketsPair().Item1;
    const Ref<Physics::Trucks::WinchSocket> treeSocket = winches->SocketsPair().Item2;
    float timer = winchReleaseSeconds;
    bool pulled = false;
    for (;;) {
        winches = Winches();
        if (!winches || !winches->HasCurrentWinch() || !truckSocket || !treeSocket) {
            co_return;
        }
        // Latched: once the pull has begun, the timer keeps running even if the player pauses it.
        pulled = pulled || winches->IsWinchPulling();
        if (pulled) {
            timer -= Time::step;
        }
        const Vec3 truckPosition = truckSocket->Owner().Position();
        const Vec3 treePosition = treeSocket->Owner().Position();
        const float distance = glm::distance(truckPosition, treePosition);
        const float angle = GroundAngleAboutOrigin(truckPosition, treePosition);
        // Time running out is enough by itself. The angle and the distance count only after the
        // timer has started to fall, so a truck that already stands close does not bring up the
        // arrow before any pull.
        if (timer <= 0.0f || (timer < winchReleaseSeconds && (angle > 0.0f || distance < winchReleaseDistance))) {
            // The remembered button may be gone by now, so the first socket button among the HUD's
            // world marks takes its place. The event below is raised even if none is found.
            if (!plantSocket) {
                const auto& hud = Gui::GameHud::Instance();
                Object* marks = hud ? hud->WorldToScreenParent() : nullptr;
                plantSocket = marks ? marks->GetInChildren<Gui::WinchSocketButton>() : nullptr;
            }
            if (plantSocket) {
                Highlight(plantSocket->Owner());
            }
            onWinchRemoveIconHighlighted.Raise();
            // Disarms the test: a step taken from the largest float is lost in rounding, so the
            // timer neither reaches 0 nor falls below winchReleaseSeconds again.
            timer = std::numeric_limits<float>::max();
        }
        co_await NextStep();
    }
}

}  // namespace Korvane::Tutorial
