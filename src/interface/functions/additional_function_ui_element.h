// One entry of the truck functions ring: a sector of the ring with its icon, and a caption outside it.
#pragma once

#include "engine/ui/graphics/image.h"
#include "engine/ui/layout/rectangle.h"
#include "engine/ui/text/text.h"
#include "interface/functions/additional_function.h"
#include "interface/widgets/button.h"

namespace Korvane::Gui {

class AdditionalFunctionUIElement final : public Engine::Component {
public:
    static void Describe(Engine::Type<AdditionalFunctionUIElement>& type);

    const AdditionalFunctionData& Data() const { return data; }
    void SetData(const AdditionalFunctionData& value);
    Engine::Event<AdditionalFunctionUIElement&>& OnClick() { return onClick; }
    Gui::Button* Button() const { return button.Get(); }

    /// Shows the icons and the caption of the record; a repair or fuel entry also shows what its add-on holds.
    void Refresh();
    /// Lays the entry out as one of `count` sectors of a ring of `radius` UI units. Both angles are in degrees
    /// clockwise from up: where its sector begins, and its middle.
    void Show(float startAngle, float angle, float radius, int count);

    /// The button's click.
    void OnBtnClickHandler() { onClick.Raise(*this); }

private:
    Engine::Ref<Gui::Button> button;
    Engine::Ref<Engine::Ui::Image> background;
    Engine::Ref<Engine::Ui::Rectangle> segmentContainer;
    Engine::Ref<Engine::Ui::Rectangle> iconsContainer;
    Engine::Ref<Engine::Ui::Image> iconNormal;
    Engine::Ref<Engine::Ui::Image> iconPressed;
    float offset = 0.0f;  ///< Of the fill, in turns: the gap between two sectors.
    Engine::Ref<Engine::Ui::Text> captionText;
    AdditionalFunctionData data;
    Engine::Event<AdditionalFunctionUIElement&> onClick;
};

}  // namespace Korvane::Gui
