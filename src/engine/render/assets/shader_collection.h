// Materials whose shaders are compiled ahead of time, so that the game does not stall when they first come into view.
#pragma once

#include "engine/render/assets/material.h"

namespace Engine {

/// In content: {"materials": ["materials/ground", {"extends": "materials/ground", "keywords": ["TERRAIN_MUD"]}]}.
class ShaderCollection : public Asset {
public:
    static void Describe(Type<ShaderCollection>& type) { type.Field("materials", &ShaderCollection::materials); }

    /// Prepares each material as the current pipeline would draw it: in and out of shadow range and lamplight.
    /// Does nothing while drawing is off.
    void WarmUp() const;

    std::vector<std::shared_ptr<Material>> materials;
};

}  // namespace Engine
