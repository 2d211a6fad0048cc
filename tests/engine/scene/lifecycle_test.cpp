/*
 * Checks the order in which components and scenes come to life, run and end, by comparing the
 * journal that Probe and Ticker write with an exact string. Reactions hooked to a journal entry
 * change the tree from inside a callback, which is where order matters most. Reading the journal
 * also empties it, so an expected string covers just the time since the last read. Further tests
 * cover poses, searches and scene loading.
 */
#include "engine/scene/probe.h"

namespace {

using namespace Engine;
using namespace Testing;
using Lifecycle = ProbeTest;

TEST_F(Lifecycle, ComponentsWakeOnceInsideTheCallThatActivatesThem) {
    Object& root = Spawn(R"({"name": "a", "active": false, "Probe": {}, "children": [
        {"name": "b", "Probe": {"enabled": false}}, {"name": "c", "active": false, "Probe": {}}, {"name": "d", "Probe": {}}]})");
    EXPECT_EQ(Written(), "");
    root.SetActive(true);
    // b wakes although it is disabled, since waking depends on the object being active. c is
    // inactive itself, so its component doesn't wake.
    EXPECT_EQ(Written(), "a.wake a.enable b.wake d.wake d.enable");
    root.SetActive(false);
    EXPECT_TRUE(root.Find("d")->IsActiveSelf() && !root.Find("d")->IsActiveInTree());
    // This frame runs while the tree is inactive, so no first frame is noted. It comes later,
    // once, after the tree is active again.
    RunFrames();
    root.SetActive(true);
    EXPECT_EQ(Written(), "a.disable d.disable a.enable d.enable");
    RunFrames(2);
    EXPECT_EQ(Written(), "a.first d.first");
}

TEST_F(Lifecycle, AComponentThatDeactivatesItsObjectWhileWakingStopsTheRest) {
    Object& root = Spawn(R"({"name": "a", "active": false, "Probe": {}, "children": [{"name": "b", "Probe": {}}]})");
    // Switching a off inside its own wake holds back its enable and b's wake. The second
    // activation carries on from there without waking a again.
    When("a.wake", [&] { root.SetActive(false); });
    root.SetActive(true);
    EXPECT_EQ(Written(), "a.wake");
    root.SetActive(true);
    EXPECT_EQ(Written(), "a.enable b.wake b.enable");
}

TEST_F(Lifecycle, AllFirstFramesComeBeforeAnyStepEvenForObjectsTheyMake) {
    // Enabling a after b exists doesn't move it behind b in the order of callbacks.
    Make<Ticker>("a").SetEnabled(false);
    Make<Ticker>("b");
    Scenes::FindObject("a")->Require<Ticker>().SetEnabled(true);
    When("a.first", [] { Make<Ticker>("c"); });
    Written();
    // Two steps fall due in one frame, which shows that a step runs for all objects before the
    // next step begins. c, made during a.first, still gets its first frame ahead of them.
    frameSeconds = 2.0 / 60.0;
    RunFrames();
    EXPECT_EQ(Written(),
              "a.first c.wake c.enable b.first c.first a.step b.step c.step a.step b.step c.step "
              "a.frame b.frame c.frame a.late b.late c.late");
}

TEST_F(Lifecycle, StepsFollowGameTimeAndAreBounded) {
    struct StepCounter : Component {
        void OnStep() override { ++steps; }
        int steps = 0;
    };
    StepCounter& counter = Make<StepCounter>("counter");
    // Returns the steps taken in these frames and sets the counter back to zero for the next call.
    const auto stepsIn = [&](int frames, double seconds, float scale) {
        frameSeconds = seconds;
        Time::SetScale(scale);
        RunFrames(frames);
        return std::exchange(counter.steps, 0);
    };
    // 6000 frames of 1/20 s are 300 s, and at 60 steps a second that must give 18000 with no
    // drift.
    EXPECT_EQ(stepsIn(6000, 1.0 / 20.0, 1.0f), 18000);
    EXPECT_EQ(stepsIn(144, 1.0 / 144.0, 1.0f), 60);
    // Five seconds would be 300 steps, but one frame runs at most 8. The next call counts 0, so
    // the rest isn't made up there.
    EXPECT_EQ(stepsIn(1, 5.0, 1.0f), 8);
    EXPECT_EQ(stepsIn(10, 0.0, 0.0f), 0);
    // Stays above zero even after frames of zero seconds.
    EXPECT_GT(Time::UnscaledDelta(), 0.0f);
}

