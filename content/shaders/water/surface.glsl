// The water of one block: tinted and hidden by its depth, rippled by its flow, with the simulation's waves and foam.
// Keyword: WATER_DISTANT, for the levels that are too far off for the slopes of waves to show.
#pragma queue Water
#pragma pass Forward blend=Premultiplied depthWrite=Off
#pragma default _Waves builtin:grey
#pragma default _WaterSim builtin:clear
#include "shaders/include/lighting.glsl"
#include "shaders/water/maps.glsl"

uniform sampler2D _WaterSim;
uniform vec4 _SimPosData;  // The simulation's corner in the world, and its map's coordinates for each metre.

const float waveHeight = 0.9;  // Metres for the whole range of the simulation's height.

VARYING vec2 vBlockUv;
VARYING vec3 vState;  // How muddy it is, how much of the simulation shows, and how far ahead the ripples' cycle is.

vec4 SimulationAt(vec2 place) {
    return textureLod(_WaterSim, ClampToSimulation((place - _SimPosData.xy) * _SimPosData.zw), 0.0) - calm;
}

#ifdef VERTEX

uniform vec4 _SimSizeParams;  // The simulation's middle, its size, and one over the metres in which it fades.
// These go through the corners (0, 0), (1, 0), (0, 1) and (1, 1).
uniform vec4 _Normals01;
uniform vec4 _Normals32;
uniform vec4 _Muds;
uniform vec4 _Heights;

// It fades towards the sides of its span, where those are far from the camera and not just the level's edge.
float SimulationShare(vec2 place) {
    vec2 inside = _SimSizeParams.xy - _SimPosData.xy - abs(place - _SimSizeParams.xy);
    float margin = min(inside.x, inside.y) * _SimSizeParams.w;
    return margin < -1e-3 ? 0.0 : Saturate(max(margin, 5.0 - distance(place, _CameraPosition.xz) * _SimSizeParams.w));
}

void main() {
    vBlockUv = aUv0;
    vec4 weights = vec4(1.0 - aUv0.x, aUv0.x, 1.0 - aUv0.x, aUv0.x) * vec4(1.0 - aUv0.yy, aUv0.yy);
    vec3 position = ObjectToWorld(aPosition);
    position.y = dot(_Heights, weights);
    // The cycle must run on from block to block at any level, so it is a blend of values at the corners.
    vec2 corner = round(ObjectOrigin().xz / blockSize * 2.0);
    vec4 leads = vec4(Hash(corner), Hash(corner + vec2(2.0, 0.0)), Hash(corner + vec2(0.0, 2.0)), Hash(corner + 2.0));
    vState = vec3(dot(_Muds, weights), SimulationShare(position.xz), dot(leads, weights) * 2.0);

    // The edges stay put, so that they meet a neighbour of another level.
    vec2 toEdge = min(aUv0, 1.0 - aUv0) * blockSize;
    position.y += SimulationAt(position.xz).r * vState.y * waveHeight * Saturate(min(toEdge.x, toEdge.y) * 1.5);

    vec4 normals = _Normals01 * weights.xxyy + _Normals32 * weights.zzww;
    vec2 lean = (normals.xy + normals.zw - calm.gb) * 2.0;
    PassLighting(position, normalize(vec3(lean.x, 1.0, lean.y)));
    gl_Position = WorldToClip(position);
}

#else

uniform sampler2D _Waves;
uniform sampler2D _WaterMap;
uniform sampler2D _DepthMap;
// Each for clean water and then for muddy water.
uniform vec4 _ColorDiffuse[2];     // Of the deep,
uniform vec4 _ColorRefraction[2];  // of the shallows,
uniform vec4 _ColorScatter[2];     // and of a wave with the light in it.
uniform vec4 _ColorFoam[2];
uniform vec4 _Tint[2];     // A scale and an offset from the depth to the share of the deep colour,
uniform vec4 _Opacity[2];  // and to the share of the bed that shows.

const float driftTime = 1.9;  // Seconds for which a copy of the ripples drifts before it starts again.

float DepthAt(vec2 blockUv) { return mix(-0.5, 2.5, texture(_DepthMap, (blockUv * 24.0 + 0.5) / 25.0).r); }

// The simulation's texel, and the slope of its height.
vec4 StirAt(vec2 place, out vec2 slope) {
#ifdef WATER_DISTANT
    slope = vec2(0.0);
    return SimulationAt(place) * vState.y;
#else
    // Three look-ups in a triangle give the slope, and together hide the texels.
    const float spread = 0.2;
    vec4 north = SimulationAt(place + vec2(0.0, spread));
    vec4 east = SimulationAt(place + vec2(0.866, -0.5) * spread);
    vec4 west = SimulationAt(place + vec2(-0.866, -0.5) * spread);
    slope = vec2((east.r - west.r) / 1.732, (north.r - 0.5 * (east.r + west.r)) / 1.5) * (waveHeight / spread * vState.y);
    return (north + east + west) * (vState.y / 3.0);
#endif
}

