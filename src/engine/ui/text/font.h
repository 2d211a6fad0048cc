// Fonts are data assets that name a font file: {"type": "Font", "file": "fonts/Roboto-Regular.ttf"}.
#pragma once

#include <vector>

#include "engine/scene/assets.h"

namespace Engine::Ui {

class Face;

class Font final : public Asset {
public:
    static void Describe(Type<Font>& type);
    /// "fonts/regular".
    static std::shared_ptr<Font> Default();

    const std::shared_ptr<Face>& GetFace() const { return face; }
    /// What `<b>` switches to; itself if it names none.
    const Font& Bold() const { return bold ? *bold : *this; }

private:
    void Open();

    std::string file;
    std::shared_ptr<Font> bold;
    std::shared_ptr<Face> face;
};

/// Where every text looks, in order, for the characters that its own font lacks. Empty at first.
const std::vector<std::shared_ptr<Font>>& FallbackFonts();
/// Texts that exist already follow.
void SetFallbackFonts(std::vector<std::shared_ptr<Font>> fonts);

}  // namespace Engine::Ui
