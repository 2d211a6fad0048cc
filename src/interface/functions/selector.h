// The marker over a truck in truck-selection mode: tapping it switches to that truck, or moves repair points or fuel
// from an add-on into it.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/ui/events/events.h"
#include "interface/functions/additional_function.h"
#include "interface/hud/world_marks.h"

namespace Korvane::Gui {

class Selector final : public WorldToScreenGraphic, public Engine::Ui::IPointerClick {
public:
    struct SelectorIcon {
        static void Describe(Engine::Type<SelectorIcon>& type);

        AdditionalFunction AdditionalFunctionType() const { return additionalFunction; }
        const std::shared_ptr<Engine::Ui::Sprite>& Icon() const { return icon; }

        AdditionalFunction additionalFunction = AdditionalFunction::CHANGE_TRUCK;
        std::shared_ptr<Engine::Ui::Sprite> icon;
    };

    static void Describe(Engine::Type<Selector>& type);

    /// Anchors it over the truck and shows what a tap would do. Only a tap that can move something does anything.
    void Init(AdditionalFunction functionType, Physics::Trucks::Truck& truck, Engine::Camera* camera,
              Engine::Object* truckAddon);
    Engine::Event<>& OnClick() { return onClick; }
    Physics::Trucks::Truck* Truck() const { return truck.Get(); }
    AdditionalFunction FunctionType() const { return functionType; }

    void OnPointerClick(Engine::Ui::PointerEvent&) override { onClick.Raise(); }

private:
    void ChangeTruck();
    void Refuel();
    void Repair();
    void SetUpAgain();

    Engine::Ref<Engine::Ui::Image> actionIcon;
    Engine::Ref<Engine::Ui::Text> titleText;
    Engine::Ref<Engine::Ui::Text> addonCapacityText;
    std::vector<SelectorIcon> icons;
    std::shared_ptr<Engine::AudioClip> changeTruckAudioClip;
    std::shared_ptr<Engine::AudioClip> fuelAudioClip;
    std::shared_ptr<Engine::AudioClip> repairAudioClip;
    Engine::Event<> onClick;

    AdditionalFunction functionType = AdditionalFunction::CHANGE_TRUCK;
    Engine::Ref<Physics::Trucks::Truck> truck;
    Engine::Ref<Engine::Object> truckAddon;
    int fuelCapacity = 0;  ///< Whole litres, as at the set-up.
    int fuel = 0;
};

}  // namespace Korvane::Gui
