/*
 * Exercises entity handles, queries, systems, command buffers, retired worlds and entities tied to
 * objects, each test in a world of its own. Systems leave their mark in the Trace that PerRun
 * hands out, so the order of letters there shows which systems ran and when. Changes to entities
 * made directly on a world show in queries at once, while recorded commands and the removal of
 * entities of destroyed objects are checked after an Update.
 */
#include "engine/ecs/world.h"

#include "support/engine_test.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using Entities = Testing::EngineTest;

struct Mass {
    int kilograms = 0;
};
struct Parked {};
struct Trace {
    std::string text;
};

/// Notes its letter while there is an entity that is not parked.
template <char Letter>
struct Noter : System {
    using System::RunAlways;
    using System::System;
    // Has no test of its own for an empty query: the letter is missing when the system is not run
    // at all.
    void OnUpdate() override { PerRun<Trace>().text += Letter; }

    Query<Mass> moving = MakeQuery<Mass>(Without<Parked>());
};

// Keeps the order in which the query visits, which the tests compare as well as the values.
std::vector<int> MassesIn(const Query<const Mass>& query) {
    std::vector<int> masses;
    query.Each([&](const Mass& mass) { masses.push_back(mass.kilograms); });
    return masses;
}

TEST_F(Entities, ADeadHandleNeverReachesTheEntityThatTookItsIndex) {
    EntityWorld world("World");
    const Entity old = world.Create(Mass{1}, Parked{});
    world.Destroy(old);
    const Entity heir = world.Create(Mass{2});
    ASSERT_EQ(heir.index, old.index);

    // Add, Remove and Destroy ignore a dead handle without throwing. Only the version tells it
    // from heir, as the index is the same. Get throws instead, as it has nothing to return.
    world.Add<Parked>(old);
    world.Add(old, Mass{3});
    world.Remove<Mass>(old);
    world.Destroy(old);

    EXPECT_EQ(world.Get<Mass>(heir).kilograms, 2);
    EXPECT_FALSE(world.Has<Parked>(heir));
    EXPECT_FALSE(world.Exists(Entity()));
    EXPECT_FALSE(world.Exists({-1, 1}));
    EXPECT_THROW(world.Get<Mass>(old), Error);
}

TEST_F(Entities, QueriesFollowTagsThatAreAddedAndRemovedTwice) {
    EntityWorld world("World");
    const Entity first = world.Create(Mass{1});
    const Query<const Mass> moving(world, Without<Parked>());
    world.Create(Mass{2});
    world.Create(Mass{3}, Parked{});
    EXPECT_THAT(MassesIn(moving), ElementsAre(1, 2));

    world.Add<Parked>(first);
    world.Add<Parked>(first);
    // Adding Mass without a value must keep the one that is there: the 1 shows up again in the
    // next list but one.
    world.Add<Mass>(first);
    EXPECT_THAT(MassesIn(moving), ElementsAre(2));

    world.Remove<Parked>(first);
    world.Remove<Parked>(first);
    // First left the query when it was parked and joins again at the end, hence 2 before 1.
    EXPECT_THAT(MassesIn(moving), ElementsAre(2, 1));

    Query<Mass, Parked>(world).DestroyAll();
    EXPECT_THAT(MassesIn(moving), ElementsAre(2, 1));
    EXPECT_EQ(world.EntityCount(), 2);
}

// With 4 entities, the visit to index 0 destroys index 1 and the visit to index 2 destroys index
// 3, which makes 2 visits. The masses seen are therefore 0, 2, 4 and so on. An entity created
// during the loop must not be visited, as its mass of -1 would break that row.
TEST_F(Entities, AVisitorMayCreateAndDestroyWithoutLosingItsComponent) {
    for (const int count : {4, 400}) {
        EntityWorld world("World");
        for (int index = 0; index < count; ++index) {
            world.Create(Mass{index});
        }
        int visits = 0;
        Query<Mass>(world).Each([&](Entity entity, Mass& mass) {
            world.Destroy({entity.index + 1, 1});
            for (int extra = 0; extra < 200; ++extra) {
                world.Create(Mass{-1});
            }
            // Read after 200 creations, so the reference must still lead to this entity's own
            // mass.
            EXPECT_EQ(mass.kilograms, 2 * visits++);
        });
        EXPECT_EQ(visits, count / 2);
    }
}

