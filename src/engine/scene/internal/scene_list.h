// The open scenes and the loads and unloads that are under way.
#pragma once

#include "engine/scene/scenes.h"

namespace Engine {

class SceneList {
public:
    SceneList();

    Scene& Active();
    Scene& Persistent() { return persistent; }
    std::span<const std::unique_ptr<Scene>> Open() const { return open; }

    std::shared_ptr<SceneLoad> BeginLoad(std::string name, LoadMode mode);
    static std::unique_ptr<Scene> Build(std::string name, const Json& node);
    Scene& Activate(std::unique_ptr<Scene> scene, LoadMode mode);
    void BeginUnload(Scene& scene) { unloads.emplace_back(scene); }
    /// Carries out the unloads and takes each load one stage on.
    void Advance();
    /// Destroys every object, the persistent ones last.
    void CloseAll();

    Event<Scene&> onActiveChanged;
    Event<Scene&> onLoaded;

private:
    void Advance(SceneLoad& load, bool isFirstInLine);
    void CancelLoadsBefore(const SceneLoad& load);
    static void Wake(Scene& scene);
    static void Empty(Scene& scene);
    void Close(Scene& scene);

    Scene persistent{"Persistent"};
    std::vector<std::unique_ptr<Scene>> open;
    std::vector<std::shared_ptr<SceneLoad>> loads;
    std::vector<Ref<Scene>> unloads;
};

}  // namespace Engine
