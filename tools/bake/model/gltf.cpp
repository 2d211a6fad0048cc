/*
 * Turns a finished model into the bytes of a binary glTF file. A writer fills one tinygltf
 * document with a single buffer, mesh, node and scene, then adds a primitive with its own material
 * for each group, and finally a skin if there is a skeleton. Vertex data, indices and bind
 * matrices all go through the same function, which appends them to the shared buffer. On the way,
 * texture coordinates are turned upside down as well as places being mirrored.
 */
#include <sstream>

#include <glm/gtc/type_precision.hpp>
#include <tiny_gltf.h>

#include "bake/model/model.h"

namespace Bake {
namespace {

// Positions, normals, bounds and bones must all pass through here. If one of them did not, the
// skin or the bounds would no longer fit the vertices.
Vec3 Mirrored(const Vec3& vector) {
    return {-vector.x, vector.y, vector.z};
}

// The library keeps bounds and translations as lists of doubles.
std::vector<double> Numbers(const Vec3& vector) {
    return {vector.x, vector.y, vector.z};
}

// Good for one model only: `Write` appends to `file` without clearing it, so each model needs a
// new writer.
class Writer {
public:
    Bytes Write(const Model& model) {
        file.asset.generator = "korvane-bake";
        file.buffers.resize(1);
        file.meshes.resize(1);
        // The mesh takes node 0, which `AddSkin` counts on when it attaches the skin. The bones
        // get the nodes after it.
        file.nodes.emplace_back().mesh = 0;
        file.scenes.emplace_back().nodes = {0};
        file.defaultScene = 0;
        for (const Model::Group& group : model.groups) {
            AddPrimitive(group, !model.skeleton.empty());
        }
        if (!model.skeleton.empty()) {
            AddSkin(model.skeleton);
        }
        std::ostringstream stream;
        // The flags ask for output that is not pretty-printed but is binary.
        if (!tinygltf::TinyGLTF().WriteGltfSceneToStream(&file, stream, false, true)) {
            throw Error("cannot encode the model");
        }
        return {stream.view().begin(), stream.view().end()};
    }

private:
    /// Every item is a whole number of 4-byte words, so all views are aligned.
    template <class Item>
    int AddAccessor(const std::vector<Item>& items, int type, int componentType = TINYGLTF_COMPONENT_TYPE_FLOAT) {
        static_assert(sizeof(Item) % 4 == 0);
        Bytes& data = file.buffers[0].data;
        tinygltf::BufferView& view = file.bufferViews.emplace_back();
        view.buffer = 0;
        // Taken before the insert, while the size is still the end of the older data. After 100
        // positions of 12 bytes each, the next view starts at 1200.
        view.byteOffset = data.size();
        view.byteLength = items.size() * sizeof(Item);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(items.data());
        data.insert(data.end(), bytes, bytes + view.byteLength);

        tinygltf::Accessor& accessor = file.accessors.emplace_back();
        accessor.bufferView = static_cast<int>(file.bufferViews.size()) - 1;
        accessor.type = type;
        accessor.componentType = componentType;
        accessor.count = items.size();
        // Each call adds exactly one view and one accessor, so this number is the index in both
        // lists.
        return accessor.bufferView;
    }

