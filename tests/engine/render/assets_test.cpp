/*
 * Loads meshes, textures, shaders and materials from files that the tests add to the content
 * themselves, and checks the converted data or the wording of the failure. SailFile writes a small
 * glTF text around a binary buffer; the mesh tests vary its indices and vertex count to get whole
 * and damaged input. The failure tests go through FaultIn, which turns a throwing load into its
 * message. The fixture's destructor checks after each test that no graphics device was opened on
 * the way.
 */
#include "engine/render/assets/primitives.h"
#include "engine/render/register.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/serial/compression.h"
#include "render_support/render_test.h"

namespace {

using namespace Engine;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

/// The mesh "Sail" has one triangle twice: by indices with texture coordinates, and bare.
std::string SailFile(std::array<std::uint16_t, 4> indices = {0, 1, 2}, int vertexCount = 3) {
    // The accessors below point into this layout by byte offset: positions take 36 bytes, uvs 24
    // (to 60), the matrix 64 (to 124) and the indices 8, which makes 132. A changed member needs
    // new offsets and byte lengths there.
    struct {
        std::array<Vec3, 3> positions{{{0, 0, 0}, {2, 0, 0}, {0, 3, 0}}};
        std::array<Vec2, 3> uvs{{{0, 1}, {1, 1}, {0, 0.25f}}};
        Mat4 bindPose = Compose({5, 6, 7}, Quat());
        // The accessor reads three; the fourth fills the two bytes that would otherwise be
        // padding.
        std::array<std::uint16_t, 4> indices;
    } buffer{.indices = indices};
    return R"({"asset": {"version": "2.0"},
        "buffers": [{"byteLength": 132, "uri": "data:application/octet-stream;base64,)" +
           ToBase64({reinterpret_cast<const std::uint8_t*>(&buffer), sizeof(buffer)}) + R"("}],
        "bufferViews": [{"buffer": 0, "byteLength": 132}],
        "accessors": [
            {"bufferView": 0, "componentType": 5126, "type": "VEC3", "count": )" +
           std::to_string(vertexCount) + R"(},
            {"bufferView": 0, "componentType": 5126, "type": "VEC2", "count": 3, "byteOffset": 36},
            {"bufferView": 0, "componentType": 5126, "type": "MAT4", "count": 1, "byteOffset": 60},
            {"bufferView": 0, "componentType": 5123, "type": "SCALAR", "count": 3, "byteOffset": 124}],
        "meshes": [
            {"name": "Hull", "primitives": [{"attributes": {"POSITION": 0}}]},
            {"name": "Sail", "primitives": [{"attributes": {"POSITION": 0, "TEXCOORD_0": 1}, "indices": 3},
                                            {"attributes": {"POSITION": 0}}]}],
        "nodes": [{"mesh": 1, "skin": 0}, {"name": "Mast"}],
        "skins": [{"joints": [1], "inverseBindMatrices": 2}]})";
}

class RenderAssets : public Testing::EngineTest {
protected:
    RenderAssets() {
        Testing::UseBakedContent();
        RegisterRenderTypes();
    }
    ~RenderAssets() override { EXPECT_FALSE(Graphics::IsOpen()) << "loading needs no device"; }

    template <class T>
    static std::string FaultIn(std::string_view path) {
        return Testing::MessageThrownBy([&] { Assets::Load<T>(path); });
    }
};

TEST_F(RenderAssets, GltfIsMirroredIntoOurSpace) {
    Content::AddFile("boat.gltf", SailFile());
    // Without a fragment the file's first mesh is taken: Hull has one primitive, Sail has two.
    EXPECT_EQ(Assets::Load<Mesh>("boat.gltf")->SubMeshCount(), 1);

    const auto sail = Assets::Load<Mesh>("boat.gltf#Sail");
    MeshData data = sail->Data();
    EXPECT_EQ(data.positions[1], Vec3(-2, 0, 0));
    // Texture rows count from the other edge, so 0.25 becomes 1 - 0.25 = 0.75.
    EXPECT_EQ(data.uv0[2], Vec2(0, 0.75f));
    // Mirroring x reverses the winding, so the last two corners of each triangle change places.
    // The bare primitive gets vertices of its own after the first three, hence 3, 5, 4.
    EXPECT_THAT(data.indices, ElementsAre(0, 2, 1, 3, 5, 4));
    EXPECT_THAT(data.subMeshes, ElementsAre(SubMesh{0, 3}, SubMesh{3, 3}));
    EXPECT_EQ(sail->GetBounds(), Bounds::FromMinMax({-2, 0, 0}, {0, 3, 0}));
    EXPECT_THAT(data.jointNames, ElementsAre("Mast"));
    // The pose's shift of 5 along x is mirrored too: 1 - 5 = -4.
    EXPECT_EQ(TransformPoint(data.bindPoses.at(0), {1, 0, 0}), Vec3(-4, 6, 7));
    data.RecalculateNormals();
    EXPECT_EQ(data.normals[0], Axis::forward) << "it still faces the way it did";
}

