// What a graphic without a material of its own is drawn with.
#pragma queue Transparent
#pragma pass Forward blend=Alpha cull=Off depthWrite=Off
#include "shaders/ui/quad.glsl"

#ifdef FRAGMENT
void main() { fragColor = QuadColor(); }
#endif
