// Systems, which do the work of an entity world, and the groups that run them in order.
//
//     class SpinSystem : public Engine::System {
//     public:
//         using System::System;
//
//     private:
//         void OnUpdate() override { wheels.Each([](Spin& spin) { spin.angle += Engine::Time::Delta(); }); }
//
//         Engine::Query<Spin> wheels = MakeQuery<Spin>(Engine::Without<Parked>());
//     };
#pragma once

#include "engine/core/jobs.h"
#include "engine/ecs/command_buffer.h"
#include "engine/ecs/query.h"

namespace Engine {

class EntityWorld;

/// A world has at most one system of each type, and owns it. Systems may keep plain pointers to each other.
class System : public Referent {
public:
    explicit System(EntityWorld& world);
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    EntityWorld& World() const { return world; }
    std::string LogName() const override;

    bool IsEnabled() const { return isEnabled; }
    void SetEnabled(bool enabled) { isEnabled = enabled; }

    /// Runs `OnUpdate`, unless the system is disabled, or has queries that are all empty and does not run always.
    /// An exception is logged and goes no further.
    void Update();

protected:
    /// The place to look up other systems: those that look this one up in turn now find it.
    virtual void OnCreate() {}
    virtual void OnUpdate() {}
    /// All the systems and entities of the world still exist.
    virtual void OnDestroy() {}

    /// A query that gives the system a reason to run.
    template <class... Types, class... Excluded>
    Query<Types...> MakeQuery(Without<Excluded...> excluded = {}) {
        Query<Types...> query(store, excluded);
        reasonsToRun.push_back(query.matches);
        return query;
    }

    void RunAlways() { runsAlways = true; }
    /// Played back when this update ends.
    CommandBuffer& PostUpdateCommands() { return postUpdateCommands; }

private:
    friend class EntityWorld;

    bool HasWork() const;

    EntityWorld& world;
    EntityStore& store;
    std::vector<const Detail::Matches*> reasonsToRun;
    CommandBuffer postUpdateCommands;
    bool isEnabled = true;
    bool runsAlways = false;
};

/// Updates its members in the order in which they were added.
class SystemGroup : public System {
public:
    using System::System;

    /// Appends the world's `T`, which is created if need be.
    template <class T>
    T& Add();
    /// Adding a member again changes nothing.
    void Add(System& system);
    /// The system lives on, and can be updated by hand.
    void Remove(System& system);
    std::span<System* const> Members() const { return members; }

protected:
    void OnUpdate() override;

private:
    std::vector<System*> members;
};

/// Plays back, at its place in a group, what other systems and their jobs have recorded since its last update.
class CommandBufferSystem : public System {
public:
    using System::System;

    /// Buffers play back in the order in which they were created, so a parallel job takes one for each of its
    /// batches before it starts. The reference is good until the playback.
    CommandBuffer& CreateCommandBuffer() { return buffers.emplace_back(); }
    /// Runs a job that records into the buffers. The playback waits for it.
    void RunProducer(std::function<void()> job) { producers.Run(std::move(job)); }

protected:
    void OnUpdate() override;
    void OnDestroy() override { producers.Wait(); }

private:
    std::deque<CommandBuffer> buffers;
    JobGroup producers;
};

}  // namespace Engine
