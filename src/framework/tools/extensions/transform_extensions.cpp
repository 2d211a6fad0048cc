/*
 * Walks the object tree downwards to find or destroy children, and upwards through the parents to
 * build a path or a combined rotation. The upward walks stop at the given ancestor, or give an
 * empty result when they run out of parents.
 */
#include "framework/tools/extensions/transform_extensions.h"

using Engine::Object;

// The search goes depth first, so a deep match below an earlier child wins over a shallower one
// below a later child. Doomed children are not searched.
Object* TransformExtensions::FindChildRecursively(const Object& node, std::string_view name) {
    // A result equal to the node itself does not count as a child.
    if (Object* found = node.Find(name); found && found != &node) {
        return found;
    }
    for (const auto& child : node.Children()) {
        if (Object* found = child->IsDoomed() ? nullptr : FindChildRecursively(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

void TransformExtensions::RemoveAllChildren(Object& node) {
    // Destroying runs the disable callbacks at once, and those may change the children.
    std::vector<Engine::Ref<Object>> children;
    for (const auto& child : node.Children()) {
        children.emplace_back(*child);
    }
    for (const Engine::Ref<Object>& child : children) {
        Engine::Destroy(child);
    }
}

std::string TransformExtensions::PathToChilderen(const Object& node, const Object& childrenTransform) {
    std::string path;
    for (const Object* step = &childrenTransform; step != &node; step = step->Parent()) {
        if (!step) {
            return "";
        }
        // Each parent's name goes in front: for c in b in a below the node, the path grows from
        // "c" to "b/c" to "a/b/c".
        path = step == &childrenTransform ? step->Name() : step->Name() + "/" + path;
    }
    return path;
}

Engine::Quat TransformExtensions::RotationInParentSpace(const Object& childrenTransform,
                                                        const Object& parentTransform) {
    Engine::Quat rotation;
    for (const Object* step = &childrenTransform; step != &parentTransform; step = step->Parent()) {
        if (!step) {
            return {};
        }
        // The parent's rotation goes on the left, because quaternion products apply the right side
        // first; for c in b in a this yields a * b * c.
        rotation = step->LocalRotation() * rotation;
    }
    return rotation;
}
