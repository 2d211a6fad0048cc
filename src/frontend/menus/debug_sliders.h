// Sliders for the developer's tuning values, beside the settings.
#pragma once

#include "engine/scene/prelude.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/text/text.h"

namespace Korvane::Gui {

/// Writes its three sliders into the debug panel's steering and camera values.
class DebugSettings final : public Engine::Component {
public:
    static void Describe(Engine::Type<DebugSettings>& type);

    void OnWake() override;

private:
    Engine::Ref<Engine::Ui::Slider> steerSoftness;
    Engine::Ref<Engine::Ui::Slider> steerMult;
    Engine::Ref<Engine::Ui::Slider> cameraSpeed;
};

/// Shows the value of the slider on its object as a number.
class DebugSlider final : public Engine::Component {
public:
    static void Describe(Engine::Type<DebugSlider>& type) { type.Field("value", &DebugSlider::value); }

    void OnWake() override;

private:
    Engine::Ref<Engine::Ui::Text> value;
};

}  // namespace Korvane::Gui
