// The locators that trucks drive into: a trigger that knows which trucks stand in it, and the service-station
// behaviour built on it. When the player's truck drives in, a station engages (one in the whole level at a time),
// announces its menu on the HUD and opens it once the truck stands still; driving on closes it again.
#pragma once

#include "engine/physics/listeners.h"
#include "engine/ui/graphics/canvas_group.h"
#include "engine/ui/text/text.h"
#include "levels/locators/auto_action_hook.h"
#include "levels/locators/base.h"
#include "trucks/vehicle/truck.h"

namespace Korvane::Level::Locator {

class TruckInteraction : public Base, public Engine::TriggerListener {
public:
    using Truck = Physics::Trucks::Truck;

    /// The trucks in the trigger.
    const std::vector<Engine::Ref<Truck>>& TrucksInside() const { return trucks; }
    bool IsInside(const Truck& truck) const;

    void OnTriggerEnter(Engine::Collider& own, Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& own, Engine::Collider& other) override;

protected:
    virtual void OnTruckEnter(Truck& truck) = 0;
    virtual void OnTruckExit(Truck& truck) = 0;
    /// Forgets it, and calls `OnTruckExit` if it was inside.
    void Forget(Truck& truck);

    std::vector<Engine::Ref<Truck>> trucks;
};

class PopUpTruckInteraction : public TruckInteraction {
public:
    /// Seconds of game time between checks whether the popup is to open or close.
    static constexpr float checkInterval = 0.5f;
    static constexpr float fadeSeconds = 0.5f;

    static void Describe(Engine::Type<PopUpTruckInteraction>& type);

    /// True while some station is engaged with the active truck: the one lock that lets one station at a time engage.
    static bool IsAnyTruckInteractionReached();
    /// Works out the engagement afresh, for a locator that has been reset.
    void ForceLeave();

    void OnFirstFrame() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    /// The menu that engaging announces on the HUD.
    virtual std::string MenuName() const = 0;
    /// Whether leaving clears the HUD's menu name whatever it is, rather than only when it is this station's.
    virtual bool IsLeaveClearingAnyMenuName() const { return true; }
    /// The colour property of the ground overlay's material.
    virtual std::string_view OverlayColorProperty() const { return "Color_A3BD1E6D"; }
    /// The text id that the station's label shows; empty for a station that has no label.
    virtual std::string_view LabelTextId() const { return {}; }
    /// Whether the station's menu handler did the service by itself. It is offered that only in a level that is
    /// neither hard nor the tutorial; when it answers true, the popup stays closed.
    static bool IsAutoActionDone(const AutoActionHook& hook);

    void OnTruckEnter(Truck& truck) override;
    void OnTruckExit(Truck& truck) override;
    virtual void Reached();
    virtual void Leave();
    virtual void ShowPopup();
    virtual void HidePopup();

    bool canBeOpenPopupMenu = false;  ///< The engagement came from driving in, so the popup may open by itself.
    Engine::Ref<Truck> currentTruck;

private:
    Engine::Routine WaitForOtherTruckInteractionRoutine(Engine::Ref<Truck> truck);
    Engine::Routine ProcessReachedRoutine();
    void Engage(Truck& truck);
    void StartWatch();
    void StopWatch();
    void OnActiveTruckChanged();
    void RemoveTruck(Truck& truck);
    void Present(bool isReached);

    Engine::Ref<Engine::Object> overlay;
    Engine::Ref<Engine::Ui::CanvasGroup> billboardCanvasGroup;
    Engine::Ref<Engine::Ui::Text> labelText;
    Engine::RoutineHandle processReachedRoutine;
    Engine::RoutineHandle waitForOtherTruckInteractionRoutine;
};

}  // namespace Korvane::Level::Locator
