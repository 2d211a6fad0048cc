// The developer's tuning values that the debug settings sliders write; nothing in the game reads them yet. And a
// component that marks an object as a developer's aid, doing nothing itself.
#pragma once

#include "engine/scene/prelude.h"

struct DebugParameters {
    static inline float steerMult = 1.0f;
    static inline float steerSoftness = 1.0f;
    static inline float cameraSpeed = 1.0f;
};

class DebugObject final : public Engine::Component {
public:
    static void Describe(Engine::Type<DebugObject>&) {}
};
