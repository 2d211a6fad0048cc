/*
 * Brings components in line with the flags of the tree and runs their callbacks. `Refresh`
 * compares the wanted state with the recorded one and calls back only on a difference, so repeated
 * calls do nothing more. Destruction has two stages: `Doom` disables at once, and `Destroy` runs
 * the last callbacks, expires references and parks the memory until `FreeDestroyed`. Callbacks may
 * re-enter this class, so a state is recorded before the callback that belongs to it.
 */
#include "engine/scene/internal/lifecycle.h"

#include <algorithm>

#include "engine/scene/scenes.h"

namespace Engine {

Object& Lifecycle::Insert(std::unique_ptr<Object> object, Object& parent) {
    Object& inserted = parent.Adopt(std::move(object));
    Refresh(inserted);
    Notify(parent, &Component::OnChildrenChanged);
    return inserted;
}

void Lifecycle::Refresh(Object& object) {
    // All flags change first, so that every callback sees the finished state of the tree.
    List affected;
    UpdateActivity(object, affected);
    if (!object.isActiveInTree) {
        // Routines stop before any `OnDisable` runs. Refreshing a single component does not stop
        // them.
        std::ranges::for_each(affected, &Component::StopAllRoutines);
    }
    for (Component* component : affected) {
        Refresh(*component);
    }
}

void Lifecycle::UpdateActivity(Object& object, List& affected) {
    // A root has no parent and depends on its scene; without a scene it is inactive.
    const bool isCarried = object.parent ? object.parent->isActiveInTree : object.scene && object.scene->IsAwake();
    const bool isActive = isCarried && object.isActiveSelf && !object.isDoomed;
    // If this flag stays the same, nothing below can change on its account, so the subtree is
    // skipped. A child that is switched off itself stays inactive when its parent wakes.
    if (std::exchange(object.isActiveInTree, isActive) == isActive) {
        return;
    }
    for (const auto& component : object.components) {
        affected.push_back(component.get());
    }
    for (const auto& child : object.children) {
        UpdateActivity(*child, affected);
    }
}

void Lifecycle::Refresh(Component& component) {
    const auto isActive = [&] { return component.owner->isActiveInTree && !component.isDoomed; };
    // `isEnabled` plays no part here: a disabled component in an active object still wakes.
    if (isActive() && !component.IsAwake()) {
        component.wakeOrder = ++wakeCount;
        Guarded(&component, [&] { component.OnWake(); });
    }
    // Activity is evaluated again, since `OnWake` may have deactivated or doomed the component.
    const bool isLive = isActive() && component.isEnabled;
    if (std::exchange(component.isLive, isLive) == isLive) {
        return;
    }
    if (isLive) {
        Enable(component);
    } else {
        Guarded(&component, [&] { component.OnDisable(); });
    }
}

void Lifecycle::Enable(Component& component) {
    if (!component.hadFirstFrame) {
        // Enabling it repeatedly before its first frame queues it repeatedly; `hadFirstFrame` lets
        // only one entry take effect.
        awaitingFirstFrame.push_back(&component);
    }
    const ComponentType& kind = *component.kind;
    // `isListed` prevents a second entry when the component is disabled and enabled between
    // rebuilds. Disabling does not make the lists stale, as `Run` skips what is not live.
    if ((kind.hasStep || kind.hasFrame || kind.hasLateFrame) && !std::exchange(component.isListed, true)) {
        listed.push_back(&component);
        areListsStale = true;
    }
    Guarded(&component, [&] { component.OnEnable(); });
}

void Lifecycle::RunFirstFrames() {
    while (!awaitingFirstFrame.empty()) {
        // Components enabled by these callbacks enter a new queue, which the outer loop handles
        // before any regular callback runs.
        List batch = std::exchange(awaitingFirstFrame, {});
        std::ranges::sort(batch, {}, &Component::wakeOrder);
        for (Component* component : batch) {
            // One that is no longer live comes back to the queue when it is enabled again.
            if (component->isLive && !std::exchange(component->hadFirstFrame, true)) {
                Guarded(component, [&] { component->OnFirstFrame(); });
            }
        }
    }
}

void Lifecycle::Run(const List& list, void (Component::*callback)()) {
    RunFirstFrames();
    if (areListsStale) {
        RebuildLists();
    }
    for (Component* component : list) {
        // A callback in this loop may enable a listed component that has not had its first frame;
        // that one waits for the next run.
        if (component->isLive && component->hadFirstFrame) {
            Guarded(component, [&] { (component->*callback)(); });
        }
    }
}

void Lifecycle::RebuildLists() {
    // The assignment is intended: it clears `isListed` on those dropped, so that `Enable` can list
    // them again.
    std::erase_if(listed, [](Component* component) { return !(component->isListed = component->isLive); });
    std::ranges::sort(listed, {}, &Component::wakeOrder);
    const auto select = [&](List& list, bool ComponentType::*hasCallback) {
        list.clear();
        std::ranges::copy_if(listed, std::back_inserter(list),
                             [&](Component* each) { return each->kind->*hasCallback; });
    };
    select(stepping, &ComponentType::hasStep);
    select(framing, &ComponentType::hasFrame);
    select(lateFraming, &ComponentType::hasLateFrame);
    areListsStale = false;
}

void Lifecycle::Doom(Object& object) {
    if (object.IsDoomed()) {
        return;
    }
    if (!object.parent) {
        throw Error("{} is a template and cannot be destroyed", object.Path());
    }
    object.isDoomed = true;
    doomedObjects.emplace_back(object);
    // Fetched before `Refresh`, whose callbacks may move the object elsewhere.
    Object& parent = *object.parent;
    Refresh(object);
    Notify(parent, &Component::OnChildrenChanged);
}

void Lifecycle::Doom(Component& component) {
    if (!std::exchange(component.isDoomed, true)) {
        doomedComponents.emplace_back(component);
        // Needed here because the `Refresh` below does not stop routines.
        component.StopAllRoutines();
        Refresh(component);
    }
}

void Lifecycle::Destroy(Object& object) {
    Doom(object);
    // Ends a nested call for the same object from one of its own callbacks.
    if (std::exchange(object.isDestroyed, true)) {
        return;
    }
    List components;
    std::vector<Object*> objects;
    CollectAll(object, components, objects);
    for (Component* component : components) {
        Refresh(*component);  // This call may come from a disable callback that ran ahead of the others.
    }
    for (Component* component : components) {
        if (component->owner->IsWithin(object)) {  // An earlier callback may have moved it to safety.
            RunLastCallback(*component);
        }
    }

    // Collected anew, since the callbacks may have added, moved or destroyed parts of the subtree.
    components.clear();
    objects.clear();
    CollectAll(object, components, objects);
    for (Component* component : components) {
        component->isDoomed = component->isDestroyed = true;
        // References expire after all the `OnDestroy` calls above, so those callbacks can still
        // reach one another.
        component->ExpireRefs();
    }
    for (Object* each : objects) {
        each->isDoomed = each->isDestroyed = true;
        each->ExpireRefs();
    }
    destroyed.push_back(object.Detach());
}

void Lifecycle::Destroy(Component& component) {
    if (component.isDestroyed) {
        return;
    }
    Doom(component);
    RunLastCallback(component);
    component.ExpireRefs();
    auto& siblings = component.owner->components;
    // Searched only now, as callbacks may have changed the vector. If `OnDisable` already
    // destroyed this component, it is no longer found and is not parked twice.
    if (const auto place = std::ranges::find(siblings, &component, &std::unique_ptr<Component>::get);
        place != siblings.end()) {
        destroyed.push_back(std::move(*place));
        siblings.erase(place);
    }
}

void Lifecycle::RunLastCallback(Component& component) {
    // A component that never woke is marked too, but gets no `OnDestroy`.
    if (!std::exchange(component.isDestroyed, true) && component.IsAwake()) {
        Guarded(&component, [&] { component.OnDestroy(); });
    }
}

void Lifecycle::CollectAll(Object& object, List& components, std::vector<Object*>& objects) {
    objects.push_back(&object);
    for (const auto& component : object.components) {
        components.push_back(component.get());
    }
    for (const auto& child : object.children) {
        CollectAll(*child, components, objects);
    }
}

void Lifecycle::DestroyDoomed() {
    // Callbacks may doom more. Each pass takes the lists out first, so additions go into fresh
    // ones and are handled in a later round.
    while (!doomedComponents.empty() || !doomedObjects.empty()) {
        for (const Ref<Component>& component : std::exchange(doomedComponents, {})) {
            if (component) {
                Destroy(*component);
            }
        }
        for (const Ref<Object>& object : std::exchange(doomedObjects, {})) {
            if (object) {
                Destroy(*object);
            }
        }
    }
}

void Lifecycle::FreeDestroyed() {
    if (destroyed.empty()) {
        return;
    }
    // The queue and the lists hold plain pointers, so what is no longer live must leave them
    // before the memory goes.
    std::erase_if(awaitingFirstFrame, [](const Component* component) { return !component->isLive; });
    RebuildLists();
    // Swapped out first, so that `destroyed` is already empty while destructors run.
    std::exchange(destroyed, {}).clear();
}

void Lifecycle::Notify(Object& object, void (Component::*callback)()) {
    // By index, since a callback may add or destroy components.
    for (size_t index = 0; index < object.components.size() && object.isActiveInTree; ++index) {
        Component& component = *object.components[index];
        if (component.IsAwake() && !component.isDoomed) {
            Guarded(&component, [&] { (component.*callback)(); });
        }
    }
}

void Lifecycle::NotifyTree(Object& root, const std::function<void(Component&)>& call) {
    for (Component* component : root.GetAllInChildren<Component>()) {
        // Checked right before each call, because an earlier one may have doomed or deactivated
        // this component.
        if (component->IsAwake() && !component->isDoomed && component->owner->isActiveInTree) {
            Guarded(component, [&] { call(*component); });
        }
    }
}

}  // namespace Engine
