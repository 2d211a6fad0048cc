/*
 * Runs the crane panel from show to hide. Showing it looks up the active truck's crane and orbit
 * camera, blocks truck input, picks the panel for the crane's type and starts a routine that
 * watches the joints' limits. Presses travel through Forward to the crane; RefreshButtons works
 * the other way, reading the lock states to disable and release buttons whose joint can go no
 * further. The crane reference ties these paths together and may be null, so they check it before
 * use. Hiding must undo the input block, the camera hold, the listeners and the routine.
 */
#include "interface/crane/crane_menu_handler.h"

#include "framework/services/services_manager.h"
#include "interface/hud/game_hud.h"
#include "interface/menus/menu_manager.h"
#include "interface/widgets/gui_sound_manager.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Gui {

using namespace Engine;
using Physics::Trucks::TruckControl;
using Vek::Services::ServicesManager;
using Direction = Physics::Trucks::Crane::ControlEventType;
using CraneType = Physics::Trucks::Crane::CraneType;

namespace {

// Without a truck control instance there is no input to block, and the call does nothing.
void SetBlockUserInput(bool value) {
    if (const auto& control = TruckControl::Instance()) {
        control->SetBlockUserInput(value);
    }
}

// Switches the toggle's whole object, not just its state. An unassigned toggle is skipped, so a
// layout may leave it out.
void ShowToggle(const Ref<ToggleGroupButton>& toggle, bool isShown) {
    if (toggle) {
        toggle->Owner().SetActive(isShown);
    }
}

// Copies a state of the crane into the toggle. It does so without notifying, so that showing the
// state is not taken for a press and sent back to the crane as a command.
void MirrorToggle(const Ref<ToggleGroupButton>& toggle, bool value) {
    if (toggle) {
        toggle->SetToggledWithoutNotify(value);
    }
}

}  // namespace

