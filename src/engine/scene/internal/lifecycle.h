// Takes components through waking, enabling, their regular callbacks and destruction.
//
// Destroyed objects and components are freed only at the end of the frame, so whatever a callback does, the plain
// pointers held further up the stack stay good.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/object.h"

namespace Engine {

class Lifecycle {
public:
    /// Puts a finished subtree into the tree and wakes it.
    Object& Insert(std::unique_ptr<Object> object, Object& parent);

    /// Runs the callbacks that bring it in line with its flags.
    void Refresh(Object& object);
    void Refresh(Component& component);

    void Doom(Object& object);
    void Doom(Component& component);
    void Destroy(Object& object);
    void Destroy(Component& component);
    void DestroyDoomed();
    /// No callback or routine may be executing.
    void FreeDestroyed();

    void RunFirstFrames();
    void RunStep() { Run(stepping, &Component::OnStep); }
    void RunFrame() { Run(framing, &Component::OnFrame); }
    void RunLateFrame() { Run(lateFraming, &Component::OnLateFrame); }

    /// Calls the awake components of one object if it is active, or those of all active objects in a subtree.
    static void Notify(Object& object, void (Component::*callback)());
    static void NotifyTree(Object& root, const std::function<void(Component&)>& call);

private:
    using List = std::vector<Component*>;

    static void UpdateActivity(Object& object, List& affected);
    static void CollectAll(Object& object, List& components, std::vector<Object*>& objects);
    static void RunLastCallback(Component& component);
    void Enable(Component& component);
    void Run(const List& list, void (Component::*callback)());
    void RebuildLists();

    std::uint64_t wakeCount = 0;
    List awaitingFirstFrame;
    List listed;  ///< Those with any regular callback; it and the three below are in wake order.
    List stepping;
    List framing;
    List lateFraming;
    bool areListsStale = false;

    std::vector<Ref<Object>> doomedObjects;
    std::vector<Ref<Component>> doomedComponents;
    std::vector<std::unique_ptr<Referent>> destroyed;
};

}  // namespace Engine
