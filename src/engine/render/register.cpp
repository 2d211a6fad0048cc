/*
 * One call lists the renderer's types for the registry, grouped roughly into assets, scene
 * components, animation with rigs, and effects, and then connects drawing to the loop. The lists
 * are kept by hand, so a new type has to be named in one of them.
 */
#include "engine/render/register.h"

#include "engine/render/animation/animator.h"
#include "engine/render/animation/skinned_mesh_renderer.h"
#include "engine/render/assets/pipeline_asset.h"
#include "engine/render/assets/shader_collection.h"
#include "engine/render/effects/line_renderer.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/internal/frame.h"
#include "engine/render/rig/camera_brain.h"
#include "engine/render/rig/orbit_rig.h"
#include "engine/render/rig/rig_extension.h"
#include "engine/render/scene/camera.h"
#include "engine/render/scene/environment.h"
#include "engine/render/scene/light.h"
#include "engine/render/scene/lod_group.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/scene/registry.h"

namespace Engine {

void RegisterRenderTypes() {
    RegisterTypes<Material, PipelineAsset, PostProcessProfile, ShaderCollection>();
    RegisterTypes<Camera, Light, LodGroup, MeshRenderer, SceneEnvironment, SortingGroup>();
    // RigExtension is abstract, so only its concrete kind CameraOffset stands here.
    RegisterTypes<AnimationClip, Animator, CameraBrain, CameraOffset, OrbitRig>();
    RegisterTypes<LineRenderer, ParticleSystem, SkinnedMeshRenderer>();
    HookDrawingIntoLoop();
}

}  // namespace Engine
