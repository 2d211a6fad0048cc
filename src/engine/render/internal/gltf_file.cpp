/*
 * Parses glTF through tinygltf and turns one mesh at a time into MeshData. For each primitive,
 * vertices are appended first and then indices, which are shifted to the place where those
 * vertices begin; a skin is read last. Accessors are read through a bounds-checked view of the
 * buffers. glTF is right-handed, so positions, normals, triangle winding and bind poses are all
 * mirrored along x, and these conversions must change together.
 */
#include "engine/render/internal/gltf_file.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include <tiny_gltf.h>

namespace Engine {
namespace {

// tinygltf marks a reference that is left out with -1, so this check also catches absent ones.
template <class T>
const T& ItemAt(const std::vector<T>& list, int index) {
    if (index < 0 || index >= std::ssize(list)) {
        throw DataError("it refers to item {} of {}", index, list.size());
    }
    return list[index];
}

/// The numbers of one accessor, checked to lie inside their buffer.
class Elements {
public:
    // Keeps a reference to the accessor and a pointer into the buffer, so the model must outlive
    // this object and stay unchanged.
    Elements(const tinygltf::Model& model, int index) : accessor(ItemAt(model.accessors, index)) {
        const tinygltf::BufferView& view = ItemAt(model.bufferViews, accessor.bufferView);
        const std::vector<unsigned char>& buffer = ItemAt(model.buffers, view.buffer).data;
        width = tinygltf::GetNumComponentsInType(accessor.type);
        numberBytes = tinygltf::GetComponentSizeInBytes(accessor.componentType);
        stride = accessor.ByteStride(view);
        // Each offset and the count are held to the buffer's size so that the sums below cannot
        // wrap around and pass as small. The count must be above zero because one is subtracted
        // from it.
        const bool isSane = stride > 0 && width > 0 && numberBytes > 0 && accessor.count > 0 &&
                            std::max({accessor.count, accessor.byteOffset, view.byteOffset}) <= buffer.size();
        const size_t start = view.byteOffset + accessor.byteOffset;
        // The last element needs only its own bytes, not a whole stride. Three vectors of 12 bytes
        // at a stride of 32 end at 2 * 32 + 12 = 76 bytes after the start. Sparse accessors are
        // refused, as their replaced values lie elsewhere.
        if (!isSane || accessor.sparse.isSparse ||
            start + (accessor.count - 1) * stride + width * numberBytes > buffer.size()) {
            throw DataError("accessor {} does not lie in its buffer", index);
        }
        bytes = buffer.data() + start;
    }

    size_t Count() const { return accessor.count; }

    // Only the component is checked here; the caller must keep the element below Count().
    double Number(size_t element, int component) const {
        if (component >= width) {
            throw DataError("an accessor has too few components");
        }
        const unsigned char* source = bytes + element * stride + component * numberBytes;
        switch (accessor.componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT:
                return Decode<float>(source);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return Decode<std::uint8_t>(source);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
                return Decode<std::uint16_t>(source);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
                return Decode<std::uint32_t>(source);
            default:
                throw DataError("component type {} is not supported", accessor.componentType);
        }
    }

    /// Components that it lacks are 1, as for the alpha of a colour.
    Vec4 Vector(size_t element) const {
        Vec4 vector(1.0f);
        for (int component = 0; component < std::min(width, 4); ++component) {
            vector[component] = static_cast<float>(Number(element, component));
        }
        return vector;
    }

private:
    // The bytes are copied because interleaved data need not be aligned for the type. Normalized
    // integers are divided by their largest value, so a byte of 128 becomes 128 / 255, about
    // 0.502. Floats ignore the flag.
    template <class T>
    double Decode(const unsigned char* source) const {
        T number;
        std::memcpy(&number, source, sizeof(number));
        const bool isFraction = std::is_integral_v<T> && accessor.normalized;
        return number / (isFraction ? static_cast<double>(std::numeric_limits<T>::max()) : 1.0);
    }

