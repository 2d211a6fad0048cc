// Graphics that show a sprite or a texture.
//
//     "Image": {"sprite": "icon:map", "color": "$theme.accent"}
//     "Image": {"sprite": "$theme.sprite.ring", "fill": "Clockwise", "fillAmount": 0.25}
#pragma once

#include "engine/ui/graphics/graphic.h"
#include "engine/ui/graphics/sprite.h"

namespace Engine::Ui {

/// Without a sprite it is a plain box.
class Image : public Graphic {
public:
    /// The way in which the shown part grows with the fill amount.
    enum class Fill { None, Right, Left, Up, Down, Clockwise, Anticlockwise };
    /// What a picture does in a rectangle of another shape.
    enum class Scaling { Stretch, Contain, Cover };

    static void Describe(Type<Image>& type);

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Sprite> value);
    float FillAmount() const { return fillAmount; }
    /// Clamped to 0..1.
    void SetFillAmount(float value);

protected:
    void Paint(Quads& quads) const override;

private:
    Cut FillCut(const Rect& rect) const;

    std::shared_ptr<Sprite> sprite;
    Scaling scaling = Scaling::Stretch;
    Fill fill = Fill::None;
    float fillAmount = 1.0f;
    float fillStart = 0.0f;  ///< Where a radial fill begins, in degrees clockwise from the top.
};

/// An image for code that has a texture in hand. Content gives it a "sprite" like any other.
class RawImage final : public Image {
public:
    std::shared_ptr<Texture> GetTexture() const { return GetSprite() ? GetSprite()->texture : nullptr; }
    void SetTexture(std::shared_ptr<Texture> value) { SetSprite(Sprite::OfTexture(std::move(value))); }
};

}  // namespace Engine::Ui
