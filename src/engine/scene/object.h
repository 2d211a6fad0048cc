// A node of the scene tree: a name, a pose, components and children.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace Engine {

class Scene;

/// Which objects a search looks at. The object that it starts from always counts.
enum class Search { ActiveOnly, WithInactive };

/// What stays the same when an object gets a new parent.
enum class Keep { WorldPose, LocalPose };

/// Its scene owns it. A pointer to an object or a component is good until the end of the frame; keep a `Ref` for
/// anything longer. Searches are depth-first, in sibling order.
class Object final : public Referent {
public:
    /// A new, empty object below `parent`, or at the top of the active scene.
    static Object& Create(std::string name, Object* parent = nullptr, bool active = true);

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    Layer GetLayer() const { return layer; }
    void SetLayer(Layer value);
    /// The names from the top of the tree down to this, with slashes between.
    std::string Path() const;
    std::string LogName() const override { return Path(); }

    // Activity and life

    /// Its own flag, whatever its parents say.
    bool IsActiveSelf() const { return isActiveSelf; }
    bool IsActiveInTree() const { return isActiveInTree; }
    /// Wakes, enables or disables the components in and below it inside this call.
    void SetActive(bool active);
    /// Deactivates it now and destroys it, with all below it, at the end of the frame.
    void Destroy();
    void DestroyNow();
    bool IsDoomed() const { return isDoomed || (parent && parent->IsDoomed()); }
    /// Moves it to the top level, outside any scene that can be unloaded.
    void MakePersistent();
    /// Null inside a template.
    Scene* GetScene() const;

    // Tree

    /// Null at the top of a scene or a template.
    Object* Parent() const { return parent && !parent->scene ? parent : nullptr; }
    Object& Root() const { return Parent() ? parent->Root() : const_cast<Object&>(*this); }
    /// It becomes the last child; null means the top of its scene.
    void SetParent(Object* newParent, Keep keep = Keep::WorldPose);
    /// A view that any change to the children spoils.
    std::span<const std::unique_ptr<Object>> Children() const { return children; }
    int ChildCount() const { return static_cast<int>(children.size()); }
    Object& Child(int index) const { return *children.at(index); }
    int SiblingIndex() const;
    /// The index is clamped.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }
    /// True for `ancestor` itself too.
    bool IsWithin(const Object& ancestor) const;

    /// Follows a path of names, active or not. ".." is the parent, and "#Name" the nearest object of that name:
    /// the first one in or below this object, else in or below its parent, and so on.
    Object* Find(std::string_view path) const;
    /// The first object of that name anywhere below this one.
    Object* FindDescendant(std::string_view wanted, Search search = Search::WithInactive) const;

    /// Calls `visit(object)` for this object and those below it. It must not change the tree.
    template <class Visitor>
    void Visit(Search search, Visitor&& visit) const {
        FindFirst(search, [&](Object& object) {
            visit(object);
            return false;
        });
    }

    /// The first of this object and those below it for which `test(object)` holds.
    template <class Test>
    Object* FindFirst(Search search, Test&& test) const {
        if (test(const_cast<Object&>(*this))) {
            return const_cast<Object*>(this);
        }
        for (const auto& child : children) {
            if (!child->isDoomed && (child->isActiveSelf || search == Search::WithInactive)) {
                if (Object* found = child->FindFirst(search, test)) {
                    return found;
                }
            }
        }
        return nullptr;
    }

    // Components. In searches `T` may be a base class or an interface.

    template <class T>
    T& Add() {
        return Add<T>([](T&) {});
    }

    /// `configure(component)` runs before it wakes.
    template <class T, class Configure>
    T& Add(Configure&& configure) {
        T& component = static_cast<T&>(Attach(ComponentTypeOf<T>()));
        configure(component);
        WakeIfActive(component);
        return component;
    }

    /// The first component of that type on this object, or null.
    template <class T>
    T* Get() const {
        for (const auto& component : components) {
            if (T* found = As<T>(*component)) {
                return found;
            }
        }
        return nullptr;
    }

    /// Like `Get`, but throws if there is none.
    template <class T>
    T& Require() const {
        T* found = Get<T>();
        if (!found) {
            ThrowMissing(typeid(T));
        }
        return *found;
    }

    template <class T>
    std::vector<T*> GetAll() const {
        std::vector<T*> found;
        Collect(found);
        return found;
    }

    /// Looks at this object first.
    template <class T>
    T* GetInChildren(Search search = Search::ActiveOnly) const {
        T* found = nullptr;
        FindFirst(search, [&](const Object& object) { return (found = object.Get<T>()) != nullptr; });
        return found;
    }

    template <class T>
    std::vector<T*> GetAllInChildren(Search search = Search::ActiveOnly) const {
        std::vector<T*> found;
        Visit(search, [&](const Object& object) { object.Collect(found); });
        return found;
    }

    /// Looks at this object, then upwards, active or not.
    template <class T>
    T* GetInParents() const {
        T* found = Get<T>();
        return found || !parent ? found : parent->GetInParents<T>();
    }

    std::span<const std::unique_ptr<Component>> Components() const { return components; }

    // Pose. Writing it moves everything below, and teleports the bodies among that.

