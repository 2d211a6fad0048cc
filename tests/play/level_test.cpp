// A level played, left and resumed, as a player would.
#include <map>
#include <regex>

#include "framework/services/services_manager.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "levels/core/level_manager.h"
#include "levels/locators/garage.h"
#include "play/player/player.h"
#include "terrain/environment/day_time_manager.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/truck_tools.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/trailers/trailers_manager.h"

namespace Korvane::Level {
namespace {

using Engine::Vec3;
using Physics::Trucks::Truck;
using Physics::Trucks::TrucksManager;
using Vek::Services::ServicesManager;

// The helpers look their object up at every call. After a relaunch the tests call them again
// instead of using a reference taken before it. Driven() dereferences the active truck unchecked,
// so it needs a level in which one is driven.
class Levels : public Testing::Player {
protected:
    static TrucksManager& Trucks() { return *TrucksManager::Instance(); }
    static Truck& Driven() { return *Trucks().ActiveTruck(); }
    static LevelConfiguration& Level() { return LevelManager::Instance()->Configuration(); }
    // Goes by the name in the truck's data and passes over empty entries. A missing truck throws,
    // so a test ends there with the name in the message.
    static Truck& Model(std::string_view name) {
        for (const auto& truck : Trucks().Trucks()) {
            if (truck && Trucks().GetTruckData(*truck)->Name() == name) {
                return *truck;
            }
        }
        throw Engine::Error("there is no {}", name);
    }
    /// What the progress store holds under `key`.
    static std::string Stored(std::string_view key) { return ServicesManager::Instance()->CloudSave().GetString(key); }
};

TEST_F(Levels, ANewGameStartsFromTheSlotsAndAResumedOneAsItWasLeft) {
    Launch("game_proving");
    ASSERT_EQ(Trucks().Trucks().size(), 4u);
    EXPECT_EQ(Trucks().GetTruckData(Driven())->Name(), "kraz255");
    // An exact comparison: the 0.0001 that a new game starts with plus one frame's step. Running a
    // further frame between the launch and this line would break it.
    EXPECT_EQ(Level().Status().Time(), 0.0001f + Engine::Time::Delta()) << "no longer new after its first frame";

    // Drive the lorry off, and leave the six-wheeler dented and part-used.
    Truck& lorry = Model("zil130");
    // Taken before the active truck changes, since Driven() means the lorry from then on.
    Truck& heavy = Driven();
    heavy.DamageData().SetValue(63);
    heavy.Fuel().SetCurrent(heavy.Fuel().Capacity() * 0.4f);
    Trucks().SetActiveTruck(lorry);
    Physics::Trucks::TruckControl::Instance()->OnIgnitionPressed();
    WaitUntil("the engine runs", [] { return Physics::Trucks::TruckControl::Instance()->IsEngineStarted(); });
    Physics::Trucks::TruckControl::Instance()->OnHandbrakePressed();
    HoldKey("w", 4.0);
    HoldKey("s", 2.0);
    // Two seconds without a key let the lorry settle, because the position read next is compared
    // to within a centimetre after the relaunch.
    RunSeconds(2.0);
    const Vec3 lorryAt = lorry.Owner().Position();
    const float heavyDamage = heavy.DamageData().Progress();
    const float heavyFuel = heavy.Fuel().Current();
    const float tank = heavy.Fuel().Capacity();
    // The lorry's own height is put into the starting point, so only movement over the ground
    // counts. Without this check a lorry that never left its slot could pass for one that was
    // resumed where it was left.
    ASSERT_GT(glm::distance(lorryAt, Vec3(-60, lorryAt.y, -62)), 3.0f) << "the lorry did not move";
    const float played = Level().Status().Time();

    Relaunch("game_proving");
    ASSERT_EQ(Trucks().Trucks().size(), 4u);
    EXPECT_EQ(Trucks().GetTruckData(Driven())->Name(), "zil130");
    // A saved truck comes back 0.2 m above where it stood. This is read before any further frame
    // is run, as the lorry would otherwise begin to drop out of the one centimetre allowed.
    EXPECT_THAT(Model("zil130").Owner().Position(), IsNear(lorryAt + Vec3(0, 0.2f, 0), 0.01f));
    // Damage is compared by way of its fraction of the capacity, cut to a whole number. If 63
    // turned into a fraction and back gives 62.99, then 62 is the value expected.
    EXPECT_EQ(Model("kraz255").DamageData().Value(),
              static_cast<int>(heavyDamage * Model("kraz255").DamageData().Capacity()));
    // The fuel may differ by a ten-thousandth of the tank, which would be 0.02 for a tank of 200.
    EXPECT_NEAR(Model("kraz255").Fuel().Current(), heavyFuel, tank * 0.0001f);
    EXPECT_GE(Level().Status().Time(), played);
}

TEST_F(Levels, FittedAddOnsTheirLoadsAndTheTrailersHitchedOrFreeComeBackWithAResumedGame) {
    using Physics::Trucks::LogsType;
    using Physics::Trucks::TrailersManager;
    using Physics::Trucks::TruckAddon;
    // Fits an add-on or throws, so the callers can use the result without a null check. Trailers
    // go through the same call, as they are fitted by name too.
    const auto fit = [](Truck& truck, std::string_view name) -> TruckAddon& {
        Physics::Trucks::TruckAddonsManager& slots = truck.AddonsManager();
        TruckAddon* fitted = slots.ActivateAddonByName(name);
        if (!fitted) {
            throw Engine::Error("{} cannot be fitted", name);
        }
        return *fitted;
    };
    Launch("game_proving");
    Truck& lorry = Model("zil130");
    TruckAddon& bunk = fit(lorry, "zil_carriage");
    fit(lorry, "trailer_heavy");
    Physics::Trucks::TruckTrailer* hitched = lorry.GetActiveTrailer();
    ASSERT_NE(hitched, nullptr);
    bunk.InstallPlacedLogs(LogsType::SHORT);
    TruckAddon& tank = fit(Model("kraz255"), "fuel_tank");
    tank.SetFuel(0.3f * tank.FuelCapacity());
    // The yard's own trailer, pushed a little aside.
    Physics::Trucks::TruckTrailer* free = nullptr;
    // Whatever is not the hitched trailer is taken as the free one. With several free trailers the
    // last would win, so this relies on the yard having just one, which the count of two after the
    // relaunch bears out.
    for (const auto& trailer : TrailersManager::Instance()->Trailers()) {
        if (trailer.Get() != hitched) {
            free = trailer.Get();
        }
    }
    ASSERT_NE(free, nullptr);
    RunSeconds(2.0);
    // Makes sure that the load survived the two seconds on the bunk; otherwise its absence after
    // the relaunch would say nothing about saving.
    ASSERT_EQ(bunk.PlacedLogsType(), LogsType::SHORT);
    const Vec3 freeAt = free->Owner().Position();
    const Vec3 hitchedAt = hitched->Owner().Position();

    Relaunch("game_proving");
    Truck& resumed = Model("zil130");
    // Searches the resumed lorry afresh at each call and gives null when the add-on is not there,
    // so that the assertion below can report it.
    const auto placed = [&](std::string_view name) -> TruckAddon* {
        for (const auto& addon : resumed.AddonsManager().PlacedAddons()) {
            if (addon && addon->Name() == name) {
                return addon.Get();
            }
        }
        return nullptr;
    };
    ASSERT_NE(placed("zil_carriage"), nullptr);
    ASSERT_NE(resumed.GetActiveTrailer(), nullptr) << "the trailer is hitched again";
    EXPECT_THAT(resumed.GetActiveTrailer()->Owner().Position(), IsNear(hitchedAt + Vec3(0, 0.2f, 0), 0.1f));
    // The trailer must be hitched as soon as the level is back, but the load is looked for only
    // after two more frames.
    RunFrames(2);
    EXPECT_EQ(placed("zil_carriage")->PlacedLogsType(), LogsType::SHORT) << "with its load";
    TruckAddon* resumedTank = nullptr;
    for (const auto& addon : Model("kraz255").AddonsManager().PlacedAddons()) {
        if (addon && addon->Name() == "fuel_tank") {
            resumedTank = addon.Get();
        }
    }
    ASSERT_NE(resumedTank, nullptr);
    EXPECT_NEAR(resumedTank->Fuel(), 0.3f * resumedTank->FuelCapacity(), 0.01f * resumedTank->FuelCapacity());
    const auto trailers = TrailersManager::Instance()->Trailers();
    // A hitched trailer that was also stored among the free ones would make this three.
    EXPECT_EQ(trailers.size(), 2u) << "the free one once, and the hitched one";
    // Both conditions are needed: a trailer without a towing truck, and within 0.1 m of the old
    // place raised by the 0.2 m lift. A free trailer put back at its first position would not be
    // counted.
    const auto standing = std::ranges::count_if(trailers, [&](const auto& trailer) {
        return trailer && !trailer->TowingTruck() &&
               glm::distance(trailer->Owner().Position(), freeAt + Vec3(0, 0.2f, 0)) < 0.1f;
    });
    EXPECT_EQ(standing, 1) << "the free trailer stands where it was left";
}

// What a resumed game stores at once is what it was resumed from, but for the lift of every saved truck and the time.
TEST_F(Levels, SavingAResumedGameAtOnceStoresWhatItWasResumedFrom) {
    // The SingleState record, which holds the play time, is left out of these keys, since it would
    // differ at the second save.
    const std::string keys[] = {"game_proving_trucks", "game_proving_trailers",    "game_proving_main",
                                "game_proving_bonus",  "manual_logs_game_proving", "game_provingLogsScavenge"};
    // Positions move with each save, and the play time with each frame.
    const auto withoutPoses = [](const std::string& stored) {
        // Cuts each pose up to its first closing brace, which is enough as long as a pose holds no
        // nested object. For example {"name":"a","position":{"x":1},"fuel":2} becomes
        // {"name":"a",,"fuel":2}. That is no longer JSON, but both sides of the comparison are cut
        // alike and nothing parses them.
        static const std::regex pose(R"re("(position|rotation)":\{[^}]*\})re");
        return std::regex_replace(stored, pose, "");
    };
    Launch("game_proving");
    // Points at the mill and towards the locked garage, so that both objective records are stored.
    Level().MainObjectives().GetSubObjective(0, 0).SetValue(1);
    Level().BonusObjectives().GetSubObjective(LevelBonusObjectives::ObjectiveType::Garages, 1).SetValue(2);
    RunSeconds(2.0);
    ServicesManager::Instance()->CloudSave().Save();
    std::map<std::string, std::string> before;
    for (const std::string& key : keys) {
        before[key] = withoutPoses(Stored(key));
        // Two empty records would compare equal below, so each key has to hold something first.
        EXPECT_FALSE(before[key].empty()) << key;
    }
    Relaunch("game_proving");
    // Saved before any frame is run by the test, so that play has no chance to change the records.
    ServicesManager::Instance()->CloudSave().Save();
    for (const std::string& key : keys) {
        EXPECT_EQ(withoutPoses(Stored(key)), before[key]) << key;
    }
}

TEST_F(Levels, TheDayClockOfAResumedGameGoesOnFromItsPlayTime) {
    Launch("game_proving");
    Level().Status().SetTime(DayTime::DayTimeManager::dayDuration / 4.0f);
    Relaunch("game_proving");
    // A quarter of the 24 hours is 6, and a new game's clock starts at noon, hence 18. The
    // tolerance of 0.05 hours is three minutes on that clock.
    EXPECT_NEAR(DayTime::DayTimeManager::Instance()->DayTime(), 12.0f + 6.0f, 0.05f) << "a quarter of a day after noon";
}

TEST_F(Levels, AStoredListThatIsShortOrNamesAnUnknownTruckLoadsAndKeepsItsRecords) {
    Launch("game_proving");
    Level().ResetSaves();  // So that this run stores nothing over what follows.
    // A new game with one saved slot of three, whose truck the catalogue no longer has.
    Vek::Services::ICloudSaveService& store = ServicesManager::Instance()->CloudSave();
    // Written only after the reset above and followed by a full quit, so that the next launch
    // reads this text and not what the running level would have stored.
    store.SetString("game_proving_trucks", R"({"trucks":[{"name":"tatra813","active":true}]})");
    store.SetString("SingleState_game_proving", R"({"time":0})");
    store.Save();
    Quit();
    Launch("game_proving");
    EXPECT_TRUE(TakeWarning("tatra813"));
    // Neither the unknown truck nor the slots beyond the end of the short list put a truck into
    // the level.
    EXPECT_TRUE(Trucks().Trucks().empty());
    // The service is asked for again, because the reference above dates from before the quit.
    ServicesManager::Instance()->CloudSave().Save();
    // The record has to outlive a save even though no truck in the level stands for it.
    EXPECT_THAT(Stored("game_proving_trucks"), testing::HasSubstr(R"("name":"tatra813")"));
}

TEST_F(Levels, AStoredTruckThatNamesAnAddOnNoLongerMadeResumesWithItsOtherAddOns) {
    // Lists each truck with its add-ons, sorted within a truck and then across trucks, so that two
    // lists are equal whatever order the level made them in.
    const auto fitted = [] {
        std::vector<std::pair<std::string, std::vector<std::string>>> trucks;
        for (const auto& truck : Trucks().Trucks()) {
            std::vector<std::string> names;
            for (const auto& addon : truck->AddonsManager().PlacedAddons()) {
                names.push_back(addon->Name());
            }
            std::ranges::sort(names);
            trucks.emplace_back(Trucks().GetTruckData(*truck)->Name(), std::move(names));
        }
        std::ranges::sort(trucks);
        return trucks;
    };
    Launch("game_proving");
    // Gives at least one truck a filled add-on list, so that the edit below meets that form of the
    // record.
    ASSERT_TRUE(Model("zil130").AddonsManager().ActivateAddonByName("zil_carriage"));
    RunSeconds(1.0);
    const auto before = fitted();
    Vek::Services::ICloudSaveService& store = ServicesManager::Instance()->CloudSave();
    store.Save();
    // Every truck's record also names an add-on that the catalogue has since dropped.
    const std::string gone = R"({"name":"hover_kit","fuel":1,"repair":1})";
    // The inner replacement puts the dropped add-on at the head of a filled list: "addons":[{
    // becomes "addons":[{"name":"hover_kit",...},{. The outer one fills an empty list. A list
    // changed by the inner one now starts with [{ and cannot match [], so no record gets the
    // add-on twice.
    const std::string trucks =
        std::regex_replace(std::regex_replace(Stored("game_proving_trucks"), std::regex(R"("addons":\[\{)"),
                                              R"("addons":[)" + gone + ",{"),
                           std::regex(R"("addons":\[\])"), R"("addons":[)" + gone + "]");
    // If the stored form changed and neither pattern matched, the rest would pass without an
    // unknown add-on ever being loaded.
    ASSERT_NE(trucks, Stored("game_proving_trucks"));
    // Copied before the reset, which sets the stored time back to zero. Putting it back with the
    // edited trucks makes the next launch resume this game.
    const std::string single = Stored("SingleState_game_proving");
    Level().ResetSaves();  // So that this run stores nothing over what follows.
    store.SetString("game_proving_trucks", trucks);
    store.SetString("SingleState_game_proving", single);
    store.Save();
    Quit();

    Launch("game_proving");
    EXPECT_EQ(fitted(), before);
    ServicesManager::Instance()->CloudSave().Save();
    // Unlike the record of an unknown truck, that of an unknown add-on is dropped at the next
    // save.
    EXPECT_THAT(Stored("game_proving_trucks"), testing::Not(testing::HasSubstr("hover_kit")));
}

TEST_F(Levels, OnceARunIsResetNothingMoreOfItIsStored) {
    Launch("game_proving");
    RunSeconds(1.0);
    // The truck in the scene stays damaged, so a record with no damage can only come from the
    // reset and not from the truck's present state.
    Driven().DamageData().SetValue(100);
    Level().ResetSaves();
    // The comma belongs to the pattern: without it a time such as 0.016 would match as well.
    EXPECT_THAT(Stored("SingleState_game_proving"), testing::HasSubstr(R"("time":0.0,)"));
    const std::string trucks = Stored("game_proving_trucks");
    EXPECT_THAT(trucks, testing::HasSubstr(R"("name":"kraz255","fuel":100.0,"damage":0.0)"));

    // A later save in the same scene, such as a prompt on the complete screen makes.
    RunSeconds(1.0);
    ServicesManager::Instance()->CloudSave().Save();
    EXPECT_THAT(Stored("SingleState_game_proving"), testing::HasSubstr(R"("time":0.0,)"));
    // The whole text is compared, so a change to any truck in the list would show, not just to the
    // damaged one.
    EXPECT_EQ(Stored("game_proving_trucks"), trucks);

    Relaunch("game_proving");
    EXPECT_EQ(Driven().DamageData().Value(), 0) << "the next run starts new";
}

TEST_F(Levels, ATruckThrownPastSixtyMetresASecondIsStoppedAndParkedInTheGarage) {
    Launch("game_proving");
    Truck& truck = Driven();
    Physics::Trucks::TruckAddon* tank = truck.AddonsManager().ActivateAddonByName("fuel_tank");
    ASSERT_NE(tank, nullptr);
    RunSeconds(1.0);
    // Half full, so that the empty tank expected after the rescue is a real change.
    tank->SetFuel(0.5f * tank->FuelCapacity());
    // 50 and then 70 metres a second, one frame each, bracket the limit of sixty. The velocity is
    // set and not added to, so the second frame starts from 70.
    truck.Chassis().SetVelocity({0.0f, 0.0f, 50.0f});
    RunFrames();
    EXPECT_FALSE(TakeError("Truck moving very fast"));
    truck.Chassis().SetVelocity({0.0f, 0.0f, 70.0f});
    RunFrames();
    EXPECT_TRUE(TakeError("Truck moving very fast"));
    EXPECT_LT(glm::length(truck.Chassis().Velocity()), 1.0f);
    const auto garages = Locator::UnlockedGarages(LevelManager::Instance()->Locators());
    // With a single unlocked garage there is no doubt about where the truck has to end up.
    ASSERT_EQ(garages.size(), 1u);
    const Vec3 garage = garages.front()->Owner().Position();
    EXPECT_LT(glm::distance(truck.Owner().Position(), garage), 8.0f);
    EXPECT_EQ(tank->Fuel(), 0.0f) << "the rescue costs the add-ons their supplies";
    // Exactly one rescue: the frame at 50 metres a second must not have counted as one. The cast
    // holds because this level is played with a single-player configuration.
    EXPECT_EQ(static_cast<SinglePlayerConfiguration&>(Level()).SingleState().NumTimesRescued(), 1);
}

TEST_F(Levels, AGarageRepairsAndFillsTheTankUpTo200) {
    Launch("game_proving");
    Truck& truck = Driven();
    truck.DamageData().SetValue(120);
    // Fuel before and after. 150 and 199.2 are both raised to 200, however small the gap, and 250
    // stays, since a repair never takes fuel away. The smaller of this and the capacity is
    // expected, so a tank that held 180 would end at 180 in all three cases.
    const std::pair<float, float> cases[] = {{150.0f, 200.0f}, {199.2f, 200.0f}, {250.0f, 250.0f}};
    const auto garages = Locator::UnlockedGarages(LevelManager::Instance()->Locators());
    ASSERT_EQ(garages.size(), 1u);
    for (const auto& [before, after] : cases) {
        truck.Fuel().SetCurrent(before);
        // Called directly, with the truck wherever it stands. No frame runs before the fuel is
        // read, so it can be compared exactly.
        garages.front()->TruckRepair(truck);
        EXPECT_EQ(truck.Fuel().Current(), std::min(after, truck.Fuel().Capacity())) << before;
    }
    EXPECT_TRUE(truck.DamageData().IsEmpty());
}

TEST_F(Levels, StoppingInAGarageRepairsTheTruckAndTopsUpItsTank) {
    Launch("game_proving");
    const auto garages = Locator::UnlockedGarages(LevelManager::Instance()->Locators());
    ASSERT_EQ(garages.size(), 1u);
    const Vec3 garage = garages.front()->Owner().Position();
    Truck& truck = Driven();
    // Facing the garage from the north, a truck's length away.
    Physics::Trucks::TruckTools::MoveTruck(truck, garage + Vec3(0.0f, 0.5f, 14.0f), Engine::FromEuler({0, 180, 0}),
                                           true, false);
    truck.DamageData().SetValue(truck.DamageData().Capacity() * 3 / 4);
    truck.Fuel().SetCurrent(50.0f);
    Physics::Trucks::TruckAddon* kit = truck.AddonsManager().ActivateAddonByName("repair_kit");
    ASSERT_NE(kit, nullptr);
    RunSeconds(1.0);
    // Nearly used up, so that the refill shows in the comparison with the capacity.
    kit->SetRepair(1);
    // Confirms that this much damage costs power, without which the full multiplier at the end
    // would prove nothing.
    EXPECT_LT(truck.GetEngineForceMultiplier(), 1.0f);

    auto& control = *Physics::Trucks::TruckControl::Instance();
    control.OnIgnitionPressed();
    WaitUntil("the engine runs", [&] { return control.IsEngineStarted(); });
    control.OnHandbrakePressed();
    HoldKey("w", 2.5);
    // The pedal is already released here. The limit of 15 seconds has to cover the truck rolling
    // to rest as well as the repair.
    WaitUntil(
        "it is repaired", [&] { return truck.DamageData().IsEmpty(); }, 15.0);
    EXPECT_TRUE(garages.front()->IsInside(truck));
    // Read as soon as the wait ends, with the engine still running, because the comparison is
    // exact.
    EXPECT_EQ(truck.Fuel().Current(), std::min(200.0f, truck.Fuel().Capacity()));
    EXPECT_EQ(kit->Repair(), kit->RepairCapacity()) << "the kit's supplies are refilled";
    RunSeconds(0.5);
    EXPECT_EQ(truck.GetEngineForceMultiplier(), 1.0f) << "full power again";
    EXPECT_TRUE(Locator::PopUpTruckInteraction::IsAnyTruckInteractionReached());
}

TEST_F(Levels, AStationWaitingForTheDrivenTruckGivesUpWhenThePlayerSwitchesTrucks) {
    Launch("game_proving");
    Locator::Garage& first = *Locator::UnlockedGarages(LevelManager::Instance()->Locators()).front();
    const Vec3 at = first.Owner().Position();
    // A second station over the first: the truck engages one and waits for the other.
    Spawn(R"({"Garage": {}, "BoxCollider": {"size": [9, 4, 10], "isTrigger": true}})", {.position = at});
    Truck& truck = Driven();
    // Puts the truck straight into both triggers, so it is in reach of the two stations without
    // having to be driven there.
    Physics::Trucks::TruckTools::MoveTruck(truck, at + Vec3(0.0f, 0.5f, 0.0f), true, false);
    RunSeconds(1.0);
    // One station must really be engaged, or the check at the end would hold without any switch.
    ASSERT_TRUE(Locator::PopUpTruckInteraction::IsAnyTruckInteractionReached());

    Trucks().SetActiveTruck(Model("uaz469"));
    // Time enough for the waiting station to engage once the first lets go, if it still held on to
    // the old truck. The query is not tied to one station, so a single check covers both.
    RunSeconds(1.0);
    EXPECT_FALSE(Locator::PopUpTruckInteraction::IsAnyTruckInteractionReached())
        << "the waiting station engaged for a truck that is no longer driven";
}

}  // namespace
}  // namespace Korvane::Level
