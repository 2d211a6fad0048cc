// The ground and the mud: grass, dirt and an overlay, from dry to shining wet. docs/terrain.md says what the maps hold.
// Keyword: TERRAIN_OVERLAY. The including file may define RUTS, and IS_LEFT_OUT as a condition for drawing nothing.
#include "shaders/include/lighting.glsl"
#include "shaders/terrain/maps.glsl"
#ifdef RUTS
#include "shaders/terrain/ruts.glsl"
#endif

uniform sampler2D _BaseMap;

VARYING vec2 vBlockUv;
VARYING vec4 vTint;  // A factor for the colour, and how damp it is.

#ifdef VERTEX

uniform vec4 _BlockCorners;
uniform vec2 _Lod;           // The level, and the cells along a side of its mesh.
uniform float _MudLodCount;  // The levels at which the mud's mesh stands in for the ground's.
uniform sampler2D _WorldTintMap;
uniform vec4 _WorldBounds;
uniform sampler2D _WorldNormalMap;
uniform vec4 _WorldNormalMap_ST;

// Filtered by hand, since a device may round a filtered byte to a byte, which is 6 cm.
vec4 BaseAt(vec2 blockUv) {
    vec2 texel = min(floor(blockUv * 24.0), 23.0);
    vec2 t = blockUv * 24.0 - texel;
    ivec2 at = ivec2(texel);
    return mix(mix(texelFetch(_BaseMap, at, 0), texelFetch(_BaseMap, at + ivec2(1, 0), 0), t.x),
               mix(texelFetch(_BaseMap, at + ivec2(0, 1), 0), texelFetch(_BaseMap, at + 1, 0), t.x), t.y);
}

float CornerBlend(vec2 blockUv) {
    vec2 t = (blockUv * 24.0 + 0.5) / 25.0;  // As the collider has it.
    return mix(mix(_BlockCorners.x, _BlockCorners.y, t.x), mix(_BlockCorners.w, _BlockCorners.z, t.x), t.y);
}

void main() {
#ifdef IS_LEFT_OUT
    if (IS_LEFT_OUT) {
        gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
        return;
    }
#endif
    // The outermost ring of cells hangs down as a skirt. It closes the cracks to a neighbour of another level, and is
    // the wall of a rut that ends at the block's edge.
    float rim = _Lod.y > 2.5 ? 1.0 : 0.0;
    float cells = _Lod.y - 2.0 * rim;
    vec2 unfolded = (round(aUv0 * _Lod.y) - rim) / cells;
    vBlockUv = clamp(unfolded, 0.0, 1.0);

    vec4 base = BaseAt(vBlockUv);
    vec3 position = ObjectOrigin() + vec3(vBlockUv.x, 0.0, vBlockUv.y) * blockSize;
    position.y = base.r * 16.0 + CornerBlend(vBlockUv);
    vec3 normal = textureLod(_WorldNormalMap, position.xz * _WorldNormalMap_ST.xy + _WorldNormalMap_ST.zw, 0.0).rgb;
    vec4 tint = textureLod(_WorldTintMap, (position.xz - _WorldBounds.xy) / _WorldBounds.zw, 0.0);
    vTint = vec4(tint.rgb * (1.84 + 0.3 * Noise(position.xz * 0.085)), 1.0 - tint.a);
#ifdef RUTS
    position += MudDisplacement(vBlockUv, 1.0 / cells);
#endif
    if (distance(unfolded, vBlockUv) > 1e-3) {
        position.y -= 0.4 + 0.25 * blockSize / cells + base.b * deepestRut;
    }
    PassLighting(position, normalize(normal * 2.0 - 1.0));
    gl_Position = WorldToClip(position);
}

#else

uniform sampler2D _Grass;
uniform sampler2D _Dirt;
uniform sampler2D _Lumps;  // The normals of bare earth.
uniform vec3 _WetColor;    // What soaked dirt is multiplied by.
uniform vec3 _PuddleColor;

// The layers repeat at different lengths and angles, so that no pattern lines up with another or with the blocks.
const mat2 toGrass = mat2(0.8, 0.6, -0.6, 0.8) / 5.9;
const mat2 toDirt = mat2(0.96, -0.28, 0.28, 0.96) / 4.7;
const float lumpsTile = 3.7;

#ifdef TERRAIN_OVERLAY
uniform sampler2D _OverlayMap;
uniform sampler2D _Overlay;
uniform vec4 _OverlayTexcoordData;  // Offset and scale of the map's coordinates; all zero lays the layer like dirt.

// The colour, and how much it covers.
vec4 OverlayAt(vec2 place, float raggedness) {
    vec4 map = texture(_OverlayMap, OverlayMapUv(vBlockUv));
    bool isMapped = _OverlayTexcoordData.zw != vec2(0.0);
    vec4 layer = texture(_Overlay, isMapped ? _OverlayTexcoordData.xy + map.gb * _OverlayTexcoordData.zw : toDirt * place);
    return vec4(layer.rgb, smoothstep(0.47, 0.53, map.r + (layer.a - 0.5) * 0.2 + raggedness * 0.12));
}
#endif

