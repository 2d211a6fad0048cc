// A level's hint script: ordered steps that each wait for something the player does (open or close a menu, change
// truck, refuel, repair, winch, reach a goal...). The steps from the current one up to the next brakepoint form a
// group that waits together, while the hint panel shows the current step's texts; whichever step of the group is met
// moves the script on to the step after it. The script keeps its place in the progress store.
#pragma once

#include "levels/challenges/event_locator.h"
#include "levels/ports.h"
#include "trucks/addons/crane.h"

namespace Korvane::Level::Hints {

using Locator::EventLocator;

/// One text of a step: an id and the ids of its arguments.
struct HintData {
    static void Describe(Engine::Type<HintData>& type);

    std::string HintText() const { return Locator::LocalizeWithArgs(hintId, hintArgs); }

    std::string hintId;
    std::vector<std::string> hintArgs;
};

class HintStep : public Engine::Component {
public:
    struct StateWrapper {
        static void Describe(Engine::Type<StateWrapper>& type);

        bool isActive = false;
        bool isCompleted = false;
    };

    static void Describe(Engine::Type<HintStep>& type);

    bool IsBrakepoint() const { return isBrakepoint; }
    HintStep* WaitForCompletionStep() const { return waitForCompletionStep.Get(); }
    bool IsActive() const { return isActive; }
    void SetIsActive(bool value) { isActive = value; }
    bool IsCompleted() const { return isCompleted; }
    bool IsDirty() const { return isActive || isCompleted; }

    /// Each kind watches for its condition from `Init` and stops in `Destruct`, which must also accept a step that
    /// was never initialised.
    virtual void Init() {}
    virtual void Destruct() {}

    void Activate();
    void Deactivate();
    /// Only while active; an active step that is already completed completes again.
    void DoComplete();
    void ShowHint();
    void HideHint();
    std::size_t ShownHintsCount() const { return hints.size(); }

    void OnBeforeSave(Vek::Services::ISaveKeys& save, int index) const;
    void OnAfterLoad(const Vek::Services::ISaveKeys& save, int index);

    Engine::Event<HintStep&> OnCompleted;

protected:
    std::vector<Ports::HintHandle> hints;

private:
    bool isBrakepoint = false;
    Engine::Ref<HintStep> waitForCompletionStep;
    std::vector<HintData> hintsDatas;
    bool isActive = false;
    bool isCompleted = false;
};

/// The driven truck's crane has both its anchors pushed out and turned down.
class ActivateAnchors final : public HintStep {
public:
    static void Describe(Engine::Type<ActivateAnchors>& type) { type.Base<HintStep>(); }

    void Init() override;
    void Destruct() override;

private:
    void ReadTruck();
    Engine::Routine Watch();

    Engine::Ref<Physics::Trucks::Truck> truck;
    Engine::Ref<Physics::Trucks::Crane> crane;
};

/// The player switches to the truck of that name.
class ChangeTruck final : public HintStep {
public:
    static void Describe(Engine::Type<ChangeTruck>& type);

    void Init() override;
    void Destruct() override;

private:
    void OnActiveTruckChanged();

    std::string truckAssetName;
};

/// A menu of that name is shown, hidden or closed.
class MenuStep : public HintStep {
public:
    static void Describe(Engine::Type<MenuStep>& type);

    void Init() override;
    void Destruct() override;

protected:
    virtual Engine::Event<const std::string&>* WatchedEvent() const = 0;

private:
    void OnMenu(const std::string& name);

    std::string menuName;
};

class ShowMenu final : public MenuStep {
public:
    static void Describe(Engine::Type<ShowMenu>& type) { type.Base<MenuStep>(); }

private:
    Engine::Event<const std::string&>* WatchedEvent() const override { return Ports::MenuShowedEvent(); }
};

class HideMenu final : public MenuStep {
public:
    static void Describe(Engine::Type<HideMenu>& type) { type.Base<MenuStep>(); }

private:
    Engine::Event<const std::string&>* WatchedEvent() const override { return Ports::MenuHiddenEvent(); }
};

class CloseMenu final : public MenuStep {
public:
    static void Describe(Engine::Type<CloseMenu>& type) { type.Base<MenuStep>(); }

private:
    Engine::Event<const std::string&>* WatchedEvent() const override { return Ports::MenuClosedEvent(); }
};

/// One or all of a set of challenge goals completes.
class CompleteFromGroupLocators : public HintStep {
public:
    static void Describe(Engine::Type<CompleteFromGroupLocators>& type);

