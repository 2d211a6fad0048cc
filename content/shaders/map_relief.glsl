// The map's relief: the baked tint of each vertex under a soft light from the north-west, with the fog of war from
// _MapCloaking over it. The fog texture holds 0 where the ground is hidden and more where it may be seen.
#pragma pass Forward
#pragma default _FogOfWarColor 0.16 0.18 0.2 1
#include "shaders/include/common.glsl"

uniform sampler2D _MapCloaking;
uniform vec4 _FogOfWarColor;

VARYING vec4 vColor;
VARYING vec2 vUv;
VARYING vec3 vNormal;

#ifdef VERTEX

void main() {
    vec3 position = ObjectToWorld(aPosition);
    vColor = aColor;
    vUv = aUv0;
    vNormal = ObjectToWorldNormal(aNormal);
    gl_Position = WorldToClip(position);
}

#else

void main() {
    vec3 light = normalize(vec3(-0.45, 0.8, 0.4));
    float shade = 0.55 + 0.55 * max(dot(normalize(vNormal), light), 0.0);
    vec3 ground = vColor.rgb * shade;
    float seen = smoothstep(0.05, 0.45, texture(_MapCloaking, vUv).a);
    // Hidden ground keeps a faint trace of its relief, so that the fog reads as fog and not as a hole.
    vec3 hidden = mix(_FogOfWarColor.rgb, ground, 0.18);
    fragColor = vec4(mix(hidden, ground, seen), 1.0);
}

#endif
