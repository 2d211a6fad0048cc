/*
 * Runs the loading manager through complete loads and checks its progress, the scenes and the
 * sound. A load brings up a scene named "Loading", carries out its tasks, and removes that scene
 * again at the end. The fixture records the progress reports, and FinishLoad waits for this whole
 * cycle. A failed load leads back to the main menu, and to the end of the application if that
 * fails as well.
 */
#include "engine/scene/scenes.h"
#include "framework/shell/loading/loading_manager.h"
#include "framework/shell/loading/scene_loading_tasks.h"
#include "framework/shell/loading/shaders_warm_up.h"
#include "framework/shell/shell_test.h"

namespace {

using namespace Engine;
using namespace Korvane;
using testing::ElementsAre;
using testing::FloatNear;

class LoadingTest : public Testing::ShellTest {
protected:
    LoadingTest() {
        for (const char* name : {"MainMenu", "Level"}) {
            Content::AddFile(fmt::format("scenes/{}.json", name),
                             R"({"children": [{"extends": "managers/settings"}]})");
        }
        // The file is valid JSON, but its component type does not exist, so the failure comes when
        // the scene is built.
        Content::AddFile("scenes/Broken.json", R"({"children": [{"Nonsense": {}}]})");
        Boot();
        Scenes::LoadNow("MainMenu");
        Manager().OnProgress.Add([this](float progress) { reports.push_back(progress); });
    }

    static LoadingManager& Manager() { return *LoadingManager::Instance(); }

    /// Until the loading screen has come and gone.
    void FinishLoad() {
        // Both waits are needed. Straight after a request the loading screen is not there yet, and
        // waiting only for its absence would end at once.
        ASSERT_TRUE(RunUntil([] { return Scenes::Find("Loading"); }));
        ASSERT_TRUE(RunUntil([] { return !Scenes::Find("Loading"); }));
    }

    std::vector<float> reports;
};

TEST_F(LoadingTest, TheSceneIsSwappedBehindTheLoadingScreenWithTheSoundMuted) {
    Manager().LoadScene("Broken");  // Abandoned in the same frame, so it is never looked at.
    Manager().LoadScene("Level");
    // The volume is checked at each report, so the sound has to be muted before the first one and
    // stay so until the last.
    Manager().OnProgress.Add([] { EXPECT_EQ(Volume("SoundVolume"), -80.0f); });
    FinishLoad();

    EXPECT_EQ(Scenes::Active().Name(), "Level");
    EXPECT_FALSE(Scenes::Find("MainMenu"));
    EXPECT_EQ(Volume("SoundVolume"), 0.0f);
    EXPECT_EQ(reports.front(), 0.0f);
    EXPECT_EQ(reports.back(), 1.0f);
    EXPECT_TRUE(std::ranges::is_sorted(reports));
    // The last report before the end is about 0.818, and the bar goes from there straight to 1.
    EXPECT_NEAR(reports[reports.size() - 2], 0.9f / 1.1f, 1e-5f);
}

TEST_F(LoadingTest, ATaskThatIsDoneAtOnceGivesOnlyTheTwoEnds) {
    Manager().Load(std::make_shared<UnloadUnusedAssetsLoadingTask>(1.0f));
    FinishLoad();
    // No intermediate value is made up for a task without measurable work.
    EXPECT_THAT(reports, ElementsAre(0.0f, 1.0f));
}

TEST_F(LoadingTest, ADeferredSceneWakesOnlyAfterTheWorkBetweenItsTwoTasks) {
    // Loading and activation are separate tasks, so other work can be placed between them while
    // the scene is ready but asleep.
    const auto [loading, activation] = SceneDeferredAcivationLoadingTaskCreator::Create("Level");
    const auto warmUp =
        std::make_shared<ShadersWarmUpLoadingTask>(ShaderCollections(3, std::make_shared<ShaderCollection>()), 0.4f);
    const auto tasks = std::make_shared<CompositeLoadingTask>(1.0f);
    tasks->AddSubTask(loading);
    tasks->AddSubTask(warmUp);
    tasks->AddSubTask(activation);
    Manager().Load(tasks);

    std::vector<float> warmed;
    ASSERT_TRUE(RunUntil([&] {
        if (warmUp->Progress() > 0.0f && !warmUp->IsDone()) {
            warmed.push_back(warmUp->Progress());
        }
        return warmUp->IsDone();
    }));
    // Three collections give steps of a third. The first value is 0.01 instead of zero, and 1 is
    // still seen once before the task counts as done.
    EXPECT_THAT(warmed, ElementsAre(0.01f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f));
    // The shares are 1 for loading, 0.4 for the warm-up and 1 for the activation still to come, so
    // 1.4 of 2.4 is done, about 0.583.
    EXPECT_THAT(tasks->Progress(), FloatNear(1.4f / 2.4f, 1e-5f));
    EXPECT_FALSE(Scenes::Find("Level"));
    FinishLoad();
    EXPECT_TRUE(Scenes::Find("Level"));
}

TEST_F(LoadingTest, ASceneThatCannotBeLoadedLeadsToTheMainMenu) {
    // "Broken" has a file that cannot be built, and "Missing" has no file at all. Both must end in
    // the same way, with the sound restored and the application still running.
    for (const std::string name : {"Broken", "Missing"}) {
        Manager().LoadScene(name);
        FinishLoad();
        EXPECT_TRUE(TakeError(fmt::format("the scene \"{}\" cannot be loaded", name)));
        EXPECT_EQ(Scenes::Active().Name(), "MainMenu");
        EXPECT_EQ(Volume("SoundVolume"), 0.0f);
    }
    EXPECT_FALSE(Application::ExitCode());
}

TEST_F(LoadingTest, WithoutAMainMenuTheApplicationExitsWithAnError) {
    // This replaces the valid file from the constructor, so the scene that failed loads fall back
    // on cannot be loaded either.
    Content::AddFile("scenes/MainMenu.json", "{");
    Manager().Load(SceneDeferredAcivationLoadingTaskCreator::Create("MainMenu").sceneLodadingTask);
    ASSERT_TRUE(RunUntil([] { return Application::ExitCode().has_value(); }));
    EXPECT_EQ(Application::ExitCode(), 1);
    EXPECT_TRUE(TakeError("\"MainMenu\""));
}

}  // namespace