// Binds members to the names by which they are looked up; the strings do not follow when a member
// is renamed. The two camera button handlers are absent because AddCameraListeners attaches them
// in code.
void CraneMenuHandler::Describe(Engine::Type<CraneMenuHandler>& type) {
    type.Field("fullControl", &CraneMenuHandler::fullControl)
        .Field("fullNoAnchorsControl", &CraneMenuHandler::fullNoAnchorsControl)
        .Field("loaderControl", &CraneMenuHandler::loaderControl)
        .Field("skidderCraneControl", &CraneMenuHandler::skidderCraneControl)
        .Field("skidderBladeControl", &CraneMenuHandler::skidderBladeControl)
        .Field("loaderGrabBtn", &CraneMenuHandler::loaderGrabBtn)
        .Field("grapplerBtn", &CraneMenuHandler::grapplerBtn)
        .Field("anchorsPushBtn", &CraneMenuHandler::anchorsPushBtn)
        .Field("anchorsTurnBtn", &CraneMenuHandler::anchorsTurnBtn)
        .Field("arm1MoveUpButton", &CraneMenuHandler::arm1MoveUpButton)
        .Field("arm1MoveDownButton", &CraneMenuHandler::arm1MoveDownButton)
        .Field("arm2MoveUpButton", &CraneMenuHandler::arm2MoveUpButton)
        .Field("arm2MoveDownButton", &CraneMenuHandler::arm2MoveDownButton)
        .Field("grapplerRotateLeftButton", &CraneMenuHandler::grapplerRotateLeftButton)
        .Field("grapplerRotateRightButton", &CraneMenuHandler::grapplerRotateRightButton)
        .Field("rotationBaseRotateLeftButton", &CraneMenuHandler::rotationBaseRotateLeftButton)
        .Field("rotationBaseRotateRightButton", &CraneMenuHandler::rotationBaseRotateRightButton)
        .Field("arm1MoveUpButtonNoAnchors", &CraneMenuHandler::arm1MoveUpButtonNoAnchors)
        .Field("arm1MoveDownButtonNoAnchors", &CraneMenuHandler::arm1MoveDownButtonNoAnchors)
        .Field("arm2MoveUpButtonNoAnchors", &CraneMenuHandler::arm2MoveUpButtonNoAnchors)
        .Field("arm2MoveDownButtonNoAnchors", &CraneMenuHandler::arm2MoveDownButtonNoAnchors)
        .Field("grapplerRotateLeftButtonNoAnchors", &CraneMenuHandler::grapplerRotateLeftButtonNoAnchors)
        .Field("grapplerRotateRightButtonNoAnchors", &CraneMenuHandler::grapplerRotateRightButtonNoAnchors)
        .Field("rotationBaseRotateLeftButtonNoAnchors", &CraneMenuHandler::rotationBaseRotateLeftButtonNoAnchors)
        .Field("rotationBaseRotateRightButtonNoAnchors", &CraneMenuHandler::rotationBaseRotateRightButtonNoAnchors)
        .Field("loaderArm1MoveUpButton", &CraneMenuHandler::loaderArm1MoveUpButton)
        .Field("loaderArm1MoveDownButton", &CraneMenuHandler::loaderArm1MoveDownButton)
        .Field("loaderArm2MoveUpButton", &CraneMenuHandler::loaderArm2MoveUpButton)
        .Field("loaderArm2MoveDownButton", &CraneMenuHandler::loaderArm2MoveDownButton)
        .Field("skidderCraneArm1MoveUpButton", &CraneMenuHandler::skidderCraneArm1MoveUpButton)
        .Field("skidderCraneArm1MoveDownButton", &CraneMenuHandler::skidderCraneArm1MoveDownButton)
        .Field("skidderCraneGrapplerRotateLeftButton", &CraneMenuHandler::skidderCraneGrapplerRotateLeftButton)
        .Field("skidderCraneGrapplerRotateRightButton", &CraneMenuHandler::skidderCraneGrapplerRotateRightButton)
        .Field("skidderBladeArm1MoveUpButton", &CraneMenuHandler::skidderBladeArm1MoveUpButton)
        .Field("skidderBladeArm1MoveDownButton", &CraneMenuHandler::skidderBladeArm1MoveDownButton)
        .Field("resetCraneAudioClip", &CraneMenuHandler::resetCraneAudioClip)
        .Field("cameraDisableButtonName", &CraneMenuHandler::cameraDisableButtonName)
        .Method("OnMenuShowed", &CraneMenuHandler::OnMenuShowed)
        .Method("OnMenuHided", &CraneMenuHandler::OnMenuHided)
        .Method("OnGrapplerBtnDown", &CraneMenuHandler::OnGrapplerBtnDown)
        .Method("OnRotateBaseLeftBtnDown", &CraneMenuHandler::OnRotateBaseLeftBtnDown)
        .Method("OnRotateBaseRightBtnDown", &CraneMenuHandler::OnRotateBaseRightBtnDown)
        .Method("OnRotateBaseBtnUp", &CraneMenuHandler::OnRotateBaseBtnUp)
        .Method("OnArm1MoveUpBtnDown", &CraneMenuHandler::OnArm1MoveUpBtnDown)
        .Method("OnArm1MoveDownBtnDown", &CraneMenuHandler::OnArm1MoveDownBtnDown)
        .Method("OnArm1MoveBtnUp", &CraneMenuHandler::OnArm1MoveBtnUp)
        .Method("OnArm2MoveUpBtnDown", &CraneMenuHandler::OnArm2MoveUpBtnDown)
        .Method("OnArm2MoveDownBtnDown", &CraneMenuHandler::OnArm2MoveDownBtnDown)
        .Method("OnArm2MoveBtnUp", &CraneMenuHandler::OnArm2MoveBtnUp)
        .Method("OnGrapplerRotateLeftBtnDown", &CraneMenuHandler::OnGrapplerRotateLeftBtnDown)
        .Method("OnGrapplerRotateRightBtnDown", &CraneMenuHandler::OnGrapplerRotateRightBtnDown)
        .Method("OnGrapplerRotateBtnUp", &CraneMenuHandler::OnGrapplerRotateBtnUp)
        .Method("OnPushAnchorsBtn", &CraneMenuHandler::OnPushAnchorsBtn)
        .Method("OnTurnAnchorsBtn", &CraneMenuHandler::OnTurnAnchorsBtn)
        .Method("OnResetBtnDown", &CraneMenuHandler::OnResetBtnDown)
        .Method("OnFinishCraneControl", &CraneMenuHandler::OnFinishCraneControl);
}

