// The passes with which wheels draw into a block's maps. Positions are block coordinates. Each pass writes only its own
// channels, and all but the offset give the same result however often they are repeated, so ruts do not depend on the
// frame rate.
#pragma pass BaseMapExtrude blend=Max colorMask=A
#pragma pass MudMapExtrude blend=Min colorMask=R
#pragma pass MudMapPush blend=Max colorMask=R
#pragma pass MudMapOffset blend=Alpha colorMask=GB
#pragma pass MudMapTracks blend=Max colorMask=A
#pragma pass MudMapCopy
#include "shaders/terrain/maps.glsl"

uniform sampler2D _MudMap;
uniform float _RutDepthScale;  // A wedge reaches half as deep as its wheel; this takes it down near the collider.
uniform vec2 _RutWidening;     // A wedge is narrower than its tyre: a scale, and then metres added all round.
uniform float _BankScale;

VARYING vec4 vColor;
VARYING vec2 vUv;
VARYING float vPeak;  // 1 on the crest or the tip of a shape, 0 on its rim.

#ifdef VERTEX

void main() {
    vec2 position = aPosition.xy;
    vColor = aColor;
    vPeak = 0.0;
#if defined(PASS_MudMapExtrude)
    vec2 fromMiddle = (position - aUv0) * blockSize;
    float crumbling = 0.4 + 1.2 * Noise(position * 60.0);  // Breaks up the steps of a wall that runs across the texels.
    position = aUv0 + fromMiddle * (_RutWidening.x + _RutWidening.y * crumbling / max(length(fromMiddle), 1e-3)) / blockSize;
#elif defined(PASS_MudMapPush)
    // The rim lies far below the ground. Lifting it to the ground spreads the heap over the whole shape.
    vColor.r = max(UnpackMudHeight(aColor.r), 0.0);
    vPeak = step(1e-3, vColor.r);
#elif defined(PASS_MudMapTracks)
    vPeak = step(1e-3, aColor.a);
#endif
    vUv = position;
    gl_Position = WorldToClip(vec3(position, 0.0));
}

#elif defined(PASS_MudMapExtrude)

void main() {
    float height = UnpackMudHeight(vColor.r);
    fragColor = vec4(PackMudHeight(height < 0.0 ? height * _RutDepthScale : height));
}

#elif defined(PASS_MudMapPush)

void main() {
    // A rut that is deeper than this wheel reaches stays open.
    float reach = vColor.b > 0.5 ? min(UnpackMudHeight(vColor.g), 0.0) : 0.0;
    if (UnpackMudHeight(texture(_MudMap, vUv).r) < reach - 0.02) {
        discard;
    }
    // A wheel heaps nothing on a block before its centre gets there. Banks dip towards the edges, to leave no step.
    vec2 toEdge = min(vUv, 1.0 - vUv) * blockSize;
    float dip = Saturate(0.1 + min(toEdge.x, toEdge.y) * 1.6);
    float clods = 0.5 + 0.8 * Noise(vUv * 44.0);
    fragColor = vec4(PackMudHeight(vColor.r * _BankScale * clods * dip * (0.7 + 0.3 * vPeak)));
}

#elif defined(PASS_MudMapTracks)

// The shape grows with the depth. This puts the tyre's edge at a half whatever the depth, which is where the surface
// ends the tread.
void main() {
    float strength = vColor.a / max(vPeak, 1e-3);
    float tyreEdge = strength / (strength + 0.75);
    float across = vPeak < tyreEdge ? vPeak / tyreEdge : 1.0 + (vPeak - tyreEdge) / (1.0 - tyreEdge);
    fragColor = vec4(0.5 * across * Saturate(strength * 5.0));
}

#elif defined(PASS_MudMapCopy)

void main() { fragColor = texture(_MudMap, vUv); }

#else

void main() { fragColor = vColor; }

#endif
