// What every shader starts with: the vertex inputs, the camera, and the ways from one space to the next.

uniform mat4 _WorldToClip;  // In immediate drawing, the projection.
uniform vec3 _CameraPosition;
uniform vec3 _CameraRight;
uniform vec3 _CameraUp;
uniform vec3 _CameraForward;
uniform vec4 _TargetSize;  // Pixels across and up, and one over each.
uniform vec2 _Time;        // Seconds of game time and of real time.

#ifdef VERTEX
#define VARYING out

layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv0;
layout(location = 4) in vec2 aUv1;
layout(location = 5) in vec2 aUv2;
layout(location = 6) in vec4 aExtra0;
layout(location = 7) in vec4 aExtra1;
layout(location = 8) in vec4 aExtra2;
layout(location = 9) in vec4 aJoints;
layout(location = 10) in vec4 aWeights;
// Every draw is instanced: these are the rows of the instance's matrix, and its tint.
layout(location = 11) in vec4 aModelX;
layout(location = 12) in vec4 aModelY;
layout(location = 13) in vec4 aModelZ;
layout(location = 14) in vec4 aInstanceColor;

#ifdef SKINNED
uniform mat4 _Bones[32];

vec4 Skin(vec4 value) {
    ivec4 joints = ivec4(aJoints);
    return _Bones[joints.x] * value * aWeights.x + _Bones[joints.y] * value * aWeights.y +
           _Bones[joints.z] * value * aWeights.z + _Bones[joints.w] * value * aWeights.w;
}
#else
vec4 Skin(vec4 value) { return value; }
#endif

// These two also apply the bones, if the draw has any.
vec3 ObjectToWorld(vec3 position) {
    vec4 point = vec4(Skin(vec4(position, 1.0)).xyz, 1.0);
    return vec3(dot(aModelX, point), dot(aModelY, point), dot(aModelZ, point));
}

vec3 ObjectToWorldNormal(vec3 normal) {
    // Dividing by the squared scales keeps normals square to a stretched surface.
    vec3 scales = aModelX.xyz * aModelX.xyz + aModelY.xyz * aModelY.xyz + aModelZ.xyz * aModelZ.xyz;
    vec3 direction = Skin(vec4(normal, 0.0)).xyz / max(scales, 1e-12);
    return normalize(vec3(dot(aModelX.xyz, direction), dot(aModelY.xyz, direction), dot(aModelZ.xyz, direction)));
}

vec3 ObjectOrigin() { return vec3(aModelX.w, aModelY.w, aModelZ.w); }

vec4 WorldToClip(vec3 position) { return _WorldToClip * vec4(position, 1.0); }

#else
#define VARYING in

layout(location = 0) out vec4 fragColor;

// A fixed pattern of 0..1 over the pixels, for fading by discarding.
float Dither() { return fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715)))); }
#endif

float Saturate(float value) { return clamp(value, 0.0, 1.0); }

float Hash(vec2 point) {
    vec3 mixed = fract(point.xyx * 0.1031);
    mixed += dot(mixed, mixed.yzx + 33.33);
    return fract((mixed.x + mixed.y) * mixed.z);
}

// Smooth, 0..1, with one bump to a unit. It costs less than a texture look-up without a GPU.
float Noise(vec2 point) {
    vec2 cell = floor(point);
    vec2 t = point - cell;
    t = t * t * (3.0 - 2.0 * t);
    return mix(mix(Hash(cell), Hash(cell + vec2(1.0, 0.0)), t.x),
               mix(Hash(cell + vec2(0.0, 1.0)), Hash(cell + 1.0), t.x), t.y);
}
