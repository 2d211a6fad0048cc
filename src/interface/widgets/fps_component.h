// Writes the mean frame rate into the text on its object.
#pragma once

#include <limits>

#include "engine/scene/prelude.h"
#include "engine/ui/text/text.h"

namespace Korvane::Gui {

class FpsComponent final : public Engine::Component {
public:
    static void Describe(Engine::Type<FpsComponent>& type);

    void OnWake() override;
    void OnFrame() override;

private:
    static constexpr unsigned unknownFps = std::numeric_limits<unsigned>::max();

    unsigned calculationFrames = 30;
    Engine::Ref<Engine::Ui::Text> text;
    unsigned lastFps = unknownFps;
    unsigned currentFrame = 0;
    float deltaSum = 0.0f;  ///< Real seconds.
};

}  // namespace Korvane::Gui
