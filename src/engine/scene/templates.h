// Templates: trees of objects that never wake. They can be inspected like any object, and are cloned into scenes.
#pragma once

#include <optional>

#include "engine/scene/object.h"

namespace Engine {

/// The template in "<path>.json", loaded once in a run. Throws a `DataError` with the file and the path of a fault.
Object& LoadTemplate(std::string_view path);

/// Where a clone goes. Whatever is not given stays as in the source, whose pose counts as local.
struct Placement {
    Object* parent = nullptr;      ///< Null: the top of the active scene.
    std::optional<Vec3> position;  ///< In the world.
    std::optional<Quat> rotation;  ///< In the world.
    std::optional<bool> active;
};

/// Clones a template or a live subtree, and wakes the clone if it is active. It has the source's name and described
/// fields; references into the source lead into the clone, and all other state starts afresh.
Object& Instantiate(const Object& source, const Placement& placement = {});

/// Clones the object that carries `source`, and returns the clone's counterpart of it.
template <std::derived_from<Component> T>
T& Instantiate(const T& source, const Placement& placement = {});

namespace Detail {

Referent& InstantiateAround(const Referent& part, const Object& source, const Placement& placement);

}  // namespace Detail

template <std::derived_from<Component> T>
T& Instantiate(const T& source, const Placement& placement) {
    const Component& component = source;
    return dynamic_cast<T&>(Detail::InstantiateAround(component, component.Owner(), placement));
}

}  // namespace Engine
