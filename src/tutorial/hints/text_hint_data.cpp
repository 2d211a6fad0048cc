/*
 * Ties the private fields of a panel's text data to their names in scene data; the getters only
 * read them.
 */
#include "tutorial/hints/text_hint_data.h"

namespace Korvane::Tutorial {

void TextHintData::Describe(Engine::Type<TextHintData>& type) {
    type.Field("localization", &TextHintData::localization)
        .Field("side", &TextHintData::side)
        .Field("nonAnimationStage", &TextHintData::nonAnimationStage)
        .Field("isPreferredSize", &TextHintData::isPreferredSize);
}

}  // namespace Korvane::Tutorial
