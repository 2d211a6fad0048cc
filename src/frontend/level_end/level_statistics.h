// The numbers that the level-end screens show, worked out from the running level.
#pragma once

#include "frontend/single_player/level_card.h"
#include "levels/objectives/objectives.h"

namespace Korvane::Gui {

/// Fuel units burnt, cut towards zero.
inline int WholeFuel(float fuel) {
    return static_cast<int>(fuel);
}
/// Metres as kilometres.
inline float Kilometres(float metres) {
    return metres / 1000.0f;
}
int CompletedCount(const Level::BonusObjective& objective);
/// Of the level's trucks, those that are no longer locked, and all of them.
int UnlockedTruckCount();
int TruckCount();

/// Fewer points are better, and a hard result beats any casual one.
bool IsNewBest(int points, bool isHard, int bestPoints, bool isBestHard);

}  // namespace Korvane::Gui
