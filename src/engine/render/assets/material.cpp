/*
 * Layers a material's own values over those of its shader: properties, keywords and render state.
 * Content arrives through TakeFields, which checks names against the shader and tidies the
 * keywords; code changes keywords through SetKeyword. Both end in HashKeywords, so the stored hash
 * follows the list, and both must keep the list free of duplicates for that hash to hold.
 */
#include "engine/render/assets/material.h"

#include <algorithm>

namespace Engine {

void Material::Describe(Type<Material>& type) {
    type.Field("shader", &Material::shader)
        .Field("keywords", &Material::keywords)
        .Field("properties", &Material::properties)
        .Field("queue", &Material::queue)
        .Field("blend", &Material::blend)
        .Field("cull", &Material::cull)
        .Field("depthTest", &Material::depthTest)
        .Field("depthWrite", &Material::depthWrite)
        .AfterRead(&Material::TakeFields);
}

Material::Material(std::shared_ptr<Shader> shader) : shader(std::move(shader)) {}

std::shared_ptr<Material> Material::Create(std::string_view shaderPath) {
    return std::make_shared<Material>(Assets::Load<Shader>(shaderPath));
}

// The copy has its own keywords and overrides but shares the shader.
std::shared_ptr<Material> Material::Copy() const {
    return std::make_shared<Material>(*this);
}

const Shader& Material::GetShader() const {
    if (!shader) {
        throw DataError("{} has no shader", LogName());
    }
    return *shader;
}

Color Material::GetColor(PropertyId id) const {
    // The base class is named outright because this method hides its getter; a plain call would
    // come straight back here.
    return Has(id) ? PropertyBlock::GetColor(id) : GetShader().Defaults().GetColor(id);
}

Vec4 Material::GetVector(PropertyId id) const {
    return Has(id) ? PropertyBlock::GetVector(id) : GetShader().Defaults().GetVector(id);
}

void Material::SetKeyword(std::string_view keyword, bool enabled) {
    // Besides saving work, this keeps a keyword from being listed twice, which would cancel it out
    // of the hash.
    if (enabled == IsKeywordEnabled(keyword)) {
        return;
    }
    if (enabled) {
        keywords.emplace_back(keyword);
    } else {
        std::erase(keywords, keyword);
    }
    HashKeywords();
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::ranges::find(keywords, keyword) != keywords.end();
}

int Material::PassIndex(std::string_view passName) const {
    const std::optional<int> index = GetShader().FindPass(passName);
    if (!index) {
        throw Error("{} has no pass \"{}\"", shader->LogName(), passName);
    }
    return *index;
}

const std::string& Material::PassName(int passIndex) const {
    return PassAt(passIndex).name;
}

RenderState Material::State(int passIndex) const {
    RenderState state = PassAt(passIndex).state;
    // An optional that holds `false` still counts as given, so a `depthWrite` of false does
    // replace a shader's true.
    state.blend = blend.value_or(state.blend);
    state.cull = cull.value_or(state.cull);
    state.depthTest = depthTest.value_or(state.depthTest);
    state.depthWrite = depthWrite.value_or(state.depthWrite);
    return state;
}

const Shader::Pass& Material::PassAt(int passIndex) const {
    if (passIndex < 0 || passIndex >= std::ssize(GetShader().Passes())) {
        throw Error("{} has no pass {}", shader->LogName(), passIndex);
    }
    return shader->Passes()[passIndex];
}

void Material::TakeFields() {
    const Shader& known = GetShader();
    std::vector<std::string> names = keywords;
    if (!properties.IsNull()) {
        for (const Json::Member& member : properties.AsObject()) {
            names.push_back(member.first);
        }
        // The names were gathered first because this empties `properties`. The values land in this
        // object's own property block.
        ReadContent<PropertyBlock>(std::exchange(properties, {}), *this);
    }
    for (const std::string& name : names) {
        if (!known.Mentions(name)) {
            throw DataError("{} knows no \"{}\"", known.LogName(), name);
        }
    }
    // `unique` drops only equal neighbours, hence the sort: B, A, B becomes A, B, B and then A, B.
    std::ranges::sort(keywords);
    keywords.erase(std::unique(keywords.begin(), keywords.end()), keywords.end());
    HashKeywords();
}

void Material::HashKeywords() {
    keywordHash = 0;
    for (const PropertyId keyword : keywords) {
        // XOR does not depend on order: hashes 5 and 3 give 6 either way, so keywords added later
        // need no sorting. The same hash twice would give 0. Keywords unknown to the shader add
        // nothing, and materials that differ only in those hash alike.
        keywordHash ^= GetShader().Mentions(keyword) ? keyword.hash : 0;
    }
}

}  // namespace Engine
