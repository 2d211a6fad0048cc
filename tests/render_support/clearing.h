// A forest clearing with a track along z: a backdrop for screenshots and benchmarks. It needs the baked content.
#pragma once

#include "engine/math/random.h"
#include "engine/render/scene/camera.h"
#include "engine/render/scene/environment.h"
#include "engine/render/scene/light.h"
#include "engine/render/scene/mesh_renderer.h"

namespace Testing {

/// One of the models of "models/nature", lit by the default material.
inline Engine::MeshRenderer& AddNature(std::string_view model, const Engine::Vec3& position) {
    using namespace Engine;
    Object& object = Object::Create(std::string(model));
    object.SetPosition(position);
    auto& renderer = object.Add<MeshRenderer>();
    // The name "birch", for example, loads models/nature/birch.glb.
    renderer.mesh = Assets::Load<Mesh>(fmt::format("models/nature/{}.glb", model));
    renderer.SetMaterial(Assets::Load<Material>("materials/default"));
    return renderer;
}

inline void AddClearing(int treeCount = 150) {
    using namespace Engine;
    const auto& ground = AddNature("clearing", Vec3()).OwnMaterial();
    ground->EnableKeyword("BASE_MAP");
    ground->SetTexture("_BaseMap", Assets::Load<Texture>("textures/nature/grain.png"));

    // The fixed seed gives the same clearing on each run. Each call of scatter takes five draws in
    // a fixed order, so an added or moved draw changes everything placed after it, and another
    // treeCount moves the rocks: with 150 trees they start after 750 draws.
    RandomStream random(3);
    const auto scatter = [&](std::string_view model, float fromTrack) -> Object& {
        const float side = Sign(random.Range(-1.0f, 1.0f));
        // Trees pass 8 and rocks 3.5, so x stays at least that far from the track on either side
        // and at most 34 away: side -1 and a draw of 20 give x = -20.
        const float x = side * random.Range(fromTrack, 34.0f);
        Object& object = AddNature(model, {x, -0.05f, random.Range(-12.0f, 62.0f)}).Owner();
        object.SetEuler({0.0f, random.Range(0.0f, 360.0f), 0.0f});
        object.SetLocalScale(Vec3(random.Range(0.7f, 1.2f)));
        return object;
    };
    // Spruce is listed twice, so it is planted twice as often: 150 trees make 50 of it and 25 of
    // each other model.
    constexpr const char* trees[] = {"spruce", "spruce_slim", "birch", "spruce_young", "spruce", "birch_autumn"};
    for (int index = 0; index < treeCount; ++index) {
        scatter(trees[index % std::size(trees)], 8.0f).SetLayer(Layer::Named("TerrainPlant"));
    }
    for (int index = 0; index < 24; ++index) {
        scatter(index % 2 == 0 ? "rock" : "rock_flat", 3.5f);
    }
}

/// A warm sun, a sky and light fog, on one object.
inline Engine::Object& AddDaylight() {
    using namespace Engine;
    Object& object = Object::Create("Daylight");
    object.SetEuler({41.0f, 37.0f, 0.0f});
    Light& sun = object.Add<Light>();
    sun.type = LightType::Directional;
    sun.color = {0.78f, 0.68f, 0.52f};
    Environment& environment = object.Add<SceneEnvironment>();
    // The environment gets a copy, so a change to its sky does not reach the loaded material.
    environment.sky = Assets::Load<Material>("materials/sky")->Copy();
    environment.fogDensity = 0.008f;
    environment.fogStart = 15.0f;
    return object;
}

}  // namespace Testing
