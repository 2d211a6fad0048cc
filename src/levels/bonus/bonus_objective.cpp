/*
 * Looks up bonus goals in the current level and settles them. Each change first asks IsRunOpen and
 * whether the goal exists; FailWithHint and CompleteWithHint ask for an open goal too. The change
 * comes before the hint, and a star won in another run silences just the hint. EndOfLevelGoal
 * listens to the main objectives and completes its goal after the last.
 */
#include "levels/bonus/bonus_objective.h"

#include "levels/core/level_manager.h"
#include "levels/ports.h"

namespace Korvane::Level::Locator::BonusObjective {

bool IsCompletedInOtherRun(const Goal& goal) {
    LevelConfiguration* level = CurrentLevel();
    if (!level || level->Mode() != LevelMode::Challenge) {
        return false;
    }
    // The cast relies on the test above, which lets just the Challenge mode through.
    const std::vector<bool>& won =
        static_cast<ChallengeConfiguration&>(*level).ChallengeState().CompletedBonusObjectives();
    const int index = goal.Index();
    // The range is checked before indexing, as operator[] does not check it: index 3 against three
    // flags gives false.
    return index >= 0 && index < static_cast<int>(won.size()) && won[index];
}

Goal FindGoal(GoalType type) {
    LevelConfiguration* level = CurrentLevel();
    return level ? level->BonusObjectives().GetObjective(type) : Goal();
}

SubGoal FindSubGoal(GoalType type, int subObjectiveIndex) {
    LevelConfiguration* level = CurrentLevel();
    return level ? level->BonusObjectives().GetSubObjective(type, subObjectiveIndex) : SubGoal();
}

bool IsRunOpen() {
    const LevelConfiguration* level = CurrentLevel();
    return level && !level->IsSavesReset();
}

void ShowResultHint(const Goal& goal, bool failed) {
    if (goal.IsExist() && !IsCompletedInOtherRun(goal)) {
        Ports::ShowBonusHint(failed, goal.Configuration().DescriptionText());
    }
}

bool FailWithHint(const Goal& goal) {
    if (!IsRunOpen() || !goal.IsExist() || !goal.IsInProcess()) {
        return false;
    }
    goal.Fail();
    ShowResultHint(goal, true);
    return true;
}

bool CompleteWithHint(const Goal& goal) {
    if (!IsRunOpen() || !goal.IsExist() || !goal.IsInProcess()) {
        return false;
    }
    goal.Complete();
    ShowResultHint(goal, false);
    return true;
}

void CompleteUnguarded(const Goal& goal, bool showHint) {
    if (!IsRunOpen() || !goal.IsExist()) {
        return;  // Placed in a level without its goal: nothing to complete, and no hint to show.
    }
    goal.Complete();
    if (showHint) {
        ShowResultHint(goal, false);
    }
}

bool AreMainObjectivesCompleted() {
    LevelConfiguration* level = CurrentLevel();
    return level && level->MainObjectives().IsAllCompleted();
}

void EndOfLevelGoal::OnFirstFrame() {
    // Until this has run, goal is a default one that does not exist, so a main objective completed
    // earlier changes nothing here.
    goal = FindGoal(GoalKind());
}

void EndOfLevelGoal::OnEnable() {
    if (LevelConfiguration* level = CurrentLevel()) {
        level->MainObjectives().OnObjectiveCompleted.Add(this, &EndOfLevelGoal::OnMainObjectiveCompleted);
    }
}

void EndOfLevelGoal::OnDisable() {
    if (LevelConfiguration* level = CurrentLevel()) {
        level->MainObjectives().OnObjectiveCompleted.Remove(this, &EndOfLevelGoal::OnMainObjectiveCompleted);
    }
}

// Runs for each main objective completed, and gets past the first test at the last. A goal that
// Break has already failed is no longer in process and stays failed.
void EndOfLevelGoal::OnMainObjectiveCompleted() {
    if (!AreMainObjectivesCompleted() || !IsRunOpen()) {
        return;
    }
    if (goal.IsExist() && goal.IsInProcess()) {
        goal.Complete();
        OnCompletedAtEnd();
    }
}

}  // namespace Korvane::Level::Locator::BonusObjective
