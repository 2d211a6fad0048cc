// The base of all behaviour and data that is attached to a scene object.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/scene/routine.h"
#include "engine/serial/codecs.h"

namespace Engine {

class Component;
class Object;

/// How to make one kind of component, and which of the regular callbacks it overrides.
struct ComponentType {
    std::string name;
    const TypeInfo* description;
    std::unique_ptr<Component> (*create)();
    bool hasStep;
    bool hasFrame;
    bool hasLateFrame;
};

/// Its fields and methods can be used before it wakes, and inside a template, where it never does.
/// An exception from a callback is logged with the object's path, and the frame goes on.
class Component : public Referent {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    /// Not available in the constructor.
    Object& Owner() const { return *owner; }
    const ComponentType& Kind() const { return *kind; }
    std::string LogName() const override;

    /// Its own switch. Turning it off stops the regular callbacks but not the routines.
    bool IsEnabled() const { return isEnabled; }
    void SetEnabled(bool enabled);
    /// True between `OnEnable` and `OnDisable`.
    bool IsActiveAndEnabled() const { return isLive; }
    bool IsAwake() const { return wakeOrder != 0; }

    /// Disables it now and destroys it at the end of the frame. Searches no longer find it.
    void Destroy();
    /// Runs its last callbacks and empties the references to it now.
    void DestroyNow();
    bool IsDoomed() const { return isDoomed; }

    /// Runs the routine's first stretch inside this call. Does nothing while the object is inactive.
    /// The routine ends for good when the object is deactivated or this component is destroyed.
    RoutineHandle StartRoutine(Routine routine);
    /// Stops `running` and starts `routine` in its place.
    RoutineHandle Restart(const RoutineHandle& running, Routine routine);
    void StopAllRoutines();

    /// Once, the first time that its object is active, even if it is disabled.
    virtual void OnWake() {}
    virtual void OnEnable() {}
    /// Once, before its first step or frame, when everything that was made with it is awake.
    virtual void OnFirstFrame() {}
    /// Before each physics step.
    virtual void OnStep() {}
    virtual void OnFrame() {}
    /// After routines, tweens and entity systems; before layout and drawing.
    virtual void OnLateFrame() {}
    virtual void OnDisable() {}
    /// Only if it ever woke. References to it and to its neighbours still hold.
    virtual void OnDestroy() {}

    // These reach every component that is awake on an active object, enabled or not.
    virtual void OnApplicationPause(bool /*isPaused*/) {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}
    /// Its object or one above it has a new parent.
    virtual void OnParentChanged() {}
    /// A direct child of its object came, went, moved among its siblings, or was activated or deactivated.
    virtual void OnChildrenChanged() {}
    /// The layer of its object changed.
    virtual void OnLayerChanged() {}
    /// Code wrote the pose of `moved`, which is its object or one above it. Only after `WatchPose`, and then also
    /// while inactive. Note the change and act later: the tree must not be changed from here.
    virtual void OnPoseWritten(const Object& /*moved*/) {}

protected:
    void WatchPose();

private:
    friend class Object;
    friend class Lifecycle;
    friend class TreeBuilder;

    Object* owner = nullptr;
    const ComponentType* kind = nullptr;
    std::uint64_t wakeOrder = 0;
    bool isEnabled = true;
    bool isLive = false;
    bool isDoomed = false;
    bool isDestroyed = false;
    bool hadFirstFrame = false;
    bool isListed = false;
    bool hostsRoutines = false;
};

namespace Detail {

// A callback that is still the base's own is never called. One that cannot be seen from here is an override.
using InheritedCallback = void (Component::*)();

template <class T>
concept InheritsOnStep = requires { requires std::is_same_v<decltype(&T::OnStep), InheritedCallback>; };

template <class T>
concept InheritsOnFrame = requires { requires std::is_same_v<decltype(&T::OnFrame), InheritedCallback>; };

template <class T>
concept InheritsOnLateFrame = requires { requires std::is_same_v<decltype(&T::OnLateFrame), InheritedCallback>; };

}  // namespace Detail

template <class T>
const ComponentType& ComponentTypeOf() {
    static const ComponentType type{ShortTypeName(typeid(T)),
                                    &TypeOf<T>(),
                                    []() -> std::unique_ptr<Component> { return std::make_unique<T>(); },
                                    !Detail::InheritsOnStep<T>,
                                    !Detail::InheritsOnFrame<T>,
                                    !Detail::InheritsOnLateFrame<T>};
    return type;
}

}  // namespace Engine
