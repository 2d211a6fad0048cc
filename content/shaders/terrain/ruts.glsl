// What the mud map does to the surface: its shape for the vertices, and its slopes and tread marks for the fragments.
#include "shaders/terrain/maps.glsl"

uniform sampler2D _MudMap;

#ifdef VERTEX

const float sidewaysReach = 0.3;  // Metres, at the end of the map's range.

// `cell` is the mesh's spacing, in block coordinates.
vec3 MudDisplacement(vec2 blockUv, float cell) {
    // Four taps spread a rut's wall over two cells, or it would zigzag. The rut may be hardly wider than that, so the
    // lowest counts for more.
    vec2 tap = vec2(0.62, 0.26) * clamp(cell, 1.4 * mudTexel, 2.2 * mudTexel);
    vec2 turned = vec2(-tap.y, tap.x);
    vec4 first = textureLod(_MudMap, blockUv + tap, 0.0);
    vec4 heights = vec4(first.r, textureLod(_MudMap, blockUv - tap, 0.0).r,
                        textureLod(_MudMap, blockUv + turned, 0.0).r, textureLod(_MudMap, blockUv - turned, 0.0).r);
    float lowest = min(min(heights.x, heights.y), min(heights.z, heights.w));
    float height = UnpackMudHeight(mix(dot(heights, vec4(0.25)), lowest, 0.25));

    // The block's edges stay where the neighbours have them.
    vec2 toEdge = min(blockUv, 1.0 - blockUv) * blockSize;
    vec2 sideways = (first.gb - 128.0 / 255.0) * 2.0 * sidewaysReach * Saturate(min(toEdge.x, toEdge.y) * 2.0);
    return vec3(sideways.x, height, sideways.y);
}

#else

const float lugsPerMetre = 4.2;

struct Ruts {
    float height;  // Metres above the ground.
    vec2 slope;
    float churn;   // 0..1: how much of the surface is thrown-up earth.
    float groove;  // 0..1: how deep in the print of a lug.
};

// A wave from -1 to 1 along one of eight headings, and its slope. `across` bends it into chevrons.
vec3 Lugs(vec2 place, float heading, float across) {
    float angle = mod(heading, 8.0) * (3.14159265 / 8.0);
    vec2 along = vec2(-sin(angle), cos(angle));
    float phase = 6.2831853 * (dot(place, along) * lugsPerMetre + across * 1.3);
    return vec3(sin(phase), cos(phase) * along);
}

Ruts RutsAt(vec2 blockUv, vec2 place) {
    // Three taps around the point: red is the height, alpha the tracks.
    vec2 left = texture(_MudMap, blockUv + vec2(-0.7, -0.45) * mudTexel).ra;
    vec2 right = texture(_MudMap, blockUv + vec2(0.7, -0.45) * mudTexel).ra;
    vec2 top = texture(_MudMap, blockUv + vec2(0.0, 0.9) * mudTexel).ra;
    vec2 here = (left + right + top) / 3.0;
    vec2 alongX = (right - left) / (1.4 * mudTexel * blockSize);
    vec2 alongZ = (top - 0.5 * (left + right)) / (1.35 * mudTexel * blockSize);

    Ruts ruts;
    ruts.height = UnpackMudHeight(here.x);
    ruts.slope = vec2(alongX.x, alongZ.x) * mudRange;
    ruts.churn = Saturate(here.y * 2.6 + abs(ruts.height) * 14.0);

    // The map holds no direction, but tracks fade sideways, so the tread runs square to their slope. The pattern is
    // laid in world space and so runs on from block to block.
    float heading = atan(alongZ.y, alongX.y + 1e-5) * (8.0 / 3.14159265);
    float lower = floor(heading);
    vec3 lugs = mix(Lugs(place, lower, here.y), Lugs(place, lower + 1.0, here.y), smoothstep(0.35, 0.65, heading - lower));
    float isResolved = Saturate(1.6 - length(fwidth(place)) * lugsPerMetre * 2.4);
    float tread = smoothstep(0.42, 0.58, here.y) * Saturate(length(vec2(alongX.y, alongZ.y)) * 1.5 - 0.1) * isResolved *
                  Saturate(1.0 - ruts.height * 14.0) * Saturate(1.6 - length(ruts.slope) * 0.9);
    ruts.groove = tread * smoothstep(-0.25, 0.45, -lugs.x);
    ruts.slope += lugs.yz * (0.55 * tread);
    return ruts;
}

#endif
