/*
 * Breaks styled letters into lines and places them. The constructor first gives each letter its
 * face, glyph and advance, because EndOfLine needs the advances to find where a line ends. AddLine
 * then sets the positions within that line and stacks it below the one before. PaintLine turns a
 * finished line into quads. Heights are counted downwards from the top of the first line, while
 * quads have y pointing up.
 */
#include "engine/ui/text/internal/paragraph.h"

#include "engine/ui/text/internal/face.h"

namespace Engine::Ui {
namespace {

// As fractions of the font size. They are the same for all fonts, so that a fallback letter moves no line.
constexpr float ascent = 0.95f;
constexpr float descent = 0.25f;
constexpr float spriteSide = 1.1f;
// A sprite thus reaches from 0.2 below the baseline to 0.9 above it.
constexpr float spriteDrop = 0.2f;
constexpr float underlineDrop = 0.16f;
constexpr float underlineWeight = 0.06f;

/// A text whose width was measured must fit in that width, rounding errors and all.
constexpr float widthTolerance = 0.05f;

bool IsBlank(char32_t character) {
    return character == ' ' || character == '\t' || character == '\n';
}

/// Chinese and Japanese, which have no spaces between their words.
bool IsIdeographic(char32_t character) {
    return (character >= 0x2e80 && character <= 0x9fff) || (character >= 0xff00 && character <= 0xffef);
}

bool MayBreakBetween(const Letter& before, const Letter& after) {
    constexpr std::u32string_view neverFirst = U"、。，．！？：；）」』ー.,!?:;)";
    constexpr std::u32string_view neverLast = U"（「『(";
    // Both sides must be unbreakable, so a line may still break at the edge of such a stretch.
    if (before.style.isUnbreakable && after.style.isUnbreakable) {
        return false;
    }
    // A hyphen before a digit is taken for a minus, so "-5" stays whole. A space also sorts below
    // '9', which leaves the break until after that space.
    if (IsBlank(before.character) || (before.character == '-' && after.character > '9')) {
        return true;
    }
    return (IsIdeographic(before.character) || IsIdeographic(after.character)) &&
           neverFirst.find(after.character) == neverFirst.npos && neverLast.find(before.character) == neverLast.npos;
}

void ChooseGlyph(Paragraph::SetLetter& letter, const Font& font) {
    // Tabs and line breaks borrow the glyph of the space, so they don't show as empty boxes.
    const char32_t character = IsBlank(letter.character) ? U' ' : letter.character;
    letter.face = (letter.style.isBold ? font.Bold() : font).GetFace();
    letter.glyph = letter.face->GlyphOf(character);
    for (const std::shared_ptr<Font>& fallback : FallbackFonts()) {
        // The first fallback that has the character wins, since the glyph is no longer 0 after it.
        // If none has it, the text's own font shows its empty box.
        if (letter.glyph == 0 && fallback->GetFace()->GlyphOf(character) != 0) {
            letter.face = fallback->GetFace();
            letter.glyph = letter.face->GlyphOf(character);
        }
    }
}

void PaintLetter(const Paragraph::SetLetter& letter, const Vec2& pen, Quads& quads) {
    const float size = letter.style.size;
    const size_t first = quads.size();
    if (letter.sprite) {
        letter.sprite->Paint({pen - Vec2(0.0f, spriteDrop * size), Vec2(spriteSide * size)}, quads);
    } else {
        letter.face->Paint(letter.glyph, pen, size, quads);
    }
    // Only the quads that this letter added are coloured, and only those still open to tinting.
    // Clearing the flag marks their colour as settled.
    for (Quad& quad : std::span(quads).subspan(first)) {
        if (letter.style.color && quad.isTinted) {
            quad.color = quad.color * *letter.style.color;
            quad.isTinted = false;
        }
    }
}

}  // namespace

Paragraph::Paragraph(std::vector<Letter> source, const Font& font, const Settings& settings) {
    for (Letter& each : source) {
        SetLetter& letter = letters.emplace_back(SetLetter{std::move(each)});
        letter.style.size *= settings.scale;
        ChooseGlyph(letter, font);
        const float width = letter.sprite ? spriteSide : letter.face->Advance(letter.glyph);
        letter.advance = (width + settings.letterSpacing) * letter.style.size;
    }
    // Each line takes at least one letter, or this loop would never end. A line break belongs to
    // the line that it ends, so one at the very end of the text adds no empty line.
    for (size_t begin = 0; begin < letters.size();) {
        const size_t end = EndOfLine(begin, settings.width);
        AddLine(begin, end, settings.lineSpacing);
        begin = end;
    }
}

size_t Paragraph::EndOfLine(size_t begin, float width) {
    std::optional<size_t> lastBreak;
    float x = 0.0f;
    for (size_t index = begin; index < letters.size(); ++index) {
        const SetLetter& letter = letters[index];
        if (letter.character == '\n') {
            return index + 1;
        }
        x += letter.advance;
        // The first letter is accepted however narrow the width. Blanks add to `x` but never force
        // a break, so they may hang over the edge.
        if (index == begin || IsBlank(letter.character)) {
            continue;
        }
        if (MayBreakBetween(letters[index - 1], letter)) {
            lastBreak = index;
        }
        // With a width of 10 and advances of 4, "ab cd" passes the limit at the space, but breaks
        // only at "c", before which a break was just noted. Without such a place the word is split
        // here, unless the letter is unbreakable and may run over.
        if (x > width + widthTolerance && (lastBreak || !letter.style.isUnbreakable)) {
            splitsAWord |= !lastBreak;
            return lastBreak.value_or(index);
        }
    }
    return letters.size();
}

void Paragraph::AddLine(size_t begin, size_t end, float lineSpacing) {
    Line line{begin, begin};
    float tallest = 0.0f;
    float x = 0.0f;
    for (size_t index = begin; index < end; ++index) {
        SetLetter& letter = letters[index];
        letter.x = std::exchange(x, x + letter.advance);
        if (!IsBlank(letter.character)) {
            // Blanks at the end stay out of the line and its width: "ab " with advances of 4 is 8
            // wide.
            line.end = index + 1;
            line.width = x;
            tallest = std::max(tallest, letter.style.size);
        }
    }
    // A line of blanks alone takes its height from its first letter, so empty lines keep their
    // room.
    tallest = tallest > 0.0f ? tallest : letters[begin].style.size;
    // A spacing of 1 starts at the bottom of the line before. If that line goes from 0 to 24, 1.5
    // starts at 36, which is why the interpolation must not clamp.
    line.top = lines.empty() ? 0.0f : LerpUnclamped(lines.back().top, lines.back().bottom, lineSpacing);
    line.baseline = line.top + ascent * tallest;
    line.bottom = line.baseline + descent * tallest;
    size = {std::max(size.x, line.width), line.bottom};
    lines.push_back(line);
}

std::span<const Paragraph::SetLetter> Paragraph::LettersOf(const Line& line) const {
    return std::span(letters).subspan(line.begin, line.end - line.begin);
}

void Paragraph::PaintLine(size_t index, const Vec2& origin, Quads& quads) const {
    std::optional<size_t> underline;  // One quad for each run, since the edges of several would show as seams.
    const LetterStyle* previous = nullptr;
    for (const SetLetter& letter : LettersOf(lines[index])) {
        const LetterStyle& style = letter.style;
        const Vec2 pen = origin + Vec2(letter.x, -lines[index].baseline);
        PaintLetter(letter, pen, quads);
        if (!style.isUnderlined) {
            // A letter without underline ends the run, so the next underlined one starts a new
            // quad.
            underline.reset();
        } else if (underline && previous->color == style.color) {
            // The run keeps the height and thickness of its first letter, even if the size changes
            // on the way.
            quads[*underline].rect.size.x += letter.advance;
        } else {
            // An index and not a pointer, because painting more letters may move the quads in
            // memory.
            underline = quads.size();
            const Vec2 start = pen - Vec2(0.0f, underlineDrop * style.size);
            quads.push_back({.rect = {start, {letter.advance, underlineWeight * style.size}},
                             .color = style.color.value_or(Color::White()),
                             .isTinted = !style.color});
        }
        previous = &style;
    }
}

}  // namespace Engine::Ui
