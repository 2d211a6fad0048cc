/*
 * Counts finished sub-objectives and unlocked trucks for the level-end screens, and decides
 * whether a result replaces the stored best.
 */
#include "frontend/level_end/level_statistics.h"

#include "trucks/control/trucks_manager.h"

namespace Korvane::Gui {

using Physics::Trucks::TrucksManager;

int CompletedCount(const Level::BonusObjective& objective) {
    const auto subs = objective.GetSubObjectives();
    return static_cast<int>(std::ranges::count_if(subs, [](const auto& sub) { return sub.IsCompleted(); }));
}

int UnlockedTruckCount() {
    const auto& trucks = TrucksManager::Instance();
    if (!trucks) {
        return 0;
    }
    return static_cast<int>(
        std::ranges::count_if(trucks->Trucks(), [](const auto& truck) { return truck && !truck->Locked(); }));
}

int TruckCount() {
    const auto& trucks = TrucksManager::Instance();
    return trucks ? static_cast<int>(trucks->Trucks().size()) : 0;
}

bool IsNewBest(int points, bool isHard, int bestPoints, bool isBestHard) {
    // A stored 0 counts as no best yet. Casual 300 loses to a hard 500 but beats a casual 500; an
    // equal score in the same mode changes nothing.
    return (isHard && !isBestHard) || bestPoints == 0 || (isHard == isBestHard && bestPoints > points);
}

}  // namespace Korvane::Gui
