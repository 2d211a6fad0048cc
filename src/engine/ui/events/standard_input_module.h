// The input module for fingers, the mouse, and navigation by named axes and buttons. A module of the game's own can
// derive from it and put its steps together differently.
#pragma once

#include <map>

#include "engine/input/input.h"
#include "engine/ui/events/event_system.h"

namespace Engine::Ui {

class StandardInputModule : public InputModule {
public:
    static void Describe(Type<StandardInputModule>& type);

    void Process() override;
    void Release() override;
    void OnDisable() override { Release(); }
    void OnApplicationFocus(bool hasFocus) override;

    // The names of inputs.
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    std::string submitButton = "Submit";
    std::string cancelButton = "Cancel";

protected:
    // The steps of `Process`, in order. Those that send to the selected object say whether the event was used.

    bool SendUpdateToSelected();
    /// False if no finger touches the screen.
    bool ProcessTouches();
    /// Hovering and the wheel. The mouse's button arrives as a finger.
    void ProcessMouse();
    bool SendMoveToSelected();
    bool SendSubmitAndCancelToSelected();

    /// These two send whatever the buttons do.
    bool SendSubmit();
    bool SendCancel();

private:
    void ProcessTouch(const Touch& touch);

    float repeatDelay = 0.5f;     ///< Real seconds before a held direction repeats.
    float repeatInterval = 0.1f;  ///< And between the repeats.

    std::map<int, PointerEvent> fingers;
    PointerEvent mouse;
    int mouseFinger = 0;  ///< While its button is down.
    std::optional<Direction> heldDirection;
    float nextRepeatTime = 0.0f;
};

}  // namespace Engine::Ui