// Faces too steep to hold grass or loose earth show the rock under them: grey stone in rough beds that run level
// across the slope. Its grain is laid on the face from the side, where the ground's layers, laid from above, would be
// drawn out into streaks. The level's tint map colours it as it colours bare earth.
// The colour, and how much of the face it covers.
vec4 RockAt(vec2 place, float raggedness) {
    float share = smoothstep(0.84, 0.78, vNormal.y + raggedness * 0.12);
    if (share <= 0.0) {
        return vec4(0.0);  // Most of the land: the rock costs nothing there.
    }
    vec2 across = normalize(vec2(-vNormal.z, vNormal.x) + 1e-5);
    vec2 face = vec2(dot(place, across), vWorldPosition.y);
    // Neighbouring pixels that skip the rock cannot help to find the texture's level, so it goes by the distance.
    float level = log2(max(distance(vWorldPosition, _CameraPosition) * 0.2, 1.0));
    float grain = dot(textureLod(_Dirt, face * vec2(0.21, 0.34), level).rgb, vec3(0.3, 0.59, 0.11));
    float beds = Noise(vec2(face.x * 0.09, face.y * 0.45));
    // Each bed, about 1.3 m high, is lit along its lip and darkens down to the seam under it. Where the noise is low
    // the seams wear away.
    float height = fract(face.y * 0.75 + beds * 0.7 + grain * 0.25);
    float ledge = mix(1.1, 0.86, height) - 0.3 * smoothstep(0.82, 0.97, height) * smoothstep(0.25, 0.6, beds);
    vec3 stone = vec3(0.72, 0.7, 0.66) * (0.6 + 0.7 * grain) * (0.82 + 0.4 * beds) * ledge;
    return vec4(stone, share);
}

// Wet earth gleams with the sky's light from wherever one looks, and not only against the sun.
vec3 SkySheen(vec3 normal) {
    vec3 toEye = normalize(_CameraPosition - vWorldPosition);
    float aligned = dot(normal, normalize(vec3(toEye.x * 0.42, 1.0, toEye.z * 0.42)));
    float glint = 1.0 / (1.0 + (1.0 - aligned) * 110.0);
    return _AmbientSky * glint * glint;
}

void main() {
    vec2 place = vWorldPosition.xz;
    vec4 base = texture(_BaseMap, BaseMapUv(vBlockUv));
    float patches = Noise(toDirt * place * 1.7) - 0.5;
    float spots = Noise(toGrass * place * 7.3) - 0.5;
    // Sliding the layers about a little keeps their repeats from forming rows.
    vec4 grass = texture(_Grass, toGrass * place + patches * 0.11);
    vec4 dirt = texture(_Dirt, toDirt * place - patches * 0.07);
    vec2 lumps = 1.0 - 2.0 * texture(_Lumps, place / lumpsTile + patches * 0.1).rg;

    float softness = smoothstep(0.25, 0.7, base.b + patches * 0.16);
    float churn = base.a * 0.4;
    float hollow = -patches * 0.7 - spots * 0.3 + (0.5 - dirt.a) * 0.14 - 0.2;  // Above 0, water would stand.
    float shade = 1.0 + patches * 0.13 + spots * 0.07;
    vec2 slope = vec2(0.0);
#ifdef RUTS
    Ruts ruts = RutsAt(vBlockUv, place);
    churn = max(churn, ruts.churn);
    hollow -= 0.5 * ruts.churn * Saturate(1.0 + ruts.height * 2.4) + length(ruts.slope) * 0.25;
    shade *= (1.0 - 0.36 * ruts.groove) * (1.0 + clamp(ruts.height * 2.6, -0.3, 0.4));
    slope = ruts.slope;
#endif

    float raggedness = (dirt.a - grass.a) * 0.6 + spots * 0.4 + patches * 0.25;
    float bare = smoothstep(0.38, 0.62, max(base.g, churn) + raggedness * 0.62);
    vec4 rock = RockAt(place, raggedness);
    float wetness = max(softness + churn * 0.45 * (1.0 - softness), vTint.a);
    float puddle = smoothstep(0.0, 0.05, hollow - (1.0 - softness)) * bare * smoothstep(0.985, 0.997, vNormal.y);
    rock.a *= 1.0 - churn;  // Where wheels have dug, it is earth again.
    wetness *= 1.0 - rock.a;
    puddle *= 1.0 - rock.a;

    vec3 albedo = mix(grass.rgb * (1.0 - 0.2 * wetness), dirt.rgb * mix(vec3(1.0), _WetColor, wetness), bare);
    albedo = mix(albedo, rock.rgb, rock.a);
    albedo *= vTint.rgb;
    float gloss = wetness * wetness * bare * (0.5 + 0.25 * dirt.a);
    float roughness = mix(0.3, 0.65 + 0.35 * wetness, bare);
#ifdef TERRAIN_OVERLAY
    vec4 overlay = OverlayAt(place, raggedness);
    overlay.a *= 1.0 - 0.8 * churn;
    albedo = mix(albedo, overlay.rgb * (1.0 - 0.3 * vTint.a), overlay.a);
    gloss = mix(gloss, 0.1 + 0.4 * vTint.a, overlay.a);
    roughness = mix(roughness, 0.08, overlay.a);
    puddle *= 1.0 - overlay.a;
#endif

    slope = (slope + lumps * roughness) * (1.0 - 0.95 * puddle);
    Surface surface = MakeSurface(mix(albedo * shade, _PuddleColor, puddle * 0.8));
    surface.normal = normalize(vNormal - vec3(slope.x, 0.0, slope.y) * vNormal.y);
    surface.gloss = mix(gloss, 1.0, puddle);
    surface.emission = SkySheen(surface.normal) * (gloss * gloss * 0.75) + _AmbientSky * (puddle * 0.12);
    fragColor = vec4(ShadePerPixel(surface), 1.0);
}

#endif
