// The mark on the ground of a station: vertex colour x the station's colour, with no light and no shadow. The station
// turns its colour red while it serves the driven truck; the kiosks' marks take their colour from "Color_777F51F6".
#pragma pass Forward
#pragma default Color_A3BD1E6D 1 1 1 1
#pragma default Color_777F51F6 1 1 1 1
#include "shaders/include/fog.glsl"

uniform vec4 Color_A3BD1E6D;
uniform vec4 Color_777F51F6;

VARYING vec4 vColor;

#ifdef VERTEX

void main() {
    vec3 position = ObjectToWorld(aPosition);
#ifdef KIOSK
    vColor = aColor * Color_777F51F6 * aInstanceColor;
#else
    vColor = aColor * Color_A3BD1E6D * aInstanceColor;
#endif
    PassFog(position);
    gl_Position = WorldToClip(position);
}

#else

void main() {
    fragColor = vec4(ApplyFog(vColor.rgb), vColor.a);
}

#endif
