/*
 * Turns one function record into a visible sector of the ring. SetData copies the record and calls
 * Refresh, which fills in the icons, the caption and, for repair and fuel, whether the button can
 * be pressed. Show then places the parts by angle and reads the caption's size, so it has to come
 * after SetData. Angles here run clockwise from up, and the small helpers convert them into screen
 * directions and UI rotations.
 */
#include "interface/functions/additional_function_ui_element.h"

#include <cmath>

#include "engine/ui/layout/layout.h"
#include "engine/ui/text/format.h"
#include "framework/services/services_manager.h"
#include "trucks/vehicle/truck.h"

namespace Korvane::Gui {

using namespace Engine;
using Vek::Services::Localize;

namespace {

/// A screen direction from degrees clockwise from up.
Vec2 Direction(float degrees) {
    // Sine gives x and cosine gives y because zero points up: 0 degrees gives (0, 1) and 90
    // degrees gives (1, 0), to the right.
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    return {std::sin(radians), std::cos(radians)};
}

/// The UI turns anticlockwise for a positive angle about z.
Vec3 Turned(float clockwiseDegrees) {
    return {0.0f, 0.0f, -clockwiseDegrees};
}

/// The localised catalogue name of an add-on of some truck.
std::string AddonName(const Object& addon) {
    // The name belongs to the truck's placement record, so the add-on is matched by identity among
    // those placed on its parent truck. An add-on outside a truck, or not among the placed ones,
    // gives an empty name.
    if (const auto* truck = addon.GetInParents<Physics::Trucks::Truck>()) {
        for (const Ports::PlacedAddon& placed : Ports::PlacedAddons(*truck)) {
            if (placed.addon.Get() == &addon) {
                return Localize(placed.localizationID);
            }
        }
    }
    return "";
}

}  // namespace

void AdditionalFunctionUIElement::Describe(Type<AdditionalFunctionUIElement>& type) {
    type.Field("button", &AdditionalFunctionUIElement::button)
        .Field("background", &AdditionalFunctionUIElement::background)
        .Field("segmentContainer", &AdditionalFunctionUIElement::segmentContainer)
        .Field("iconsContainer", &AdditionalFunctionUIElement::iconsContainer)
        .Field("iconNormal", &AdditionalFunctionUIElement::iconNormal)
        .Field("iconPressed", &AdditionalFunctionUIElement::iconPressed)
        .Field("offset", &AdditionalFunctionUIElement::offset)
        .Field("captionText", &AdditionalFunctionUIElement::captionText)
        .Method("OnBtnClickHandler", &AdditionalFunctionUIElement::OnBtnClickHandler);
}

void AdditionalFunctionUIElement::SetData(const AdditionalFunctionData& value) {
    data = value;
    Refresh();
}

void AdditionalFunctionUIElement::Refresh() {
    if (iconNormal) {
        iconNormal->SetSprite(data.icon);
    }
    if (iconPressed) {
        iconPressed->SetSprite(data.iconPressed);
    }
    std::string caption = Localize(data.localizationID);
    std::erase(caption, ':');
    const bool isTransfer =
        data.functionType == AdditionalFunction::REPAIR || data.functionType == AdditionalFunction::FUEL;
    // An add-on holding 250 adds " (250)" and its name on a second line. Fuel is cut to whole
    // litres first, so 0.7 litres counts as 0 and disables the button. Other functions leave the
    // button's state untouched.
    if (data.truckAddon && isTransfer) {
        const int amount = data.functionType == AdditionalFunction::REPAIR
                               ? Ports::AddonRepair(*data.truckAddon)
                               : static_cast<int>(Ports::AddonFuel(*data.truckAddon));
        caption += Format(" ({0})\n<color=white>", amount) + AddonName(*data.truckAddon) + "</color>";
        if (button) {
            button->SetButtonEnabled(amount > 0);
        }
    }
    if (captionText) {
        captionText->SetText(std::move(caption));
        // Laid out at once because Show uses the caption's size to keep it clear of the ring.
        Ui::Layout::RebuildNow(captionText->Owner());
    }
}

void AdditionalFunctionUIElement::Show(float startAngle, float angle, float radius, int count) {
    const float share = 1.0f / static_cast<float>(count);
    float turn = startAngle;
    if (background) {
        // The fill grows clockwise from the image's top, so the sector is turned back by half of its own fill to
        // sit centred on its direction.
        background->SetFillAmount(std::clamp(share - offset, 0.1f, 0.3f));
        turn = startAngle + (share - background->FillAmount()) * 180.0f;
        background->Owner().SetLocalEuler(Turned(turn));
    }
    const Vec2 centre = Direction(angle) * radius;
    if (segmentContainer) {
        segmentContainer->Owner().SetLocalEuler(Turned(turn));
        segmentContainer->SetAnchoredPosition(centre);
    }
    if (iconsContainer) {
        // Towards the ring's centre, that is down in the turned background's frame.
        const Vec2 down = -Direction(turn);
        iconsContainer->SetAnchoredPosition(centre + down * 20.0f);
    }
    if (captionText) {
        if (auto* rect = captionText->Owner().Get<Ui::Rectangle>()) {
            const Vec2 size = rect->Size();
            const Vec2 along = Direction(angle);
            // Half the caption's own size is added to the margin, so longer texts move further
            // out. At 90 degrees, with radius 300 and width 200, x is 300 + 100 + 150 = 550 and y
            // stays level with the centre.
            rect->SetAnchoredPosition(
                {centre.x + (size.x / 2.0f + 150.0f) * along.x, centre.y + (size.y / 2.0f + 120.0f) * along.y});
        }
    }
}

}  // namespace Korvane::Gui
