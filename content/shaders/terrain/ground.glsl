// The ground of one block. Where the block has mud, and the mud has a mesh at this level, it leaves the block to that.
#pragma pass Forward
#pragma default _WorldTintMap builtin:grey
#ifdef TERRAIN_MUD
#define RUTS
#define IS_LEFT_OUT (_Lod.x < _MudLodCount)
#endif
#include "shaders/terrain/surface.glsl"
