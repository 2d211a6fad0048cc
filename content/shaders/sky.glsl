// The sky: fog at the horizon, _HorizonColor above that, _SkyColor overhead, and a glow around the sun. With
// PIXEL_LIGHTING it also has clouds, and stars when it is dark.
// The renderer draws one triangle in clip space, whose vertex colours are the directions of its corners.
#pragma pass Forward cull=Off depthWrite=Off
#pragma default _SkyColor 0.3 0.5 0.78 1
#pragma default _HorizonColor 0.62 0.74 0.86 1
#pragma default _CloudCover 0.5
#include "shaders/include/fog.glsl"

uniform vec3 _SkyColor;
uniform vec3 _HorizonColor;
uniform float _CloudCover;
uniform vec3 _SunDirection;
uniform vec3 _SunColor;

VARYING vec3 vDirection;

#ifdef VERTEX

void main() {
    vDirection = aColor.xyz;
    gl_Position = vec4(aPosition, 1.0);
}

#else

vec3 Stars(vec3 direction) {
    vec2 place = direction.xz / (1.0 + abs(direction.y)) * 150.0;
    float chance = Hash(floor(place));
    float spot = Saturate(1.0 - length(fract(place) - 0.5) * 3.2);
    float darkness = Saturate(1.0 - _SkyColor.b * 3.5);
    return vec3(0.8, 0.86, 1.0) * (Saturate(chance * 70.0 - 69.0) * spot * darkness * 1.6);
}

vec3 WithClouds(vec3 color, vec3 direction, float glow) {
    vec2 place = direction.xz / (max(direction.y, 0.0) + 0.16) * 1.25 + _Time.x * vec2(0.008, 0.003);
    float body = Noise(place);
    float thickness = body * 0.58 + Noise(place * 2.3 + 7.0) * 0.28 + Noise(place * 5.7 + 3.0) * 0.14;
    thickness += _CloudCover - 1.0;
    vec3 bright = _FogColor * 0.92 + _SunColor * 0.3 + _FogScatterColor.rgb * (glow * 0.2);
    vec3 shaded = mix(_FogColor, _SkyColor, 0.3);
    vec3 cloud = mix(bright, shaded, smoothstep(0.08, 0.4, thickness));
    return mix(color, cloud, smoothstep(0.0, 0.16, thickness) * smoothstep(0.02, 0.2, direction.y) * 0.9);
}

void main() {
    vec3 direction = normalize(vDirection);
    float haze;
    vec3 color = SkyGradient(direction, _SkyColor, _HorizonColor, haze);
    float glow = SunGlow(direction);
    color = mix(color, _FogScatterColor.rgb, glow * mix(0.7, 1.0, haze));

    float offSun = 1.0 - dot(direction, _SunDirection);
    color += _SunColor * ((Saturate(3.0 - offSun * 9000.0) * 2.0 + 0.5 / (1.0 + offSun * 900.0)) * (1.0 - haze));
#ifdef PIXEL_LIGHTING
    color = WithClouds(color + Stars(direction) * (1.0 - haze), direction, glow);
#endif
    fragColor = vec4(color + (Dither() - 0.5) / 255.0, 1.0);
}

#endif
