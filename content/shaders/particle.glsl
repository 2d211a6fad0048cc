// The flat shapes of a ParticleSystem: lit by the sky, the sun and lamps, and fogged.
//
// Without keywords a particle is a soft disc. _Rough (0..1) breaks it up with noise that has _Grain bumps across it,
// _Erode (0..1) eats it away over its life, and _Edge is the sharpness of its outline, from 1 up.
//
//   BASE_MAP  its picture is _BaseMap, or a random one of _Tiles (across, up) in it
//   UNLIT     it shines by itself
//   ADDITIVE  with "blend": "Additive": it shines, and fog dims it
#pragma queue Transparent
#pragma pass Forward blend=Alpha cull=Off depthWrite=Off
#pragma default _BaseColor 1 1 1 1
#pragma default _Tiles 1 1
#pragma default _Grain 3.5
#pragma default _Edge 1
#include "shaders/include/lighting.glsl"

VARYING vec4 vColor;
VARYING vec4 vUv;  // On the quad; and in the picture or the noise.
VARYING float vErosion;

#ifdef VERTEX
uniform vec4 _BaseColor;
uniform vec2 _Tiles;
uniform float _Grain;
uniform float _Erode;

void main() {
    float variety = aUv1.x;
    float progress = aUv1.y;
    vec3 position = ObjectToWorld(aPosition);
    PassLighting(position, normalize(aNormal));

    vColor = _BaseColor * aColor * aInstanceColor;
#ifdef BASE_MAP
    float tile = floor(variety * _Tiles.x * _Tiles.y);
    vUv = vec4(aUv0 * 2.0 - 1.0, (aUv0 + vec2(mod(tile, _Tiles.x), floor(tile / _Tiles.x))) / _Tiles);
#else
    vUv = vec4(aUv0 * 2.0 - 1.0, aUv0 * _Grain + variety * vec2(37.0, 91.0) + progress * 0.6);
#endif
    vErosion = _Erode * progress;
    gl_Position = WorldToClip(position);
}

#else
uniform float _Rough;
uniform float _Edge;
#ifdef BASE_MAP
uniform sampler2D _BaseMap;
#endif

vec4 Picture() {
#ifdef BASE_MAP
    return texture(_BaseMap, vUv.zw);
#else
    float disc = Saturate(1.0 - dot(vUv.xy, vUv.xy));
    float gaps = Noise(vUv.zw) * _Rough;
    float cover = Saturate((disc - gaps * (1.0 - 0.5 * disc) - vErosion * (0.3 + gaps)) * _Edge);
    return vec4(vec3(1.0 - 0.25 * gaps), cover * cover * (3.0 - 2.0 * cover));
#endif
}

void main() {
    vec4 color = vColor * Picture();
#if defined(ADDITIVE)
    fragColor = vec4(color.rgb, color.a * (1.0 - vFog.a));
#elif defined(UNLIT)
    fragColor = vec4(ApplyFog(color.rgb), color.a);
#else
    // Light passes through smoke and spray, so their far side is never dark.
    float sun = mix(vVertexLight.w, 0.7, 0.6) * SunVisibility();
    fragColor = vec4(ApplyFog(color.rgb * (vVertexLight.rgb + _SunColor * sun + LampLight(vNormal))), color.a);
#endif
}
#endif
