// Scenes and their loading. The scene "Name" is the file "scenes/Name.json"; its children are the top-level objects.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/object.h"

namespace Engine {

class Scene final : public Referent {
public:
    explicit Scene(std::string name);

    const std::string& Name() const { return name; }
    /// The hidden object whose children are the scene's top level.
    Object& Top() const { return *top; }
    bool IsAwake() const { return isAwake; }

private:
    friend class SceneList;

    std::string name;
    std::unique_ptr<Object> top;
    bool isAwake = false;
};

enum class LoadMode {
    Single,    ///< The open scenes are destroyed just before the new one wakes.
    Additive,  ///< They stay.
};

/// A load in progress. It advances by one stage at the start of each frame.
class SceneLoad {
public:
    /// Where a load waits, fully built and with nothing awake, until its activation is allowed.
    static constexpr float heldProgress = 0.9f;

    float Progress() const { return progress; }
    /// Also true after a failure.
    bool IsDone() const { return isDone; }
    /// Why the scene could not be loaded; empty if nothing went wrong. The open scenes are then untouched.
    /// It is not logged: that is up to whoever asked for the scene.
    const std::string& Failure() const { return failure; }
    void AllowActivation(bool allow = true) { isActivationAllowed = allow; }

private:
    friend class SceneList;

    std::string name;
    LoadMode mode = LoadMode::Single;
    Json node;
    std::unique_ptr<Scene> scene;
    float progress = 0.0f;
    bool isActivationAllowed = true;
    bool isDone = false;
    std::string failure;
};

namespace Scenes {

bool Exists(std::string_view name);

/// Loads finish in the order in which they began, but for those that are held. A single load that finishes cancels
/// the held ones that began before it.
std::shared_ptr<SceneLoad> Load(std::string name, LoadMode mode = LoadMode::Single);
/// Loads and wakes a scene inside this call, between frames. Throws `DataError`.
Scene& LoadNow(std::string name, LoadMode mode = LoadMode::Single);
/// Builds a scene and throws it away unwoken, for the `DataError` that a fault in it gives.
void Validate(std::string name);
/// Destroys the scene's objects at the start of the next frame.
void Unload(Scene& scene);

/// Where new objects go: the open scene that was loaded last, from just before it wakes.
Scene& Active();
/// The open scene of that name, or null.
Scene* Find(std::string_view name);

/// Both are raised when the new scene is awake and before its first frame, the change of the active scene first.
Event<Scene&>& OnActiveChanged();
Event<Scene&>& OnLoaded();

/// The hidden tops of the open scenes in their order of loading, and then that of the persistent objects.
std::vector<Object*> Tops();

/// The first object of that name; with slashes, a path that starts at such an object.
Object* FindObject(std::string_view path, Search search = Search::ActiveOnly);
std::vector<Object*> FindObjectsWithTag(std::string_view tag);

template <class T>
T* FindComponent(Search search = Search::ActiveOnly) {
    for (const Object* top : Tops()) {
        if (T* found = top->GetInChildren<T>(search)) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindComponents(Search search = Search::ActiveOnly) {
    std::vector<T*> found;
    for (const Object* top : Tops()) {
        const std::vector<T*> more = top->GetAllInChildren<T>(search);
        found.insert(found.end(), more.begin(), more.end());
    }
    return found;
}

}  // namespace Scenes

}  // namespace Engine
