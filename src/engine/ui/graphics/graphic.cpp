/*
 * Keeps a graphic's cached quads and tells its canvas when the picture has changed. Colour, tint,
 * material and culling go through ChangeLook, which marks the canvas but keeps the quads, because
 * the mesh build applies those on top of them. Repaint also drops the quads, and UpToDateQuads
 * makes them again when next asked.
 */
#include "engine/ui/graphics/graphic.h"

#include "engine/render/assets/material.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/statistics.h"

namespace Engine::Ui {

void Graphic::Describe(Type<Graphic>& type) {
    type.Field("color", &Graphic::color)
        .Field("material", &Graphic::material)
        .Field("blocksRaycasts", &Graphic::blocksRaycasts)
        .Method("SetColor", &Graphic::SetColor)
        .Method("SetAlpha", &Graphic::SetAlpha);
}

std::shared_ptr<Material> Graphic::SharedMaterial() {
    return Assets::Load<Material>("materials/ui");
}

template <class Value>
void Graphic::ChangeLook(Value& field, const Value& value) {
    // An equal value leaves the canvas unmarked, so setting the same colour every frame causes no
    // rebuild.
    if (field != value) {
        field = value;
        Canvas::MarkChangedAround(Owner());
    }
}

void Graphic::SetColor(const Color& value) {
    ChangeLook(color, value);
}

void Graphic::SetTint(const Color& value) {
    ChangeLook(tint, value);
}

void Graphic::SetMaterial(std::shared_ptr<Material> value) {
    ChangeLook(material, value);
}

void Graphic::SetCulled(bool value) {
    ChangeLook(isCulled, value);
}

const Quads& Graphic::UpToDateQuads() {
    if (!isPainted) {
        // Paint appends to the list, so the old quads must go first.
        painted.clear();
        Guarded(this, [&] { Paint(painted); });
        isPainted = true;
        ++PerRun<Statistics>().paints;
    }
    return painted;
}

void Graphic::Repaint() {
    isPainted = false;
    Canvas::MarkChangedAround(Owner());
}

}  // namespace Engine::Ui
