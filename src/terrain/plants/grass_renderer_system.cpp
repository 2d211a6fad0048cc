/*
 * Builds one drawing entity for each tuft of grass from the templates that SetParameters has
 * prepared. OnUpdate takes the tufts without a GrassRendererComponent and gives them one, so that
 * a tuft is not built twice. SetRenderEnabled(false) destroys the drawing entities and takes the
 * tag off the tufts, which makes them new to OnUpdate once it is enabled again. Until
 * SetParameters has supplied kinds of grass, OnUpdate does nothing.
 */
#include "terrain/plants/grass_renderer_system.h"

#include "engine/render/scene/mesh_renderer.h"
#include "terrain/plants/plant_wind.h"

namespace Korvane::GameTerrain {
namespace {

constexpr std::string_view windOnKeyword = "_WIND_ON";
constexpr int lodLevels = 4;

}  // namespace

void GrassRendererSystem::SetParameters(const GrassRendererSystemParameters& value) {
    parameters = value;
    rendererPrototypes.clear();
    for (size_t index = 0; index < parameters.prototypes.size(); ++index) {
        const Engine::Object* grass = parameters.prototypes[index].Get();
        const auto* renderer =
            grass ? grass->GetInChildren<Engine::MeshRenderer>(Engine::Search::WithInactive) : nullptr;
        // A tuft's prototype number is an index into rendererPrototypes, so a kind that cannot be
        // drawn may not simply be skipped: those after it would shift.
        if (!renderer || !renderer->mesh || !renderer->SharedMaterial()) {
            throw Engine::DataError("grass kind {} has no mesh or no material to draw", index);
        }
        const std::shared_ptr<Engine::Material> material = renderer->SharedMaterial();
        if (material->IsKeywordEnabled(windOnKeyword)) {
            PlantWind::WriteWindData(*renderer->mesh, PlantWind::UpAxisIndex(renderer->Owner().LocalToWorld()),
                                     std::nullopt);
        }
        // The mesh's place relative to the template's root. Wherever the template stands in the
        // world, that part cancels out, and OnUpdate puts the tuft's pose in front.
        RendererPrototype prototype{
            .matrix = renderer->Owner().Root().WorldToLocal() * renderer->Owner().LocalToWorld(),
            .bounds = renderer->mesh->GetBounds(),
            .renderMesh = {fmt::format("grass {} {}", parameters.prototypes.size(), index), 1, lodLevels}};
        for (int level = 0; level < lodLevels; ++level) {
            prototype.renderMesh.SetMesh({.mesh = renderer->mesh,
                                          .material = material,
                                          .layer = {parameters.layerIndex},
                                          .castShadows = renderer->castShadows,
                                          .receiveShadows = renderer->receiveShadows},
                                         0, level);
        }
        rendererPrototypes.push_back(std::move(prototype));
    }
}

void GrassRendererSystem::SetRenderEnabled(bool enabled) {
    if (!enabled && IsEnabled()) {
        // Drawing entities carry the tag but no GrassComponent, which tells them from tufts. They
        // have to go before the next line takes the tag off everything, or nothing would mark them
        // any more.
        Engine::Query<const GrassRendererComponent>(World(), Engine::Without<GrassComponent>()).DestroyAll();
        Engine::Query<const GrassRendererComponent>(World()).RemoveFromAll<GrassRendererComponent>();
    }
    SetEnabled(enabled);
}

void GrassRendererSystem::OnUpdate() {
    if (rendererPrototypes.empty()) {
        return;  // The level has not handed over its kinds of grass yet.
    }
    // A copy, because the loop creates entities and tags tufts, and a tagged tuft leaves the
    // query.
    const std::vector<Engine::Entity> tufts(query.Entities().begin(), query.Entities().end());
    for (const Engine::Entity tuft : tufts) {
        const GrassComponent& grass = World().Get<GrassComponent>(tuft);
        if (grass.prototype >= rendererPrototypes.size()) {
            throw Engine::DataError("a tuft of grass is of kind {}, but there are {} kinds", grass.prototype,
                                    rendererPrototypes.size());
        }
        const RendererPrototype& prototype = rendererPrototypes[grass.prototype];
        const Mat4 pose = grass.Matrix();
        const Vec3 position = grass.position.Value();
        const Engine::Entity entity = World().Create(
            GrassRendererComponent{}, SimpleRender::Render{}, SimpleRender::RenderMatrix{pose * prototype.matrix},
            SimpleRender::WorldRenderBounds{prototype.bounds.Transformed(pose)},
            SimpleRender::LodMembership{.group = blockLodSystem->GetLodGroupEntity(Vec2(position.x, position.z)),
                                        .mask = parameters.lodMask});
        PostUpdateCommands().Add(entity, prototype.renderMesh);
        World().Add<GrassRendererComponent>(tuft);
    }
}

}  // namespace Korvane::GameTerrain