    const tinygltf::Accessor& accessor;
    const unsigned char* bytes = nullptr;
    int width = 0;
    int numberBytes = 0;
    int stride = 0;
};

// Negating one axis changes the handedness, which is why AppendIndices also turns the triangles
// round.
Vec3 Mirrored(const Vec4& vector) {
    return {-vector.x, vector.y, vector.z};
}

// In glTF v runs down from the top of the image, so 0.25 becomes 0.75 here.
Vec2 Flipped(const Vec4& uv) {
    return {uv.x, 1.0f - uv.y};
}

Color32 Packed(const Vec4& color) {
    return ToColor32({color.r, color.g, color.b, color.a});
}

glm::u8vec4 Joints(const Vec4& joints) {
    // Checked before narrowing to bytes, where 256 would wrap to 0. The test is written as a
    // negation so that NaN fails it too.
    if (!glm::all(glm::greaterThanEqual(joints, Vec4(0.0f)) && glm::lessThan(joints, Vec4(256.0f)))) {
        throw DataError("a joint's number is out of range");
    }
    return joints;
}

// Gathers the primitives of one mesh into a single MeshData. Read moves the result out, so a
// reader serves for one mesh only.
class MeshReader {
public:
    explicit MeshReader(const tinygltf::Model& model) : model(model) {}

    MeshData Read(int meshIndex) {
        // The index is not checked here, so the caller must pass one that exists.
        for (const tinygltf::Primitive& primitive : model.meshes[meshIndex].primitives) {
            if (primitive.mode != TINYGLTF_MODE_TRIANGLES || !primitive.attributes.contains("POSITION")) {
                throw DataError("a primitive is not a list of triangles");
            }
            // Primitives often share their vertices and differ only in their indices.
            if (!attributes || *attributes != primitive.attributes) {
                AppendVertices(primitive);
            }
            AppendIndices(primitive);
        }
        // The skin hangs on the node and not on the mesh, so the first node that shows this mesh
        // with a skin supplies it.
        for (const tinygltf::Node& node : model.nodes) {
            if (node.mesh == meshIndex && node.skin >= 0) {
                ReadSkin(ItemAt(model.skins, node.skin));
                break;
            }
        }
        data.Validate();
        return std::move(data);
    }

private:
    void AppendVertices(const tinygltf::Primitive& primitive) {
        attributes = &primitive.attributes;
        firstVertex = data.positions.size();
        // Positions go first because Append fills the other lists up to their number.
        Append("POSITION", data.positions, Mirrored, Vec3());
        Append("NORMAL", data.normals, Mirrored, Axis::up);
        Append("COLOR_0", data.colors, Packed, ToColor32(Color::White()));
        Append("TEXCOORD_0", data.uv0, Flipped, Vec2());
        Append("TEXCOORD_1", data.uv1, Flipped, Vec2());
        Append("TEXCOORD_2", data.uv2, Flipped, Vec2());
        Append("JOINTS_0", data.joints, Joints, glm::u8vec4());
        // A vertex without weights follows its first joint fully.
        Append("WEIGHTS_0", data.weights, std::identity(), Vec4(1.0f, 0.0f, 0.0f, 0.0f));
    }

    /// `filler` stands for the values of primitives that lack an attribute which others have.
    template <class T, class Convert>
    void Append(const std::string& attribute, std::vector<T>& list, Convert convert, const T& filler) {
        if (const auto found = attributes->find(attribute); found != attributes->end()) {
            const Elements elements(model, found->second);
            list.resize(firstVertex, filler);
            for (size_t index = 0; index < elements.Count(); ++index) {
                list.push_back(convert(elements.Vector(index)));
            }
        } else if (!list.empty()) {
            list.resize(data.positions.size(), filler);
        }
    }

