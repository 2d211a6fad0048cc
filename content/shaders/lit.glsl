// The standard surface: vertex colour x _BaseColor x the renderer's tint, in sun, shadow, lamplight and fog.
// Keywords: BASE_MAP also multiplies by _BaseMap; ALPHA_CUTOUT drops what has less alpha than _Cutoff;
// DOUBLE_SIDED lights back faces as their own side, for a material that culls nothing.
#pragma pass Forward
#pragma pass Shadow
#pragma default _BaseColor 1 1 1 1
#pragma default _BaseMap_ST 1 1 0 0
#pragma default _Cutoff 0.5
#include "shaders/include/lighting.glsl"

uniform vec4 _BaseColor;
uniform sampler2D _BaseMap;
uniform vec4 _BaseMap_ST;  // Tiling, then offset.
uniform vec3 _EmissionColor;
uniform float _Gloss;
uniform float _Translucency;
uniform float _Cutoff;

VARYING vec4 vColor;
VARYING vec2 vUv;

#ifdef VERTEX

void main() {
    vec3 position = ObjectToWorld(aPosition);
    vColor = aColor * _BaseColor * aInstanceColor;
    vUv = aUv0 * _BaseMap_ST.xy + _BaseMap_ST.zw;
    PassLighting(position, ObjectToWorldNormal(aNormal));
    gl_Position = WorldToClip(position);
}

#else

void main() {
    vec4 color = vColor;
#ifdef BASE_MAP
    color *= texture(_BaseMap, vUv);
#endif
#ifdef ALPHA_CUTOUT
    if (color.a < _Cutoff) {
        discard;
    }
    color.a = 1.0;
#endif
#ifdef PASS_Shadow
    fragColor = vec4(1.0);
#else
    Surface surface = MakeSurface(color.rgb);
#ifdef DOUBLE_SIDED
    surface.normal *= gl_FrontFacing ? 1.0 : -1.0;
#endif
    surface.gloss = _Gloss;
    surface.translucency = _Translucency;
    surface.emission = _EmissionColor;
    fragColor = vec4(Shade(surface), color.a);
#endif
}

#endif
