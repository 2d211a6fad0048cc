// Shows a value within a range as the fill of an image.
#pragma once

#include "engine/scene/prelude.h"
#include "engine/ui/graphics/image.h"

class ProgressBar : public Engine::Component {
public:
    static void Describe(Engine::Type<ProgressBar>& type);

    /// From 0 to 1.
    float Percent() const { return percent; }
    void SetPercent(float value);
    float Value() const { return minValue + (maxValue - minValue) * percent; }
    /// In an empty range the bar is empty.
    void SetValue(float value);

    // Neither bound passes the other, and moving one leaves the fill as it is.
    float MinValue() const { return minValue; }
    void SetMinValue(float value) { minValue = std::min(value, maxValue); }
    float MaxValue() const { return maxValue; }
    void SetMaxValue(float value) { maxValue = std::max(value, minValue); }

    virtual void RefreshUI();

    /// Makes the image agree with the percent that content gave it.
    void OnWake() override { RefreshUI(); }

private:
    Engine::Ref<Engine::Ui::Image> progressImage;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float percent = 0.5f;
};