TEST_F(Lifecycle, DestructionIsDeferredRecursiveAndRepeatable) {
    const Ref<Probe> parent = Make("a");
    const Ref<Probe> child = Make("b", &parent->Owner());
    // Inactive from the start, so it never wakes and writes neither a disable nor a destroy.
    Make("never", &parent->Owner(), false);
    Written();
    When("a.destroy", [&] { EXPECT_TRUE(child && !child->Owner().IsActiveInTree()); });
    Destroy(parent->Owner());
    Destroy(parent->Owner());
    Destroy(child->Owner());
    Destroy(Ref<Object>());
    // Until the frame runs, references still work, but searches no longer find the doomed objects.
    // Destroying them again, or passing an empty reference, changes nothing.
    EXPECT_TRUE(child && child->Owner().IsDoomed());
    EXPECT_EQ(Scenes::FindObject("a", Search::WithInactive), nullptr);
    RunFrames();
    // The whole tree is disabled before any of it is destroyed, so a's destroy callback can still
    // reach its child.
    EXPECT_EQ(Written(), "a.disable b.disable a.destroy b.destroy");
    EXPECT_FALSE(parent || child);
    EXPECT_THROW(child->Note("late"), Error);
}

TEST_F(Lifecycle, ACallbackMayDestroyAnythingAtOnce) {
    for (const char* moment : {"a.first", "a.step", "a.frame", "a.late"}) {
        SCOPED_TRACE(moment);
        const Ref<Ticker> a = Make<Ticker>("a");
        const Ref<Ticker> b = Make<Ticker>("b", &a->Owner());
        When(moment, [&] {
            // Drops the entries so far, including the one that set off this reaction.
            Written();
            b->DestroyNow();
            // Destroys a a second time from within its own destruction; each entry must still
            // appear once.
            When("a.disable", [&] { a->Owner().DestroyNow(); });
            a->Owner().DestroyNow();
        });
        // The second frame would show a callback still reaching a destroyed component.
        RunFrames(2);
        EXPECT_EQ(Written(), "b.disable b.destroy a.disable a.destroy");
        EXPECT_FALSE(a || b);
    }
}

TEST_F(Lifecycle, AnExceptionIsLoggedWithItsPathAndTheFrameGoesOn) {
    Make<Ticker>("b", &Make<Ticker>("a").Owner());
    When("b.step", [] { throw Error("boom"); });
    RunFrames();
    EXPECT_TRUE(TakeError("a/b (Ticker): boom"));
    EXPECT_THAT(Written(), testing::EndsWith("a.late b.late"));
}

using Tree = ProbeTest;

TEST_F(Tree, ReparentingKeepsTheWorldOrTheLocalPose) {
    Object& parent = Spawn(R"({"position": [10, 0, 0], "rotation": [0, 90, 0], "scale": 2})");
    Object& child = Spawn(R"({"position": [0, 0, 1]})");
    child.SetParent(&parent);
    // The offset (-10, 0, 1), turned back by 90 degrees, is (-1, 0, -10), and the parent's scale
    // of 2 halves it.
    EXPECT_THAT(child.LocalPosition(), IsNear(Vec3(-0.5f, 0, -5), 1e-5f));
    EXPECT_THAT(child.WorldScale(), IsNear(Vec3(1), 1e-6f));
    EXPECT_THAT(child.Forward(), IsNear(Axis::forward, 1e-6f));

    parent.SetPosition({10, 3, 0});
    EXPECT_THAT(child.Position(), IsNear(Vec3(0, 3, 1), 1e-5f));
    // The local numbers stay as they are and now count as world ones, so the child jumps.
    child.SetParent(nullptr, Keep::LocalPose);
    EXPECT_THAT(child.Position(), IsNear(Vec3(-0.5f, 0, -5), 1e-5f));
    EXPECT_THROW(child.SetParent(&child), Error);
}

