// A curtain of slanted stripes that fades out towards its rim and with distance. The stripes are fixed in the world,
// so they stand still while the quad follows the truck.
#pragma queue Transparent
#pragma pass Forward blend=Alpha cull=Off depthWrite=Off
#pragma default _BaseColor 1 0.7 0.2 0.8
#include "shaders/include/fog.glsl"

uniform vec4 _BaseColor;

VARYING vec2 vUv;
VARYING vec3 vWorld;

#ifdef VERTEX
void main() {
    vUv = aUv0;
    vWorld = ObjectToWorld(aPosition);
    PassFog(vWorld);
    gl_Position = WorldToClip(vWorld);
}
#else
const float stripePeriod = 2.0;           // Metres.
const vec2 fadeRange = vec2(22.0, 50.0);  // Metres from the camera; the wall is switched off soon after.

void main() {
    // One of x and z is constant along a wall, so their sum serves all four.
    float phase = (vWorld.x + vWorld.z + vWorld.y) / stripePeriod;
    float edge = 2.0 * fwidth(phase);
    float stripe = smoothstep(0.6 - edge, 0.6 + edge, abs(fract(phase) * 2.0 - 1.0));
    float centre = 1.0 - smoothstep(0.25, 1.0, length(vUv * 2.0 - 1.0));
    float nearness = 1.0 - smoothstep(fadeRange.x, fadeRange.y, distance(vWorld, _CameraPosition));
    fragColor = vec4(ApplyFog(_BaseColor.rgb), _BaseColor.a * mix(0.15, 1.0, stripe) * centre * nearness);
}
#endif
