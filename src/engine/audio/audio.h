// The sound output. Until one is opened, sources run silently.
#pragma once

#include <vector>

#include "engine/math/math.h"

namespace Engine {

namespace Audio {

/// Opens the default sound card. Without one it warns once and the game goes on in silence.
void OpenDevice();

constexpr int loopbackRate = 44100;
/// Opens an output that mixes into memory, and only when `MixLoopback` asks it to.
void OpenLoopback();
/// The next `seconds` of the mix, as left and right samples.
std::vector<Vec2> MixLoopback(double seconds);

/// How many sounds hold one of the output's voices.
int VoicesInUse();

}  // namespace Audio

}  // namespace Engine
