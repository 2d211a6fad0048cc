// Post-processing. Bright, Shrink and Spread make the bloom at small sizes; Compose does all the rest at once.
// The renderer draws one triangle in clip space, and sets the keywords LOOKUP, FILM and BLOOM from the profile.
#pragma pass Compose cull=Off depthTest=Always depthWrite=Off
#pragma pass Bright cull=Off depthTest=Always depthWrite=Off
#pragma pass Shrink cull=Off depthTest=Always depthWrite=Off
#pragma pass Spread cull=Off depthTest=Always depthWrite=Off blend=Alpha
#include "shaders/include/common.glsl"

uniform sampler2D _Source;
uniform vec2 _SourceTexel;
uniform sampler2D _BloomMap;
uniform vec2 _Bloom;  // Threshold and intensity.
uniform sampler3D _Lookup;
uniform float _LookupSide;
uniform vec2 _Levels;    // Brightness and contrast, as a scale and an offset.
uniform vec4 _Vignette;  // Colour and intensity.
uniform float _Grain;

VARYING vec2 vUv;

#ifdef VERTEX

void main() {
    vUv = aPosition.xy * 0.5 + 0.5;
    gl_Position = vec4(aPosition, 1.0);
}

#elif defined(PASS_Compose)

void main() {
    vec4 scene = texture(_Source, vUv);
    vec3 color = scene.rgb;
#ifdef BLOOM
    color += texture(_BloomMap, vUv).rgb * _Bloom.y * (1.0 - color * 0.6);
#endif
#ifdef LOOKUP
    color = texture(_Lookup, (color * (_LookupSide - 1.0) + 0.5) / _LookupSide).rgb;
#endif
#ifdef FILM
    vec2 fromMiddle = vUv - 0.5;
    color *= mix(vec3(1.0), _Vignette.rgb, Saturate(dot(fromMiddle, fromMiddle) * _Vignette.a * 4.0));
    color += (Hash(gl_FragCoord.xy + fract(_Time.y * 7.13) * 417.0) - 0.5) * _Grain * 0.08;
#endif
    fragColor = vec4(color * _Levels.x + _Levels.y, scene.a);
}

#else

vec3 Tap(float x, float y) {
    vec3 color = texture(_Source, vUv + vec2(x, y) * _SourceTexel).rgb;
#ifdef PASS_Bright
    color *= Saturate((max(color.r, max(color.g, color.b)) - _Bloom.x) / max(1.0 - _Bloom.x, 1e-3));
#endif
    return color;
}

void main() {
    // The alpha is the share that the wider glow has when it is spread over the narrower one.
    fragColor = vec4((Tap(-1.0, -1.0) + Tap(-1.0, 1.0) + Tap(1.0, -1.0) + Tap(1.0, 1.0)) * 0.25, 0.65);
}

#endif
