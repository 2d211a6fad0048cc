// The two look-up tables to the right of a simulation map's simulated texels. A shader that scrolls its ripples only in
// fixed directions and at fixed speeds finds in them the two of each that lie nearest to a flow.
#pragma once

#include "engine/serial/image.h"

namespace Korvane::GameTerrain {

/// The lower table takes a flow's x and z bytes to the cosine and sine of two directions. The upper one takes a speed,
/// along x, to two speeds and their blend; its alpha is the blend of the directions in the table below.
void WriteSimulationTables(Engine::Image& map);

}  // namespace Korvane::GameTerrain