    void AppendIndices(const tinygltf::Primitive& primitive) {
        std::vector<std::uint32_t> indices(data.positions.size() - firstVertex);
        // Without an index accessor the vertices are taken in order, three to a triangle.
        std::iota(indices.begin(), indices.end(), firstVertex);
        if (primitive.indices >= 0) {
            const Elements elements(model, primitive.indices);
            // Taken before the resize, while the list still has one item for each vertex.
            const size_t vertexCount = indices.size();
            indices.resize(elements.Count());
            for (size_t index = 0; index < indices.size(); ++index) {
                const double vertex = elements.Number(index, 0);
                // Indices count from the primitive's own first vertex, so they are checked against
                // its vertices alone and then shifted: with firstVertex at 100, index 2 becomes
                // 102. The negated test also rejects NaN.
                if (!(vertex >= 0.0 && vertex < vertexCount)) {
                    throw DataError("an index is {}, but there are {} vertices", vertex, vertexCount);
                }
                indices[index] = firstVertex + static_cast<size_t>(vertex);
            }
        }
        if (indices.size() % 3 != 0) {
            throw DataError("{} indices do not make whole triangles", indices.size());
        }
        // Recorded before the indices are appended, while the size of the list is still the start
        // of this part.
        data.subMeshes.push_back({static_cast<int>(data.indices.size()), static_cast<int>(indices.size())});
        for (size_t first = 0; first < indices.size(); first += 3) {
            // Swapping the last two corners, so that 0, 1, 2 becomes 0, 2, 1, makes up for the
            // mirroring and keeps front faces at the front.
            data.indices.insert(data.indices.end(), {indices[first], indices[first + 2], indices[first + 1]});
        }
    }

    void ReadSkin(const tinygltf::Skin& skin) {
        // Names and bind poses follow the skin's own joint order, which is what the vertices'
        // joint numbers count in.
        for (const int joint : skin.joints) {
            data.jointNames.push_back(ItemAt(model.nodes, joint).name);
        }
        data.bindPoses.assign(skin.joints.size(), Mat4(1.0f));
        // glTF lets a skin leave its matrices out, which means that each is the identity.
        if (skin.inverseBindMatrices < 0) {
            return;
        }
        const Elements matrices(model, skin.inverseBindMatrices);
        if (matrices.Count() < skin.joints.size()) {
            throw DataError("the skin has too few bind poses");
        }
        const Mat4 mirror = Compose(Vec3(), Quat(), {-1.0f, 1.0f, 1.0f});
        for (size_t joint = 0; joint < skin.joints.size(); ++joint) {
            Mat4 pose;
            for (int cell = 0; cell < 16; ++cell) {
                // glTF stores matrices by column, as glm does, so cells 12 to 14 are the
                // translation.
                pose[cell / 4][cell % 4] = static_cast<float>(matrices.Number(joint, cell));
            }
            // The mirror is its own inverse. The right one takes a mirrored point back to glTF's
            // space, and the left one mirrors the result again. A translation of 2 along x thus
            // becomes -2.
            data.bindPoses[joint] = mirror * pose * mirror;
        }
    }

    const tinygltf::Model& model;
    const std::map<std::string, int>* attributes = nullptr;
    size_t firstVertex = 0;
    MeshData data;
};

/// A parser that decodes no images and opens no other files.
tinygltf::TinyGLTF MakeParser() {
    // With these callbacks buffers have to be embedded, as data URIs or in the binary chunk. A
    // file that names a separate .bin fails to load.
    tinygltf::TinyGLTF parser;
    parser.SetImageLoader([](auto...) { return true; }, nullptr);
    parser.SetFsCallbacks(
        {[](const std::string&, void*) { return false; }, [](const std::string& path, void*) { return path; },
         [](std::vector<unsigned char>*, std::string*, const std::string&, void*) { return false; }, nullptr, nullptr});
    return parser;
}

}  // namespace

std::shared_ptr<GltfFile> GltfFile::Load(const std::string& path) {
    const Bytes bytes = Content::Read(path);
    auto file = std::make_shared<GltfFile>();
    file->model = std::make_shared<tinygltf::Model>();
    std::string error;
    std::string warning;
    // Any ending other than .gltf is read as the binary form.
    const bool isLoaded =
        path.ends_with(".gltf")
            ? MakeParser().LoadASCIIFromString(file->model.get(), &error, &warning, AsText(bytes).data(), bytes.size(),
                                               "")
            : MakeParser().LoadBinaryFromMemory(file->model.get(), &error, &warning, bytes.data(), bytes.size());
    if (!isLoaded) {
        throw DataError("not a sound glTF file: {}", error.substr(0, error.find('\n')));
    }
    return file;
}

MeshData GltfFile::ReadMesh(std::string_view name) const {
    for (int index = 0; index < std::ssize(model->meshes); ++index) {
        // If several meshes share a name, the first one is taken.
        if (name.empty() || model->meshes[index].name == name) {
            return MeshReader(*model).Read(index);
        }
    }
    throw DataError("the file has no such mesh");
}

}  // namespace Engine
