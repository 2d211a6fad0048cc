/*
 * Draws standing plants as separate mesh entities, one for each sub-mesh plus one for the
 * billboard. `SetParameters` reads the templates into prototypes of meshes, matrices and bounds
 * and has to come first, since `OnUpdate` does nothing without them. `OnUpdate` then creates the
 * entities, and `Build` fills them and links them to the plant. Later moves go through `Place`
 * again and overwrite matrices and boxes in place, while `MarkAsDestroyed` hides the parts and
 * tags the plant. Fades and wind are set on the materials, not on single plants.
 */
#include "terrain/plants/plant_renderer_system.h"

#include "engine/render/animation/skinned_mesh_renderer.h"
#include "engine/render/scene/mesh_renderer.h"
#include "terrain/plants/plant_wind.h"

namespace Korvane::GameTerrain {
namespace {

using SimpleRender::RenderMeshes;

constexpr Engine::PropertyId fadeNearFarId = "_FadeNearFar";
constexpr int lodLevels = 4;

/// The mesh is shown alike at every level that the entity's mask lets it show at.
RenderMeshes AtAllLevels(std::string_view name, const Engine::RenderMesh& mesh) {
    RenderMeshes meshes(name, 1, lodLevels);
    for (int level = 0; level < lodLevels; ++level) {
        meshes.SetMesh(mesh, 0, level);
    }
    return meshes;
}

/// Where the renderer stands inside its template.
Mat4 MatrixInTemplate(const Engine::Component& renderer) {
    // Cancels the root's own pose, so that a plant's pose can take its place. With the root at x =
    // 10 and the renderer at x = 12, both unrotated and unscaled, the result is a shift of 2 along
    // x.
    return renderer.Owner().Root().WorldToLocal() * renderer.Owner().LocalToWorld();
}

struct FoundRenderer {
    const Engine::Renderer* renderer = nullptr;
    std::shared_ptr<Engine::Mesh> mesh;
    Mat4 upFrame{1.0f};  ///< The frame in which the up axis is looked for.
};

// Only the first renderer of each sort is looked at, inactive ones included. If the first mesh
// renderer has no mesh, the search goes on to the skinned one, and a plant with neither is a data
// error.
FoundRenderer FindPlantRenderer(const Engine::Object& plant) {
    if (const auto* renderer = plant.GetInChildren<Engine::MeshRenderer>(Engine::Search::WithInactive);
        renderer && renderer->mesh) {
        return {renderer, renderer->mesh, renderer->Owner().LocalToWorld()};
    }
    if (const auto* skinned = plant.GetInChildren<Engine::SkinnedMeshRenderer>(Engine::Search::WithInactive);
        skinned && skinned->SharedMesh()) {
        return {skinned, skinned->SharedMesh(), skinned->RootBone().LocalToWorld()};
    }
    throw Engine::DataError("the plant \"{}\" has no mesh to draw", plant.Name());
}

Engine::Layer LayerAt(int index) {
    return {index};
}

}  // namespace

// `Prepare` reads the stored parameters, so they are assigned before the loop. Entities already
// built for plants are left as they are.
void PlantRendererSystem::SetParameters(const PlantRendererSystemParameters& value) {
    parameters = value;
    rendererPrototypes.clear();
    windMaterials.clear();
    for (int index = 0; index < static_cast<int>(parameters.prototypes.size()); ++index) {
        rendererPrototypes.push_back(Prepare(index));
    }
    ApplyFades();
}

PlantRendererSystem::RendererPrototype PlantRendererSystem::Prepare(int index) {
    const PlantPrototype& source = parameters.prototypes[index];
    if (!source.plant || !source.billboard) {
        throw Engine::DataError("plant kind {} needs both a plant and a billboard template", index);
    }
    const auto addWindMaterial = [&](const std::shared_ptr<Engine::Material>& material) {
        if (std::ranges::find(windMaterials, material) == windMaterials.end()) {
            windMaterials.push_back(material);
        }
    };
    RendererPrototype prototype;
    prototype.drawFar = !parameters.isNeedDrawFar || parameters.isNeedDrawFar(source.plant->Name());

    const FoundRenderer plant = FindPlantRenderer(*source.plant);
    const int upAxis = PlantWind::UpAxisIndex(plant.upFrame);
    // Kept in mesh space, for `Place` to transform by each plant's matrix. The fade radius comes
    // from the template's world box instead: extents of 2 along x and 3 along z give 3.
    prototype.bounds = plant.mesh->GetBounds();
    const Engine::Bounds worldBounds = plant.renderer->WorldBounds();
    prototype.fadeRadius = std::max(worldBounds.extents.x, worldBounds.extents.z);
    bool hasWind = false;
    for (int subMesh = 0; subMesh < plant.mesh->SubMeshCount() && !plant.renderer->materials.empty(); ++subMesh) {
        // A mesh with more sub-meshes than materials repeats the last one: with two materials,
        // sub-mesh 2 takes index min(2, 1) = 1. With no materials the loop does not run, and the
        // check after it throws.
        const auto& material =
            plant.renderer->materials[std::min<size_t>(subMesh, plant.renderer->materials.size() - 1)];
        if (material->IsKeywordEnabled(windOnKeyword)) {
            addWindMaterial(material);
            hasWind = true;
        }
        prototype.plantMeshes.push_back(
            AtAllLevels(fmt::format("plant {} {} {}", parameters.prototypes.size(), index, subMesh),
                        {.mesh = plant.mesh,
                         .material = material,
                         .subMesh = subMesh,
                         .layer = LayerAt(parameters.plantLayerIndex),
                         .castShadows = plant.renderer->castShadows,
                         .receiveShadows = plant.renderer->receiveShadows}));
    }
    if (prototype.plantMeshes.empty()) {
        throw Engine::DataError("the plant \"{}\" has no material", source.plant->Name());
    }
    prototype.plantMatrix = MatrixInTemplate(*plant.renderer);
    if (hasWind) {
        PlantWind::WriteWindData(*plant.mesh, upAxis, 1.0f);
    }

    const auto* billboard = source.billboard->GetInChildren<Engine::MeshRenderer>(Engine::Search::WithInactive);
    if (!billboard || !billboard->mesh || !billboard->SharedMaterial()) {
        throw Engine::DataError("the billboard \"{}\" has no mesh or no material", source.billboard->Name());
    }
    const std::shared_ptr<Engine::Material> billboardMaterial = billboard->SharedMaterial();
    // The wind data depends on this billboard's own scale, so it goes into a copy and other users
    // of the mesh keep theirs. Up is y here, and a billboard scaled to 5 along y passes 5 * 0.2 =
    // 1.
    std::shared_ptr<Engine::Mesh> billboardMesh = billboard->mesh->Copy();
    if (billboardMaterial->IsKeywordEnabled(windOnKeyword)) {
        addWindMaterial(billboardMaterial);
        PlantWind::WriteWindData(*billboardMesh, 1, billboard->Owner().LocalScale().y * 0.2f);
    }
    prototype.billboardMesh = AtAllLevels(fmt::format("billboard {} {}", parameters.prototypes.size(), index),
                                          {.mesh = std::move(billboardMesh),
                                           .material = billboardMaterial,
                                           .layer = LayerAt(parameters.billboardLayerIndex),
                                           .castShadows = billboard->castShadows,
                                           .receiveShadows = billboard->receiveShadows});
    prototype.billboardMatrix = MatrixInTemplate(*billboard);
    return prototype;
}

void PlantRendererSystem::SetFadeDistances(const Vec4& plantFadeNearFar, const Vec4& billboardNearFadeNearFar,
                                           const Vec4& billboardFarFadeNearFar) {
    parameters.plantFadeNearFar = plantFadeNearFar;
    parameters.billboardNearFadeNearFar = billboardNearFadeNearFar;
    parameters.billboardFarFadeNearFar = billboardFarFadeNearFar;
    ApplyFades();
}

// Starts from the stored parameters each time, so repeated calls do not add the radius twice. Only
// the first component grows with the plant: 40 with a radius of 3 becomes 43.
void PlantRendererSystem::ApplyFades() const {
    for (const RendererPrototype& prototype : rendererPrototypes) {
        for (const RenderMeshes& meshes : prototype.plantMeshes) {
            meshes.GetMesh(0, 0).material->SetVector(
                fadeNearFarId, parameters.plantFadeNearFar + Vec4(prototype.fadeRadius, 0.0f, 0.0f, 0.0f));
        }
        prototype.billboardMesh.GetMesh(0, 0).material->SetVector(
            fadeNearFarId,
            prototype.drawFar ? parameters.billboardFarFadeNearFar : parameters.billboardNearFadeNearFar);
    }
}

// Touches only materials whose keyword was on when `Prepare` saw them, so materials without wind
// never gain it.
void PlantRendererSystem::SetWindEnabled(bool enabled) {
    if (enabled == windEnabled) {
        return;
    }
    windEnabled = enabled;
    for (const auto& material : windMaterials) {
        material->SetKeyword(windOnKeyword, enabled);
    }
}

const PlantRendererSystem::RendererPrototype& PlantRendererSystem::GetPrototype(const PlantComponent& plant) const {
    if (plant.prototype >= rendererPrototypes.size()) {
        throw Engine::DataError("a plant is of kind {}, but there are {} kinds", plant.prototype,
                                rendererPrototypes.size());
    }
    return rendererPrototypes[plant.prototype];
}

// The plant's pose goes on the left, as the template matrices apply first. The box is that of the
// plant's mesh alone and also serves the billboard.
PlantRendererSystem::Placed PlantRendererSystem::Place(const PlantComponent& plant) const {
    const RendererPrototype& prototype = GetPrototype(plant);
    const Mat4 pose = plant.Matrix();
    const Mat4 plantMatrix = pose * prototype.plantMatrix;
    return {plantMatrix, pose * prototype.billboardMatrix, prototype.bounds.Transformed(plantMatrix)};
}

void PlantRendererSystem::OnUpdate() {
    if (rendererPrototypes.empty()) {
        return;  // The level has not handed over its kinds of plant yet.
    }
    // Every plant of the world file arrives at once, so this runs once, in the first frame.
    std::vector<Engine::Entity> plants(query.Entities().begin(), query.Entities().end());
    // `Build` adds components to the plants, so the loop walks the copied list and not the query's
    // own.
    for (const Engine::Entity plant : plants) {
        const size_t count = GetPrototype(World().Get<PlantComponent>(plant)).plantMeshes.size() + 1;
        std::vector<Engine::Entity> entities(count);
        std::ranges::generate(entities, [&] { return World().Create(); });
        Build(plant, entities);
    }
}

void PlantRendererSystem::Build(Engine::Entity plant, std::span<const Engine::Entity> entities) {
    // Everything needed from the component is read before the first `Add`, so this reference does
    // not have to outlast a change to the world's storage.
    const PlantComponent& component = World().Get<PlantComponent>(plant);
    const RendererPrototype& prototype = GetPrototype(component);
    const Placed placed = Place(component);
    const Vec3 position = component.position.Value();
    const Engine::Entity group = blockLodSystem->GetLodGroupEntity(Vec2(position.x, position.z));

    Engine::Bounds meshBounds = placed.bounds;
    // Stretches the box towards the reach without letting go of the plant. With a centre of 0, an
    // extent of 2 and a reach of 3 along an axis, these become 3 and 5, so the box spans -2 to 8
    // instead of -2 to 2. Asking the first sub-mesh is enough, as all take the setting from one
    // renderer.
    if (prototype.plantMeshes.front().GetMesh(0, 0).castShadows != Engine::ShadowCasting::Off) {
        const Vec3 reach = parameters.aabbExtentHeightMultiplier * placed.bounds.extents.y;
        meshBounds.center += reach;
        meshBounds.extents += glm::abs(reach);
    }
    const auto make = [&](Engine::Entity entity, const RenderMeshes& meshes, const Mat4& matrix, int mask,
                          const Engine::Bounds& bounds) {
        PostUpdateCommands().Add(entity, meshes);
        World().Add(entity, SimpleRender::Render{});
        World().Add(entity, SimpleRender::RenderMatrix{matrix});
        World().Add(entity, SimpleRender::WorldRenderBounds{bounds});
        World().Add(entity, SimpleRender::LodMembership{.group = group, .mask = mask});
    };
    for (size_t mesh = 0; mesh < prototype.plantMeshes.size(); ++mesh) {
        make(entities[mesh], prototype.plantMeshes[mesh], placed.plant, parameters.lodMask, meshBounds);
    }
    const Engine::Entity billboard = entities.back();
    make(billboard, prototype.billboardMesh, placed.billboard,
         prototype.drawFar ? parameters.lodMaskBillboardFar : parameters.lodMaskBillboard, placed.bounds);
    // With one sub-mesh there are two entities and `entities[1]` is the billboard, so the second
    // slot is filled only from three entities upwards.
    World().Add(plant, PlantRenderer{.plantMesh0 = entities[0],
                                     .plantMesh1 = entities.size() > 2 ? entities[1] : Engine::Entity(),
                                     .billboarMesh = billboard});
    // The plant itself keeps the box without the shadow reach.
    World().Add(plant, PlantWorldBounds{placed.bounds});
}

void PlantRendererSystem::UpdateRendererTransform(const PlantComponent& plant, const PlantRenderer& renderer,
                                                  Engine::Bounds& bounds) const {
    const Placed placed = Place(plant);
    const auto move = [&](Engine::Entity entity, const Mat4& matrix) {
        if (entity) {
            World().Get<SimpleRender::RenderMatrix>(entity).localToWorld = matrix;
            World().Get<SimpleRender::WorldRenderBounds>(entity).aabb = placed.bounds;
        }
    };
    move(renderer.plantMesh0, placed.plant);
    move(renderer.plantMesh1, placed.plant);
    move(renderer.billboarMesh, placed.billboard);
    bounds = placed.bounds;
}

// Returns false and changes nothing for a plant that `Build` has not reached, since the renderer
// and the bounds are added there.
bool PlantRendererSystem::UpdatePlantTransform(Engine::Entity entity, const HalfVec3& position,
                                               const HalfQuat& rotation) {
    auto* plant = World().Find<PlantComponent>(entity);
    const auto* renderer = World().Find<PlantRenderer>(entity);
    auto* bounds = World().Find<PlantWorldBounds>(entity);
    if (!plant || !renderer || !bounds) {
        return false;
    }
    UpdatePlantTransform(*plant, *renderer, *bounds, position, rotation);
    return true;
}

void PlantRendererSystem::UpdatePlantTransform(PlantComponent& plant, const PlantRenderer& renderer,
                                               PlantWorldBounds& bounds, const HalfVec3& position,
                                               const HalfQuat& rotation) const {
    // The pose is stored first, because `Place` reads it from the component. Scale and kind stay
    // as they were.
    plant.position = position;
    plant.rotation = rotation;
    UpdateRendererTransform(plant, renderer, bounds.value);
}

bool PlantRendererSystem::MarkAsDestroyed(Engine::Entity entity, Engine::CommandBuffer& commandBuffer) {
    const auto* renderer = World().Find<PlantRenderer>(entity);
    if (!renderer || !World().Has<PlantComponent>(entity)) {
        return false;
    }
    // A mask of 0 hides the parts without waiting for the command buffer, which carries only the
    // tag. The mesh entities themselves are not removed here.
    for (const Engine::Entity part : {renderer->plantMesh0, renderer->plantMesh1, renderer->billboarMesh}) {
        if (auto* membership = World().Find<SimpleRender::LodMembership>(part)) {
            membership->mask = 0;
        }
    }
    commandBuffer.Add<PlantDestroyComponent>(entity);
    return true;
}

void PlantRendererSystem::OnDestroy() {
    // The materials are shared with the templates, so a keyword left off would stay off there. It
    // is switched back on because `Prepare` recognises wind materials by it.
    SetWindEnabled(true);
    parameters = {};
    rendererPrototypes.clear();
}

}  // namespace Korvane::GameTerrain
