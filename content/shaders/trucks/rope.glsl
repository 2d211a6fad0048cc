// The winch cable: its texture, with no light, darkened towards both edges of the ribbon so that it reads as round.
// The ribbon's v runs from 0 on one edge to 1 on the other.
#pragma pass Forward
#pragma default _BaseColor 1 1 1 1
#pragma default _BaseMap_ST 1 1 0 0
#pragma default _EdgeShade 0.45
#include "shaders/include/fog.glsl"

uniform vec4 _BaseColor;
uniform sampler2D _BaseMap;
uniform vec4 _BaseMap_ST;  // Tiling, then offset.
uniform float _EdgeShade;  // How much darker the edges are than the middle.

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
    float across = sin(3.14159265 * clamp(vUv.y, 0.0, 1.0));
    vec4 color = vColor * texture(_BaseMap, vUv);
    fragColor = vec4(ApplyFog(color.rgb * (1.0 - _EdgeShade + _EdgeShade * across)), color.a);
}

#endif
