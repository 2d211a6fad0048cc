/*
 * Keeps the fill as a clamped fraction and passes it to the image; SetValue first converts a value
 * in the range to that fraction.
 */
#include "interface/widgets/progress_bar.h"

using namespace Engine;

void ProgressBar::Describe(Type<ProgressBar>& type) {
    type.Field("progressImage", &ProgressBar::progressImage)
        .Field("minValue", &ProgressBar::minValue)
        .Field("maxValue", &ProgressBar::maxValue)
        .Field("percent", &ProgressBar::percent)
        .Method("SetPercent", &ProgressBar::SetPercent)
        .Method("SetValue", &ProgressBar::SetValue)
        .Method("SetMinValue", &ProgressBar::SetMinValue)
        .Method("SetMaxValue", &ProgressBar::SetMaxValue)
        .Method("RefreshUI", &ProgressBar::RefreshUI);
}

void ProgressBar::SetPercent(float value) {
    if (std::exchange(percent, Clamp01(value)) != Clamp01(value)) {
        RefreshUI();
    }
}

void ProgressBar::SetValue(float value) {
    // With bounds of 10 and 30, a value of 15 gives 5 / 20 = 0.25, and 50 is clamped to 30 and
    // gives 1. The test on the bounds also avoids a division by zero.
    SetPercent(maxValue > minValue ? (Clamp(value, minValue, maxValue) - minValue) / (maxValue - minValue) : 0.0f);
}

void ProgressBar::RefreshUI() {
    if (progressImage) {
        progressImage->SetFillAmount(percent);
    }
}
