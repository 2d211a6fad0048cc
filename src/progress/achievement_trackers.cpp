// The achievements that build up over time: each has a routine on the manager that samples the trucks, the winch and
// the ground once a frame or once a physics step, and ends itself when its situation is over. A routine ends by
// returning right after it stopped or completed its own kind, since the stop takes effect at its next wait.
#include <limits>

#include "levels/core/level_manager.h"
#include "levels/locators/truck_interaction.h"
#include "progress/achievements_manager.h"
#include "terrain/world/terrain_world.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/winch/winch_manager.h"

namespace Korvane::Achievements {

using namespace Engine;
using Physics::Trucks::FindActiveTruck;
using Physics::Trucks::TruckControl;
using Physics::Trucks::TrucksManager;
using Physics::Trucks::WinchManager;

namespace {

/// Three quarters of a turn.
constexpr float carChaseRoll = 4.712389f;
/// A roll that calms down for longer than this starts counting afresh.
constexpr float carChaseCalmSeconds = 4.0f;
// Length of the watch: DiverTracker gives up once its summed frame times reach this.
constexpr float diverSeconds = 8.0f;
// The truck's WaterDamageDelay must rise above this; exactly 3 is not enough.
constexpr float diverDrySeconds = 3.0f;
// Water surface height minus ground height must exceed this for a spot to count as deep.
constexpr float fishermanDepth = 1.0f;
// Gap wanted under a wheel, on top of its radius, before it counts as off the ground.
constexpr float carriedClearance = 0.5f;
// Greatest distance between the two trucks' positions, height included; a truck at exactly 8 is
// still in reach.
constexpr float carriedReach = 8.0f;

// Drops the height (y), so distances taken between results are measured on the map plane.
Vec2 Ground(const Vec3& position) {
    return {position.x, position.z};
}

// Length of the whole velocity vector, so falling and sliding count as well as driving.
float Speed(const AchievementsManager::Truck& truck) {
    return glm::length(truck.Chassis().Velocity());
}

bool IsAccelerating() {
    const auto& control = TruckControl::Instance();
    return control && control->IsAccelerating();
}

AchievementsManager::Truck* TruckOf(const Ref<Physics::Trucks::WinchSocket>& socket) {
    return socket ? socket->AssociatedTruck() : nullptr;
}

// One addon with a log is enough. Null addons are skipped, and a truck without addons carries
// nothing.
bool CarriesLogs(const AchievementsManager::Truck& truck) {
    return std::ranges::any_of(
        truck.AddonsManager().PlacedAddons(),
        [](const Ref<AchievementsManager::TruckAddon>& addon) { return addon && addon->IsHasPlacedLog(); });
}

/// Whether both trucks stand in one and the same log station of the running level.
bool AtOneLogStation(const AchievementsManager::Truck& first, const AchievementsManager::Truck& second) {
    const auto& level = Level::LevelManager::Instance();
    if (!level) {
        return false;
    }
    const std::vector<Level::Locator::Base*> locators = level->Locators();
    return std::ranges::any_of(
        Level::Locator::LocatorsOf<Level::Locator::TruckInteraction>(locators, Level::Locator::Type::LogStation),
        [&](const Level::Locator::TruckInteraction* station) {
            // The same station must hold both trucks; two trucks in two different stations do not
            // match.
            return station->IsInside(first) && station->IsInside(second);
        });
}

}  // namespace

// Sums the distance the winched truck is dragged. The sum goes into the achievement's own record
// and is not cleared here, so separate pulls add up.
Routine AchievementsManager::DavidTracker() {
    for (;;) {
        const auto& control = TruckControl::Instance();
        const Truck* target = Truck::GetWinchTruck();
        // The null test on control comes first, so the winch mode is not asked of a missing
        // instance.
        if (!control || control->IsWinchDriveMode() || Find(AchievementType::DAVID)->IsCompleted() || !target) {
            StopAchievementTracking(AchievementType::DAVID);
            co_return;
        }
        // Speeds up to 0.0001 add nothing, so a truck that all but rests does not creep towards
        // the goal.
        if (const float speed = Speed(*target); speed > 0.0001f) {
            AchievementData& david = *Find(AchievementType::DAVID);
            // SetValue completes the achievement by itself at capacity; the next pass then sees
            // IsCompleted and ends the routine. At speed 2 and a step of 0.02 one pass adds 0.04.
            david.SetValue(david.Value() + speed * Time::step);
        }
        co_await NextStep();
    }
}

// Integrates the truck's roll rate into an angle. The sum is signed, so rolling back the other way
// cancels what was gathered: 3 radians to one side and 2 back leave 1.
Routine AchievementsManager::CarChaseTracker() {
    float rollAccumulator = 0.0f;
    float rollResetTimer = 0.0f;
    // The wait sits in the loop header so that each continue below still passes through it; a
    // continue that skipped the wait would spin without end.
    for (;; co_await NextStep()) {
        if (Find(AchievementType::CAR_CHASE)->IsCompleted()) {
            StopAchievementTracking(AchievementType::CAR_CHASE);
            co_return;
        }
        const Truck* truck = FindActiveTruck();
        if (!truck) {
            continue;
        }
        const Vec3 spin = truck->Chassis().AngularVelocity();
        // The dot product keeps just the spin around the truck's forward axis; turning and
        // pitching drop out.
        const float roll = glm::dot(spin, truck->Chassis().Owner().Forward());
        rollAccumulator += roll * Time::step;
        if (glm::length(spin) < 0.1f || std::abs(roll) < 0.1f) {
            rollResetTimer += Time::step;
            // The timer is not cleared here, so the sum is held at zero on each further calm step
            // until a real roll sets the timer back. A shorter calm keeps the sum: 2 radians, a
            // pause of 3 seconds and 3 more radians make 5, which passes the limit.
            if (rollResetTimer > carChaseCalmSeconds) {
                rollAccumulator = 0.0f;
                continue;
            }
        } else {
            rollResetTimer = 0.0f;
        }
        // The absolute value accepts a roll to either side.
        if (std::abs(rollAccumulator) > carChaseRoll) {
            CompleteAchievement(AchievementType::CAR_CHASE);
            co_return;
        }
    }
}

// Measures the fuel burnt during one unbroken hold of the accelerator by comparing the level from
// frame to frame.
Routine AchievementsManager::RiseOfMachinesTracker() {
    // Marks that no earlier sample exists. The first frame of a hold just records the level: 50,
    // 49.5 and 49 add 0, 0.5 and 0.5.
    constexpr float none = std::numeric_limits<float>::max();
    float prevFuel = none;
    for (;; co_await EndOfFrame()) {
        AchievementData& rise = *Find(AchievementType::RISE_OF_MACHINES);
        if (rise.IsCompleted()) {
            StopAchievementTracking(AchievementType::RISE_OF_MACHINES);
            co_return;
        }
        const Truck* truck = FindActiveTruck();
        if (!truck) {
            continue;
        }
        if (IsAccelerating()) {
            const float current = truck->Fuel().Current();
            if (prevFuel != none) {
                // Refuelling during a hold makes the difference negative; the max turns that into
                // zero, so it takes nothing away from the progress.
                rise.SetValue(rise.Value() + std::max(prevFuel - current, 0.0f));
            }
            prevFuel = current;
        } else {
            // Letting go of the accelerator loses what one hold has burnt.
            rise.SetValue(0.0f);
            prevFuel = none;
        }
    }
}

// Completes once the hooked truck stands where the water is no longer deep. The depth at the start
// is not tested here, so the routine relies on being started for a truck in deep water.
Routine AchievementsManager::FishermanTracker() {
    // Only the truck that was hooked in deep water counts: a later winch to another truck ends the watch.
    const Ref<Truck> fished = Truck::GetWinchTruck();
    for (;;) {
        if (Find(AchievementType::FISHERMAN)->IsCompleted()) {
            StopAchievementTracking(AchievementType::FISHERMAN);
            co_return;
        }
        const Truck* target = Truck::GetWinchTruck();
        // Releasing the winch does not end the watch; hooking the same truck again resumes it. The
        // waits are needed before the continue because this loop's header has none.
        if (!target) {
            co_await EndOfFrame();
            co_await EndOfFrame();
            continue;
        }
        if (target != fished.Get()) {
            StopAchievementTracking(AchievementType::FISHERMAN);
            co_return;
        }
        if (const auto& terrain = GameTerrain::TerrainWorld::Instance()) {
            const Vec2 ground = Ground(target->Owner().Position());
            // With water at 5, ground at 3.5 gives a depth of 1.5 and the flag is 1; ground at 4.2
            // gives 0.8, the flag is 0 and the achievement completes.
            const float isDeep =
                terrain->GetWaterHeight(ground) - terrain->GetHeight(ground) > fishermanDepth ? 1.0f : 0.0f;
            if (isDeep < 0.2f) {
                CompleteAchievement(AchievementType::FISHERMAN);
                co_return;
            }
        }
        co_await EndOfFrame();
    }
}

Routine AchievementsManager::DiverTracker() {
    float diveTimer = 0.0f;
    for (bool isFirst = true;; isFirst = false, co_await EndOfFrame()) {
        if (!isFirst && diveTimer >= diverSeconds) {
            StopAchievementTracking(AchievementType::DIVER);
            co_return;
        }
        // Time runs on even while there is no active truck, because this comes before that test.
        diveTimer += Time::Delta();
        const Truck* truck = FindActiveTruck();
        if (!truck) {
            continue;
        }
        if (!truck->IsEngineEnabled(true) || truck->IsWinch()) {
            // A stopped engine or a winch in use spoils the attempt. The largest float makes the
            // time test at the top of the next pass end the routine.
            diveTimer = std::numeric_limits<float>::max();
        } else if (truck->DamageData().WaterDamageDelay() > diverDrySeconds) {
            CompleteAchievement(AchievementType::DIVER);
            co_return;
        }
    }
}

// Sums the distance the active truck moves while the handbrake is on. Releasing the brake ends the
// routine but leaves the sum in the record for the next time.
Routine AchievementsManager::SisyphusTracker() {
    for (;; co_await EndOfFrame()) {
        const auto& control = TruckControl::Instance();
        AchievementData& sisyphus = *Find(AchievementType::SISYPHUS);
        if (!control || !control->IsHanbrakeEnabled() || sisyphus.IsCompleted()) {
            StopAchievementTracking(AchievementType::SISYPHUS);
            co_return;
        }
        if (const Truck* truck = FindActiveTruck()) {
            if (const float speed = Speed(*truck); speed > 0.0001f) {
                // Uses the frame's time, not the physics step, because this loop waits for frames.
                sisyphus.SetValue(sisyphus.Value() + speed * Time::Delta());
            }
        }
    }
}

// Sums the distance travelled by whichever truck is active, so changing trucks does not interrupt
// it. Completion is the one thing that ends the loop from within.
Routine AchievementsManager::DriverTracker() {
    for (;; co_await EndOfFrame()) {
        AchievementData& driver = *Find(AchievementType::DRIVER);
        if (driver.IsCompleted()) {
            StopAchievementTracking(AchievementType::DRIVER);
            co_return;
        }
        if (const Truck* truck = FindActiveTruck()) {
            driver.SetValue(driver.Value() + Speed(*truck) * Time::Delta());
        }
    }
}

// Keeps the level's careful driving flag and does not complete the achievement itself.
Routine AchievementsManager::DriveCareFullyTracker() {
    // Without the level's flags there is nothing to keep the care in: the routine ends before it waits.
    if (!levelAchievementStats) {
        StopAchievementTracking(AchievementType::DRIVE_CAREFULLY);
        co_return;
    }
    co_await EndOfFrame();
    const Ref<Truck> truck = FindActiveTruck();
    // Tested again because the level's flags may have gone during the wait.
    if (!levelAchievementStats || !truck) {
        StopAchievementTracking(AchievementType::DRIVE_CAREFULLY);
        co_return;
    }
    // Damage from before the start is forgiven: a truck that begins at 40 fails at 41, not at 40.
    const int currentDamage = truck->DamageData().Value();
    levelAchievementStats->SetIsCarefulDriving(true);
    for (;; co_await EndOfFrame()) {
        if (!levelAchievementStats->IsCarefulDriving() || Find(AchievementType::DRIVE_CAREFULLY)->IsCompleted()) {
            StopAchievementTracking(AchievementType::DRIVE_CAREFULLY);
            co_return;
        }
        // If the truck is gone and none is active, both sides of the comparison are null and
        // equal, so the separate null test must come before the damage is read. The cleared flag
        // ends the routine on the next pass.
        if (FindActiveTruck() != truck.Get() || !truck || truck->DamageData().Value() > currentDamage) {
            levelAchievementStats->SetIsCarefulDriving(false);
        }
    }
}

Routine AchievementsManager::RescueTracker() {
    const Ref<Truck> truck = FindActiveTruck();
    // Gathered once, before the loop, so later steps measure distances without walking the level's
    // locators again. Without a current level the list stays empty.
    std::vector<Vec2> garages;
    if (const Level::LevelConfiguration* level = Level::CurrentLevel()) {
        for (const Level::Locator::Base* locator : level->Locators()) {
            if (locator && locator->Type() == Level::Locator::Type::Garage) {
                garages.push_back(Ground(locator->Owner().Position()));
            }
        }
    }
    const bool isFarFromGarage =
        truck && std::ranges::any_of(garages, [&](const Vec2& garage) {
            return glm::distance(garage, Ground(truck->Owner().Position())) > garageMinDistance;
        });
    // An empty garage list or a missing truck also leads here, since any_of over nothing is false.
    if (!isFarFromGarage) {
        StopAchievementTracking(AchievementType::RESCUE);
        co_return;
    }
    for (;; co_await NextStep()) {
        const Truck* wreck = Truck::GetWinchTruck();
        // A truck that takes no damage is never a wreck.
        if (!truck || !truck->IsWinch() || !wreck || wreck->DamageData().Capacity() <= 0 ||
            !wreck->DamageData().IsFull()) {
            StopAchievementTracking(AchievementType::RESCUE);
            co_return;
        }
        // The wreck's position decides, not that of the truck pulling it.
        const Vec2 at = Ground(wreck->Owner().Position());
        if (std::ranges::any_of(garages,
                                [&](const Vec2& garage) { return glm::distance(garage, at) < rescueGarageDistance; })) {
            CompleteAchievement(AchievementType::RESCUE);
            co_return;
        }
    }
}

// Sums the distance that nearby trucks of certain names travel while they are held off the ground.
// Each carried truck adds its own share, so two at once count double.
Routine AchievementsManager::CarrierTracker() {
    for (;; co_await NextStep()) {
        AchievementData& carrier = *Find(AchievementType::CARRIER);
        if (carrier.IsCompleted()) {
            StopAchievementTracking(AchievementType::CARRIER);
            co_return;
        }
        const Truck* active = FindActiveTruck();
        const auto& trucks = TrucksManager::Instance();
        const auto& terrain = GameTerrain::TerrainWorld::Instance();
        if (!active || !trucks || !terrain) {
            continue;
        }
        for (const Ref<Truck>& candidate : trucks->Trucks()) {
            // A null entry gets an empty name here and is skipped by the first test below. Binding
            // to a const reference keeps a temporary string alive for the whole pass.
            const std::string& name = candidate ? candidate->Owner().Name() : std::string();
            if (!candidate || candidate->Active() ||
                (name.find("uaz") == std::string::npos && name.find("zaz") == std::string::npos) ||
                glm::distance(candidate->Owner().Position(), active->Owner().Position()) > carriedReach) {
                continue;
            }
            // One wheel too low is enough to fail. Over ground at 2, a wheel of radius 0.4 must be
            // at 2.9 or higher. Null wheels are ignored, and a truck without wheels passes.
            const bool isCarried = std::ranges::all_of(candidate->Wheels(), [&](const auto& wheel) {
                return !wheel || wheel->WheelOrg().y >=
                                     terrain->GetHeight(Ground(wheel->WheelOrg())) + wheel->Radius() + carriedClearance;
            });
            if (isCarried) {
                // Height is left out, so lifting the truck straight up earns nothing.
                const float distance = glm::length(Ground(candidate->Chassis().Velocity())) * Time::step;
                carrier.SetValue(carrier.Value() + distance);
            }
        }
    }
}

Routine AchievementsManager::UnstoppableTracker() {
    // Waits for the first press, since the loop below would otherwise end the attempt at once.
    co_await Until([] { return IsAccelerating(); });
    for (;;) {
        if (!IsAccelerating()) {
            StopAchievementTracking(AchievementType::UNSTOPPABLE);
            co_return;
        }
        // Tested after the accelerator, so letting go in the very frame of arrival still loses.
        if (isLumberMillNearby) {
            CompleteAchievement(AchievementType::UNSTOPPABLE);
            co_return;
        }
        co_await EndOfFrame();
    }
}

// Measures how far apart the places reached by one truck lie, as the diagonal of the box around
// them. The box belongs to this run, so the first pass puts the value back to zero.
Routine AchievementsManager::WorldCruiseTracker() {
    const Ref<Truck> truck = FindActiveTruck();
    if (!truck) {
        StopAchievementTracking(AchievementType::WORLD_CRUISE);
        co_return;
    }
    Vec2 worldCruiseMin = Ground(truck->Owner().Position());
    Vec2 worldCruiseMax = worldCruiseMin;
    for (;; co_await EndOfFrame()) {
        AchievementData& cruise = *Find(AchievementType::WORLD_CRUISE);
        if (cruise.IsCompleted() || !truck) {
            StopAchievementTracking(AchievementType::WORLD_CRUISE);
            co_return;
        }
        const Vec2 at = Ground(truck->Owner().Position());
        worldCruiseMin = glm::min(worldCruiseMin, at);
        worldCruiseMax = glm::max(worldCruiseMax, at);
        // The value is replaced, not added to. Driving from (0, 0) to (30, 40) gives 50, and
        // driving back keeps it at 50 because the box never shrinks.
        cruise.SetValue(glm::length(worldCruiseMax - worldCruiseMin));
    }
}

// Checks the two winched trucks once, at the start, and then just waits for a lumber mill; their
// station and logs are not tested again here.
Routine AchievementsManager::BullTracker() {
    const auto& winch = WinchManager::Instance();
    // Without a winch manager, or with an empty socket, a truck stays null and the routine falls
    // through to the stop at the end.
    const Ref<Truck> first = winch ? TruckOf(winch->SocketsPair().Item1) : nullptr;
    const Ref<Truck> second = winch ? TruckOf(winch->SocketsPair().Item2) : nullptr;
    if (first && second && AtOneLogStation(*first, *second) && CarriesLogs(*first) && CarriesLogs(*second)) {
        co_await Until([this] { return isLumberMillNearby; });
        CompleteAchievement(AchievementType::BULL);
        co_return;
    }
    StopAchievementTracking(AchievementType::BULL);
}

}  // namespace Korvane::Achievements
