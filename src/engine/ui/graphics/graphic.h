// The base of everything that a canvas draws and that a pointer can hit.
#pragma once

#include "engine/ui/graphics/quad.h"
#include "engine/ui/layout/rectangle.h"

namespace Engine {
class Material;
}

namespace Engine::Ui {

class Graphic : public Element, public IResizeListener {
public:
    static void Describe(Type<Graphic>& type);

    const Color& GetColor() const { return color; }
    void SetColor(const Color& value);
    void SetAlpha(float alpha) { SetColor(color.WithAlpha(alpha)); }
    /// Multiplies the colour. A selectable shows its state with it.
    const Color& Tint() const { return tint; }
    void SetTint(const Color& value);

    /// Its own material, or else the one that all graphics share.
    std::shared_ptr<Material> GetMaterial() const { return material ? material : SharedMaterial(); }
    static std::shared_ptr<Material> SharedMaterial();
    const std::shared_ptr<Material>& OwnMaterial() const { return material; }
    /// A material of its own costs a draw. Its shader builds on "shaders/ui/quad.glsl".
    void SetMaterial(std::shared_ptr<Material> value);

    /// A culled graphic is neither drawn nor hit, but keeps its place in the layout.
    bool IsCulled() const { return isCulled; }
    void SetCulled(bool value);
    /// Whether pointers stop at its rectangle, however transparent it is. Images do by default, texts do not.
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }

    /// What it looks like, made anew only after a change.
    const Quads& UpToDateQuads();

    void OnEnable() override { Repaint(); }
    void OnDisable() override { Repaint(); }
    void OnResized() override { Repaint(); }

protected:
    virtual void Paint(Quads& quads) const = 0;
    /// Has `Paint` called before it is next drawn.
    void Repaint();

    bool blocksRaycasts = true;

private:
    template <class Value>
    void ChangeLook(Value& field, const Value& value);

    Color color = Color::White();
    std::shared_ptr<Material> material;

    Color tint = Color::White();
    bool isCulled = false;
    bool isPainted = false;
    Quads painted;
};

}  // namespace Engine::Ui