    void AddPrimitive(const Model::Group& group, bool isSkinned) {
        tinygltf::Primitive& primitive = file.meshes[0].primitives.emplace_back();
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        // Read before the material is added, so it is the index that the new one is about to get.
        primitive.material = static_cast<int>(file.materials.size());
        file.materials.emplace_back().name = group.material.empty() ? "default" : group.material;

        // Adds one attribute, whose type follows from what `valueOf` returns. The reference it
        // gives back holds only until the next accessor is added, since the list may then move, so
        // callers use it at once.
        const auto add = [&](const char* name, auto valueOf) -> tinygltf::Accessor& {
            using Value = decltype(valueOf(Corner()));
            std::vector<Value> values(group.vertices.size());
            std::ranges::transform(group.vertices, values.begin(), valueOf);
            const bool isBytes = std::is_same_v<Value, glm::u8vec4>;
            // The library's code for a vector type is its length.
            primitive.attributes[name] =
                AddAccessor(values, Value::length(),
                            isBytes ? TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE : TINYGLTF_COMPONENT_TYPE_FLOAT);
            return file.accessors.back();
        };
        // glTF demands bounds for positions, but not for the other attributes.
        SetBounds(add("POSITION", [](const Corner& corner) { return Mirrored(corner.position); }), group.vertices);
        add("NORMAL", [](const Corner& corner) { return Mirrored(corner.normal); });
        // In glTF v runs down from the top of the image, so 0.25 becomes 0.75.
        add("TEXCOORD_0", [](const Corner& corner) { return Vec2(corner.uv.x, 1.0f - corner.uv.y); });
        add("COLOR_0", [](const Corner& corner) {
            // Clamped first, because a colour above 1 would not fit in a byte. A channel of 0.2 is
            // stored as 51, and `normalized` makes readers divide by 255 again.
            return glm::u8vec4(glm::round(glm::clamp(corner.color, 0.0f, 1.0f) * 255.0f));
        }).normalized = true;
        if (isSkinned) {
            // A bone index must fit in a byte, hence the limit of 256 bones in `BuildModel`. glTF
            // wants four slots, so the last two stay at bone 0 with no weight.
            add("JOINTS_0", [](const Corner& corner) { return glm::u8vec4(corner.bones, 0, 0); });
            add("WEIGHTS_0", [](const Corner& corner) {
                return Vec4(1.0f - corner.secondBoneWeight, corner.secondBoneWeight, 0, 0);
            });
        }

        std::vector<std::uint32_t> indices = group.indices;
        // Mirroring turns every triangle inside out, and swapping two corners turns it back: 0, 1,
        // 2 becomes 0, 2, 1. The number of indices must be a multiple of three.
        for (size_t first = 0; first < indices.size(); first += 3) {
            std::swap(indices[first + 1], indices[first + 2]);
        }
        primitive.indices = AddAccessor(indices, TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT);
    }

    // Mirrors before comparing, since negation swaps the ends: x from 1 to 3 gives bounds of -3
    // and -1.
    static void SetBounds(tinygltf::Accessor& positions, std::span<const Corner> vertices) {
        Vec3 min(infinity);
        Vec3 max(-infinity);
        for (const Corner& vertex : vertices) {
            min = glm::min(min, Mirrored(vertex.position));
            max = glm::max(max, Mirrored(vertex.position));
        }
        positions.minValues = Numbers(min);
        positions.maxValues = Numbers(max);
    }

    void AddSkin(std::span<const Bone> skeleton) {
        tinygltf::Skin& skin = file.skins.emplace_back();
        file.nodes[0].skin = 0;
        std::vector<Mat4> bindPoses;
        for (const Bone& bone : skeleton) {
            const auto index = static_cast<int>(file.nodes.size());
            Vec3 offset = bone.position;
            if (bone.parent.empty()) {
                file.scenes[0].nodes.push_back(index);
            } else {
                // Searches only the bones that already have a node, so a parent must stand before
                // its children in the skeleton. A later or unknown one throws.
                const int parent = BoneIndex(skeleton.first(skin.joints.size()), bone.parent);
                // Bones are placed in the space of the model, but nodes relative to their parent:
                // a bone at height 3 under one at height 2 gets 1.
                offset -= skeleton[parent].position;
                file.nodes[skin.joints[parent]].children.push_back(index);
            }
            tinygltf::Node& node = file.nodes.emplace_back();
            node.name = bone.name;
            node.translation = Numbers(Mirrored(offset));
            skin.joints.push_back(index);
            // No bone is turned in the bind pose, so its inverse is just a move back to the
            // origin.
            bindPoses.push_back(Compose(-Mirrored(bone.position), Quat()));
        }
        skin.inverseBindMatrices = AddAccessor(bindPoses, TINYGLTF_TYPE_MAT4);
    }

    tinygltf::Model file;
};

}  // namespace

Bytes EncodeGlb(const Model& model) {
    return Writer().Write(model);
}

}  // namespace Bake
