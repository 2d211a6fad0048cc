// _BaseMap x vertex colour x _BaseColor x the renderer's tint, with no light. A material chooses queue and blend.
// Keywords: NO_FOG; ADDITIVE fades to nothing in fog and not to its colour; ALPHA_CUTOUT drops what is below _Cutoff;
// ROUND_EDGES darkens a ribbon by _EdgeShade towards both edges, where v is 0 and 1, so that it reads as round.
#pragma pass Forward
#pragma pass Shadow
#pragma default _BaseColor 1 1 1 1
#pragma default _BaseMap_ST 1 1 0 0
#pragma default _Cutoff 0.5
#pragma default _EdgeShade 0.45
#include "shaders/include/fog.glsl"

uniform vec4 _BaseColor;
uniform sampler2D _BaseMap;
uniform vec4 _BaseMap_ST;  // Tiling, then offset.
uniform float _Cutoff;
uniform float _EdgeShade;

VARYING vec4 vColor;
VARYING vec2 vUv;

#ifdef VERTEX

void main() {
    vec3 position = ObjectToWorld(aPosition);
    vColor = max(aColor * _BaseColor * aInstanceColor, 0.0);
    vUv = aUv0 * _BaseMap_ST.xy + _BaseMap_ST.zw;
    PassFog(position);
    gl_Position = WorldToClip(position);
}

#else

void main() {
    fragColor = vColor * texture(_BaseMap, vUv);
#ifdef ROUND_EDGES
    fragColor.rgb *= 1.0 - _EdgeShade + _EdgeShade * sin(3.14159265 * clamp(vUv.y, 0.0, 1.0));
#endif
#ifdef ALPHA_CUTOUT
    if (fragColor.a < _Cutoff) {
        discard;
    }
#endif
#if defined(ADDITIVE) && !defined(NO_FOG)
    fragColor.rgb *= 1.0 - vFog.a;
#elif !defined(NO_FOG)
    fragColor.rgb = ApplyFog(fragColor.rgb);
#endif
}

#endif
