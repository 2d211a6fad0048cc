/*
 * Builds object trees from content nodes and clones existing trees, in both cases shape first and
 * fields second. `Build` creates the objects and attaches the components, noting each component
 * with its JSON member in `unread`; `ReadFields` then works through that list. `Clone` follows the
 * same plan with a list of component pairs that `CloneShape` fills. The notes point into the JSON
 * given to `Build`, so that JSON must stay alive and unmoved until `ReadFields` has run.
 */
#include "engine/scene/internal/tree_builder.h"

#include <algorithm>
#include <cctype>

#include "engine/scene/registry.h"

namespace Engine {

// The constructor is private and this class is a friend, so `std::make_unique` could not call it.
std::unique_ptr<Object> TreeBuilder::NewObject(std::string name) {
    return std::unique_ptr<Object>(new Object(std::move(name)));
}

// Calls itself for each child, and the nested `Within` labels add up to a location such as
// "/Car/Wheel:position". A node without a text name shows up as "/?".
void TreeBuilder::Build(Object& root, const Json& node) {
    const Json* name = node.Find("name");
    reader.Within(name && name->IsString() ? "/" + name->AsString() : "/?", node, [&] {
        for (const Json::Member& member : node.AsObject()) {
            if (member.first != "children") {
                reader.Within(":" + member.first, member.second, [&] { ReadMember(root, member); });
                continue;
            }
            for (const Json& child : member.second.AsArray()) {
                // The child starts without a name and gets it from its own "name" member in the
                // nested call.
                Build(root.Adopt(NewObject("")), child);
            }
        }
    });
}

void TreeBuilder::ReadMember(Object& object, const Json::Member& member) {
    const auto& [key, value] = member;
    if (key == "name") {
        ReadValue(value, object.name, reader);
    } else if (key == "tag") {
        ReadValue(value, object.tag, reader);
    } else if (key == "layer") {
        ReadValue(value, object.layer, reader);
    } else if (key == "active") {
        ReadValue(value, object.isActiveSelf, reader);
    } else if (key == "position") {
        ReadValue(value, object.localPosition, reader);
    } else if (key == "rotation") {
        ReadValue(value, object.localRotation, reader);
    } else if (key == "scale") {
        ReadValue(value, object.localScale, reader);
    } else if (!key.empty() && std::isupper(static_cast<unsigned char>(key.front()))) {
        // A capital first letter marks a component, so a misspelt lower-case property ends in the
        // error below. The cast is needed because `std::isupper` is undefined for negative `char`
        // values.
        AddComponent(object, member);
    } else {
        throw DataError("unknown property of an object");
    }
}

void TreeBuilder::AddComponent(Object& object, const Json::Member& member) {
    const std::string name = member.first.substr(0, member.first.find('#'));
    const ComponentType* type = FindComponentType(name);
    if (!type) {
        throw DataError("unknown type");
    }
    // References count components of one type, so the keys must count the same way.
    const auto ordinal = 1 + std::ranges::count(object.components, type, [](const auto& each) { return each->kind; });
    if (const std::string key = ordinal == 1 ? name : fmt::format("{}#{}", name, ordinal); key != member.first) {
        throw DataError("this component's key should be \"{}\"", key);
    }
    // The object holds its components through `unique_ptr`, so this address survives later growth
    // of the list.
    unread.push_back({&object.Attach(*type), &member});
}

void TreeBuilder::ReadFields() {
    for (const Unread& each : unread) {
        Component& component = *each.component;
        // A copy, because "enabled" is erased from it below. That flag belongs to the `Component`
        // base and is handled here, apart from the fields that the type's description reads.
        Json fields = each.member->second;
        reader.origin = &component.Owner();
        reader.Within(component.Owner().Path() + ":" + each.member->first, fields, [&] {
            if (const Json* enabled = fields.Find("enabled")) {
                component.isEnabled = enabled->AsBool();
                fields.Erase("enabled");
            }
            // `dynamic_cast<void*>` gives the address of the complete object, which can differ
            // from that of its `Component` base.
            component.kind->description->Read(fields, dynamic_cast<void*>(&component), reader);
        });
    }
    unread.clear();
}

// All objects and components are entered in `remap` before the first field is copied, so a field
// may refer to something that comes later in the tree.
std::unique_ptr<Object> TreeBuilder::Clone(const Object& source, Remap& remap) {
    ClonedComponents cloned;
    std::unique_ptr<Object> clone = CloneShape(source, remap, cloned);
    for (const auto& [original, copy] : cloned) {
        copy->kind->description->Copy(dynamic_cast<const void*>(original), dynamic_cast<void*>(copy), remap);
    }
    return clone;
}

// Doomed components and children are left out, with everything below them; `source` itself is not
// checked. `isActiveInTree` is not copied and stays false, as the clone has not been inserted
// anywhere.
std::unique_ptr<Object> TreeBuilder::CloneShape(const Object& source, Remap& remap, ClonedComponents& cloned) {
    std::unique_ptr<Object> clone = NewObject(source.name);
    remap.Add(source, *clone);
    clone->tag = source.tag;
    clone->layer = source.layer;
    clone->isActiveSelf = source.isActiveSelf;
    clone->localPosition = source.localPosition;
    clone->localRotation = source.localRotation;
    clone->localScale = source.localScale;
    for (const auto& original : source.components) {
        if (!original->isDoomed) {
            Component& copy = clone->Attach(*original->kind);
            copy.isEnabled = original->isEnabled;
            remap.Add(*original, copy);
            cloned.emplace_back(original.get(), &copy);
        }
    }
    for (const auto& child : source.children) {
        if (!child->isDoomed) {
            clone->Adopt(CloneShape(*child, remap, cloned));
        }
    }
    return clone;
}

}  // namespace Engine
