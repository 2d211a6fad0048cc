/*
 * Fills two square look-up tables in an image, the speed table starting waterLutSize rows after
 * the direction table. Each pass of the inner loop writes one texel to both, so the angle worked
 * out for the direction table also supplies the alpha of the speed table.
 */
#include "terrain/water/simulation_tables.h"

#include "terrain/blocks/terrain_tools.h"

namespace Korvane::GameTerrain {
namespace {

using namespace TerrainTools;
using Engine::pi;
using Engine::ToByte;

constexpr float directionStep = 2.0f * pi / waterNumDiscreteDirections;
constexpr float speedStep = 1.0f / waterNumDiscreteSpeeds;

/// The two multiples of a step between which a value lies.
struct Bracket {
    // With a step of 0.25 and no origin, 0.3 gives lower 0.25, upper 0.5 and weight 0.2. The value
    // must not lie below the origin, because trunc rounds towards zero.
    Bracket(float value, float step, float origin = 0.0f) {
        const float steps = std::trunc((value - origin) / step);
        lower = steps * step + origin;
        upper = (steps + 1.0f) * step + origin;
        weight = Engine::Clamp01((value - lower) / step);
    }

    float lower = 0.0f;
    float upper = 0.0f;
    float weight = 0.0f;  ///< Of `upper`.
};

std::uint8_t ToSignedByte(float value) {
    // Takes -1 to 0, 0 to 128 and 1 to 255; without the cap, 1 would come to 256, which no byte
    // holds.
    return static_cast<std::uint8_t>(std::floor(std::min((value + 1.0f) * 0.5f * 256.0f, 255.0f) + 0.5f));
}

}  // namespace

void WriteSimulationTables(Engine::Image& map) {
    for (int row = 0; row < waterLutSize; ++row) {
        for (int column = 0; column < waterLutSize; ++column) {
            const Vec2 flow = 2.0f * (Vec2(column, row) / 255.0f - 0.5f);
            const Bracket angle(std::atan2(flow.y, flow.x), directionStep, -pi);
            map.At(waterSimSize + column, row) = {
                ToSignedByte(std::cos(angle.lower)), ToSignedByte(std::sin(angle.lower)),
                ToSignedByte(std::cos(angle.upper)), ToSignedByte(std::sin(angle.upper))};

            const Bracket speed(static_cast<float>(column) / waterLutSize, speedStep);
            map.At(waterSimSize + column, waterLutSize + row) = {ToByte(speed.lower), ToByte(speed.upper),
                                                                 ToByte(speed.weight), ToByte(angle.weight)};
        }
    }
}

}  // namespace Korvane::GameTerrain
