// Small movements: spinning, and shrinking under a finger.
#pragma once

#include "engine/scene/prelude.h"
#include "engine/tween/tween.h"
#include "engine/ui/controls/selectable.h"

namespace Korvane::Gui {

/// Turns objects about z for as long as it is enabled.
class RotateEffect final : public Engine::Component {
public:
    static void Describe(Engine::Type<RotateEffect>& type);

    void OnEnable() override { sequence.Play(); }
    void OnFirstFrame() override;
    void OnDisable() override { sequence.Pause(); }
    void OnDestroy() override { sequence.Kill(); }

private:
    float time = 1.0f;  ///< Seconds for one turn.
    std::vector<Engine::Ref<Engine::Object>> rotatable;
    Engine::Tween sequence;
};

}  // namespace Korvane::Gui

/// Scales a control while it is pressed.
class ClickScale : public Engine::Component, public Engine::Ui::IPointerDown, public Engine::Ui::IPointerUp {
public:
    static void Describe(Engine::Type<ClickScale>& type);

    void OnFirstFrame() override;
    void OnPointerDown(Engine::Ui::PointerEvent&) override { ScaleTo(scale, timeDown); }
    void OnPointerUp(Engine::Ui::PointerEvent&) override { ScaleTo(1.0f, timeUp); }

private:
    void ScaleTo(float target, float seconds);

    Engine::Ref<Engine::Ui::Selectable> button;  ///< By default the one on its object.
    float scale = 0.9f;
    float timeUp = 0.1f;  ///< Real seconds, like the next.
    float timeDown = 0.1f;
    Engine::Tween tweenScale;
};
