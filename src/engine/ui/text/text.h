// Rich text, sharp at any scale.
//
//     "Text": {"text": "Fuel <b>low</b>", "size": 32, "align": "Center"}
//
// The tags are <b>, <u>, <color=#rrggbb> (or a name such as white), <size=24>, <size=60%>, <uppercase>, <nobr> and
// <link="id">, each with its closing tag, and <br> and <sprite name="icon_fuel">. A sprite is one of those in
// "sprites/in_text.json" or else an icon of that name. Anything else is shown as it stands.
#pragma once

#include "engine/ui/graphics/graphic.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/text/font.h"

namespace Engine::Ui {

struct Paragraph;

class Text : public Graphic, public ILayoutContent {
public:
    enum class Alignment { Left, Center, Right };
    enum class VerticalAlignment { Top, Middle, Bottom };

    static void Describe(Type<Text>& type);

    Text();
    ~Text() override;

    /// UTF-8, with its tags.
    const std::string& GetText() const { return text; }
    void SetText(std::string value);
    float FontSize() const { return size; }
    void SetFontSize(float value);
    void SetAlignment(Alignment value);

    /// The box around the lines as they are now set, in its object's space. It may reach outside the rectangle.
    Rect TextBounds() const;
    /// The lines as they are shown: without tags, and with U+FFFC for a sprite.
    std::vector<std::string> Lines() const;
    /// The id of the link under a point of the screen.
    std::optional<std::string> LinkAt(const Vec2& screenPoint) const;

    Need Measure(int axis) const override;

    void OnEnable() override;
    void OnDisable() override;
    void OnResized() override;
    /// Sets the text again, as is needed after the fonts have changed.
    void Invalidate();

protected:
    void Paint(Quads& quads) const override;

private:
    Paragraph Compose(float scale, float width) const;
    const Paragraph& Composed() const;
    /// Where a line of that width starts, at the height of the top of the first line.
    Vec2 OriginFor(float width) const;

    std::string text;
    std::shared_ptr<Font> font;  ///< Null: the default one.
    float size = 30.0f;
    float minSize = 0.0f;  ///< Above 0, it shrinks as far as this to fit its rectangle.
    Alignment align = Alignment::Left;
    VerticalAlignment valign = VerticalAlignment::Middle;
    bool wrap = true;
    bool rich = true;
    bool bold = false;
    bool uppercase = false;
    float lineSpacing = 1.0f;
    float letterSpacing = 0.0f;   ///< As a fraction of the size.
    std::optional<Color> shadow;  ///< A soft halo that keeps it legible over the scene.

    mutable std::unique_ptr<Paragraph> paragraph;
    mutable Vec2 composedRoom;
};

/// A text that stands in the world by itself: it is its own canvas, so a "Canvas" on its object is optional.
class WorldText final : public Text {
public:
    /// Draws it over all of the scene.
    void SetOverlay(bool overlay);
    void SetSortingOrder(int order);

    void OnWake() override;

private:
    Canvas& OwnCanvas();
};

}  // namespace Engine::Ui
