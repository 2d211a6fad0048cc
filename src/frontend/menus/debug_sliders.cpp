/*
 * Connects sliders at wake-up: three of them to the debug parameters through `FrontendPorts`, and
 * a single one to a text that shows its number.
 */
#include "frontend/menus/debug_sliders.h"

#include "frontend/ports.h"

namespace Korvane::Gui {

using namespace Engine;
using FrontendPorts::DebugParameter;

void DebugSettings::Describe(Type<DebugSettings>& type) {
    type.Field("steerSoftness", &DebugSettings::steerSoftness)
        .Field("steerMult", &DebugSettings::steerMult)
        .Field("cameraSpeed", &DebugSettings::cameraSpeed);
}

void DebugSettings::OnWake() {
    const std::pair<Ui::Slider*, DebugParameter> sliders[] = {{steerSoftness.Get(), DebugParameter::SteerSoftness},
                                                              {steerMult.Get(), DebugParameter::SteerMult},
                                                              {cameraSpeed.Get(), DebugParameter::CameraSpeed}};
    // A slider that is not assigned is skipped, and the others still work.
    for (const auto& [slider, parameter] : sliders) {
        if (slider) {
            // The parameter is captured by value, because the local table is gone by the time the
            // slider moves.
            slider->onValueChanged.Add(
                this, [parameter](float number) { FrontendPorts::SetDebugParameter(parameter, number); });
        }
    }
}

void DebugSlider::OnWake() {
    if (auto* slider = Owner().Get<Ui::Slider>()) {
        // The text is written only on a change, so until the first one it keeps what it had.
        slider->onValueChanged.Add(this, [this](float number) {
            if (value) {
                value->SetText(fmt::format("{}", number));
            }
        });
    }
}

}  // namespace Korvane::Gui
