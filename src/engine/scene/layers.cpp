/*
 * Translates between layer names and layer numbers, and reads layers and masks from content. A
 * layer's number is its place in the list of names, which is checked when it is loaded and which
 * the lookups share.
 */
#include "engine/scene/layers.h"

#include <algorithm>

#include "engine/core/per_run.h"
#include "engine/scene/content.h"
#include "engine/serial/codecs.h"

namespace Engine {
namespace {

struct LayerNames {
    LayerNames() {
        if (Content::Exists("settings/layers.json")) {
            ReadContent(Content::ReadJson("settings/layers"), names);
        }
        if (names.empty() || names.front() != "Default" || names.size() > Layer::maxCount) {
            throw DataError("settings/layers.json: expected \"Default\" and at most {} more", Layer::maxCount - 1);
        }
        // Unused places become empty names, so `Name` works for every index from 0 to 31.
        names.resize(Layer::maxCount);
    }

    std::vector<std::string> names{"Default"};
};

}  // namespace

Layer Layer::Named(std::string_view name) {
    const auto& names = PerRun<LayerNames>().names;
    const auto found = std::ranges::find(names, name);
    // Without the second test, an empty name would match the first unused place.
    if (found == names.end() || name.empty()) {
        throw DataError("unknown layer \"{}\"", name);
    }
    return {static_cast<int>(found - names.begin())};
}

const std::string& Layer::Name() const {
    return PerRun<LayerNames>().names.at(index);
}

LayerMask LayerMask::Named(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (const std::string_view name : names) {
        mask = mask | Of(Layer::Named(name));
    }
    return mask;
}

void Codec<Layer>::Read(const Json& json, Layer& layer, Reader&) {
    layer = Layer::Named(json.AsString());
}

void Codec<LayerMask>::Read(const Json& json, LayerMask& mask, Reader& reader) {
    if (json == Json("All")) {
        mask = LayerMask::All();
    } else if (const Json* exceptions = json.Find("except"); exceptions && json.AsObject().size() == 1) {
        // The inner value may take any form of a mask. {"except": ["Default"]} first reads bit 0,
        // then flips to every other bit, those of unnamed layers included.
        Read(*exceptions, mask, reader);
        mask = ~mask;
    } else {
        // The loop only adds bits, so the old value has to go first; an empty list gives an empty
        // mask.
        mask = {};
        for (const Json& name : json.AsArray()) {
            mask = mask | LayerMask::Of(Layer::Named(name.AsString()));
        }
    }
}

}  // namespace Engine
