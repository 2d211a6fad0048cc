// Sun, shadow, ambient light, lamps and fog, for any shader.
//
//     vertex:    PassLighting(worldPosition, worldNormal);
//     fragment:  Surface surface = MakeSurface(albedo);  // Then set normal, gloss or emission if you like.
//                fragColor = vec4(Shade(surface), 1.0);
//
// The renderer defines PIXEL_LIGHTING, SHADOWS (1 hard, 2 soft), and LAMPS (how many), each only for the draws that
// need it. Without PIXEL_LIGHTING, Shade takes sun and ambient light from the vertices and ignores normal and gloss;
// ShadePerPixel never does. The keyword _RECEIVE_SHADOWS_OFF keeps shadows off a material.
#include "shaders/include/fog.glsl"

uniform vec3 _SunDirection;  // Towards the sun.
uniform vec3 _SunColor;
uniform vec3 _AmbientSky;
uniform vec3 _AmbientEquator;
uniform vec3 _AmbientGround;

#if defined(SHADOWS) && !defined(_RECEIVE_SHADOWS_OFF)
#define SHADOWED
uniform mat4 _WorldToShadow;
uniform vec4 _ShadowParams;  // A texel in the map, a texel in metres, the distance at which shadows end, strength.
VARYING vec4 vShadow;        // The place in the map, and the strength there.
#endif

VARYING vec3 vWorldPosition;
VARYING vec3 vNormal;
VARYING vec4 vVertexLight;  // Ambient light, and how squarely the sun falls.

vec3 Ambient(vec3 normal) {
    return _AmbientEquator + (_AmbientSky - _AmbientEquator) * max(normal.y, 0.0) +
           (_AmbientGround - _AmbientEquator) * max(-normal.y, 0.0);
}

// Colours are not linear, so the plain cosine would leave slanting light too dark.
float Diffuse(float cosine) {
    float lit = max(cosine, 0.0);
    return lit * (1.5 - 0.5 * lit);
}

#ifdef VERTEX

void PassLighting(vec3 worldPosition, vec3 worldNormal) {
    vWorldPosition = worldPosition;
    vNormal = worldNormal;
    vVertexLight = vec4(Ambient(worldNormal), Diffuse(dot(worldNormal, _SunDirection)));
    PassFog(worldPosition);
#ifdef SHADOWED
    // Looking up a little off the surface keeps it from shadowing itself.
    vec3 lifted = worldPosition + (worldNormal * 1.5 + _SunDirection) * _ShadowParams.y;
    vShadow = vec4((_WorldToShadow * vec4(lifted, 1.0)).xyz, _ShadowParams.w);
#endif
}

#else

struct Surface {
    vec3 albedo;
    vec3 normal;        // In the world, of unit length.
    float gloss;        // 0 is matt; 1 has a tight highlight and mirrors the sky.
    float translucency; // How much sun comes through from behind, as on leaves.
    vec3 emission;
};

Surface MakeSurface(vec3 albedo) { return Surface(albedo, normalize(vNormal), 0.0, 0.0, vec3(0.0)); }

#ifdef SHADOWED
uniform highp sampler2DShadow _ShadowMap;

// 1 in the sun, 0 in full shadow.
float SunVisibility() {
    vec3 place = vec3(vShadow.xy, min(vShadow.z, 1.0));
#if SHADOWS == 2
    vec3 along = vec3(0.9, 0.35, 0.0) * _ShadowParams.x;
    vec3 across = vec3(-along.y, along.x, 0.0);
    float lit = 0.25 * (texture(_ShadowMap, place + along) + texture(_ShadowMap, place - along) +
                        texture(_ShadowMap, place + across) + texture(_ShadowMap, place - across));
#else
    float lit = texture(_ShadowMap, place);
#endif
    vec3 offset = (vWorldPosition - _CameraPosition) / _ShadowParams.z;
    return 1.0 - (1.0 - lit) * vShadow.w * Saturate(3.0 - 3.0 * dot(offset, offset));
}
#else
float SunVisibility() { return 1.0; }
#endif

#ifdef LAMPS
// For each lamp: position and 1 / range^2; colour and the cone's offset; direction times the cone's scale.
uniform vec4 _Lamps[LAMPS * 3];

vec3 Lamp(vec4 place, vec4 color, vec4 cone, vec3 normal) {
    vec3 offset = place.xyz - vWorldPosition;
    float squared = max(dot(offset, offset), 1e-4);
    vec3 toLamp = offset * inversesqrt(squared);
    float reach = Saturate(1.0 - squared * place.w);
    float beam = Saturate(color.w - dot(toLamp, cone.xyz));
    // Headlights graze the road, which by the cosine alone would stay dark.
    float facing = Saturate(dot(normal, toLamp) * 3.0 + 0.45);
    return color.rgb * (reach * reach * beam * beam * facing);
}

vec3 LampLight(vec3 normal) {
    vec3 light = Lamp(_Lamps[0], _Lamps[1], _Lamps[2], normal);
#if LAMPS > 1
    light += Lamp(_Lamps[3], _Lamps[4], _Lamps[5], normal);
#endif
#if LAMPS > 2
    light += Lamp(_Lamps[6], _Lamps[7], _Lamps[8], normal);
#endif
#if LAMPS > 3
    light += Lamp(_Lamps[9], _Lamps[10], _Lamps[11], normal);
#endif
    return light / (1.0 + 0.35 * light);  // Overlapping beams level off and do not burn out.
}
#else
vec3 LampLight(vec3 normal) { return vec3(0.0); }
#endif

#ifdef REFLECTION_MAP
uniform samplerCube _Reflection;

vec3 Reflection(vec3 direction) { return texture(_Reflection, direction).rgb; }
#else
// The sky as it is drawn, as the cube maps of the higher presets hold it, over the ground's colour.
vec3 Reflection(vec3 direction) {
    float haze;
    vec3 above = SkyGradient(direction, _FogSkyColor, _FogHorizonColor, haze);
    return mix(_AmbientGround, above, Saturate(direction.y * 6.0 + 0.8));
}
#endif

vec3 ShadePerPixel(Surface surface) {
    vec3 sun = _SunColor * SunVisibility();
    float cosine = dot(surface.normal, _SunDirection);
    float diffuse = mix(Diffuse(cosine), 0.75, surface.translucency);
    vec3 color = surface.albedo * (Ambient(surface.normal) + sun * diffuse + LampLight(surface.normal));

    vec3 toEye = normalize(_CameraPosition - vWorldPosition);
    float grazing = 1.0 - Saturate(dot(surface.normal, toEye));
    grazing *= grazing;
    float mirror = surface.gloss * surface.gloss * (0.12 + 0.6 * grazing * grazing);
    color = mix(color, Reflection(reflect(-toEye, surface.normal)), mirror);

    // A rational stand-in for a power of the cosine.
    float aligned = Saturate(dot(surface.normal, normalize(toEye + _SunDirection)));
    float highlight = 1.0 / (1.0 + (1.0 - aligned) * (8.0 + 160.0 * surface.gloss * surface.gloss));
    color += sun * (highlight * highlight * surface.gloss * Saturate(cosine * 4.0));
    return ApplyFog(color + surface.emission);
}

vec3 Shade(Surface surface) {
#ifdef PIXEL_LIGHTING
    return ShadePerPixel(surface);
#else
    float diffuse = mix(vVertexLight.w, 0.75, surface.translucency);
    vec3 light = vVertexLight.rgb + _SunColor * (diffuse * SunVisibility()) + LampLight(vNormal);
    return ApplyFog(surface.albedo * light + surface.emission);
#endif
}

#endif
