// The draws that were submitted to a camera, and their merging into batches.
#pragma once

#include "engine/render/internal/gl/gpu_mesh.h"
#include "engine/render/internal/view.h"

namespace Engine {

/// What two draws must share to become one.
struct DrawKey {
    const Material* material = nullptr;
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    int properties = -1;  ///< The draw's own block in its list, if it has one.
    View::LampSet lamps = 0;
    bool receivesShadows = false;
    bool isMirrored = false;
    bool isSkinned = false;

    auto operator<=>(const DrawKey&) const = default;
};

/// Instanced draws in the order in which to make them.
struct Batches {
    struct Batch {
        DrawKey key;
        RenderQueue queue;
        size_t firstInstance;
        size_t instanceCount;
        float distance;
        size_t serial;  ///< Settles ties by the order of submission, and not by where things lie in memory.
    };

    std::vector<Batch> list;
    std::vector<Instance> instances;
};

class DrawList {
public:
    /// Empties it. With a view, what that cannot show is dropped as it is added.
    void Reset(const View* culledBy = nullptr);
    const View* GetView() const { return view; }

    void Add(const RenderMesh& what, std::span<const Mat4> matrices, const DrawOptions& options);
    /// `other` must not be reset before this is.
    void Add(const DrawList& other);

    void BatchShadows(Batches& batches);
    /// After `BatchShadows`, or nothing receives any.
    void BatchVisible(Batches& batches);
    const PropertyBlock* Properties(const DrawKey& key) const {
        return key.properties < 0 ? nullptr : &blocks[key.properties];
    }

private:
    struct Item {
        DrawKey key;
        Bounds bounds;
        Layer layer;
        bool isSeen = false;
        bool castsShadow = false;
        int sortingOrder = 0;
        size_t firstInstance = 0;
        size_t instanceCount = 0;
    };

    /// An item as one pass sees it.
    struct Entry {
        DrawKey key;
        RenderQueue queue;
        int sortingOrder;
        float distance;
        size_t item;
    };

    /// Narrows the item to what the view needs of it; false if that is nothing.
    bool Admit(Item& item) const;
    bool MayLieInShadow(const Bounds& box) const;
    /// Adds the round shadows of what casts no shadow of its own as one batch.
    void BatchRoundShadows(Batches& batches);
    void AddCasterArea(const Bounds& box);
    int KeepProperties(const DrawOptions& options);
    void Merge(Batches& batches);

    const View* view = nullptr;
    std::vector<Item> items;
    std::vector<Instance> instances;
    std::vector<PropertyBlock> blocks;
    std::vector<std::shared_ptr<const Asset>> inUse;
    std::vector<Entry> entries;
    std::optional<Bounds> casterArea;  ///< Around all that casts a shadow, in the shadow view's clip space.
    std::shared_ptr<Mesh> ball;
    std::shared_ptr<Material> ballMaterial;
};

}  // namespace Engine
