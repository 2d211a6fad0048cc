/*
 * Small singleton types note their init and release in a journal kept for the engine run, and the
 * tests load scenes one after another and compare the order of the notes. Scene singletons give
 * way to the next scene, lasting ones stay, and an asset holder tells its waiting listeners when
 * it is ready.
 */
#include "framework/singletons/singletons.h"

#include "engine/scene/scenes.h"
#include "support/engine_test.h"

namespace {

using namespace Engine;
using namespace Vek::Singletons;
using testing::ElementsAre;

struct Journal : std::vector<std::string> {};

// The base is a template parameter, so the same body tests both the scene-bound and the lasting
// kind.
template <template <class> class Base>
struct Manager : Base<Manager<Base>> {
    void OnInit() override { Note("init"); }
    void OnRelease() override { Note("release"); }
    void Note(const std::string& what) {
        // Instance() must already point here during OnInit, and still do so during OnRelease.
        EXPECT_EQ(Manager::Instance(), this);
        PerRun<Journal>().push_back(what + " " + this->Owner().Name());
    }
};

using SceneManager = Manager<SceneSingletonBehaviour>;
using LastingManager = Manager<SingletonBehaviour>;

struct Radio : AutoSingletonBehaviour<Radio> {
    void OnInit() override { PerRun<Journal>().push_back(Owner().Name()); }
    void OnRelease() override {}
};

struct Tune : Asset {};
struct TuneHolder : AssetSingletonBehaviour<TuneHolder, Tune> {};

struct Singletons : Testing::EngineTest {
    Singletons() {
        RegisterType<SceneManager>("SceneManager");
        RegisterType<LastingManager>("LastingManager");
        RegisterTypes<TuneHolder>();
    }

    static void LoadScene(const std::string& name, const std::string& children) {
        Content::AddFile("scenes/" + name + ".json", R"({"children": [)" + children + "]}");
        Scenes::LoadNow(name);
    }
};

TEST_F(Singletons, ASceneManagerDestroysItsDuplicateAndMakesWayForTheNextScene) {
    LoadScene("One", R"({"name": "A", "SceneManager": {}}, {"name": "B", "SceneManager": {}})");
    // The duplicate is gone after a frame. It was neither initialised nor released, so B is
    // missing from the journal, and A is released before C is initialised.
    RunFrames();
    EXPECT_FALSE(Scenes::FindObject("B", Search::WithInactive));

    LoadScene("Two", R"({"name": "C", "SceneManager": {}})");
    LoadScene("Three", "");
    EXPECT_FALSE(SceneManager::Instance());
    EXPECT_THAT(PerRun<Journal>(), ElementsAre("init A", "release A", "init C", "release C"));
}

TEST_F(Singletons, LastingManagersKeepTheirFirstCopy) {
    LoadScene("One", R"({"name": "Parent", "children": [{"name": "A", "LastingManager": {}}]})");
    Radio::InstantiateAutoSingleton();
    LoadScene("Two", R"({"name": "B", "LastingManager": {}})");
    Radio::InstantiateAutoSingleton();
    RunFrames();
    // A was loaded below Parent, but its path is now just "A": it was moved to the root, which
    // lets it outlive its scene. The second Radio call adds no entry, as the first instance still
    // exists.
    EXPECT_EQ(LastingManager::Instance()->Owner().Path(), "A");
    EXPECT_THAT(PerRun<Journal>(), ElementsAre("init A", "Radio"));
}

TEST_F(Singletons, AnAssetHolderTellsThoseWhoWaitedOnce) {
    int calls = 0;
    // Adds 1 if the asset is there when the listener is told, and 100 if not. A total of 1 thus
    // means one call, with the asset set; the second holder, which has no asset, did not call the
    // old listener again.
    TuneHolder::OnInitialized().Add([&] { calls += TuneHolder::Instance()->Asset() ? 1 : 100; });
    LoadScene("One", R"({"name": "A", "TuneHolder": {"asset": {}}})");
    TuneHolder::Instance()->Owner().DestroyNow();
    EXPECT_FALSE(TuneHolder::Instance());
    LoadScene("Two", R"({"name": "B", "TuneHolder": {}})");
    EXPECT_EQ(calls, 1);
}

}  // namespace