// Showing and hiding

void CraneMenuHandler::OnMenuShowed() {
    // The crane is looked up once per showing and kept until the menu hides. A change of the
    // active truck in between does not change which crane the buttons work.
    const Physics::Trucks::Truck* truck = Physics::Trucks::FindActiveTruck();
    crane = truck ? truck->AddonsManager().ActiveCrane() : nullptr;
    // Inactive objects are searched too, so the camera is found even if it is switched off at this
    // moment.
    craneOrbitCamera = crane ? crane->Owner().GetInChildren<OrbitCameraController>(Search::WithInactive) : nullptr;
    SetBlockUserInput(true);
    // The crane has to be set before this step and the next: both read its type and state, and a
    // null crane hides the panels.
    ResolveCraneType();
    RefreshUI();
    AddCameraListeners();
    refreshing = Restart(refreshing, RefreshEvery());
}

void CraneMenuHandler::OnMenuHided() {
    SetBlockUserInput(false);
    RemoveCameraListeners();
    // The camera button may still be held when the menu hides. Its release would no longer arrive
    // once the listeners are gone, so the axis input is given back here, before the reference is
    // dropped.
    if (craneOrbitCamera) {
        craneOrbitCamera->SetAxisInputEnabled(true);
    }
    craneOrbitCamera = nullptr;
    crane = nullptr;
    refreshing.Stop();
}

// Shows the one panel that matches the crane's type and hides the others. Without a crane the type
// is an empty optional, which equals no kind, so the panels and the shared toggles are all hidden.
void CraneMenuHandler::ResolveCraneType() {
    const std::optional<CraneType> type = crane ? std::optional(crane->Type()) : std::nullopt;
    const std::pair<const Ref<Object>&, CraneType> panels[] = {
        {fullControl, CraneType::FULL},
        {loaderControl, CraneType::LOADER},
        {skidderCraneControl, CraneType::SKIDDER_CRANE},
        {skidderBladeControl, CraneType::SKIDDER_BLADE},
        {fullNoAnchorsControl, CraneType::FULL_NO_ANCHORS},
    };
    for (const auto& [panel, kind] : panels) {
        if (panel) {
            panel->SetActive(type == kind);
        }
    }
    // The toggles are shared by the panels: each shows for the kinds that have what it works.
    const bool hasGrapple =
        type == CraneType::FULL || type == CraneType::FULL_NO_ANCHORS || type == CraneType::SKIDDER_CRANE;
    // For example, FULL shows the grappler toggle and both anchor toggles, FULL_NO_ANCHORS the
    // grappler toggle alone, LOADER only its own grab toggle, and SKIDDER_BLADE none of the four.
    ShowToggle(grapplerBtn, hasGrapple);
    ShowToggle(loaderGrabBtn, type == CraneType::LOADER);
    ShowToggle(anchorsTurnBtn, type == CraneType::FULL);
    ShowToggle(anchorsPushBtn, type == CraneType::FULL);
}

// Brings toggles and hold buttons in line with the crane. It runs on showing and after a reset;
// the routine repeats only the button part, so the toggles are not read again in between.
void CraneMenuHandler::RefreshUI() {
    if (crane) {
        // Both grab toggles mirror the same grappler state. ResolveCraneType shows at most one of
        // them, so the hidden one does no harm.
        MirrorToggle(loaderGrabBtn, crane->IsGrapplerOpened());
        MirrorToggle(grapplerBtn, crane->IsGrapplerOpened());
        MirrorToggle(anchorsPushBtn, crane->IsAnchorsPushed());
        MirrorToggle(anchorsTurnBtn, crane->IsAnchorsTurned());
    }
    RefreshButtons();
}

