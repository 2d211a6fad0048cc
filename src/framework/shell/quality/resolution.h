// Choosing the resolution at which the cameras draw.
#pragma once

#include "engine/scene/prelude.h"

namespace Korvane::Display {

namespace ResolutionTools {

/// The lowest of the display's landscape resolutions that is at least that high; (0, 0) if there is none.
Engine::Int2 GetSupportedResolution(int minHeight);
/// Keeps the present shape.
Engine::Int2 GetResolotionByHeight(int height);
/// Does nothing for (0, 0).
void Apply(Engine::Int2 resolution);

}  // namespace ResolutionTools

/// Sets the resolution when it wakes, over that of the graphics preset.
class ResolutionOptimizer : public Engine::Component {
public:
    static void Describe(Engine::Type<ResolutionOptimizer>& type) {
        type.Field("height", &ResolutionOptimizer::height);
    }

    void OnWake() override;

private:
    int height = 1080;
};

}  // namespace Korvane::Display
