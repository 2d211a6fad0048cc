// From UTF-8 with tags to styled letters.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/graphics/sprite.h"

namespace Engine::Ui {

struct LetterStyle {
    float size = 0.0f;
    bool isBold = false;
    bool isUppercase = false;
    bool isUnderlined = false;
    bool isUnbreakable = false;
    std::optional<Color> color;
    std::optional<std::string> link;
};

struct Letter {
    static constexpr char32_t spriteCharacter = U'\uFFFC';

    char32_t character = 0;
    LetterStyle style;
    std::shared_ptr<Sprite> sprite;
};

/// Bytes that are not UTF-8 become U+FFFD.
std::vector<Letter> ParseMarkup(std::string_view text, const LetterStyle& base, bool readsTags);

void AppendUtf8(std::string& text, char32_t character);

}  // namespace Engine::Ui