    void Init() override;
    void Destruct() override;

protected:
    virtual bool IsMet() const = 0;

    std::vector<Engine::Ref<EventLocator>> locators;

private:
    void OnLocatorCompleted();
};

class CompleteAnyFromGroupLocators final : public CompleteFromGroupLocators {
public:
    static void Describe(Engine::Type<CompleteAnyFromGroupLocators>& type) { type.Base<CompleteFromGroupLocators>(); }

private:
    bool IsMet() const override { return true; }
};

/// Goals completed before the step became active count, but only the completion of one of them looks.
class CompleteGroupLocators final : public CompleteFromGroupLocators {
public:
    static void Describe(Engine::Type<CompleteGroupLocators>& type) { type.Base<CompleteFromGroupLocators>(); }

private:
    bool IsMet() const override;
};

class CompleteLocator final : public HintStep {
public:
    static void Describe(Engine::Type<CompleteLocator>& type);

    void Init() override;
    void Destruct() override;

private:
    void OnLocatorCompleted() { DoComplete(); }

    Engine::Ref<EventLocator> locator;
};

/// A winch takes hold of a truck.
class HookUpTrucks final : public HintStep {
public:
    static void Describe(Engine::Type<HookUpTrucks>& type) { type.Base<HintStep>(); }

    void Init() override;
    void Destruct() override;

private:
    void OnWinchCreated();
};

/// The add-on tanks of the driven truck hold more than when the step began, or when the truck was changed.
class RefuelAddon final : public HintStep {
public:
    static void Describe(Engine::Type<RefuelAddon>& type) { type.Base<HintStep>(); }

    void Init() override;
    void Destruct() override;

private:
    void ReadTruck();
    float FuelSum() const;
    Engine::Routine Watch();

    Engine::Ref<Physics::Trucks::Truck> truck;
    std::vector<Engine::Ref<Physics::Trucks::TruckAddon>> addons;
    float fuelSum = -1.0f;
};

/// The named truck's tank holds more than when the step began.
class RefuelTruck final : public HintStep {
public:
    static void Describe(Engine::Type<RefuelTruck>& type);

    void Init() override;
    void Destruct() override;

private:
    void OnFuelChanged(float current);

    std::string truckAssetName;
    Engine::Ref<Physics::Trucks::Truck> truck;
    float currentFuel = -1.0f;
};

/// The named truck is repaired a little.
class RepairTruck final : public HintStep {
public:
    static void Describe(Engine::Type<RepairTruck>& type);

    void Init() override;
    void Destruct() override;

private:
    void OnDamageChanged(int delta);

    std::string truckAssetName;
    Engine::Ref<Physics::Trucks::Truck> truck;
};

class HintsOrder final : public Engine::Component {
public:
    static constexpr std::string_view saveKeyPostfix = "_hints_order";

    static void Describe(Engine::Type<HintsOrder>& type);

    int CurrentStepIndex() const { return currentStepIdx; }
    HintStep* CurrentStep() const;
    const std::vector<Engine::Ref<HintStep>>& Steps() const { return order; }

    void UpdateStep(int stepIdx);
    virtual void Complete() {}

    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void OnCompletedHandler(HintStep& step);
    void OnBeforeSave(Vek::Services::ISaveKeys& save);
    void OnAfterLoad(Vek::Services::ISaveKeys& save);
    void LeaveGroup();
    void EnterGroup();

    std::vector<Engine::Ref<HintStep>> order;
    int currentStepIdx = 0;
    /// A step may be met while its group is being entered; the move it asks for waits until the walk is over.
    bool isUpdating = false;
    std::optional<int> pendingStepIdx;
};

/// Puts a route on the map when a hint step completes.
class AddWorldNavigationPath final : public Engine::Component {
public:
    static void Describe(Engine::Type<AddWorldNavigationPath>& type);

    void OnWake() override;
    void OnDestroy() override;

private:
    void OnStepCompleted();

    Engine::Ref<HintStep> hintStep;
    std::vector<Engine::Vec2> points;  ///< World X and Z.
};

}  // namespace Korvane::Level::Hints
