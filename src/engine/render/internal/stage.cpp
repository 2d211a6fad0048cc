/*
 * Keeps the enabled renderers in a dense list and tests them against cameras, both to submit draws
 * and to tell renderers when their visibility changes. Each renderer stores its own place in the
 * list, so adding and removing take constant time but do not keep the order.
 */
#include "engine/render/internal/stage.h"

#include <algorithm>

#include "engine/render/scene/lod_group.h"

namespace Engine {

void Stage::Add(Renderer& renderer) {
    // A negative index means that the renderer is not listed, so adding it twice does nothing.
    if (renderer.stageIndex < 0) {
        renderer.stageIndex = static_cast<int>(renderers.size());
        renderers.emplace_back(renderer);
    }
}

void Stage::Remove(Renderer& renderer) {
    if (renderer.stageIndex < 0) {
        return;
    }
    const int index = renderer.stageIndex;
    // The last renderer fills the gap: removing index 1 of 4 moves the one at 3 to 1.
    renderers[index] = renderers.back();
    renderers[index]->stageIndex = index;
    renderers.pop_back();
    // This has to come last. If the renderer was itself the last one, the line that updates the
    // moved renderer has just written its old index back.
    renderer.stageIndex = -1;
}

bool Stage::IsMeantFor(const Renderer& renderer, const Camera& camera) {
    if (!camera.cullingMask.Contains(renderer.Owner().GetLayer())) {
        return false;
    }
    if (!renderer.lodGroup) {
        return true;
    }
    const std::optional<int> level = static_cast<const LodGroup&>(*renderer.lodGroup).LevelFor(camera);
    // Each bit of lodLevels stands for one level: with binary 110 the renderer shows at levels 1
    // and 2 but not at 0. If the group gives no level, nothing is shown.
    return level && (renderer.lodLevels >> *level & 1) != 0;
}

void Stage::SubmitRenderers(Camera& camera) const {
    // By index, since drawing one may enable another.
    for (size_t index = 0; index < renderers.size(); ++index) {  // NOLINT(modernize-loop-convert)
        Renderer* renderer = renderers[index].Get();
        Guarded(renderer, [&] {
            if (renderer && IsMeantFor(*renderer, camera) && camera.MayShow(renderer->WorldBounds())) {
                renderer->Draw(camera);
            }
        });
    }
}

void Stage::UpdateVisibility() {
    std::vector<std::pair<const Camera*, Frustum>> views;
    for (const Ref<Camera>& camera : cameras) {
        views.emplace_back(camera.Get(), camera->GetFrustum());
    }
    // Changes are collected first and applied afterwards, so that code run by SetVisible can add
    // or remove renderers without disturbing the loop above.
    std::vector<std::pair<Ref<Renderer>, bool>> changes;
    for (const Ref<Renderer>& renderer : renderers) {
        Guarded(renderer.Get(), [&] {
            const bool isVisible = std::ranges::any_of(views, [&](const auto& view) {
                return IsMeantFor(*renderer, *view.first) && view.second.Intersects(renderer->WorldBounds());
            });
            if (isVisible != renderer->isVisible) {
                changes.emplace_back(renderer, isVisible);
            }
        });
    }
    for (const auto& [renderer, isVisible] : changes) {
        // An earlier change may have destroyed this renderer or taken it off the stage.
        if (renderer && renderer->stageIndex >= 0) {
            renderer->SetVisible(isVisible);
        }
    }
}

}  // namespace Engine
