// How the water's maps are encoded.
#include "shaders/terrain/maps.glsl"

// A simulation texel is a height, a flow along x and z, and foam. The map's right third holds tables.
const vec4 calm = vec4(vec3(128.0 / 255.0), 0.0);
const vec2 simulationTexel = 1.0 / vec2(768.0, 512.0);

// The "max texcoord" that the passes are given falls short in a span that is clipped, and so stretched.
vec2 ClampToSimulation(vec2 uv) { return clamp(uv, 0.5 * simulationTexel, 511.5 * simulationTexel); }

// Metres a second at which the eye sees the flow of a water map's texel.
vec2 Current(vec4 water) { return (water.rg - calm.gb) * 2.0 * 1.5; }

// The waves texture holds the slope of ripples, and two patterns of foam. It is redrawn in every frame, which without a
// GPU costs by the texel, so only a tile in its corner is used, with a rim of one texel that repeats the far side.
const float wavesSize = 512.0;
const float wavesTile = 192.0;

vec2 WavesUv(vec2 tiles) { return (fract(tiles) * wavesTile + 1.0) / wavesSize; }
