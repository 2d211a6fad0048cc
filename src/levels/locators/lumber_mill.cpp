/*
 * Reads its progress from one main sub-objective of the level and announces when that is
 * completed. The first frame keeps a copy of the sub-objective and subscribes to completions; one
 * that equals the copy queues a message and reports the objective's index. In between, a visit
 * hands a freshly read sub-objective to the menu and raises a nearby flag, which leaving lowers.
 */
#include "levels/locators/lumber_mill.h"

#include "framework/services/services_manager.h"
#include "levels/core/level_manager.h"
#include "levels/ports.h"

namespace Korvane::Level::Locator {

void LumberMill::Describe(Engine::Type<LumberMill>& type) {
    type.Base<PopUpTruckInteraction>()
        .Field("mainObjectiveIndex", &LumberMill::mainObjectiveIndex)
        .Field("mainSubObjectiveIndex", &LumberMill::mainSubObjectiveIndex)
        .Field("mapMarkerTemplate", &LumberMill::mapMarkerTemplate);
}

std::optional<MainSubObjective> LumberMill::SubObjective() const {
    LevelConfiguration* level = CurrentLevel();
    if (!level) {
        return std::nullopt;
    }
    const MainSubObjective sub = level->MainObjectives().GetSubObjective(mainObjectiveIndex, mainSubObjectiveIndex);
    return sub.IsExist() ? std::optional(sub) : std::nullopt;
}

bool LumberMill::IsCompleted() const {
    const std::optional<MainSubObjective> sub = SubObjective();
    return sub && sub->IsCompleted();
}

int LumberMill::RequiredPoints() const {
    const std::optional<MainSubObjective> sub = SubObjective();
    return sub ? sub->Configuration().completeValue : 0;
}

int LumberMill::Progress() const {
    const std::optional<MainSubObjective> sub = SubObjective();
    // With 10 points needed, a value of 12 reads as 10 and -1 reads as 0. The inner max keeps a
    // negative requirement from putting the upper bound below the lower one, which std::clamp does
    // not allow.
    return sub ? std::clamp(sub->Value(), 0, std::max(RequiredPoints(), 0)) : 0;
}

void LumberMill::OnFirstFrame() {
    if (LevelManager::Instance()) {
        lumberMillObjective = SubObjective();
        CurrentLevel()->MainObjectives().OnSubObjectiveCompleted.Add(this, &LumberMill::OnSubObjectiveCompleted);
    }
    PopUpTruckInteraction::OnFirstFrame();
}

void LumberMill::OnDestroy() {
    PopUpTruckInteraction::OnDestroy();
    TryAutoAction().Clear();
    // The level manager may already be gone when the mill is destroyed; then there is no event
    // left to unsubscribe from.
    if (LevelManager::Instance()) {
        CurrentLevel()->MainObjectives().OnSubObjectiveCompleted.Remove(this, &LumberMill::OnSubObjectiveCompleted);
    }
}

void LumberMill::Reached() {
    PopUpTruckInteraction::Reached();
    // Without a sub-objective the menu is handed nothing, but the mill still counts as nearby.
    if (const std::optional<MainSubObjective> sub = SubObjective()) {
        Ports::SetLumberMillMenuObjective(*sub);
    }
    Ports::SetLumberMillNearby(true);
}

void LumberMill::Leave() {
    PopUpTruckInteraction::Leave();
    Ports::SetLumberMillNearby(false);
}

void LumberMill::ShowPopup() {
    if (!IsAutoActionDone(TryAutoAction())) {
        PopUpTruckInteraction::ShowPopup();
    }
}

void LumberMill::OnSubObjectiveCompleted(MainSubObjective completed) {
    // Compared with the copy from the first frame, so another mill's completion is ignored. A mill
    // whose indices named nothing then has no copy and announces nothing.
    if (!lumberMillObjective || !completed.Equals(*lumberMillObjective)) {
        return;
    }
    Ports::ShowQueuedInfo(Vek::Services::Localize("game_objective_complete"));
    Ports::ReportLumberMillCompleted(mainObjectiveIndex);
}

}  // namespace Korvane::Level::Locator
