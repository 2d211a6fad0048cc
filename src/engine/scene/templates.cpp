/*
 * Loads object trees from files into a cache kept for the run, and clones trees into scenes.
 * LoadTemplate expands the file and has a TreeBuilder fill an object that is not inserted into a
 * scene. Detail::InstantiateAround makes the clone, gives it its pose and active state, and only
 * then inserts it.
 */
#include "engine/scene/templates.h"

#include "engine/core/per_run.h"
#include "engine/scene/internal/expansion.h"
#include "engine/scene/internal/lifecycle.h"
#include "engine/scene/internal/tree_builder.h"
#include "engine/scene/scenes.h"

namespace Engine {

Object& LoadTemplate(std::string_view path) {
    auto& templates = PerRun<TemplateCache>().templates;
    if (const auto found = templates.find(path); found != templates.end()) {
        return *found->second;
    }
    // Expanding comes before the entry is made, so a fault here leaves the cache as it was.
    const Json node = ExpandObjectFile(path);
    // It is listed before its fields are read, since they may lead back to it.
    const auto entry = templates.emplace(path, TreeBuilder::NewObject("")).first;
    try {
        TreeBuilder builder;
        builder.Build(*entry->second, node);
        builder.ReadFields();
    } catch (...) {
        // Without this, the next call for the path would return the half-read object.
        templates.erase(entry);
        throw;
    }
    return *entry->second;
}

Object& Instantiate(const Object& source, const Placement& placement) {
    return static_cast<Object&>(Detail::InstantiateAround(source, source, placement));
}

Referent& Detail::InstantiateAround(const Referent& part, const Object& source, const Placement& placement) {
    Remap remap;
    std::unique_ptr<Object> clone = TreeBuilder::Clone(source, remap);
    Object& parent = placement.parent ? *placement.parent : Scenes::Active().Top();
    if (placement.position) {
        // The clone has no parent yet, so the world pose is converted with the parent's transform
        // by hand.
        clone->SetLocalPosition(parent.InverseTransformPoint(*placement.position));
    }
    if (placement.rotation) {
        clone->SetLocalRotation(glm::conjugate(parent.Rotation()) * *placement.rotation);
    }
    clone->SetActive(placement.active.value_or(source.IsActiveSelf()));
    PerRun<Lifecycle>().Insert(std::move(clone), parent);
    // The remap leads from parts of the source to those of the clone, so `part` must belong to
    // `source`.
    return *remap(const_cast<Referent*>(&part));
}

}  // namespace Engine
