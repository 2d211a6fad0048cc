// Interface pictures without their colour: what is not yet reached or cannot be changed.
#pragma queue Transparent
#pragma pass Forward blend=Alpha cull=Off depthWrite=Off
#include "shaders/ui/quad.glsl"

#ifdef FRAGMENT
void main() {
    vec4 color = QuadColor();
    float grey = dot(color.rgb, vec3(0.299, 0.587, 0.114));
    fragColor = vec4(vec3(grey) * 0.85, color.a);
}
#endif
