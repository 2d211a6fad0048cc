// Distance fog. Call PassFog(worldPosition) for each vertex and ApplyFog(color) for each fragment; lighting.glsl does
// both for you.
#include "shaders/include/common.glsl"

uniform vec3 _FogColor;
uniform vec4 _FogParams;        // Density, start, and the scale and offset of the ramp up to the fog's end.
uniform vec4 _FogScatterColor;  // These three come from the sky's material.
uniform vec3 _FogScatterDir;    // The way that sunlight travels.
uniform float _ScatterAngle;    // One over the angle, in radians, at which the glow around the sun ends.
uniform vec3 _FogSkyColor;      // The sky's colours overhead and above the haze, that fog takes on far up.
uniform vec3 _FogHorizonColor;

// The sky's own colours in a direction, before the sun and the clouds: overhead, above the horizon, and the haze
// along it, which is the fog's colour. `haze` says how much of that there is.
vec3 SkyGradient(vec3 direction, vec3 overhead, vec3 horizon, out float haze) {
    float low = 1.0 - Saturate(direction.y);
    low *= low;
    haze = Saturate(1.0 - direction.y * 6.0);
    haze *= haze;
    return mix(mix(overhead, horizon, low * low), _FogColor, haze);
}

float SunGlow(vec3 direction) {
    vec3 toSun = -_FogScatterDir * inversesqrt(max(dot(_FogScatterDir, _FogScatterDir), 1e-6));
    float glow = Saturate(1.0 - distance(direction, toSun) * _ScatterAngle);
    return glow * glow * _FogScatterColor.a;
}

// The fog's colour, and how much it hides. The colour is the sky's behind the point, so that what the fog swallows
// whole, such as a roof on a far crest, goes into the sky and leaves no pale shape.
vec4 FogAt(vec3 worldPosition) {
    vec3 offset = worldPosition - _CameraPosition;
    float range = max(length(offset), 1e-4);
    float depth = _FogParams.x * max(range - _FogParams.y, 0.0);
    float edge = Saturate(range * _FogParams.z + _FogParams.w);
    float clear = exp(-depth * depth) * (1.0 - edge * edge * (3.0 - 2.0 * edge));
    vec3 direction = offset / range;
    float haze;
    vec3 sky = SkyGradient(direction, _FogSkyColor, _FogHorizonColor, haze);
    return vec4(mix(sky, _FogScatterColor.rgb, SunGlow(direction) * mix(0.7, 1.0, haze)), 1.0 - clear);
}

VARYING vec4 vFog;

#ifdef VERTEX
void PassFog(vec3 worldPosition) { vFog = FogAt(worldPosition); }
#else
vec3 ApplyFog(vec3 color) { return mix(color, vFog.rgb, vFog.a); }
#endif
