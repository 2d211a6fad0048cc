/*
 * Turns a marked-up string into lines of letters and paints them as quads. The composed paragraph
 * is a cache: changes to the content drop it, and the next query or paint composes it again for
 * the rectangle's current size. Bounds, shown lines, link hits and painting all read that one
 * paragraph and place it through OriginFor(), so they agree with each other. Measuring composes
 * paragraphs of its own and leaves the cache alone.
 */
#include "engine/ui/text/text.h"

#include "engine/ui/graphics/canvas.h"
#include "engine/ui/text/internal/paragraph.h"

namespace Engine::Ui {
namespace {

// A factor for each attempt at fitting. Every attempt sets the whole paragraph again, so a value
// nearer to 1 fits more closely but costs more.
constexpr float shrinkStep = 0.95f;

/// As fractions of the range of a glyph's distance field, which they must stay within.
constexpr float haloSwell = 0.2f;
constexpr float haloSoftness = 0.55f;

/// Puts a blurred copy of each glyph behind all of them.
void AddHalo(const Color& color, Quads& quads) {
    Quads halo;
    for (Quad quad : quads) {
        if (quad.kind == Quad::Kind::Glyph) {
            quad.color = color;
            quad.isTinted = false;
            quad.swell = quad.range * haloSwell;
            quad.softness = quad.range * haloSoftness;
            halo.push_back(std::move(quad));
        }
    }
    // The copies go in front of the whole list, so the halo of one letter can't cover its
    // neighbour. They are gathered apart because growing `quads` inside the loop would invalidate
    // its iterators.
    quads.insert(quads.begin(), halo.begin(), halo.end());
}

}  // namespace

void Text::Describe(Type<Text>& type) {
    type.Base<Graphic>()
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("size", &Text::size)
        .Field("minSize", &Text::minSize)
        .Field("align", &Text::align)
        .Field("valign", &Text::valign)
        .Field("wrap", &Text::wrap)
        .Field("rich", &Text::rich)
        .Field("bold", &Text::bold)
        .Field("uppercase", &Text::uppercase)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("letterSpacing", &Text::letterSpacing)
        .Field("shadow", &Text::shadow)
        .Method("SetText", &Text::SetText);
}

Text::Text() {
    blocksRaycasts = false;
}

// Defined here because the header only declares Paragraph, and deleting it through the unique_ptr
// needs the complete type.
Text::~Text() = default;

void Text::SetText(std::string value) {
    if (text != value) {
        text = std::move(value);
        Invalidate();
    }
}

void Text::SetFontSize(float value) {
    if (std::exchange(size, value) != value) {
        Invalidate();
    }
}

// Alignment moves the finished lines in OriginFor() and changes neither breaks nor sizes, so the
// cached paragraph stays valid and a repaint is enough.
void Text::SetAlignment(Alignment value) {
    align = value;
    Repaint();
}

// Composed() compares only the room, so a new text, size or font goes unnoticed unless the
// paragraph is dropped here. The layout is told too, since Measure() may now give another result.
void Text::Invalidate() {
    paragraph.reset();
    Repaint();
    Layout::MarkChanged(Owner());
}

void Text::OnEnable() {
    Invalidate();
}

void Text::OnDisable() {
    Invalidate();
}

void Text::OnResized() {
    Invalidate();
}

Paragraph Text::Compose(float scale, float width) const {
    // With wrapping off, or a width of 0 or less, the lines have no limit and break only where the
    // text itself says so.
    return {ParseMarkup(text, {.size = size, .isBold = bold, .isUppercase = uppercase}, rich),
            font ? *font : *Font::Default(),
            {wrap && width > 0.0f ? width : infinity, scale, lineSpacing, letterSpacing}};
}

// The reference lasts until the next composition or Invalidate(), so don't keep it.
const Paragraph& Text::Composed() const {
    const Vec2 room = GetRectangle().Size();
    if (paragraph && room == composedRoom) {
        return *paragraph;
    }
    const auto overflows = [&] {
        constexpr float rounding = 0.1f;
        // A split word counts as overflow even if the paragraph's size fits the room.
        return paragraph->splitsAWord || glm::any(glm::greaterThan(paragraph->size, room + rounding));
    };
    float scale = 1.0f;
    paragraph = std::make_unique<Paragraph>(Compose(scale, room.x));
    // The ratio is the smallest scale allowed. If `minSize` is above `size` it exceeds 1 and the
    // loop never starts, so text is never enlarged.
    while (minSize > 0.0f && scale > minSize / size && overflows()) {
        // Clamped so that the last attempt lands exactly on the minimum. With size 30 and minSize
        // 20 the limit is 0.667: seven steps reach 0.698, and the eighth would give 0.663 but is
        // raised to 0.667, which ends the loop.
        scale = std::max(scale * shrinkStep, minSize / size);
        *paragraph = Compose(scale, room.x);
    }
    composedRoom = room;
    return *paragraph;
}

// Measures at full scale, before any shrinking. The width is taken without a limit, while the
// height depends on the rectangle's present width, so a new width calls for a new height.
Need Text::Measure(int axis) const {
    return {0.0f, Compose(1.0f, axis == horizontal ? infinity : GetRectangle().Size().x).size[axis]};
}

Vec2 Text::OriginFor(float width) const {
    const Rect rect = GetRectangle().LocalRect();
    const Vec2 spare = rect.size - Vec2(width, Composed().size.y);
    // Relies on the order of the enumerators: 0, 1 and 2 become shares of 0, 0.5 and 1 of the
    // spare room.
    const Vec2 share = Vec2(static_cast<int>(align), static_cast<int>(valign)) * 0.5f;
    // y runs upwards here, so the top is the rectangle's maximum. A centred line of width 120 in a
    // rectangle from -100 to 100 has 80 to spare and starts at -60. Negative spare room lets a
    // centred text stick out equally on both sides.
    return {rect.min.x + spare.x * share.x, rect.Max().y - spare.y * share.y};
}

Rect Text::TextBounds() const {
    const Vec2 extent = Composed().size;
    return {OriginFor(extent.x) - Vec2(0.0f, extent.y), extent};
}

std::vector<std::string> Text::Lines() const {
    std::vector<std::string> shown;
    // Composed() is called again inside the loop. With the room unchanged it returns the same
    // paragraph; a fresh one would destroy the lines being walked.
    for (const Paragraph::Line& line : Composed().lines) {
        std::string& letters = shown.emplace_back();
        for (const Letter& letter : Composed().LettersOf(line)) {
            AppendUtf8(letters, letter.character);
        }
    }
    return shown;
}

std::optional<std::string> Text::LinkAt(const Vec2& screenPoint) const {
    const std::optional<Vec2> point = GetRectangle().ScreenToLocal(screenPoint);
    for (const Paragraph::Line& line : Composed().lines) {
        const Vec2 origin = OriginFor(line.width);
        for (const Paragraph::SetLetter& letter : Composed().LettersOf(line)) {
            // Depths run down and y runs up, hence the minus. A line from depth 30 to 60 gives a
            // cell whose lower edge is 60 below the origin and whose height is 30. The cell spans
            // the full line height, however small the letter.
            const Rect cell{origin + Vec2(letter.x, -line.bottom), {letter.advance, line.bottom - line.top}};
            if (point && cell.Contains(*point)) {
                return letter.style.link;
            }
        }
    }
    return std::nullopt;
}

void Text::Paint(Quads& quads) const {
    const Paragraph& composed = Composed();
    for (size_t index = 0; index < composed.lines.size(); ++index) {
        composed.PaintLine(index, OriginFor(composed.lines[index].width), quads);
    }
    // The halo is made from glyph quads already in the list, so this has to follow the painting of
    // the lines.
    if (shadow) {
        AddHalo(*shadow, quads);
    }
}

void WorldText::SetOverlay(bool overlay) {
    OwnCanvas().SetOverlay(overlay);
}

void WorldText::SetSortingOrder(int order) {
    OwnCanvas().SetSortingOrder(order);
}

void WorldText::OnWake() {
    Text::OnWake();
    OwnCanvas();
}

// Finds or creates the canvas, so the setters also work before OnWake(). A canvas already on the
// object is returned with its settings untouched.
Canvas& WorldText::OwnCanvas() {
    if (auto* own = Owner().Get<Canvas>()) {
        return *own;
    }
    // Looked up before the new canvas is added, so that it can't be mistaken for the outer one.
    // Its order is copied once and not followed afterwards.
    const Canvas* outer = GetRectangle().GetCanvas();
    return Owner().Add<Canvas>([&](Canvas& canvas) {
        canvas.SetSpace(Canvas::Space::World);
        canvas.SetSortingOrder(outer ? outer->SortingOrder() : 0);
    });
}

}  // namespace Engine::Ui
