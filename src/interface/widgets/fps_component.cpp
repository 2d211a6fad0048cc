/*
 * Sums real frame times and, after each run of calculationFrames frames, writes the mean rate if
 * its whole number has changed.
 */
#include "interface/widgets/fps_component.h"

#include "engine/ui/text/format.h"

namespace Korvane::Gui {

using namespace Engine;

void FpsComponent::Describe(Type<FpsComponent>& type) {
    type.Field("calculationFrames", &FpsComponent::calculationFrames);
}

void FpsComponent::OnWake() {
    text = Owner().Require<Ui::Text>();
    // Starting with a full count makes the first frame divide by a zero sum; the infinite rate
    // becomes unknownFps, which equals lastFps, so no text is written.
    currentFrame = calculationFrames;
}

void FpsComponent::OnFrame() {
    if (currentFrame < calculationFrames) {
        deltaSum += Time::UnscaledDelta();
        ++currentFrame;
        return;
    }
    const float rate = static_cast<float>(calculationFrames) / deltaSum;
    const unsigned fps = rate < static_cast<float>(unknownFps) ? static_cast<unsigned>(rate) : unknownFps;
    if (std::exchange(lastFps, fps) != fps) {
        text->SetText(Format("Fps: {0}", fps));
    }
    currentFrame = 0;
    deltaSum = 0.0f;
}

}  // namespace Korvane::Gui
