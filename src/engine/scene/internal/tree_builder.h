// Makes trees of objects, from content or as clones, without waking anything.
#pragma once

#include <map>

#include "engine/scene/object.h"

namespace Engine {

class TreeBuilder {
public:
    static std::unique_ptr<Object> NewObject(std::string name);

    /// Gives `root` the properties, components and children of an expanded node. No field is read yet.
    void Build(Object& root, const Json& node);
    /// Reads the fields of all that was built; by now every reference has something to find.
    void ReadFields();

    static std::unique_ptr<Object> Clone(const Object& source, Remap& remap);

private:
    struct Unread {
        Component* component;
        const Json::Member* member;
    };

    void ReadMember(Object& object, const Json::Member& member);
    void AddComponent(Object& object, const Json::Member& member);

    using ClonedComponents = std::vector<std::pair<const Component*, Component*>>;
    static std::unique_ptr<Object> CloneShape(const Object& source, Remap& remap, ClonedComponents& cloned);

    Reader reader{Reader::Mode::Content};
    std::vector<Unread> unread;
};

/// The templates that are loaded in this run.
struct TemplateCache {
    std::map<std::string, std::unique_ptr<Object>, std::less<>> templates;
};

}  // namespace Engine
