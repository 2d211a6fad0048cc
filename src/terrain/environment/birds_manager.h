// Startles a few birds out of the plants ahead of the camera when something loud happens, the horn or a heavy
// crash, and tells how many flew up.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "framework/singletons/singletons.h"

namespace Korvane {

/// One bird flying away. Its animation's end puts it away until the manager needs it again.
class Bird : public Engine::Component {
public:
    static void Describe(Engine::Type<Bird>& type);

    void OnAnimationFinished() { Owner().SetActive(false); }
};

class BirdsManager final : public Vek::Singletons::SceneSingletonBehaviour<BirdsManager> {
public:
    static constexpr float spawnRadius = 10.0f;  ///< Metres around the point ahead in which plants are searched.
    static constexpr float spawnDistance =
        16.0f;  ///< Metres ahead of the camera; also how near two actions count as one.
    static constexpr float spawnDistanceSqr = 256.0f;
    static constexpr int maxSpawnBirdsPerAction = 4;
    static constexpr int maxBirdsCount = 8;
    static constexpr int maxActionsCount = 4;

    static void Describe(Engine::Type<BirdsManager>& type);

    /// One loud action at a point of the ground plane, the truck's place. Nothing near an earlier one.
    void SpawnBirds(Engine::Vec2 actionPosition);
    /// The birds that exist, the oldest first.
    std::span<const Engine::Ref<Bird>> Birds() const { return birds; }

    /// Raised with the number of birds that an action startled, 0 included.
    Engine::Event<int> OnSpawned;

private:
    void OnInit() override;
    void OnRelease() override { OnSpawned.Clear(); }
    bool IsNearEarlierAction(Engine::Vec2 actionPosition) const;
    void RememberAction(Engine::Vec2 actionPosition);
    bool IsIgnored(const Engine::Collider& collider) const;
    int SpawnFrom(std::span<Engine::Collider*> plants, int target);
    void SpawnBird(const Engine::Vec3& position, const Engine::Quat& rotation, const Engine::Vec3& scale);

    Engine::Ref<Bird> birdTemplate;
    Engine::Ref<Engine::AudioSource> audioSource;
    std::vector<std::string> ignoreNames;  ///< Plants whose body's name holds any of these startle no birds.

    std::vector<Engine::Ref<Bird>> birds;
    std::vector<Engine::Vec2> actionPositions;  ///< The latest few, the oldest first.
    std::array<Engine::Collider*, 40> collidersCache{};
    Engine::LayerMask plantsMask = Engine::LayerMask::All();
};

}  // namespace Korvane
