// A shader with values for it. As a data asset:
//
//     {"shader": "shaders/lit.glsl", "keywords": ["BASE_MAP"], "properties": {"_BaseMap": "textures/bark.png"},
//      "queue": "Transparent", "blend": "Alpha", "cull": "Off", "depthWrite": false, "depthTest": "Always"}
//
// The last five are optional, and replace what the shader says.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/assets/shader.h"

namespace Engine {

class Material : public Asset, public PropertyBlock {
public:
    static void Describe(Type<Material>& type);

    Material() = default;
    explicit Material(std::shared_ptr<Shader> shader);
    /// `Material::Create("shaders/unlit.glsl")`
    static std::shared_ptr<Material> Create(std::string_view shaderPath);
    std::shared_ptr<Material> Copy() const;

    const Shader& GetShader() const;

    /// These fall back on the shader's defaults.
    float GetFloat(PropertyId id) const { return GetVector(id).x; }
    Color GetColor(PropertyId id) const;
    Vec4 GetVector(PropertyId id) const;

    void SetKeyword(std::string_view keyword, bool enabled);
    void EnableKeyword(std::string_view keyword) { SetKeyword(keyword, true); }
    void DisableKeyword(std::string_view keyword) { SetKeyword(keyword, false); }
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& Keywords() const { return keywords; }
    /// Equal for equal sets of the keywords that the shader knows.
    std::uint64_t KeywordHash() const { return keywordHash; }

    /// These throw an `Error` for a pass that the shader does not have.
    int PassIndex(std::string_view passName) const;
    const std::string& PassName(int passIndex) const;
    RenderState State(int passIndex) const;
    RenderQueue Queue() const { return queue.value_or(GetShader().Queue()); }

    std::optional<RenderQueue> queue;
    std::optional<Blend> blend;
    std::optional<Cull> cull;
    std::optional<DepthTest> depthTest;
    std::optional<bool> depthWrite;

private:
    void TakeFields();
    void HashKeywords();
    const Shader::Pass& PassAt(int passIndex) const;

    std::shared_ptr<Shader> shader;
    std::vector<std::string> keywords;
    std::uint64_t keywordHash = 0;
    Json properties;  ///< Only while it is being read.
};

}  // namespace Engine
