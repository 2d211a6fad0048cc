/*
 * Collects mesh draws, drops those the view has no use for, and merges the rest into instanced
 * batches. Add culls on the way in and copies matrices, colours and property blocks into shared
 * arrays, to which items refer by index. A list without a view admits everything and is culled
 * when it is added to one that has a view. BatchShadows has to run before BatchVisible, which
 * reads the caster area it records; both go through Merge, which overwrites the batches it is
 * given.
 */
#include "engine/render/internal/draw_list.h"

#include <algorithm>
#include <tuple>

#include "engine/render/assets/primitives.h"

namespace Engine {
namespace {

bool IsBlended(RenderQueue queue) {
    return queue > RenderQueue::Cutout;
}

/// A vector array "_Color" in the block stands for the colours.
std::span<const Vec4> ColorsOf(const DrawOptions& options) {
    const PropertyBlock::Entry* entry = options.properties ? options.properties->Find("_Color") : nullptr;
    // A "_Color" that is a single value has an empty array, so the colours in the options stay in
    // force.
    return entry && !entry->array.empty() ? entry->array : options.colors;
}

}  // namespace

void DrawList::Reset(const View* culledBy) {
    view = culledBy;
    items.clear();
    instances.clear();
    blocks.clear();
    inUse.clear();
    casterArea.reset();
}

// Narrows both flags to what the view confirms, so an item out of sight may stay for its shadow
// alone. Callers pass an item they can change and keep it only on true.
bool DrawList::Admit(Item& item) const {
    if (!view) {
        return true;
    }
    if (!view->layers.Contains(item.layer)) {
        return false;
    }
    item.isSeen = item.isSeen && view->Sees(item.bounds);
    const PipelineAsset& pipeline = *view->pipeline;
    item.castsShadow = item.castsShadow &&
                       (pipeline.shadowCasters | pipeline.roundShadowCasters).Contains(item.layer) &&
                       view->SeesShadowOf(item.bounds);
    // A broken matrix gives bounds that are not finite. Their distance could be NaN, which breaks
    // the ordering that std::sort relies on.
    return (item.isSeen || item.castsShadow) && IsFinite(item.bounds.center + item.bounds.extents);
}

void DrawList::Add(const RenderMesh& what, std::span<const Mat4> matrices, const DrawOptions& options) {
    if (!what.mesh || !what.material || what.subMesh < 0) {
        return;
    }
    const std::span<const Vec4> colors = ColorsOf(options);
    // Given bounds make all matrices one item that is culled as a whole; otherwise each is culled
    // alone. Five matrices are thus one item of 5 or five items of 1. With no matrices the step
    // would be 0, but the loop never starts.
    const size_t groupSize = options.bounds ? matrices.size() : 1;
    std::optional<int> properties;  // Kept only once something is admitted.
    for (size_t first = 0; first < matrices.size(); first += groupSize) {
        Item item{.bounds = options.bounds ? *options.bounds : what.mesh->GetBounds().Transformed(matrices[first]),
                  .layer = what.layer,
                  .isSeen = what.castShadows != ShadowCasting::ShadowsOnly,
                  .castsShadow = what.castShadows != ShadowCasting::Off,
                  .sortingOrder = options.sortingOrder,
                  .firstInstance = instances.size(),
                  .instanceCount = groupSize};
        if (!Admit(item)) {
            continue;
        }
        if (!properties) {
            what.material->GetShader();  // Throws now, at the culprit, if there is none.
            properties = KeepProperties(options);
            // Items hold bare pointers, and these two entries keep the mesh and material alive
            // until Reset.
            inUse.push_back(what.mesh);
            inUse.push_back(what.material);
        }
        // The first matrix decides for its whole group whether it is mirrored, so the matrices of
        // a group have to agree on that.
        item.key = {.material = what.material.get(),
                    .mesh = what.mesh.get(),
                    .subMesh = what.subMesh,
                    .properties = *properties,
                    .receivesShadows = what.receiveShadows,
                    .isMirrored = glm::determinant(Mat3(matrices[first])) < 0.0f,
                    .isSkinned = !options.bones.empty()};
        items.push_back(item);
        for (size_t index = first; index < first + groupSize; ++index) {
            instances.emplace_back(matrices[index], index < colors.size() ? colors[index] : Vec4(1.0f));
        }
    }
}

// Returns the index of a copied block, or -1 for a draw with neither values nor bones, so that
// such draws can share a key and merge. The bones go into the copy, which leaves the caller's
// block as it was.
int DrawList::KeepProperties(const DrawOptions& options) {
    if ((!options.properties || options.properties->IsEmpty()) && options.bones.empty()) {
        return -1;
    }
    if (options.bones.size() > DrawOptions::maxBones) {
        throw Error("a draw has {} bones, but {} is the limit", options.bones.size(), DrawOptions::maxBones);
    }
    PropertyBlock& block = blocks.emplace_back(options.properties ? *options.properties : PropertyBlock());
    if (!options.bones.empty()) {
        block.SetMatrices("_Bones", options.bones);
    }
    return static_cast<int>(blocks.size()) - 1;
}

// Copies instances and properties but does not hold the meshes and materials again. The other list
// keeps those alive, so it must not be reset before this one has been drawn.
void DrawList::Add(const DrawList& other) {
    for (Item item : other.items) {
        if (!Admit(item)) {
            continue;
        }
        if (const PropertyBlock* block = other.Properties(item.key)) {
            item.key.properties = KeepProperties({.properties = block});
        }
        // The exchange returns where the instances begin in the other list and stores where they
        // will begin here. With a first of 4 and 10 instances already here, it reads from 4 and
        // stores 10.
        const auto first = other.instances.begin() + std::exchange(item.firstInstance, instances.size());
        instances.insert(instances.end(), first, first + item.instanceCount);
        items.push_back(item);
    }
}

void DrawList::BatchShadows(Batches& batches) {
    entries.clear();
    for (size_t index = 0; index < items.size(); ++index) {
        const Item& item = items[index];
        const Material& material = *item.key.material;
        if (item.castsShadow && view->pipeline->shadowCasters.Contains(item.layer) && !IsBlended(material.Queue()) &&
            material.GetShader().FindPass("Shadow")) {
            const float depth = glm::dot(item.bounds.center, view->shadow->lightDirection);
            entries.push_back({item.key, material.Queue(), 0, depth, index});
            // Receiving shadows makes no difference in the shadow map, so draws that differ only
            // in that can merge.
            entries.back().key.receivesShadows = false;
            AddCasterArea(item.bounds);
        }
    }
    // Merge clears the batches, so the round shadows have to be appended after it.
    Merge(batches);
    BatchRoundShadows(batches);
}

void DrawList::BatchRoundShadows(Batches& batches) {
    const size_t first = batches.instances.size();
    for (const Item& item : items) {
        // Layers in shadowCasters have already cast their real shape. Admit has made sure that the
        // remaining casters are in roundShadowCasters.
        if (!item.castsShadow || view->pipeline->shadowCasters.Contains(item.layer)) {
            continue;
        }
        for (size_t index = item.firstInstance; index < item.firstInstance + item.instanceCount; ++index) {
            // An instance stores the upper three rows of its matrix. Transposing gives four
            // columns of three, and the last row of 0, 0, 0, 1 is filled in again below.
            const glm::mat4x3 columns = glm::transpose(instances[index].rows);
            const Mat4 matrix(Vec4(columns[0], 0.0f), Vec4(columns[1], 0.0f), Vec4(columns[2], 0.0f),
                              Vec4(columns[3], 1.0f));
            const Bounds box = item.key.mesh->GetBounds().Transformed(matrix);
            // Tested for each instance, since the item's bounds may span a whole group.
            if (view->IsInShadowRange(box)) {
                // The ball has a size of 1; a tree's crown fills some three quarters of its box across.
                const Vec3 size = box.Size() * Vec3(0.75f, 0.9f, 0.75f);
                batches.instances.emplace_back(Compose(box.center, Quat(), size), Vec4(1.0f));
                AddCasterArea(box);
            }
        }
    }
    if (batches.instances.size() == first) {
        return;
    }
    if (!ball) {
        ball = std::make_shared<Mesh>(Primitives::Sphere(10));
        ballMaterial = Material::Create("shaders/lit.glsl");
    }
    batches.list.push_back({{.material = ballMaterial.get(), .mesh = ball.get()},
                            RenderQueue::Opaque,
                            first,
                            batches.instances.size() - first,
                            0.0f,
                            items.size()});
}

void DrawList::AddCasterArea(const Bounds& box) {
    const Bounds area = box.Transformed(view->shadow->worldToClip);
    // Starting from the first box itself keeps the area from taking in a place where nothing
    // casts.
    casterArea = casterArea.value_or(area);
    casterArea->Encapsulate(area);
}

bool DrawList::MayLieInShadow(const Bounds& box) const {
    if (!casterArea || !view->IsInShadowRange(box)) {
        return false;
    }
    Bounds area = box.Transformed(view->shadow->worldToClip);
    // Depth runs along the light, and a shadow falls on things at other depths than its caster. An
    // endless z leaves a test of x and y alone, which may say yes too often but does not miss a
    // receiver behind a caster.
    area.extents.z = infinity;
    return area.Intersects(*casterArea);
}

void DrawList::BatchVisible(Batches& batches) {
    entries.clear();
    for (size_t index = 0; index < items.size(); ++index) {
        const Item& item = items[index];
        if (item.isSeen) {
            DrawKey key = item.key;
            key.receivesShadows = key.receivesShadows && MayLieInShadow(item.bounds);
            key.lamps = view->LampsOn(item.bounds);
            // Squared distances sort in the same order and need no root.
            const float distance = LengthSquared(item.bounds.center - view->position);
            entries.push_back({key, key.material->Queue(), item.sortingOrder, distance, index});
        }
    }
    Merge(batches);
}

void DrawList::Merge(Batches& batches) {
    const auto blended =
        std::partition(entries.begin(), entries.end(), [](const Entry& entry) { return !IsBlended(entry.queue); });
    // Sorting by key first puts equal keys side by side, where the loop below can merge them. The
    // item index settles ties, so equal entries do not swap places between pictures.
    std::sort(entries.begin(), blended, [](const Entry& a, const Entry& b) {
        return std::tie(a.key, a.distance, a.item) < std::tie(b.key, b.distance, b.item);
    });
    // Blended things go from far to near within a queue and sorting order. The distances are
    // swapped between the two sides for that: 25 comes before 4.
    std::sort(blended, entries.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.queue, a.sortingOrder, b.distance, a.item) <
               std::tie(b.queue, b.sortingOrder, a.distance, b.item);
    });

    batches.list.clear();
    batches.instances.clear();
    for (const Entry& entry : entries) {
        // Only neighbours merge. Blended draws with equal keys stay apart when another lies
        // between them, which keeps their order from back to front.
        if (batches.list.empty() || batches.list.back().key != entry.key) {
            batches.list.push_back({entry.key, entry.queue, batches.instances.size(), 0, entry.distance, entry.item});
        }
        const Item& item = items[entry.item];
        const auto first = instances.begin() + item.firstInstance;
        batches.instances.insert(batches.instances.end(), first, first + item.instanceCount);
        batches.list.back().instanceCount += item.instanceCount;
    }

    // Near things first, so that what they hide is never shaded.
    using Batch = Batches::Batch;
    // Batches may be moved because each carries its own firstInstance; the instances stay where
    // they are. A solid batch has the distance of its nearest entry, while blended batches keep
    // the order from above.
    const auto solidEnd = std::ranges::find_if(batches.list, IsBlended, &Batch::queue);
    std::sort(batches.list.begin(), solidEnd, [](const Batch& a, const Batch& b) {
        return std::tie(a.queue, a.distance, a.serial) < std::tie(b.queue, b.distance, b.serial);
    });
}

}  // namespace Engine
