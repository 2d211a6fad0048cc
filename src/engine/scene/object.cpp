/*
 * Changes the object tree and finds things in it. Edits alter the links or flags first, then let
 * `Lifecycle` refresh activity where needed, and only then notify components, so callbacks see the
 * finished tree. Each scene's top level hangs below a hidden object, the only kind with `scene`
 * set; paths and searches take care not to expose it.
 */
#include "engine/scene/object.h"

#include <algorithm>

#include "engine/core/per_run.h"
#include "engine/scene/internal/lifecycle.h"
#include "engine/scene/internal/scene_list.h"

namespace Engine {

Object& Object::Create(std::string name, Object* parent, bool active) {
    std::unique_ptr<Object> object(new Object(std::move(name)));
    // Set before `Insert`, so that an object created inactive is not treated as active on the way
    // in.
    object->isActiveSelf = active;
    return PerRun<Lifecycle>().Insert(std::move(object), parent ? *parent : Scenes::Active().Top());
}

void Object::SetLayer(Layer value) {
    if (std::exchange(layer, value) != value) {
        Lifecycle::Notify(*this, &Component::OnLayerChanged);
    }
}

std::string Object::Path() const {
    // `Parent()` is null below the hidden top, so a path starts with the top-level object's name,
    // as in "Car/Wheel".
    return Parent() ? parent->Path() + "/" + name : name;
}

void Object::SetActive(bool active) {
    if (std::exchange(isActiveSelf, active) != active) {
        PerRun<Lifecycle>().Refresh(*this);
        if (parent) {
            Lifecycle::Notify(*parent, &Component::OnChildrenChanged);
        }
    }
}

void Object::Destroy() {
    PerRun<Lifecycle>().Doom(*this);
}

void Object::DestroyNow() {
    PerRun<Lifecycle>().Destroy(*this);
}

void Object::MakePersistent() {
    MoveBelow(PerRun<SceneList>().Persistent().Top(), Keep::WorldPose);
}

// Climbs to the outermost object, which carries a scene only if it is a hidden top.
Scene* Object::GetScene() const {
    return parent ? parent->GetScene() : scene;
}

void Object::SetParent(Object* newParent, Keep keep) {
    if (newParent) {
        // Inside a template there is no scene, so a null parent changes nothing there.
        MoveBelow(*newParent, keep);
    } else if (Scene* own = GetScene()) {
        MoveBelow(own->Top(), keep);
    }
}

void Object::MoveBelow(Object& newParent, Keep keep) {
    if (&newParent == parent || isDestroyed) {
        return;
    }
    // Refuses a hidden top or a template's root, which have no parent to leave, and any move below
    // itself, which would cut a loop off the tree. This must come before `Detach`.
    if (!parent || newParent.IsWithin(*this)) {
        throw Error("{} cannot become a child of {}", Path(), newParent.Path());
    }
    Object& oldParent = *parent;
    // Copied before the move, as `Adopt` marks the cached world pose stale.
    const WorldPose pose = World();
    newParent.Adopt(Detach());
    if (keep == Keep::WorldPose) {
        const Vec3 parentScale = newParent.WorldScale();
        // Divides out the new parent's scale: world scale 6 below a parent of scale 2 gives a
        // local 3. On an axis where the parent's scale is 0 the quotient is useless, and the old
        // local scale is kept.
        localScale = glm::mix(pose.scale / parentScale, localScale, glm::equal(parentScale, Vec3()));
        SetPoseQuietly(Vec3(pose.matrix[3]), pose.rotation);
    } else {
        AnnouncePose(*this);
    }

    // The new parent may be inactive where the old one was active, or the reverse.
    PerRun<Lifecycle>().Refresh(*this);
    Lifecycle::NotifyTree(*this, [](Component& component) { component.OnParentChanged(); });
    Lifecycle::Notify(oldParent, &Component::OnChildrenChanged);
    Lifecycle::Notify(newParent, &Component::OnChildrenChanged);
}

int Object::SiblingIndex() const {
    if (!parent) {
        return 0;
    }
    const auto& siblings = parent->children;
    return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<Object>::get) - siblings.begin());
}

void Object::SetSiblingIndex(int index) {
    if (!parent) {
        return;
    }
    // Brings the huge index from `SetAsLastSibling` down to the last place, 3 among four children.
    index = Clamp(index, 0, parent->ChildCount() - 1);
    if (const int current = SiblingIndex(); index != current) {
        auto& siblings = parent->children;
        std::unique_ptr<Object> self = std::move(siblings[current]);
        // The index means the place after removal. Moving A to 2 in A B C D leaves B C D, then
        // gives B C A D.
        siblings.erase(siblings.begin() + current);
        siblings.insert(siblings.begin() + index, std::move(self));
        Lifecycle::Notify(*parent, &Component::OnChildrenChanged);
    }
}

bool Object::IsWithin(const Object& ancestor) const {
    return this == &ancestor || (parent && parent->IsWithin(ancestor));
}

// Handles one step and passes the rest on to the object it found. Empty steps stay put, so "a//b"
// equals "a/b" and an empty path finds this object.
Object* Object::Find(std::string_view path) const {
    const std::string_view step = path.substr(0, path.find('/'));
    Object* next = nullptr;
    if (step.empty() || step == ".") {
        next = const_cast<Object*>(this);
    } else if (step == "..") {
        next = parent;
    } else if (step.starts_with('#')) {
        next = FindNearest(step.substr(1));
    } else {
        const auto child =
            std::ranges::find_if(children, [&](auto& each) { return each->name == step && !each->isDoomed; });
        next = child == children.end() ? nullptr : child->get();
    }
    if (next && step.size() < path.size()) {
        return next->Find(path.substr(step.size() + 1));
    }
    // The hidden top is refused only as a result, not on the way: "../Lamp" from a top-level
    // object passes through it to a sibling.
    return next && !next->scene ? next : nullptr;
}

// Each level up searches its whole subtree, including the branch that has just failed. Within a
// level the first match in depth-first order wins, not the shallowest.
Object* Object::FindNearest(std::string_view wanted) const {
    Object* found =
        FindFirst(Search::WithInactive, [&](const Object& each) { return each.name == wanted && !each.scene; });
    return found || !parent ? found : parent->FindNearest(wanted);
}

Object* Object::FindDescendant(std::string_view wanted, Search search) const {
    return FindFirst(search, [&](const Object& object) { return &object != this && object.name == wanted; });
}

// Owner and kind are set after `create` returns, so a component's constructor cannot use them.
// Nothing wakes here; `Add` does that after configuring.
Component& Object::Attach(const ComponentType& type) {
    Component& component = *components.emplace_back(type.create());
    component.owner = this;
    component.kind = &type;
    return component;
}

void Object::WakeIfActive(Component& component) {
    PerRun<Lifecycle>().Refresh(component);
}

void Object::ThrowMissing(const std::type_info& type) const {
    throw Error("{} has no {}", Path(), ShortTypeName(type));
}

Object& Object::Adopt(std::unique_ptr<Object> child) {
    child->parent = this;
    // World poses depend on the ancestors, so those cached under the old parent no longer hold.
    child->MarkStale();
    return *children.emplace_back(std::move(child));
}

// Needs a parent. The caller receives ownership, and dropping the result would delete the object
// with everything below it.
std::unique_ptr<Object> Object::Detach() {
    auto& siblings = parent->children;
    const auto place = siblings.begin() + SiblingIndex();
    std::unique_ptr<Object> self = std::move(*place);
    siblings.erase(place);
    parent = nullptr;
    return self;
}

}  // namespace Engine
