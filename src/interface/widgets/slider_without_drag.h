// A slider that a press or the pad sets, and that a drag leaves where it is.
#pragma once

#include "engine/ui/controls/slider.h"

namespace Korvane::Gui {

class SliderWithoutDrag final : public Engine::Ui::Slider {
public:
    void OnDrag(Engine::Ui::PointerEvent&) override {}
};

}  // namespace Korvane::Gui
