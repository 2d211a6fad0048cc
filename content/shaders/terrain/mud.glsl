// The ground of a block with ruts, on a finer mesh. It looks like the plain ground wherever no wheel has been.
#pragma pass Forward
#pragma default _WorldTintMap builtin:grey
#define RUTS
#define IS_LEFT_OUT (_Lod.x >= _MudLodCount)
#include "shaders/terrain/surface.glsl"
