// The control panel of a crane, a loader or a skidder of the active truck: hold buttons that move its joints, toggles
// for the grappler and the anchors, a reset and a finish control. Driving input is blocked while it shows.
#pragma once

#include "engine/audio/audio_clip.h"
#include "framework/shell/camera/orbit_camera_controller.h"
#include "interface/hud/hud_button.h"
#include "interface/widgets/toggled_buttons.h"
#include "trucks/addons/crane.h"

namespace Korvane::Gui {

class CraneMenuHandler final : public Engine::Component {
public:
    using Crane = Physics::Trucks::Crane;
    using OrbitCameraController = Tools::OrbitCamera::OrbitCameraController;

    static constexpr std::string_view menuName = "CraneMenu";
    static constexpr float refreshSeconds = 0.2f;  ///< Game time between looks at the joints' limits.

    static void Describe(Engine::Type<CraneMenuHandler>& type);

    void OnMenuShowed();
    void OnMenuHided();

    // Each forwards to the crane's handler of the same name.
    void OnGrapplerBtnDown();
    void OnRotateBaseLeftBtnDown();
    void OnRotateBaseRightBtnDown();
    void OnRotateBaseBtnUp();
    void OnArm1MoveUpBtnDown();
    void OnArm1MoveDownBtnDown();
    void OnArm1MoveBtnUp();
    void OnArm2MoveUpBtnDown();
    void OnArm2MoveDownBtnDown();
    void OnArm2MoveBtnUp();
    void OnGrapplerRotateLeftBtnDown();
    void OnGrapplerRotateRightBtnDown();
    void OnGrapplerRotateBtnUp();
    void OnPushAnchorsBtn();
    void OnTurnAnchorsBtn();

    void OnResetBtnDown();
    void OnFinishCraneControl();
    void OnCameraDisableButtonDown();
    void OnCameraDisableButtonUp();

    Crane* WorkedCrane() const { return crane.Get(); }
    /// Makes the buttons of joints at their limit non-interactable, and frees the others.
    void RefreshButtons();

    void OnDestroy() override { RemoveCameraListeners(); }

private:
    /// A hold button of a panel: the direction that it moves its joint in, how to ask whether the joint stands at
    /// its limit that way, and what stops the joint.
    struct HoldButton {
        HudButton* button;
        Crane::ControlEventType direction;
        bool (Crane::*isLocked)(Crane::ControlEventType) const;
        void (CraneMenuHandler::*release)();
    };

    void Forward(void (Crane::*action)());
    std::vector<HoldButton> HoldButtonsOf(Crane::CraneType type) const;
    void ResolveCraneType();
    void RefreshUI();
    Engine::Routine RefreshEvery();
    void AddCameraListeners();
    void RemoveCameraListeners();

    // One panel for each kind of crane
    Engine::Ref<Engine::Object> fullControl;
    Engine::Ref<Engine::Object> fullNoAnchorsControl;
    Engine::Ref<Engine::Object> loaderControl;
    Engine::Ref<Engine::Object> skidderCraneControl;
    Engine::Ref<Engine::Object> skidderBladeControl;

    // The toggles that mirror the crane
    Engine::Ref<ToggleGroupButton> loaderGrabBtn;
    Engine::Ref<ToggleGroupButton> grapplerBtn;
    Engine::Ref<ToggleGroupButton> anchorsPushBtn;
    Engine::Ref<ToggleGroupButton> anchorsTurnBtn;

    // The full crane's buttons
    Engine::Ref<HudButton> arm1MoveUpButton;
    Engine::Ref<HudButton> arm1MoveDownButton;
    Engine::Ref<HudButton> arm2MoveUpButton;
    Engine::Ref<HudButton> arm2MoveDownButton;
    Engine::Ref<HudButton> grapplerRotateLeftButton;
    Engine::Ref<HudButton> grapplerRotateRightButton;
    Engine::Ref<HudButton> rotationBaseRotateLeftButton;
    Engine::Ref<HudButton> rotationBaseRotateRightButton;
    // The same without anchors
    Engine::Ref<HudButton> arm1MoveUpButtonNoAnchors;
    Engine::Ref<HudButton> arm1MoveDownButtonNoAnchors;
    Engine::Ref<HudButton> arm2MoveUpButtonNoAnchors;
    Engine::Ref<HudButton> arm2MoveDownButtonNoAnchors;
    Engine::Ref<HudButton> grapplerRotateLeftButtonNoAnchors;
    Engine::Ref<HudButton> grapplerRotateRightButtonNoAnchors;
    Engine::Ref<HudButton> rotationBaseRotateLeftButtonNoAnchors;
    Engine::Ref<HudButton> rotationBaseRotateRightButtonNoAnchors;
    // The loader's
    Engine::Ref<HudButton> loaderArm1MoveUpButton;
    Engine::Ref<HudButton> loaderArm1MoveDownButton;
    Engine::Ref<HudButton> loaderArm2MoveUpButton;
    Engine::Ref<HudButton> loaderArm2MoveDownButton;
    // The skidder crane's
    Engine::Ref<HudButton> skidderCraneArm1MoveUpButton;
    Engine::Ref<HudButton> skidderCraneArm1MoveDownButton;
    Engine::Ref<HudButton> skidderCraneGrapplerRotateLeftButton;
    Engine::Ref<HudButton> skidderCraneGrapplerRotateRightButton;
    // The skidder blade's
    Engine::Ref<HudButton> skidderBladeArm1MoveUpButton;
    Engine::Ref<HudButton> skidderBladeArm1MoveDownButton;

    std::shared_ptr<Engine::AudioClip> resetCraneAudioClip;
    std::string cameraDisableButtonName;  ///< The input button that holds the crane's camera still.

    Engine::Ref<Crane> crane;
    Engine::Ref<OrbitCameraController> craneOrbitCamera;
    Engine::RoutineHandle refreshing;
    bool isListening = false;
};

}  // namespace Korvane::Gui