    const Vec3& LocalPosition() const { return localPosition; }
    const Quat& LocalRotation() const { return localRotation; }
    const Vec3& LocalScale() const { return localScale; }
    Vec3 LocalEuler() const { return ToEuler(localRotation); }
    void SetLocalPosition(const Vec3& position) { SetLocalPose(position, localRotation); }
    void SetLocalRotation(const Quat& rotation) { SetLocalPose(localPosition, rotation); }
    void SetLocalEuler(const Vec3& degrees) { SetLocalRotation(FromEuler(degrees)); }
    void SetLocalPose(const Vec3& position, const Quat& rotation);
    void SetLocalScale(const Vec3& scale);

    Vec3 Position() const { return Vec3(LocalToWorld()[3]); }
    Quat Rotation() const { return World().rotation; }
    Vec3 Euler() const { return ToEuler(Rotation()); }
    /// The product of the scales down to here; exact unless a stretched parent has a turned child.
    Vec3 WorldScale() const { return World().scale; }
    void SetPosition(const Vec3& position) { SetLocalPosition(ToParentSpace(position)); }
    void SetRotation(const Quat& rotation) { SetLocalRotation(ToParentSpace(rotation)); }
    void SetEuler(const Vec3& degrees) { SetRotation(FromEuler(degrees)); }
    void SetPose(const Vec3& position, const Quat& rotation);
    void LookAt(const Vec3& point, const Vec3& up = Axis::up) { SetRotation(LookRotation(point - Position(), up)); }
    /// For the simulation's results: like `SetPose`, but no `OnPoseWritten` is called.
    void SetPoseQuietly(const Vec3& position, const Quat& rotation);

    Vec3 Right() const { return Rotation() * Axis::right; }
    Vec3 Up() const { return Rotation() * Axis::up; }
    Vec3 Forward() const { return Rotation() * Axis::forward; }

    /// World poses are worked out when first read, so a job may read one only after the main thread has.
    const Mat4& LocalToWorld() const { return World().matrix; }
    Mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
    /// Points take position, rotation and scale; vectors rotation and scale; directions only rotation.
    Vec3 TransformPoint(const Vec3& point) const { return Engine::TransformPoint(LocalToWorld(), point); }
    Vec3 TransformVector(const Vec3& vector) const { return Engine::TransformVector(LocalToWorld(), vector); }
    Vec3 TransformDirection(const Vec3& direction) const { return Rotation() * direction; }
    Vec3 InverseTransformPoint(const Vec3& point) const { return InverseTransformVector(point - Position()); }
    Vec3 InverseTransformVector(const Vec3& vector) const;
    Vec3 InverseTransformDirection(const Vec3& direction) const { return glm::conjugate(Rotation()) * direction; }
    /// Differs from the value last seen whenever the world pose may have changed since.
    std::uint32_t PoseVersion() const { return World().version; }

private:
    friend class Component;
    friend class Lifecycle;
    friend class Scene;
    friend class TreeBuilder;

    struct WorldPose {
        Mat4 matrix;
        Quat rotation;
        Vec3 scale;
        std::uint32_t version = 0;
    };

    explicit Object(std::string name) : name(std::move(name)) {}

    template <class T>
    static T* As(Component& component) {
        return component.isDoomed ? nullptr : dynamic_cast<T*>(&component);
    }

    template <class T>
    void Collect(std::vector<T*>& found) const {
        for (const auto& component : components) {
            if (T* match = As<T>(*component)) {
                found.push_back(match);
            }
        }
    }

    Component& Attach(const ComponentType& type);
    void WakeIfActive(Component& component);
    [[noreturn]] void ThrowMissing(const std::type_info& type) const;
    /// These two change the links only, and call nothing.
    Object& Adopt(std::unique_ptr<Object> child);
    std::unique_ptr<Object> Detach();
    void MoveBelow(Object& newParent, Keep keep);
    Object* FindNearest(std::string_view wanted) const;

    const WorldPose& World() const {
        if (isWorldStale) {
            UpdateWorld();
        }
        return world;
    }
    void UpdateWorld() const;
    Vec3 ToParentSpace(const Vec3& position) const;
    Quat ToParentSpace(const Quat& rotation) const;
    void MarkStale();
    void AnnouncePose(const Object& moved);

    std::string name;
    std::string tag;
    Layer layer;
    bool isActiveSelf = true;
    bool isActiveInTree = false;
    bool isDoomed = false;
    bool isDestroyed = false;
    bool isPoseWatched = false;
    mutable bool isWorldStale = true;  ///< If set, it is set for all objects below too.

    Scene* scene = nullptr;  ///< Set only on the hidden object that holds a scene's top level.
    Object* parent = nullptr;
    std::vector<std::unique_ptr<Object>> children;
    std::vector<std::unique_ptr<Component>> components;

    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale{1.0f};
    mutable WorldPose world;
};

/// Destroys an object, or a component alone, at the end of the frame. Harmless on none.
inline void Destroy(const Ref<Object>& object) {
    if (object) {
        object->Destroy();
    }
}

inline void Destroy(const Ref<Component>& component) {
    if (component) {
        component->Destroy();
    }
}

}  // namespace Engine
