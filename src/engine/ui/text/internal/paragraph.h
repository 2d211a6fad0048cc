// Letters set into lines. x runs rightwards from the start of a line, and depths run down from the top of the first.
#pragma once

#include "engine/ui/text/font.h"
#include "engine/ui/text/internal/markup.h"

namespace Engine::Ui {

struct Paragraph {
    struct Settings {
        float width = infinity;  ///< Lines break to stay within it.
        float scale = 1.0f;      ///< Multiplies the size of every letter.
        float lineSpacing = 1.0f;
        float letterSpacing = 0.0f;
    };

    struct SetLetter : Letter {
        std::shared_ptr<Face> face;
        unsigned glyph = 0;
        float x = 0.0f;
        float advance = 0.0f;
    };

    /// Without the spaces or the break at its end.
    struct Line {
        size_t begin = 0;
        size_t end = 0;
        float width = 0.0f;
        float top = 0.0f;
        float baseline = 0.0f;
        float bottom = 0.0f;
    };

    Paragraph(std::vector<Letter> source, const Font& font, const Settings& settings);

    std::span<const SetLetter> LettersOf(const Line& line) const;
    /// `origin` is where the line starts, at the height of the paragraph's top.
    void PaintLine(size_t index, const Vec2& origin, Quads& quads) const;

    std::vector<SetLetter> letters;
    std::vector<Line> lines;
    Vec2 size;
    bool splitsAWord = false;

private:
    size_t EndOfLine(size_t begin, float width);
    void AddLine(size_t begin, size_t end, float lineSpacing);
};

}  // namespace Engine::Ui
