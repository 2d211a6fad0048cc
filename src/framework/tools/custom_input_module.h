// The game's input module for the UI: it submits once for each press, and a pushed stick selects a control.
#pragma once

#include "engine/ui/events/standard_input_module.h"

namespace Vek::Tools {

class CustomInputModule : public Engine::Ui::StandardInputModule {
public:
    static bool ShouldIgnoreEventsOnNoFocus();

    void Process() override;

private:
    bool SendSubmitEventToSelectedObject();
    bool WantsSelection() const;
    void SelectHighestControl();

    bool submitButtonState = false;  ///< As last seen with something selected, like the next.
    bool cancelButtonState = false;
};

}  // namespace Vek::Tools