// Has no end of its own: OnMenuHided stops it through the handle. A joint that reaches its limit
// just after a look keeps an enabled button until the next one, about 0.2 seconds of game time
// later.
Routine CraneMenuHandler::RefreshEvery() {
    for (;;) {
        RefreshButtons();
        co_await GameSeconds(refreshSeconds);
    }
}

// The lock of each direction

std::vector<CraneMenuHandler::HoldButton> CraneMenuHandler::HoldButtonsOf(CraneType type) const {
    using C = Crane;
    using H = CraneMenuHandler;
    // Both full panels have the same eight controls, so one lambda builds the list for either set.
    // The parameters share one type, and a swapped pair would compile: note that the base takes
    // right before left, but the grappler left before right.
    const auto full = [](const Ref<HudButton>& arm1Up, const Ref<HudButton>& arm1Down, const Ref<HudButton>& arm2Up,
                         const Ref<HudButton>& arm2Down, const Ref<HudButton>& baseRight,
                         const Ref<HudButton>& baseLeft, const Ref<HudButton>& grapplerLeft,
                         const Ref<HudButton>& grapplerRight) {
        // The directions must agree with what the crane locks. Up is NEGATIVE for both arms; for
        // the base right is NEGATIVE, while for the grappler left is. A wrong sign would disable
        // the button that leads away from the limit and leave the other enabled.
        return std::vector<HoldButton>{
            {arm1Up.Get(), Direction::NEGATIVE, &C::GetArm1LockState, &H::OnArm1MoveBtnUp},
            {arm1Down.Get(), Direction::POSITIVE, &C::GetArm1LockState, &H::OnArm1MoveBtnUp},
            {arm2Up.Get(), Direction::NEGATIVE, &C::GetArm2LockState, &H::OnArm2MoveBtnUp},
            {arm2Down.Get(), Direction::POSITIVE, &C::GetArm2LockState, &H::OnArm2MoveBtnUp},
            {baseRight.Get(), Direction::NEGATIVE, &C::GetRotationBaseLockState, &H::OnRotateBaseBtnUp},
            {baseLeft.Get(), Direction::POSITIVE, &C::GetRotationBaseLockState, &H::OnRotateBaseBtnUp},
            {grapplerLeft.Get(), Direction::NEGATIVE, &C::GetGrapplerLockState, &H::OnGrapplerRotateBtnUp},
            {grapplerRight.Get(), Direction::POSITIVE, &C::GetGrapplerLockState, &H::OnGrapplerRotateBtnUp},
        };
    };
    // Only the joints that the kind has are listed: the loader has two arms, the skidder crane one
    // arm and the grappler rotation, the blade one arm. A new kind needs a case here and a panel
    // in ResolveCraneType, or its buttons are never locked.
    switch (type) {
        case CraneType::FULL:
            return full(arm1MoveUpButton, arm1MoveDownButton, arm2MoveUpButton, arm2MoveDownButton,
                        rotationBaseRotateRightButton, rotationBaseRotateLeftButton, grapplerRotateLeftButton,
                        grapplerRotateRightButton);
        case CraneType::FULL_NO_ANCHORS:
            return full(arm1MoveUpButtonNoAnchors, arm1MoveDownButtonNoAnchors, arm2MoveUpButtonNoAnchors,
                        arm2MoveDownButtonNoAnchors, rotationBaseRotateRightButtonNoAnchors,
                        rotationBaseRotateLeftButtonNoAnchors, grapplerRotateLeftButtonNoAnchors,
                        grapplerRotateRightButtonNoAnchors);
        case CraneType::LOADER:
            return {
                {loaderArm1MoveUpButton.Get(), Direction::NEGATIVE, &C::GetArm1LockState, &H::OnArm1MoveBtnUp},
                {loaderArm1MoveDownButton.Get(), Direction::POSITIVE, &C::GetArm1LockState, &H::OnArm1MoveBtnUp},
                {loaderArm2MoveUpButton.Get(), Direction::NEGATIVE, &C::GetArm2LockState, &H::OnArm2MoveBtnUp},
                {loaderArm2MoveDownButton.Get(), Direction::POSITIVE, &C::GetArm2LockState, &H::OnArm2MoveBtnUp},
            };
        case CraneType::SKIDDER_CRANE:
            return {
                {skidderCraneArm1MoveUpButton.Get(), Direction::NEGATIVE, &C::GetArm1LockState, &H::OnArm1MoveBtnUp},
                {skidderCraneArm1MoveDownButton.Get(), Direction::POSITIVE, &C::GetArm1LockState, &H::OnArm1MoveBtnUp},
                {skidderCraneGrapplerRotateLeftButton.Get(), Direction::NEGATIVE, &C::GetGrapplerLockState,
                 &H::OnGrapplerRotateBtnUp},
                {skidderCraneGrapplerRotateRightButton.Get(), Direction::POSITIVE, &C::GetGrapplerLockState,
                 &H::OnGrapplerRotateBtnUp},
            };
        case CraneType::SKIDDER_BLADE:
            return {
                {skidderBladeArm1MoveUpButton.Get(), Direction::NEGATIVE, &C::GetArm1LockState, &H::OnArm1MoveBtnUp},
                {skidderBladeArm1MoveDownButton.Get(), Direction::POSITIVE, &C::GetArm1LockState, &H::OnArm1MoveBtnUp},
            };
    }
    // A type without a case gets an empty list, so RefreshButtons has nothing to do for it.
    return {};
}

