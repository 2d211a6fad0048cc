// The vertex stage of all UI, and `QuadColor()` for the fragment stage. SHAPES_ONLY leaves out the texture;
// IN_WORLD, for a canvas among the scene, lets fog fade it like what stands around it.
#include "shaders/include/fog.glsl"

VARYING vec4 vColor;
VARYING vec2 vUv;
VARYING vec4 vPoint;       // From the centre of the quad; then the signed distances from the two lines that cut it.
flat VARYING vec4 vStyle;  // Radius and border (of a glyph: swell and range), softness, kind.
flat VARYING vec3 vBox;    // Half the size; 1 if the cut keeps either side.

#ifdef VERTEX
void main() {
    vColor = aColor;
    vUv = aUv0;
    vPoint = aExtra0;
    vStyle = aExtra1;
    vBox = aExtra2.xyz;
    vec3 position = ObjectToWorld(aPosition);
#ifdef IN_WORLD
    PassFog(position);
#endif
    gl_Position = WorldToClip(position);
}
#else
uniform sampler2D _MainTex;

const float kindPicture = 1.0;
const float kindGlyph = 2.0;

// Positive inside.
float DepthInBox() {
    float radius = vStyle.x;
    float border = vStyle.y;
    vec2 beyond = abs(vPoint.xy) - vBox.xy + radius;
    float depth = radius - length(max(beyond, 0.0)) - min(max(beyond.x, beyond.y), 0.0);
    return border > 0.0 ? min(depth, border - depth) : depth;
}

vec4 QuadColor() {
    vec4 color = vColor;
    float depth = DepthInBox();
#ifndef SHAPES_ONLY
    vec4 texel = texture(_MainTex, vUv);
    color *= vStyle.w == kindPicture ? texel : vec4(1.0);
    depth = vStyle.w == kindGlyph ? (texel.a - 128.0 / 255.0) * vStyle.y + vStyle.x : depth;
#endif
    float pixel = length(vec4(dFdx(vPoint.xy), dFdy(vPoint.xy))) * 0.7071;
    float softness = vStyle.z;
    float coverage = Saturate(0.5 + depth / max(pixel, softness));
    coverage = softness > pixel ? coverage * coverage * (3.0 - 2.0 * coverage) : coverage;
    float cut = vBox.z > 0.5 ? max(vPoint.z, vPoint.w) : min(vPoint.z, vPoint.w);
#ifdef IN_WORLD
    // Thinning it as well keeps a far sign from hanging in the haze as a pale patch.
    color = vec4(ApplyFog(color.rgb), color.a * (1.0 - vFog.a));
#endif
    return vec4(color.rgb, color.a * coverage * Saturate(0.5 + cut / pixel));
}
#endif
