/*
 * Opens a font's face as soon as its fields are read, since the file name comes from them, and
 * keeps one list of fallback fonts for the run.
 */
#include "engine/ui/text/font.h"

#include "engine/scene/scenes.h"
#include "engine/ui/text/internal/face.h"
#include "engine/ui/text/text.h"

namespace Engine::Ui {
namespace {

struct Fallbacks {
    std::vector<std::shared_ptr<Font>> fonts;
};

}  // namespace

void Font::Describe(Type<Font>& type) {
    type.Field("file", &Font::file).Field("bold", &Font::bold).AfterRead(&Font::Open);
}

std::shared_ptr<Font> Font::Default() {
    return Assets::Load<Font>("fonts/regular");
}

void Font::Open() {
    face = Assets::Load<Face>(file);
}

const std::vector<std::shared_ptr<Font>>& FallbackFonts() {
    return PerRun<Fallbacks>().fonts;
}

void SetFallbackFonts(std::vector<std::shared_ptr<Font>> fonts) {
    // Nulls go before the comparison, and ChooseGlyph follows every entry without a check.
    std::erase(fonts, nullptr);
    // An equal list invalidates no text.
    if (fonts != FallbackFonts()) {
        PerRun<Fallbacks>().fonts = std::move(fonts);
        std::ranges::for_each(Scenes::FindComponents<Text>(Search::WithInactive), &Text::Invalidate);
    }
}

}  // namespace Engine::Ui
