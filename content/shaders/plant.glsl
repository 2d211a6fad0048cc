// Plants, their billboards and grass: the standard surface, swaying in the wind and fading by distance.
// _FadeNearFar: z and w are the metres from the camera between which the mesh dithers away; with w below z it dithers
// in instead, so that a plant and its billboard cross over without a gap. _FadeWhole, a global, is 1 where pixels are
// too coarse for a dither to read as a blend: each plant then crosses over whole, at a point of the band of its own.
// Keywords: _WIND_ON sways each vertex by its weights in the second texture coordinates (x, how high up the plant it
// lies; y, how large the plant is); FADE dithers by distance; DOUBLE_SIDED as in the standard surface.
#pragma pass Forward
#pragma pass Shadow
#pragma default _BaseColor 1 1 1 1
#pragma default _FadeNearFar 0 0 100000 100001
#pragma default _WindStrength 0.25
#pragma default _FadeWhole 0
#include "shaders/include/lighting.glsl"

uniform vec4 _BaseColor;
uniform vec4 _FadeNearFar;
uniform float _WindStrength;  // Metres of sway at the top of a large plant.
uniform float _FadeWhole;
uniform float _Gloss;
uniform float _Translucency;

VARYING vec4 vColor;
VARYING float vVisibility;
VARYING float vPlantThreshold;  // Where in its band this plant crosses over whole.

#ifdef VERTEX

vec3 Sway(vec3 position, vec2 weights) {
    vec3 origin = ObjectOrigin();
    float phase = dot(origin.xz, vec2(0.31, 0.17));
    float time = _Time.x;
    float bend = weights.x * weights.x * _WindStrength * (0.35 + 0.65 * weights.y);
    vec2 gust = vec2(sin(time * 1.3 + phase) + 0.4 * sin(time * 3.1 + phase * 2.0),
                     0.6 * cos(time * 1.1 + phase * 1.4));
    return position + vec3(gust.x, 0.0, gust.y) * bend;
}

void main() {
    vec3 position = ObjectToWorld(aPosition);
#ifdef _WIND_ON
    position = Sway(position, aUv1);
#endif
    vColor = aColor * _BaseColor * aInstanceColor;
    float distanceToCamera = distance(ObjectOrigin(), _CameraPosition);
    vVisibility = Saturate((_FadeNearFar.w - distanceToCamera) / (_FadeNearFar.w - _FadeNearFar.z));
    vPlantThreshold = Hash(ObjectOrigin().xz * 7.31);
    PassLighting(position, ObjectToWorldNormal(aNormal));
    gl_Position = WorldToClip(position);
}

#else

void main() {
#ifdef FADE
    if (vVisibility < 1.0 && vVisibility <= (_FadeWhole > 0.5 ? vPlantThreshold : Dither())) {
        discard;
    }
#endif
#ifdef PASS_Shadow
    fragColor = vec4(1.0);
#else
    Surface surface = MakeSurface(vColor.rgb);
#ifdef DOUBLE_SIDED
    surface.normal *= gl_FrontFacing ? 1.0 : -1.0;
#endif
    surface.gloss = _Gloss;
    surface.translucency = _Translucency;
    fragColor = vec4(Shade(surface), 1.0);
#endif
}

#endif