// A slope and a pattern of foam, from two copies that drift with the flow and take turns to fade and start again.
vec3 RipplesAt(vec2 place, vec2 flow) {
    const mat2 turned = mat2(0.8, 0.6, -0.6, 0.8);
    vec2 ages = fract(fract(_Time.x / driftTime) + vState.z + vec2(0.0, 0.5)) - 0.5;
    vec4 first = texture(_Waves, WavesUv((place - flow * (ages.x * driftTime)) / 5.3)) - 0.5;
    vec4 second = texture(_Waves, WavesUv(turned * (place - flow * (ages.y * driftTime)) / 6.7)) - 0.5;
    vec2 weights = normalize(0.5 - abs(ages));
    return first.rgb * weights.x + vec3(second.rg * turned, second.a) * weights.y;
}

// The sky, and low down a dark line of woods, whose wavering edge is what makes the ripples show. Farther out the
// woods are too far off to stand over the water, which then mirrors the haze along the horizon and meets the fog.
vec3 Mirrored(vec3 direction, float range) {
    float height = abs(direction.y);
    vec3 sky = Reflection(vec3(direction.x, height + 0.05, direction.z));
    float woods = (1.0 - smoothstep(0.03, 0.3, height)) * Saturate(2.0 - range * 0.06);
    return sky * mix(vec3(1.0), vec3(0.42, 0.5, 0.44), woods);
}

void main() {
    vec2 place = vWorldPosition.xz;
    vec3 toEye = _CameraPosition - vWorldPosition;
    float range = length(toEye);
    toEye /= range;

    vec4 water = texture(_WaterMap, vBlockUv);
    vec2 current = Current(water);
    vec2 slope;
    vec4 stir = StirAt(place, slope);
    vec3 ripples = RipplesAt(place, current + stir.gb * 2.5);
    float depth = DepthAt(vBlockUv) + stir.r * 0.3 + ripples.x * 0.05;
    float churn = Saturate(stir.a * 1.5 + length(stir.gb) * 2.5);

    // The waves texture has no mipmaps, so its detail is let go before it would glitter.
    float detail = 1.0 / (1.0 + range * 0.012 / (abs(toEye.y) + 0.05));
    slope += ripples.xy * (detail * (0.22 + 0.3 * Saturate(length(current)) + 0.6 * churn));
    vec3 normal = normalize(vNormal - vec3(slope.x, 0.0, slope.y));

    float mud = Saturate(vState.x + churn * 0.35 * Saturate(1.5 - depth));
    vec2 tint = mix(_Tint[0].xy, _Tint[1].xy, mud);
    vec2 clarity = mix(_Opacity[0].xy, _Opacity[1].xy, mud);
    float clear = Saturate(depth * clarity.x + clarity.y);
    vec3 body = mix(mix(_ColorRefraction[0].rgb, _ColorRefraction[1].rgb, mud),
                    mix(_ColorDiffuse[0].rgb, _ColorDiffuse[1].rgb, mud), Saturate(depth * tint.x + tint.y));
    body = mix(body, mix(_ColorScatter[0].rgb, _ColorScatter[1].rgb, mud), Saturate(stir.r * 4.0 + churn * 0.5));
    vec3 light = vVertexLight.rgb + _SunColor * Diffuse(dot(normal, _SunDirection)) + LampLight(vNormal);
    vec4 color = vec4(body * light, 1.0) * (1.0 - clear * (0.5 + 0.5 * clear));

    float grazing = 1.0 - Saturate(dot(normal, toEye));
    color = mix(color, vec4(Mirrored(reflect(-toEye, normal), range), 1.0), 0.07 + 0.75 * grazing * grazing * grazing);
    float glint = 1.0 / (1.0 + (1.0 - dot(normal, normalize(toEye + _SunDirection))) * 900.0);
    color.rgb += _SunColor * (glint * glint * 1.2);

    // More foam lowers the level above which its pattern shows: first flecks, then lace, then a sheet.
    float lapping = Saturate(1.0 - abs(depth - 0.07) * 12.0) * (0.08 + 0.14 * Saturate(length(current)));
    float froth = sqrt(Saturate(stir.a * 1.3 + water.b * 0.3 + lapping));
    float foam = Saturate((ripples.z * (0.4 + 0.6 * detail) + froth * 0.95 - 0.5) * 2.6) * Saturate(froth * 2.2);
    color = mix(color, vec4(mix(_ColorFoam[0].rgb, _ColorFoam[1].rgb, mud) * min(light, 1.05), 1.0), foam * 0.9);

    color *= smoothstep(0.0, 0.12, depth) * water.a;
    fragColor = vec4(mix(color.rgb, vFog.rgb * color.a, vFog.a), color.a);
}

#endif
