/*
 * Loads, opens and closes scenes. Load queues a SceneLoad that Advance takes through one stage per
 * call, while LoadNow does all the stages at once; both end in Activate, which closes the open
 * scenes if asked, lists the new one, wakes it and raises the events. The last entry of the open
 * list is the active scene, and the persistent scene is kept apart from that list.
 */
#include "engine/scene/scenes.h"

#include <algorithm>

#include "engine/core/per_run.h"
#include "engine/scene/content.h"
#include "engine/scene/internal/expansion.h"
#include "engine/scene/internal/lifecycle.h"
#include "engine/scene/internal/scene_list.h"
#include "engine/scene/internal/tree_builder.h"

namespace Engine {
namespace {

std::string PathOf(std::string_view name) {
    return fmt::format("scenes/{}", name);
}

}  // namespace

Scene::Scene(std::string name) : name(std::move(name)), top(TreeBuilder::NewObject("")) {
    top->scene = this;
}

SceneList::SceneList() {
    Wake(persistent);
}

Scene& SceneList::Active() {
    // With nothing open, an unnamed scene is made and woken, so the caller gets a scene in any
    // case.
    if (open.empty()) {
        Wake(*open.emplace_back(std::make_unique<Scene>("")));
    }
    return *open.back();
}

std::shared_ptr<SceneLoad> SceneList::BeginLoad(std::string name, LoadMode mode) {
    auto load = std::make_shared<SceneLoad>();
    load->name = std::move(name);
    load->mode = mode;
    return loads.emplace_back(std::move(load));
}

std::unique_ptr<Scene> SceneList::Build(std::string name, const Json& node) {
    for (const auto& [key, value] : node.AsObject()) {
        if (key != "name" && key != "children") {
            throw DataError("{}: {}: a scene has only children", value.File(), key);
        }
    }
    auto scene = std::make_unique<Scene>(std::move(name));
    TreeBuilder builder;
    builder.Build(scene->Top(), node);
    builder.ReadFields();
    return scene;
}

Scene& SceneList::Activate(std::unique_ptr<Scene> scene, LoadMode mode) {
    while (mode == LoadMode::Single && !open.empty()) {
        Close(*open.back());
    }
    // The scene is listed before it wakes, so that Active already returns it to the objects that
    // are waking.
    Scene& opened = *open.emplace_back(std::move(scene));
    Wake(opened);
    onActiveChanged.Raise(opened);
    onLoaded.Raise(opened);
    return opened;
}

void SceneList::Advance() {
    // Taking the list out first leaves unloads requested by the callbacks below for the next call.
    for (const Ref<Scene>& scene : std::exchange(unloads, {})) {
        if (scene && scene != &persistent) {
            const bool wasActive = scene == open.back().get();
            Close(*scene);
            if (wasActive && !open.empty()) {
                onActiveChanged.Raise(*open.back());
            }
        }
    }
    bool isFirstInLine = true;
    for (const std::shared_ptr<SceneLoad>& load : std::vector(loads)) {  // A waking scene may begin another load.
        Advance(*load, isFirstInLine);
        // A held load lets those behind it pass, but one that is unfinished and allowed to
        // activate blocks them. If A is still being built and B is ready, B waits; if A is held, B
        // goes ahead.
        isFirstInLine &= load->isDone || !load->isActivationAllowed;
    }
    std::erase_if(loads, [](const auto& load) { return load->isDone; });
}

void SceneList::Advance(SceneLoad& load, bool isFirstInLine) {
    try {
        // What is filled tells the stage: with neither node nor scene the file is unread, a node
        // alone is to be built, and a scene waits for activation. An unheld load at the head of
        // the line thus needs three calls.
        if (load.node.IsNull() && !load.scene) {
            load.node = ExpandObjectFile(PathOf(load.name));
            load.progress = 0.3f;
        } else if (!load.scene) {
            load.scene = Build(load.name, std::exchange(load.node, {}));
            load.progress = SceneLoad::heldProgress;
        } else if (load.isActivationAllowed && isFirstInLine) {
            if (load.mode == LoadMode::Single) {
                CancelLoadsBefore(load);
            }
            Activate(std::move(load.scene), load.mode);
            load.progress = 1.0f;
            load.isDone = true;
        }
    } catch (const std::exception& error) {
        // A failed load counts as done, so it no longer blocks the ones behind it.
        load.failure = error.what();
        load.isDone = true;
    }
}

void SceneList::CancelLoadsBefore(const SceneLoad& load) {
    for (auto earlier = loads.begin(); earlier->get() != &load; ++earlier) {
        // A load that is done already keeps its own outcome, such as the text of its failure.
        if (!std::exchange((*earlier)->isDone, true)) {
            (*earlier)->failure = fmt::format("the scene \"{}\" replaced it", load.name);
            (*earlier)->scene.reset();
        }
    }
}

void SceneList::CloseAll() {
    loads.clear();
    // Callbacks of dying objects may ask for the active scene and so open a new one; the loops go
    // on until none is left.
    do {
        while (!open.empty()) {
            Close(*open.back());
        }
        Empty(persistent);
    } while (!open.empty());
}

void SceneList::Wake(Scene& scene) {
    scene.isAwake = true;
    PerRun<Lifecycle>().Refresh(scene.Top());
}

void SceneList::Empty(Scene& scene) {
    // Everything is disabled before anything is destroyed, and what the last callbacks create never wakes.
    scene.isAwake = false;
    PerRun<Lifecycle>().Refresh(scene.Top());
    // The last to wake go first, so that the managers at the head of a scene outlive those who use them.
    while (scene.Top().ChildCount() > 0) {
        scene.Top().Children().back()->DestroyNow();
    }
}

void SceneList::Close(Scene& scene) {
    Empty(scene);
    // The scene dies here, and the reference with it. Until then Active may still return it.
    std::erase_if(open, [&](const auto& each) { return each.get() == &scene; });
}

bool Scenes::Exists(std::string_view name) {
    return Content::Exists(PathOf(name) + ".json");
}

std::shared_ptr<SceneLoad> Scenes::Load(std::string name, LoadMode mode) {
    return PerRun<SceneList>().BeginLoad(std::move(name), mode);
}

Scene& Scenes::LoadNow(std::string name, LoadMode mode) {
    // Reading and building come before Activate, so a DataError from them leaves the open scenes
    // as they were. Loads in the queue are not cancelled.
    const Json node = ExpandObjectFile(PathOf(name));
    return PerRun<SceneList>().Activate(SceneList::Build(std::move(name), node), mode);
}

void Scenes::Validate(std::string name) {
    const Json node = ExpandObjectFile(PathOf(name));
    SceneList::Build(std::move(name), node);
}

void Scenes::Unload(Scene& scene) {
    PerRun<SceneList>().BeginUnload(scene);
}

Scene& Scenes::Active() {
    return PerRun<SceneList>().Active();
}

Scene* Scenes::Find(std::string_view name) {
    const auto open = PerRun<SceneList>().Open();
    const auto found = std::ranges::find(open, name, &Scene::Name);
    return found == open.end() ? nullptr : found->get();
}

Event<Scene&>& Scenes::OnActiveChanged() {
    return PerRun<SceneList>().onActiveChanged;
}

Event<Scene&>& Scenes::OnLoaded() {
    return PerRun<SceneList>().onLoaded;
}

std::vector<Object*> Scenes::Tops() {
    SceneList& list = PerRun<SceneList>();
    std::vector<Object*> tops;
    for (const auto& scene : list.Open()) {
        tops.push_back(&scene->Top());
    }
    tops.push_back(&list.Persistent().Top());
    return tops;
}

Object* Scenes::FindObject(std::string_view path, Search search) {
    const std::string_view first = path.substr(0, path.find('/'));
    Object* found = nullptr;
    for (const Object* top : Tops()) {
        const auto leadsThere = [&](const Object& object) {
            // For "Cab/Lamp", an object called "Cab" is asked for "/Lamp", and the search goes on
            // to the next "Cab" if that finds nothing. With ActiveOnly the object at the end of
            // the path must be active too.
            found = object.Name() == first && &object != top ? object.Find(path.substr(first.size())) : nullptr;
            return found && (search == Search::WithInactive || found->IsActiveInTree());
        };
        if (top->FindFirst(search, leadsThere)) {
            // FindFirst stops at the object where the path starts; `found` is the one it leads to.
            return found;
        }
    }
    return nullptr;
}

std::vector<Object*> Scenes::FindObjectsWithTag(std::string_view tag) {
    std::vector<Object*> found;
    for (const Object* top : Tops()) {
        top->Visit(Search::ActiveOnly, [&](Object& object) {
            // The hidden top is not a result, even if its tag matches.
            if (object.Tag() == tag && &object != top) {
                found.push_back(&object);
            }
        });
    }
    return found;
}

}  // namespace Engine