// Compares each button with its joint's lock and acts only on a difference. The list is built anew
// on each call, so the raw button pointers in it are not kept between looks.
void CraneMenuHandler::RefreshButtons() {
    if (!crane) {
        return;
    }
    for (const HoldButton& hold : HoldButtonsOf(crane->Type())) {
        // A button that is not assigned in the layout is left out; the others still work.
        if (!hold.button) {
            continue;
        }
        // Calls the lock query of this button's joint through the member pointer. The direction
        // matters: an arm at its upper limit locks only the query for NEGATIVE, so the down button
        // stays usable.
        const bool locked = (crane.Get()->*hold.isLocked)(hold.direction);
        // Equal values mean the button is out of date. Interactable and locked: it is disabled and
        // the joint released. Not interactable and not locked: it is enabled again. A button
        // already disabled for a locked joint is passed over, so the release is sent once and not
        // on every look.
        if (hold.button->Interactable() == locked) {
            hold.button->SetInteractable(!locked);
            if (locked) {
                // The finger may still be down: the joint stops all the same.
                (this->*hold.release)();
            }
        }
        // The calls above may lead to the crane going away. Without this check the next pass would
        // call a lock query through a null pointer.
        if (!crane) {
            return;
        }
    }
}

// The camera hold

void CraneMenuHandler::AddCameraListeners() {
    // An empty button name means that the panel has no camera hold. The flag keeps a second
    // showing without a hide from adding the listeners twice.
    if (cameraDisableButtonName.empty() || !ServicesManager::Instance() || isListening) {
        return;
    }
    auto& input = ServicesManager::Instance()->Input();
    input.OnButtonDownAddListener(cameraDisableButtonName, {this, &CraneMenuHandler::OnCameraDisableButtonDown});
    input.OnButtonUpAddListener(cameraDisableButtonName, {this, &CraneMenuHandler::OnCameraDisableButtonUp});
    isListening = true;
}

// Runs on hide and on destruction, so the input service does not keep a listener to a destroyed
// component. The flag makes a second call harmless.
void CraneMenuHandler::RemoveCameraListeners() {
    if (!isListening || !ServicesManager::Instance()) {
        return;
    }
    auto& input = ServicesManager::Instance()->Input();
    // Name, object and method must be the same as those given when adding, so the button name must
    // not change while listening.
    input.OnButtonDownRemoveListener(cameraDisableButtonName, {this, &CraneMenuHandler::OnCameraDisableButtonDown});
    input.OnButtonUpRemoveListener(cameraDisableButtonName, {this, &CraneMenuHandler::OnCameraDisableButtonUp});
    isListening = false;
}

