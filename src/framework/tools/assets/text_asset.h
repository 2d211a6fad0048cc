// A file of text as an asset.
#pragma once

#include "engine/scene/assets.h"

namespace Vek::Tools {

class TextAsset : public Engine::Asset {
public:
    /// As elsewhere, the path of a JSON file leaves out the ending.
    static std::shared_ptr<TextAsset> Load(const std::string& path) {
        return std::make_shared<TextAsset>(
            Engine::Content::ReadText(Engine::Content::Exists(path) ? path : path + ".json"));
    }

    explicit TextAsset(std::string text) : text(std::move(text)) {}

    const std::string& Text() const { return text; }

private:
    std::string text;
};

}  // namespace Vek::Tools
