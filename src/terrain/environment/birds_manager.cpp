/*
 * Raises birds from plants ahead of the camera when something happens on the ground. An action too
 * close to a remembered one is ignored; otherwise it is remembered, plants around a point ahead
 * are collected, and birds leave from some of them. The birds live in a bounded list ordered from
 * oldest to newest, and once it is full the oldest is used again. The list of actions is bounded
 * in the same way.
 */
#include "terrain/environment/birds_manager.h"

#include "engine/math/random.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/scene/camera.h"
#include "terrain/world/terrain_world.h"

namespace Korvane {

void Bird::Describe(Engine::Type<Bird>& type) {
    type.Method("OnAnimationFinished", &Bird::OnAnimationFinished);
}

void BirdsManager::Describe(Engine::Type<BirdsManager>& type) {
    type.Field("birdTemplate", &BirdsManager::birdTemplate)
        .Field("audioSource", &BirdsManager::audioSource)
        .Field("ignoreNames", &BirdsManager::ignoreNames);
}

void BirdsManager::OnInit() {
    plantsMask = Engine::LayerMask::Named({GameTerrain::TerrainWorld::layerTerrainPlant});
    birds.reserve(maxBirdsCount);
    actionPositions.reserve(maxActionsCount);
}

void BirdsManager::SpawnBirds(Engine::Vec2 actionPosition) {
    if (IsNearEarlierAction(actionPosition)) {
        return;
    }
    // Done before the camera check, so an action counts as used even if no bird comes of it.
    RememberAction(actionPosition);
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) {
        return;
    }
    const Engine::Object& eye = camera->Owner();
    const Engine::Vec3 forward = eye.Forward();
    // The forward direction is flattened before it is normalised, so looking up or down does not
    // shorten the distance. The second component of these vectors is world z.
    const Engine::Vec2 ahead = Engine::Vec2(eye.Position().x, eye.Position().z) +
                               spawnDistance * Engine::Normalized(Engine::Vec2(forward.x, forward.z));
    const auto& terrain = GameTerrain::TerrainWorld::Instance();
    const float height = terrain ? terrain->GetHeight(ahead) : eye.Position().y;
    const Engine::Vec3 point(ahead.x, height, ahead.y);

    const std::span<Engine::Collider*> plants =
        Engine::Physics::OverlapSphere(point, spawnRadius, collidersCache, {.layers = plantsMask});
    const int spawned = SpawnFrom(plants, Engine::Random().Range(1, maxSpawnBirdsPerAction + 1));
    // Cleared only after `SpawnFrom` has read the plants, so that no collider pointer stays in the
    // cache between calls.
    collidersCache.fill(nullptr);

    // The sound plays about three times in four, and only if birds rose.
    if (spawned > 0 && Engine::Random().Value() > 0.25f && audioSource) {
        audioSource->Owner().SetPosition(point);
        audioSource->Play();
    }
    // Raised with 0 too when no plant would do, but not after the early returns above.
    OnSpawned.Raise(spawned);
}

bool BirdsManager::IsNearEarlierAction(Engine::Vec2 actionPosition) const {
    return std::ranges::any_of(actionPositions, [&](Engine::Vec2 earlier) {
        // Both sides are squared distances, which spares a square root.
        return Engine::LengthSquared(earlier - actionPosition) < spawnDistanceSqr;
    });
}

void BirdsManager::RememberAction(Engine::Vec2 actionPosition) {
    // Makes room before adding: with a limit of 3, a fourth action pushes out the first.
    if (static_cast<int>(actionPositions.size()) > maxActionsCount - 1) {
        actionPositions.erase(actionPositions.begin());
    }
    actionPositions.push_back(actionPosition);
}

bool BirdsManager::IsIgnored(const Engine::Collider& collider) const {
    const Engine::RigidBody* body = collider.AttachedBody();
    if (!body) {
        return true;  // Plants that no truck has woken have no body, and hold no birds.
    }
    const std::string& name = body->Owner().Name();
    // Matches any part of the name, case included: "bush" rules out "old_bush_2".
    return std::ranges::any_of(ignoreNames,
                               [&](const std::string& part) { return name.find(part) != std::string::npos; });
}

// Takes at most one bird from each plant, in the order given, so the result falls short of
// `target` when too few plants qualify.
int BirdsManager::SpawnFrom(std::span<Engine::Collider*> plants, int target) {
    int spawned = 0;
    Engine::RandomStream& random = Engine::Random();
    for (const Engine::Collider* plant : plants) {
        if (spawned >= target) {
            break;
        }
        if (IsIgnored(*plant)) {
            continue;
        }
        // One random number shifts all three axes alike, so the start lies on a diagonal through
        // the plant's centre.
        const Engine::Vec3 position = plant->WorldBounds().center + Engine::Vec3(1.0f) * random.Range(-0.5f, 0.5f);
        const Engine::Vec3 heading(random.Range(-0.25f, 0.25f), random.Range(-0.2f, 0.0f), random.Range(-0.25f, 0.25f));
        SpawnBird(position, Engine::LookRotation(heading, Engine::Axis::up), Engine::Vec3(1.0f));
        ++spawned;
    }
    return spawned;
}

void BirdsManager::SpawnBird(const Engine::Vec3& position, const Engine::Quat& rotation, const Engine::Vec3& scale) {
    // Birds that no longer exist go first: they free room for new ones, and the front of the list
    // is then a live bird.
    std::erase_if(birds, [](const Engine::Ref<Bird>& bird) { return !bird; });
    if (static_cast<int>(birds.size()) < maxBirdsCount) {
        if (!birdTemplate) {
            return;
        }
        Bird& bird =
            Engine::Instantiate(*birdTemplate, {.parent = &Owner(), .position = position, .rotation = rotation});
        bird.Owner().SetLocalScale(scale);
        birds.emplace_back(bird);
        return;
    }
    // The oldest bird flies again, from its new place; activating it restarts its animation.
    Engine::Ref<Bird> oldest = birds.front();
    // Moving the bird from front to back keeps the list in order of age, so the next reuse takes
    // the one that has waited longest.
    birds.erase(birds.begin());
    birds.push_back(oldest);
    Engine::Object& object = oldest->Owner();
    // Switched off while it is moved, so that the activation below is a real change of state.
    object.SetActive(false);
    object.SetPosition(position);
    object.SetRotation(rotation);
    object.SetLocalScale(scale);
    object.SetActive(true);
}

}  // namespace Korvane
