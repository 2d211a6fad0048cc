// The passes that move the water: those of the waves texture, a step of the simulation, and the stamps on top of it.
#pragma pass Waves colorMask=RG
#pragma pass Foam colorMask=BA
#pragma pass Simulation
#pragma pass SimulationWithMud
#pragma pass SimulationDynamicFlow blend=Alpha colorMask=GB
#pragma pass SimulationFoam blend=Alpha colorMask=A
#pragma pass SimulationHeight blend=Alpha colorMask=R
#pragma pass CopyTexture
#pragma pass Interpolate
#include "shaders/water/maps.glsl"

VARYING vec4 vColor;
VARYING vec2 vUv;
VARYING float vSurface;  // World y of the water.

#ifdef VERTEX

void main() {
    vec2 position = aPosition.xy;
    vColor = aColor;
    vUv = aUv0;
    vSurface = aUv1.x;
#if defined(PASS_Waves) || defined(PASS_Foam)
    position *= (wavesTile + 2.0) / wavesSize;
    vUv = (aUv0 * (wavesTile + 2.0) - 1.0) / wavesTile;
#endif
    gl_Position = WorldToClip(vec3(position, 0.0));
}

#elif defined(PASS_Waves)

// Four trains of waves, each with a whole number of crests along x and z, so that they tile. The short ones beat faster.
vec2 Slope(vec2 place, vec4 alongX, vec4 alongZ) {
    vec4 crests = sqrt(alongX * alongX + alongZ * alongZ);
    vec4 phase = fract(alongX * place.x + alongZ * place.y - fract(sqrt(crests) * 0.21 * _Time.x)) * 2.0 - 1.0;
    vec4 wave = 4.0 * phase * (1.0 - abs(phase));  // Near enough to a sine.
    return vec2(dot(wave, alongX / crests), dot(wave, alongZ / crests));
}

void main() {
    // Each size bends the crests of the next.
    vec2 swell = Slope(vUv, vec4(2.0, -1.0, -3.0, 1.0), vec4(1.0, 3.0, -2.0, -4.0));
    vec2 chop = Slope(vUv + swell * 0.02, vec4(6.0, -7.0, 2.0, -3.0), vec4(-3.0, 2.0, 7.0, -8.0));
    vec2 ripple = Slope(vUv + swell * 0.025 + chop * 0.008, vec4(13.0, -11.0, -15.0, 4.0), vec4(5.0, 12.0, -7.0, -17.0));
    fragColor = vec4(0.5 + swell * 0.06 + chop * 0.075 + ripple * 0.06, 0.0, 0.0);
}

#elif defined(PASS_Foam)

uniform sampler2D _FoamLayers;  // A pattern in each channel, as large as the tile.
uniform vec4 _FoamColor0;       // The age of each layer, from -0.4 to 0.4,
uniform vec4 _FoamColor1;       // the same half a life later,
uniform vec4 _FoamColor2;       // and its weight, which is 0 when it is born and when it dies.

// The bubbles of a layer grow as it ages. Squaring the weights keeps the blend from going flat.
float Blend(vec4 layers, vec4 ages, vec4 weights) {
    weights *= weights;
    return 0.5 + dot(layers - 0.5 - ages * 0.2, weights) * inversesqrt(dot(weights, weights));
}

void main() {
    vec4 layers = texelFetch(_FoamLayers, ivec2(fract(vUv) * vec2(textureSize(_FoamLayers, 0))), 0);
    fragColor = vec4(0.0, 0.0, Blend(layers, _FoamColor0, _FoamColor2), Blend(layers, _FoamColor1, 1.0 - _FoamColor2));
}

#elif defined(PASS_Simulation) || defined(PASS_SimulationWithMud)

uniform sampler2D _SimulationMap;
uniform sampler2D _WaterMap;
uniform vec4 _BlockSimTexcoordsData;  // The block's corner in the simulation map, and its size.

const float stepTime = 0.16;
const float reach = 0.4;  // Metres to the neighbours.
// The share of that which a wave runs in a step. Waves grow without end unless the blur is about twice its square.
const float waveSpeed = 0.52;
const vec4 blur = vec4(0.45, 0.45, 0.45, 0.3);
const vec4 damping = vec4(0.975, 0.96, 0.96, 0.965);

vec4 Before(vec2 metres) {
    vec2 uv = _BlockSimTexcoordsData.xy + metres / blockSize * _BlockSimTexcoordsData.zw;
    return texture(_SimulationMap, ClampToSimulation(uv)) - calm;
}

// Shallow water, carried along by the current: a flow that gathers lifts it, and it runs down its own slopes.
vec4 Advance(vec2 current) {
    vec2 place = vUv * blockSize - current * stepTime;
    vec4 east = Before(place + vec2(reach, 0.0));
    vec4 west = Before(place - vec2(reach, 0.0));
    vec4 north = Before(place + vec2(0.0, reach));
    vec4 south = Before(place - vec2(0.0, reach));
    vec4 around = (east + west + north + south) * 0.25;
    vec4 here = Before(place);
    here.a = Before(place - around.gb * (5.0 * stepTime)).a;  // Foam also rides on the stirred water.

    vec4 next = mix(here, around, blur);
    next.rgb -= 0.5 * waveSpeed * vec3(east.g - west.g + north.b - south.b, east.r - west.r, north.r - south.r);
    return next * damping;
}

#ifdef PASS_SimulationWithMud
uniform sampler2D _BaseMap;
uniform sampler2D _MudMap;
uniform vec4 _BlockCorners;

// Waves die on the banks of ruts, and a current froths where those come near the surface.
vec4 OverMud(vec4 state, vec2 current) {
    float corners = mix(mix(_BlockCorners.x, _BlockCorners.y, vUv.x), mix(_BlockCorners.w, _BlockCorners.z, vUv.x), vUv.y);
    float bank = UnpackMudHeight(texture(_MudMap, vUv).r);
    float depth = vSurface - (texture(_BaseMap, BaseMapUv(vUv)).r * 16.0 + corners + bank);
    float shoal = Saturate(1.0 - depth * 5.0) * Saturate(bank * 10.0);
    return vec4(state.rgb * (1.0 - 0.6 * shoal), max(state.a, shoal * Saturate(length(current)) * 0.4));
}
#endif

void main() {
    vec4 water = texture(_WaterMap, vUv);
    vec4 state = Advance(Current(water));
#ifdef PASS_SimulationWithMud
    state = OverMud(state, Current(water));
#endif
    // Damping alone would be rounded away, and leave the last few steps of a byte standing for good.
    state -= clamp(state, -0.55 / 255.0, 0.55 / 255.0);
    fragColor = calm + state * Saturate(water.a * 8.0);
}

#elif defined(PASS_CopyTexture)

uniform sampler2D _Texture;

void main() { fragColor = texelFetch(_Texture, ivec2(vUv / simulationTexel), 0); }

#elif defined(PASS_Interpolate)

uniform sampler2D _Source;  // The newer step.
uniform sampler2D _Destination;
uniform vec4 _BlendFactor;

void main() {
    ivec2 texel = ivec2(gl_FragCoord.xy);
    fragColor = mix(texelFetch(_Destination, texel, 0), texelFetch(_Source, texel, 0), _BlendFactor);
}

#else

void main() { fragColor = vColor; }

#endif
