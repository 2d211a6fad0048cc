// The base of the components that cameras draw: meshes, particles, lines, panels in the world.
#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/render/scene/draw.h"
#include "engine/scene/object.h"

namespace Engine {

class Camera;
class LodGroup;

/// A subclass that overrides `OnEnable` or `OnDisable` calls these too.
class Renderer : public Component {
public:
    static void Describe(Type<Renderer>& type);

    /// The box around all that it draws. It works inside a template too.
    virtual Bounds WorldBounds() const = 0;
    /// Called when its layer and bounds may matter to `camera`, to `Submit` its draws.
    virtual void Draw(Camera& camera) = 0;

    /// The first material, which others may share; null if it has none.
    std::shared_ptr<Material> SharedMaterial() const { return materials.empty() ? nullptr : materials.front(); }
    void SetMaterial(std::shared_ptr<Material> value);
    /// The first material, replaced on the first call by a copy that is this renderer's alone.
    const std::shared_ptr<Material>& OwnMaterial();

    /// Whether its bounds were in some camera's view in the last frame.
    bool IsVisible() const { return isVisible; }
    /// Raised with the new value when that changes, also while drawing is off, and when it is disabled in view.
    Event<bool> OnVisibilityChanged;

    void OnEnable() override;
    void OnDisable() override;

    /// One for each sub-mesh; the last serves any further ones. In content, "material" gives just one.
    std::vector<std::shared_ptr<Material>> materials;
    ShadowCasting castShadows = ShadowCasting::On;
    bool receiveShadows = true;
    int sortingOrder = 0;
    Color tint = Color::White();  ///< Multiplies the colour in the standard shaders, and still lets draws merge.
    PropertyBlock properties;     ///< Go before the materials'.

protected:
    /// Submits each sub-mesh with its material and with this renderer's layer, settings and bounds.
    void SubmitMesh(Camera& camera, const std::shared_ptr<Mesh>& mesh, const Mat4& matrix,
                    std::span<const Mat4> bones = {}) const;

private:
    friend class LodGroup;
    friend class Stage;

    void TakeSingleMaterial();
    void SetVisible(bool visible);

    std::shared_ptr<Material> material;  ///< Only while it is being read.
    std::shared_ptr<Material> ownMaterial;
    Ref<Component> lodGroup;
    unsigned lodLevels = 0;  ///< A bit for each level of the group that shows it.
    int stageIndex = -1;
    bool isVisible = false;
};

/// Gives the renderers in and below its object one sorting order.
class SortingGroup : public Component {
public:
    static void Describe(Type<SortingGroup>& type) { type.Field("sortingOrder", &SortingGroup::sortingOrder); }

    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order);

    void OnEnable() override { SetSortingOrder(sortingOrder); }

private:
    int sortingOrder = 0;
};

}  // namespace Engine
