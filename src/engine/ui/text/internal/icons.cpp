/*
 * Looks up icon names in a table read once per run and paints their glyphs through an ordinary
 * face. Exists lets a caller tell beforehand whether a name is known.
 */
#include "engine/ui/text/internal/icons.h"

#include "engine/core/per_run.h"
#include "engine/ui/text/internal/face.h"

namespace Engine::Ui::Icons {
namespace {

struct IconFont {
    IconFont() { ReadContent(Content::ReadJson("fonts/icons"), characters); }

    std::map<std::string, int, std::less<>> characters;
    std::shared_ptr<Face> face = Assets::Load<Face>("fonts/MaterialIcons-Regular.ttf");
};

}  // namespace

bool Exists(std::string_view name) {
    return PerRun<IconFont>().characters.contains(name);
}

// An unknown name adds no quad. The height of `square` serves as the font size; its width is not
// used.
void Paint(std::string_view name, const Rect& square, Quads& quads) {
    const IconFont& font = PerRun<IconFont>();
    if (const auto found = font.characters.find(name); found != font.characters.end()) {
        // An icon fills the em square, which stands on the baseline.
        font.face->Paint(font.face->GlyphOf(found->second), square.min, square.size.y, quads);
    }
}

}  // namespace Engine::Ui::Icons