TEST_F(RenderAssets, PrimitivesFaceOutwards) {
    for (const MeshData& shape :
         {Primitives::Quad(), Primitives::Plane(), Primitives::Cube(), Primitives::Sphere(), Primitives::Cylinder()}) {
        for (size_t first = 0; first < shape.indices.size(); first += 3) {
            const auto corner = [&](int index) { return shape.positions[shape.indices[first + index]]; };
            const Vec3 face = glm::cross(corner(1) - corner(0), corner(2) - corner(0));
            ASSERT_GT(glm::dot(face, shape.normals[shape.indices[first]]), -1e-6f);
            // The shapes lie around the origin, so an outward face points away from it. A flat
            // shape through the origin gives zero, which the slightly negative bound lets pass.
            ASSERT_GT(glm::dot(face, corner(0)), -1e-6f);
        }
    }
}

TEST_F(RenderAssets, MissingAndDamagedOnesAreReportedByName) {
    Content::AddFile("boat.gltf", SailFile());
    Content::AddFile("wild_index.gltf", SailFile({0, 1, 3}));
    // Twelve positions of 12 bytes need 144 bytes, more than the buffer's 132.
    Content::AddFile("overrun.gltf", SailFile({0, 1, 2}, 12));
    Content::AddFile("cut.glb", "glTF\2");
    // Only Sail uses the indices, so the wild one shows up only when Sail is asked for.
    for (const char* path : {"absent.glb", "boat.gltf#Keel", "wild_index.gltf#Sail", "overrun.gltf", "cut.glb"}) {
        EXPECT_THAT(FaultIn<Mesh>(path), HasSubstr(path));
    }

    Content::AddFile("cut.png", "\x89PNG");
    Content::AddFile("wide.png", std::string(AsText(EncodePng(Image(4, 2)))));
    for (const char* path : {"absent.png", "cut.png", "wide.png?cube", "wide.png?sparkle"}) {
        EXPECT_THAT(FaultIn<Texture>(path), HasSubstr(path));
    }

    Content::AddFile("odd.glsl", "\n#pragma pass Forward blend=Sideways\n");
    Content::AddFile("lonely.glsl", "#include \"absent.glsl\"\n");
    EXPECT_THAT(FaultIn<Shader>("odd.glsl"), AllOf(HasSubstr("odd.glsl:2"), HasSubstr("Sideways")));
    EXPECT_THAT(FaultIn<Shader>("lonely.glsl"), AllOf(HasSubstr("lonely.glsl:1"), HasSubstr("absent.glsl")));

    Content::AddFile("typo.json", R"({"shader": "shaders/lit.glsl", "properties": {"_Glos": 1}})");
    Content::AddFile("bare.json", "{}");
    EXPECT_THAT(FaultIn<Material>("typo"), AllOf(HasSubstr("typo.json"), HasSubstr("_Glos")));
    EXPECT_THAT(FaultIn<Material>("bare"), AllOf(HasSubstr("bare.json"), HasSubstr("no shader")));
}

TEST_F(RenderAssets, ARenderersOwnMaterialLeavesTheSharedOneAlone) {
    auto& renderer = Spawn(R"({"MeshRenderer": {"material": "materials/default"}})").Require<MeshRenderer>();
    // This has to be fetched first: once OwnMaterial has been called, SharedMaterial returns the
    // renderer's own copy.
    const auto shared = renderer.SharedMaterial();
    renderer.OwnMaterial()->SetColor("_BaseColor", Color::Clear());

    EXPECT_EQ(renderer.OwnMaterial()->GetColor("_BaseColor"), Color::Clear());
    EXPECT_EQ(renderer.SharedMaterial(), renderer.OwnMaterial());
    EXPECT_EQ(shared->GetColor("_BaseColor"), Color::White());
}

}  // namespace
