// A parsed glTF file. It is an asset so that a file with many meshes is parsed once.
#pragma once

#include "engine/render/assets/mesh.h"

namespace tinygltf {
class Model;
}

namespace Engine {

class GltfFile : public Asset {
public:
    static std::shared_ptr<GltfFile> Load(const std::string& path);

    /// An empty name means the first mesh. Throws `DataError`.
    MeshData ReadMesh(std::string_view name) const;

private:
    std::shared_ptr<tinygltf::Model> model;
};

}  // namespace Engine
