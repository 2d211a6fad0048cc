// Components that size their rectangle after something else.
#pragma once

#include "engine/scene/prelude.h"
#include "engine/ui/layout/rectangle.h"

namespace Korvane::Gui {

/// The smaller the display is, the wider it makes its rectangle, so that a finger still fits.
class DPIResizer final : public Engine::Ui::Element {
public:
    static void Describe(Engine::Type<DPIResizer>& type);

    void Resize();

    void OnFirstFrame() override { Resize(); }

private:
    float minDPI = 90.0f;
    float maxDPI = 1000.0f;
    float minDiagonal = 7.0f;  ///< Inches, like the next.
    float maxDiagonal = 12.0f;
    float minWidth = 450.0f;
    float maxWidth = 630.0f;

    float dpi = 0.0f;
    float diagonal = 0.0f;
};

/// Follows the size of another rectangle, now and then.
class SizeConstraint final : public Engine::Ui::Element {
public:
    static void Describe(Engine::Type<SizeConstraint>& type);

    /// Without the offset.
    const Engine::Vec2& SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(const Engine::Vec2& value);

    void OnEnable() override;
    void OnDisable() override { following.Stop(); }

private:
    Engine::Routine Follow();

    Engine::Ref<Engine::Ui::Rectangle> source;
    Engine::Vec2 offset;
    float updateDelay = 1.0f;  ///< Seconds of game time.

    Engine::Vec2 sizeDelta;
    Engine::RoutineHandle following;
};

}  // namespace Korvane::Gui
