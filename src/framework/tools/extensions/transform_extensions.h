// Searches and paths in the tree of objects.
#pragma once

#include "engine/scene/object.h"

inline namespace TransformExtensions {

/// The child or relative path `name` below `node`; failing that, the same below each child in turn. Null if none.
Engine::Object* FindChildRecursively(const Engine::Object& node, std::string_view name);

/// Destroys the direct children at the end of the frame.
void RemoveAllChildren(Engine::Object& node);

/// The names from below `node` down to `childrenTransform`, with slashes between. Empty unless it lies below `node`.
std::string PathToChilderen(const Engine::Object& node, const Engine::Object& childrenTransform);

/// A descendant's rotation in the space of an ancestor; the identity when `parentTransform` is none of its ancestors.
Engine::Quat RotationInParentSpace(const Engine::Object& childrenTransform, const Engine::Object& parentTransform);

}  // namespace TransformExtensions
