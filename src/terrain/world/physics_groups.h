// The groups of systems that run in each physics step.
#pragma once

#include "engine/core/time.h"
#include "engine/ecs/world.h"

namespace Korvane::GameTerrain {

/// Holds the three groups below, in their order. `TerrainWorld` updates it by hand.
class PhysicsSystemGroup final : public Engine::SystemGroup {
public:
    using SystemGroup::SystemGroup;
};

/// Runs in the first step of a frame only, and not at all in a frame without a step.
class BeforePhysicsSystemGroup final : public Engine::SystemGroup {
public:
    using SystemGroup::SystemGroup;

private:
    void OnUpdate() override {
        if (lastFrameCount != Engine::Time::FrameCount()) {
            lastFrameCount = Engine::Time::FrameCount();
            SystemGroup::OnUpdate();
        }
    }

    int lastFrameCount = -1;
};

class BeginPhysicsSystemGroup final : public Engine::SystemGroup {
public:
    using SystemGroup::SystemGroup;
};

class EndPhysicsSystemGroup final : public Engine::SystemGroup {
public:
    using SystemGroup::SystemGroup;
};

/// The first member of the begin-physics group.
class BeginPhysicsEntityCommandBufferSystem final : public Engine::CommandBufferSystem {
public:
    using CommandBufferSystem::CommandBufferSystem;
};

}  // namespace Korvane::GameTerrain