TEST_F(Tree, SearchesAreDepthFirstInSiblingOrder) {
    Object& root = Spawn(R"({"name": "r", "children": [
        {"name": "a", "active": false, "children": [{"name": "x", "Ticker": {}}]},
        {"name": "b", "children": [{"name": "x", "Probe": {}}, {"name": "y"}]}, {"name": "c", "Probe": {}}]})");
    // A Ticker is a Probe too, so a/x matches as soon as inactive objects count.
    EXPECT_EQ(root.GetInChildren<Probe>()->Owner().Path(), "r/b/x");
    EXPECT_EQ(root.GetInChildren<Probe>(Search::WithInactive)->Owner().Path(), "r/a/x");
    // "#x" looks below the object reached so far and then widens to its ancestors. From y it finds
    // x under b; from c it gets up to the root, where a's x comes first.
    EXPECT_EQ(root.Find("b/y/#x")->Path(), "r/b/x");
    EXPECT_EQ(root.Find("c/#x")->Path(), "r/a/x");
    EXPECT_EQ(Scenes::FindObject("b/y"), root.Find("c/../b/y"));
    EXPECT_EQ(Scenes::FindObject("a"), nullptr);
    root.Find("c")->SetAsFirstSibling();
    EXPECT_EQ(root.GetInChildren<Probe>()->Owner().Path(), "r/c");
}

struct SceneLoading : ProbeTest {
    SceneLoading() {
        Content::AddFile("scenes/Old.json",
                         R"({"children": [{"name": "o", "Probe": {}}, {"name": "kept", "Probe": {}}]})");
        Content::AddFile("scenes/New.json", R"({"children": [{"name": "n", "Probe": {}}]})");
        // Runs Old through its first frame and drops those entries, so the tests see only what
        // their own load causes.
        Loop::Start("Old");
        RunFrames();
        Written();
    }
};

TEST_F(SceneLoading, HoldsAt90PercentThenDestroysTheOldSceneBeforeTheNewWakes) {
    Scenes::FindObject("kept")->MakePersistent();
    const auto load = Scenes::Load("New");
    load->AllowActivation(false);
    RunFrames(10);
    // Loading stops here until activation is allowed, and Old stays untouched meanwhile.
    EXPECT_EQ(load->Progress(), 0.9f);
    EXPECT_EQ(Written(), "");
    load->AllowActivation();
    RunFrames();
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(Written(), "o.disable o.destroy n.wake n.enable n.first");
    EXPECT_NE(Scenes::FindObject("kept"), nullptr);
}

TEST_F(SceneLoading, WhatAnAdditiveSceneCreatesOutlivesTheLoadingScene) {
    // One object is made while New wakes and one on its first frame. Both must belong to New, or
    // unloading Old would take them along.
    When("n.wake", [] { Make("early"); });
    When("n.first", [] { Make("later"); });
    const auto load = Scenes::Load("New", LoadMode::Additive);
    ASSERT_TRUE(RunUntil([&] { return load->IsDone(); }));
    Scenes::Unload(*Scenes::Find("Old"));
    RunFrames();
    EXPECT_EQ(Scenes::FindObject("o"), nullptr);
    EXPECT_TRUE(Scenes::FindObject("early") && Scenes::FindObject("later"));
}

TEST_F(SceneLoading, AMissingSceneFailsByNameAndLeavesTheOpenOnes) {
    const auto load = Scenes::Load("Nowhere");
    ASSERT_TRUE(RunUntil([&] { return load->IsDone(); }));
    EXPECT_THAT(load->Failure(), testing::HasSubstr("scenes/Nowhere.json"));
    // An empty journal shows that Old wasn't disabled for a load that failed.
    EXPECT_EQ(Written(), "");
}

}  // namespace
