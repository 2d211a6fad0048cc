// The base of every goal that a challenge step places in the world. The step activates and deactivates it; the goal
// reports itself through `DoComplete`, which counts only while it is active and undecided.
#pragma once

#include "engine/physics/collider.h"
#include "framework/services/save/save_keys.h"
#include "levels/locators/base.h"
#include "trucks/vehicle/truck.h"

namespace Korvane::Level::Locator {

class EventLocator : public Base {
public:
    static constexpr std::string_view saveKeyPostfix = "_event_locator_";

    /// What the progress store keeps of a goal.
    struct StateWrapper {
        static void Describe(Engine::Type<StateWrapper>& type);

        std::vector<bool> overlaysActiveStatus;  ///< One for each overlay: whether that object itself is active.
        bool isCompleted = false;
        bool isFailed = false;
        bool isActive = false;
    };

    static void Describe(Engine::Type<EventLocator>& type);

    Locator::Type Type() const final { return Locator::Type::Undefined; }

    virtual void Init() {}
    virtual void Destruct() {}

    void Activate();
    void Deactivate();
    void DoComplete();
    void DoFail();

    bool IsActive() const { return isActive; }
    bool IsCompleted() const { return isCompleted; }
    bool IsFailed() const { return isFailed; }
    /// Undecided, whether it is active or not.
    bool IsInProcess() const { return !isCompleted && !isFailed; }
    Engine::Vec3 Position() const;

    /// Under the key of step `orderIndex`, locator `locatorIndex`. The two numbers follow each other with nothing
    /// between them, which is the stored format: they stay apart only within ten steps or ten locators a step.
    static std::string SaveKey(int orderIndex, int locatorIndex);
    void OnBeforeSave(Vek::Services::ISaveKeys& save, int orderIndex, int locatorIndex) const;
    void OnAfterLoad(const Vek::Services::ISaveKeys& save, int orderIndex, int locatorIndex);

    Engine::Event<> OnCompleted;
    Engine::Event<> OnFailed;

protected:
    void SetOverlaysActive(bool value);
    void ShowOverlays() { SetOverlaysActive(true); }
    void HideOverlays() { SetOverlaysActive(false); }
    /// The truck whose body the collider belongs to; null for anything else.
    static Physics::Trucks::Truck* TruckOf(const Engine::Collider& collider);
    /// The collider belongs to the driven truck.
    static Physics::Trucks::Truck* ActiveTruckOf(const Engine::Collider& collider);

    std::vector<Engine::Ref<Engine::Object>> overlays;

private:
    bool isCompleted = false;
    bool isFailed = false;
    bool isActive = false;
};

/// The first part of every key that a challenge's script writes: "ChallengeState_" and the scene's name, in every mode.
std::string ChallengeSavePrefix();

/// The text of `id` in the player's language, with the texts of `args` put into its placeholders in upper case.
std::string LocalizeWithArgs(const std::string& id, std::span<const std::string> args);

/// True when `truck` carries every one of `addonsIds` among its placed add-ons.
bool HasPlacedAddons(const Physics::Trucks::Truck& truck, std::span<const std::string> addonsIds);

/// The first spawned truck whose object bears that name, which is its model's catalogue name; null for none.
Physics::Trucks::Truck* FirstTruckNamed(std::string_view name);

/// The catalogue name of a truck's model; empty for one that the catalogue lacks.
std::string TruckModelName(const Physics::Trucks::Truck& truck);

}  // namespace Korvane::Level::Locator