// Holding the button stops the orbit camera from following the axis input; letting go gives it
// back.
void CraneMenuHandler::OnCameraDisableButtonDown() {
    if (craneOrbitCamera) {
        craneOrbitCamera->SetAxisInputEnabled(false);
    }
}

void CraneMenuHandler::OnCameraDisableButtonUp() {
    if (craneOrbitCamera) {
        craneOrbitCamera->SetAxisInputEnabled(true);
    }
}

// Reset and finish

void CraneMenuHandler::OnResetBtnDown() {
    if (!crane) {
        return;
    }
    crane->ResetCrane();
    // The reset may change the grappler, the anchors and the joints' locks, so toggles and buttons
    // are read again at once.
    RefreshUI();
    PlayGuiSound(resetCraneAudioClip);
}

// With a HUD and a crane, the HUD ends the crane control for that crane. If either is missing, the
// menu is closed by its name, so the player can still leave the panel.
void CraneMenuHandler::OnFinishCraneControl() {
    const auto& hud = GameHud::Instance();
    if (hud && crane) {
        hud->HideCraneControl(*crane);
    } else if (const auto& menus = MenuManager::Instance()) {
        menus->Close(std::string(menuName));
    }
}

// Forwards to the crane

void CraneMenuHandler::Forward(void (Crane::*action)()) {
    // Common path of the button handlers below. A press without a crane is dropped.
    if (Crane* worked = crane.Get()) {
        (worked->*action)();
    }
}

void CraneMenuHandler::OnGrapplerBtnDown() {
    Forward(&Crane::OnGrapplerBtnDown);
}

void CraneMenuHandler::OnRotateBaseLeftBtnDown() {
    Forward(&Crane::OnRotateBaseLeftBtnDown);
}

void CraneMenuHandler::OnRotateBaseRightBtnDown() {
    Forward(&Crane::OnRotateBaseRightBtnDown);
}

void CraneMenuHandler::OnRotateBaseBtnUp() {
    Forward(&Crane::OnRotateBaseBtnUp);
}

void CraneMenuHandler::OnArm1MoveUpBtnDown() {
    Forward(&Crane::OnArm1MoveUpBtnDown);
}

void CraneMenuHandler::OnArm1MoveDownBtnDown() {
    Forward(&Crane::OnArm1MoveDownBtnDown);
}

// Serves both arm 1 directions, and RefreshButtons calls it too when the joint locks. The crane
// may thus get a release while the finger is down and another when it lifts. The same holds for
// the other release handlers.
void CraneMenuHandler::OnArm1MoveBtnUp() {
    Forward(&Crane::OnArm1MoveBtnUp);
}

void CraneMenuHandler::OnArm2MoveUpBtnDown() {
    Forward(&Crane::OnArm2MoveUpBtnDown);
}

void CraneMenuHandler::OnArm2MoveDownBtnDown() {
    Forward(&Crane::OnArm2MoveDownBtnDown);
}

void CraneMenuHandler::OnArm2MoveBtnUp() {
    Forward(&Crane::OnArm2MoveBtnUp);
}

void CraneMenuHandler::OnGrapplerRotateLeftBtnDown() {
    Forward(&Crane::OnGrapplerRotateLeftBtnDown);
}

void CraneMenuHandler::OnGrapplerRotateRightBtnDown() {
    Forward(&Crane::OnGrapplerRotateRightBtnDown);
}

void CraneMenuHandler::OnGrapplerRotateBtnUp() {
    Forward(&Crane::OnGrapplerRotateBtnUp);
}

// The anchor handlers of the crane are named without the Btn suffix.
void CraneMenuHandler::OnPushAnchorsBtn() {
    Forward(&Crane::OnPushAnchors);
}

void CraneMenuHandler::OnTurnAnchorsBtn() {
    Forward(&Crane::OnTurnAnchors);
}

}  // namespace Korvane::Gui
