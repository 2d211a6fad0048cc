// What every bonus locator shares: it finds its goal among the level's bonus objectives, completes or fails it only
// while the goal is still open, tells the player with a bonus hint unless that star was already won in an earlier
// run of the challenge, and (for the goals that hold unless broken) completes it once the last main objective is done.
//
// The locators keep no progress of their own; the goal's value in the objectives engine is the truth, and it is saved
// with the level.
#pragma once

#include "levels/locators/base.h"
#include "levels/objectives/objectives.h"

namespace Korvane::Level::Locator::BonusObjective {

using Goal = Level::BonusObjective;
using SubGoal = Level::BonusSubObjective;
using GoalType = LevelBonusObjectives::ObjectiveType;

/// True only in a challenge whose record of earlier runs marks `goal`'s star as won. Never fails: outside a level or a
/// challenge, with no record or an index outside it, the answer is false.
bool IsCompletedInOtherRun(const Goal& goal);

/// The first goal of that type in the running level; one that does not exist outside a level or when it has none.
Goal FindGoal(GoalType type);
SubGoal FindSubGoal(GoalType type, int subObjectiveIndex);

/// Whether the level's run can still change its goals. Once a finished or failed run has had its saves reset, its
/// objectives are back at their start; a goal acted on then would fail or complete again for a run that is over.
bool IsRunOpen();

/// The bonus hint with the goal's description, unless the star was won in another run.
void ShowResultHint(const Goal& goal, bool failed);

/// Fails the goal, with the failure hint, when it exists and is still open. True when it did.
bool FailWithHint(const Goal& goal);
/// Completes the goal, with the completion hint, when it exists and is still open. True when it did.
bool CompleteWithHint(const Goal& goal);
/// Completes it and shows the hint without asking whether it is open; completing a settled goal changes nothing, so
/// only the hint tells the difference. For the goals that are placed only in levels that have them.
void CompleteUnguarded(const Goal& goal, bool showHint);

/// A bonus locator whose goal holds unless a rule is broken: while it is enabled, the last main objective completed
/// completes its goal, silently.
class EndOfLevelGoal : public Base {
public:
    Locator::Type Type() const override { return Locator::Type::BonusObjective; }

    /// The handle taken at the first frame; one that does not exist before.
    const Goal& Objective() const { return goal; }

    void OnFirstFrame() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    /// The goal type that the locator drives.
    virtual GoalType GoalKind() const = 0;
    /// Called when the level's main objectives are all completed and the goal was completed by that. Nothing by
    /// default.
    virtual void OnCompletedAtEnd() {}
    /// The rule was broken: fails the goal with its hint when it is still open. True when it did.
    bool Break() { return FailWithHint(goal); }

    Goal goal;

private:
    void OnMainObjectiveCompleted();
};

/// The handler of a main objective completed, for those that bind their own: whether all of them are done.
bool AreMainObjectivesCompleted();

}  // namespace Korvane::Level::Locator::BonusObjective