TEST_F(Entities, SystemsRunInOrderAndOnlyWithAReason) {
    struct Failing : System {
        using System::System;
        void OnUpdate() override { throw Error("stalled"); }
    };
    EntityWorld world("World");
    // Added first, yet its letter comes last: the simulation group runs before the presentation
    // group.
    world.Presentation().Add<Noter<'c'>>();
    world.Simulation().Add<Noter<'a'>>();
    // Throws between the two letters. That b still appears shows that one failing system does not
    // stop those after it.
    world.Simulation().Add<Failing>();
    world.Simulation().Add<Noter<'b'>>().RunAlways();
    world.JoinFrameLoop();
    std::string& trace = PerRun<Trace>().text;

    RunFrames();
    // With no Mass in the world, only the system set to RunAlways writes. The exchange empties the
    // trace for the next step.
    EXPECT_EQ(std::exchange(trace, ""), "b");

    world.Create(Mass{});
    RunFrames();
    EXPECT_EQ(std::exchange(trace, ""), "abc");

    world.Simulation().Remove(*world.FindSystem<Noter<'a'>>());
    world.FindSystem<Noter<'c'>>()->SetEnabled(false);
    RunFrames();
    EXPECT_EQ(trace, "b");
    EXPECT_TRUE(TakeError("stalled"));
}

TEST_F(Entities, ParallelCommandsPlayBackInTheOrderOfTheirBuffers) {
    EntityWorld world("World");
    auto& playback = world.Simulation().Add<CommandBufferSystem>();
    std::vector<Entity> entities;
    std::vector<CommandBuffer*> buffers;
    for (int index = 0; index < 500; ++index) {
        entities.push_back(world.Create(Mass{index}));
        buffers.push_back(&playback.CreateCommandBuffer());
    }
    const Query<Parked> parked(world);

    // One buffer per entity, so no two jobs write to the same buffer. The jobs may finish in any
    // order, but the entities must be parked in the order in which the buffers were created.
    playback.RunProducer(
        [&] { Jobs::For(entities.size(), 1, [&](size_t index) { buffers[index]->Add<Parked>(entities[index]); }); });
    // Recording alone changes nothing; the commands take effect in the Update that follows.
    EXPECT_TRUE(parked.IsEmpty());
    world.Update();

    EXPECT_TRUE(std::ranges::equal(parked.Entities(), entities));
}

TEST_F(Entities, DisposingARetiredWorldLeavesTheNextOneAlone) {
    auto old = std::make_unique<EntityWorld>("World");
    old->Simulation().Add<Noter<'o'>>().RunAlways();
    old->MakeDefault();
    old->JoinFrameLoop();
    old->Retire();
    EXPECT_EQ(EntityWorld::Default(), nullptr);

    EntityWorld next("World");
    next.Simulation().Add<Noter<'n'>>().RunAlways();
    next.MakeDefault();
    next.JoinFrameLoop();
    RunFrames();
    // Disposed between two frames of the new world, which must stay the default and keep its place
    // in the frame loop. The trace nn holds one n for each frame, and no o from the retired world.
    old.reset();
    RunFrames();

    EXPECT_EQ(EntityWorld::Default(), &next);
    EXPECT_EQ(PerRun<Trace>().text, "nn");
}

TEST_F(Entities, ARegisteredObjectBringsItsComponentsAndTakesItsEntityAlong) {
    struct Weight : Component, EntitySource {
        // Called through Register, and stores a reference to the component itself, so the test can
        // compare addresses.
        void AddToEntity(EntityWorld& world, Entity entity) override { world.Add(entity, Ref<Weight>(this)); }
    };
    EntityWorld world("World");
    Object& object = Object::Create("Crate");
    const Weight& weight = object.Add<Weight>();

    const Entity entity = world.Register(object);
    EXPECT_EQ(world.Get<Ref<Weight>>(entity), &weight);

    object.DestroyNow();
    world.Update();
    EXPECT_FALSE(world.Exists(entity));
}

TEST_F(Entities, OnlyTheEntitiesOfGoneObjectsGo) {
    EntityWorld world("World");
    std::vector<Object*> objects;
    std::vector<Entity> entities;
    for (const char* name : {"First", "Second", "Third", "Fourth"}) {
        objects.push_back(&Object::Create(name));
        entities.push_back(world.Register(*objects.back()));
    }
    // The gone objects include the first, the last and two neighbours, so a sweep that skips an
    // entry after removing one would be caught.
    objects[0]->DestroyNow();
    objects[2]->DestroyNow();
    objects[3]->DestroyNow();
    world.Update();
    std::vector<bool> alive;
    for (const Entity entity : entities) {
        alive.push_back(world.Exists(entity));
    }
    EXPECT_THAT(alive, ElementsAre(false, true, false, false));
    EXPECT_EQ(Query<const Ref<Object>>(world).Count(), 1);
}

}  // namespace
}  // namespace Engine
