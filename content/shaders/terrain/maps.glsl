// How the maps of a block are encoded.
#include "shaders/include/common.glsl"

const float blockSize = 16.0;
const float deepestRut = 1.24;
const float mudRange = 2.04;  // From the deepest rut to the highest bank.
const float mudTexel = 1.0 / 128.0;

// Between the mud map's red and metres above the ground.
float UnpackMudHeight(float red) { return red * mudRange - deepestRut; }
float PackMudHeight(float height) { return (height + deepestRut) / mudRange; }

// The base map has 32 texels a side, of which 25 run from edge to edge; the overlay map has 16, all used.
vec2 BaseMapUv(vec2 blockUv) { return (blockUv * 24.0 + 0.5) / 32.0; }
vec2 OverlayMapUv(vec2 blockUv) { return (blockUv * 15.0 + 0.5) / 16.0; }
