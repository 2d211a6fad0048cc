// A control that is clicked by a tap or by the submit button.
#pragma once

#include "engine/ui/controls/selectable.h"

namespace Engine::Ui {

class PlainButton : public Selectable, public IPointerClick, public ISubmit {
public:
    static void Describe(Type<PlainButton>& type);

    void OnPointerClick(PointerEvent& event) override;
    void OnSubmit(UiEvent& event) override;

    EventList<> onClick;

private:
    Routine ShowBriefPress();
};

}  // namespace Engine::Ui
