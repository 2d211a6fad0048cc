/*
 * Hands the material list to WarmUpMaterials, asking Graphics::IsDrawing afresh at each call.
 */
#include "engine/render/assets/shader_collection.h"

#include "engine/render/graphics.h"
#include "engine/render/internal/camera_pass.h"

namespace Engine {

void ShaderCollection::WarmUp() const {
    if (Graphics::IsDrawing()) {
        WarmUpMaterials(materials);
    }
}

}  // namespace Engine
