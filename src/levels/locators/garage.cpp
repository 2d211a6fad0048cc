/*
 * Derives a locator's lock state, on demand, from one sub-objective of the garages bonus
 * objective, and services the active truck when the popup is due. A locked garage passes its
 * sub-objective to the menu when reached; the completion of that sub-objective closes the menu and
 * runs the whole visit again. While enabled, the garage also listens for the completion of the
 * bonus objective as a whole and records it in the single player state.
 */
#include "levels/locators/garage.h"

#include "framework/services/services_manager.h"
#include "levels/core/level_manager.h"
#include "levels/ports.h"
#include "terrain/environment/audio_manager.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Level::Locator {

using Vek::Services::Localize;
using ObjectiveType = LevelBonusObjectives::ObjectiveType;

void Garage::Describe(Engine::Type<Garage>& type) {
    type.Base<PopUpTruckInteraction>().Field("subObjectiveIndex", &Garage::subObjectiveIndex);
    type.Field("fuelFillClip", &Garage::fuelFillClip).Field("mapMarkerTemplate", &Garage::mapMarkerTemplate);
}

AutoActionHook& Garage::TryAutoAction() {
    return AutoActionHookOf<Garage>();
}

std::optional<BonusSubObjective> Garage::SubObjective() const {
    LevelConfiguration* level = CurrentLevel();
    if (!level) {
        return std::nullopt;
    }
    // The result is tested with IsExist, so an index that names nothing becomes nullopt. Callers
    // then read it as an open garage that needs zero points and has zero progress.
    const BonusSubObjective sub = level->BonusObjectives().GetSubObjective(ObjectiveType::Garages, subObjectiveIndex);
    return sub.IsExist() ? std::optional(sub) : std::nullopt;
}

bool Garage::IsLocked() const {
    const std::optional<BonusSubObjective> sub = SubObjective();
    return sub && !sub->IsCompleted();
}

int Garage::RequiredGaragePoints() const {
    const std::optional<BonusSubObjective> sub = SubObjective();
    return sub ? sub->Configuration().completeValue : 0;
}

int Garage::Progress() const {
    const std::optional<BonusSubObjective> sub = SubObjective();
    return sub ? sub->Value() : 0;
}

void Garage::TruckRepair(Physics::Trucks::Truck& truck) const {
    if (IsLocked()) {
        return;
    }
    std::string message;
    Physics::Trucks::DamageData& damage = truck.DamageData();
    if (!damage.IsEmpty()) {
        // The damage value goes into the text before SetEmpty clears it. The line break separates
        // it from the fuel line that may follow.
        message += fmt::format("<nobr>{}</nobr>\r\n",
                               fmt::format(fmt::runtime(Localize("game_damage_repaired")), damage.Value()));
        damage.SetEmpty();  // The engine's power follows at its next step.
    }
    Physics::Trucks::TruckFuel& fuel = truck.Fuel();
    // The smaller limit wins: a capacity of 120 gives a target of 120, a capacity of 300 gives
    // 200. A tank at 250 of 300 is not drained, because the test below needs a target above the
    // current level.
    const float target = std::min(fuelRefuelMaxValue, fuel.Capacity());
    if (target > fuel.Current()) {
        // Rounded up for the message only, and worked out before SetCurrent changes the level:
        // going from 150.5 to 200 reports 50, and a top-up of 0.2 reports 1 instead of 0.
        const int added = static_cast<int>(std::ceil(target - fuel.Current()));
        message += fmt::format("<nobr>{}</nobr>", fmt::format(fmt::runtime(Localize("game_fuel_fueled")), added));
        fuel.SetCurrent(target);
        if (const auto& audio = Audio::AudioManager::Instance()) {
            audio->PlayGameSound(fuelFillClip);
        }
    }
    // An undamaged truck with enough fuel leaves the text empty, so no message is queued.
    if (!message.empty()) {
        Ports::ShowQueuedMessageAt(message, truck.Owner().Position());
    }
}

void Garage::Reached() {
    PopUpTruckInteraction::Reached();
    if (IsLocked()) {
        // The garage menu takes the points towards this garage's sub-objective once it exists.
        if (LevelConfiguration* level = CurrentLevel()) {
            level->BonusObjectives().OnSubObjectiveCompleted.Add(this, &Garage::OnSubObjectiveCompleted);
        }
        if (const std::optional<BonusSubObjective> sub = SubObjective()) {
            Ports::SetGarageMenuObjective(*sub);
        }
    }
}

void Garage::OnSubObjectiveCompleted(BonusSubObjective completed) {
    // The event can report other sub-objectives too; only a completion equal to this garage's own
    // goes further.
    const std::optional<BonusSubObjective> own = SubObjective();
    if (!own || !completed.Equals(*own)) {
        return;
    }
    if (Ports::IsMenuShowing(garageMenuName)) {
        Ports::CloseMenu(garageMenuName);
    }
    // The visit restarts from the beginning because the lock state decides its course: once the
    // sub-objective reads as completed, MenuName gives the add-ons menu and TruckRepair no longer
    // returns early.
    Leave();
    Reached();
    ShowPopup();
}

void Garage::ShowPopup() {
    // Only a locked garage lets its menu hand over the garage points without opening.
    if (!IsLocked() || !IsAutoActionDone(TryAutoAction())) {
        PopUpTruckInteraction::ShowPopup();
    }
    if (Physics::Trucks::Truck* truck = Physics::Trucks::FindActiveTruck()) {
        TruckRepair(*truck);
        RepairAddonsRecovery(*truck);
    }
}

// Also at a locked garage.
void Garage::RepairAddonsRecovery(Physics::Trucks::Truck& truck) {
    for (const Engine::Ref<Physics::Trucks::TruckAddon>& addon : truck.AddonsManager().PlacedAddons()) {
        // The entry can be null, and an add-on with no repair capacity has nothing to fill.
        if (addon && addon->RepairCapacity() > 0) {
            addon->SetRepair(addon->RepairCapacity());
        }
    }
}

void Garage::OnEnable() {
    PopUpTruckInteraction::OnEnable();
    if (LevelConfiguration* level = CurrentLevel()) {
        level->BonusObjectives().OnObjectiveCompleted.Add(this, &Garage::OnBonusObjectiveCompleted);
    }
}

void Garage::OnDisable() {
    PopUpTruckInteraction::OnDisable();
    if (LevelConfiguration* level = CurrentLevel()) {
        level->BonusObjectives().OnObjectiveCompleted.Remove(this, &Garage::OnBonusObjectiveCompleted);
    }
}

void Garage::OnBonusObjectiveCompleted(Level::BonusObjective objective) {
    LevelConfiguration* level = CurrentLevel();
    // The mode test is what makes the cast below valid, since only a single player level has this
    // configuration type. Other modes ignore the event.
    if (level && objective.Configuration().Type() == ObjectiveType::Garages &&
        level->Mode() == LevelMode::SinglePlayer) {
        static_cast<SinglePlayerConfiguration&>(*level).SingleState().SetUnlockAllGarages(true);
    }
}

std::vector<Garage*> UnlockedGarages(std::span<Base* const> locators) {
    std::vector<Garage*> garages = LocatorsOf<Garage>(locators, Locator::Type::Garage);
    // The lock is read at the time of the call, so the result is a snapshot: a garage that opens
    // later appears only when the list is built again.
    std::erase_if(garages, [](const Garage* garage) { return garage->IsLocked(); });
    return garages;
}

}  // namespace Korvane::Level::Locator
