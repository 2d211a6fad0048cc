// The add-ons of the real trucks: installing and removing them, what they need of each other, and what they carry.
#include "engine/scene/content.h"
#include "trucks/addons/truck_addons_manager.h"
#include "trucks/control/truck_tools.h"
#include "trucks/truck_test.h"

namespace Korvane::Physics::Trucks {
namespace {

using LogsType = TruckAddonData::LogsType;
using MessageType = TruckAddon::LogsResultMessageType;

// Shared by the tests of real trucks and of the made-up hitch. The helpers find an add-on by name
// in the truck's own list and then work through its manager, so the tests see the same slots,
// requirements and statuses as the manager does.
struct Addons : TruckTest {
    Addons() { OpenYard(); }

    // Searches the list of what the truck can take, not what it carries, so for a placed trailer
    // it gives the listed entry and not the copy on the hitch. An unknown name throws, so callers
    // need no null check.
    static TruckAddon& AddonOf(Truck& truck, std::string_view name) {
        for (const Ref<TruckAddon>& addon : truck.AddonsManager().AddonsList()) {
            if (addon->Name() == name) {
                return *addon;
            }
        }
        throw Engine::Error("{} has no add-on {}", truck.Owner().Name(), name);
    }

    // Compares addresses, not names: the listed entry of a trailer is not placed even while its
    // copy is. Asking for exactly one also catches an add-on that was entered twice.
    static bool IsPlaced(const Truck& truck, const TruckAddon& addon) {
        return std::ranges::count(truck.AddonsManager().PlacedAddons(), &addon, &Ref<TruckAddon>::Get) == 1;
    }

    // Keeps the order of the placed list, so a test that compares the whole vector checks the
    // order as well as the names.
    static std::vector<std::string> PlacedNames(const Truck& truck) {
        std::vector<std::string> names;
        for (const Ref<TruckAddon>& addon : truck.AddonsManager().PlacedAddons()) {
            names.push_back(addon->Name());
        }
        return names;
    }

    /// What every wheel should press on the ground with: the chassis and the add-ons that it carries.
    static float ExpectedPressure(const Truck& truck) {
        // The mass is shared evenly, wherever the add-ons sit. A chassis of 3000 with add-ons of
        // 400 and 200 on four wheels gives 3600 / 4 = 900 for each.
        float mass = truck.GetChassisMass();
        for (const Ref<TruckAddon>& addon : truck.AddonsManager().PlacedAddons()) {
            mass += addon->Body()->Mass();
        }
        return mass / static_cast<float>(truck.Wheels().size());
    }

    // A failed ASSERT leaves this function but not the test that called it, so the test runs on
    // and may report more failures that follow from the first.
    static void Install(Truck& truck, std::string_view name) {
        TruckAddon& addon = AddonOf(truck, name);
        ASSERT_EQ(addon.GetAddonStatus(), AddonStatus::AVAILABLE) << name;
        truck.AddonsManager().SetAddonToSlot(addon);
        ASSERT_EQ(addon.GetAddonStatus(), AddonStatus::INSTALLED) << name;
    }

    /// In the order listed, again and again, until nothing more can go on. Trailers are towed, not carried.
    static void InstallAllThatFit(Truck& truck) {
        TruckAddonsManager& manager = truck.AddonsManager();
        manager.ResolveAllAddonsConditionsAndStatus();
        // An add-on may need one that stands later in the list, so a single pass is not enough.
        // With a pump listed before the tank it needs, the first pass fits the tank, the second
        // the pump, and the third fits nothing and ends the loop. What is fitted is no longer
        // AVAILABLE, so it is not picked again.
        for (bool isMore = true; isMore;) {
            isMore = false;
            for (const Ref<TruckAddon>& addon : manager.AddonsList()) {
                if (addon->GetAddonStatus() == AddonStatus::AVAILABLE && !addon->IsTrailer()) {
                    manager.SetAddonToSlot(*addon);
                    isMore = true;
                }
            }
        }
    }

    static void Remove(Truck& truck, std::string_view name) {
        truck.AddonsManager().RemoveAddonFromSlot(AddonOf(truck, name), true);
    }

    // The measure is a pointer to a member, so one loop sums either the fuel or the capacity. With
    // nothing placed the sum is 0.
    static float CarriedFuel(const Truck& truck, float (TruckAddon::*measure)() const) {
        float sum = 0.0f;
        for (const Ref<TruckAddon>& addon : truck.AddonsManager().PlacedAddons()) {
            sum += (addon.Get()->*measure)();
        }
        return sum;
    }
};

// Joins the fixture to a parameter, the name of the truck, so the test below runs once for each
// name in the list it is instantiated with.
struct EveryTruck : Addons, testing::WithParamInterface<const char*> {};

// Fits the add-ons one at a time, each with just the requirements it needs, and clears the truck
// after each. Then it fits as many as go on together and drives. The first part shows faults of a
// single add-on, the second those of add-ons that share a chassis.
TEST_P(EveryTruck, EveryAddonInstallsSitsStillAndLeaves) {
    Truck& truck = Enter(GetParam());
    TruckAddonsManager& manager = truck.AddonsManager();
    ASSERT_FALSE(manager.AddonsList().empty());
    manager.ResolveAllAddonsConditionsAndStatus();

    for (const Ref<TruckAddon>& listed : manager.AddonsList()) {
        TruckAddon& addon = *listed;
        SCOPED_TRACE(addon.Name());
        if (addon.IsTrailer()) {
            continue;  // It is towed rather than carried: the trailers' tests hook it.
        }
        // An add-on that the truck starts with is on already and would fail the check for
        // AVAILABLE in Install, so it comes off first.
        if (IsPlaced(truck, addon)) {
            Remove(truck, addon.Name());
            ASSERT_FALSE(addon.Owner().IsActiveSelf());
        }
        for (const auto& required : addon.GetAddonData().RequiredAddons()) {
            if (!manager.FindPlaced(*required)) {
                Install(truck, required->Name());
            }
            // Where one requirement is enough, the loop stops after the first, whether it was just
            // fitted or was there before. Otherwise it goes on until all of them are on.
            if (addon.GetAddonData().IsDisjunctionRequires()) {
                break;
            }
        }
        Install(truck, addon.Name());
        EXPECT_TRUE(addon.Owner().IsActiveInTree());
        for (const AddonSlot& slot : manager.AddonSlots()) {
            // Checked both ways: a slot that the add-on names must hold it, and a slot that it
            // does not name must not. An add-on that takes too few slots fails, and so does one
            // that takes too many.
            const bool isOwn = std::ranges::count(addon.InstallSockets(), slot.SlotName()) > 0;
            EXPECT_EQ(isOwn, slot.PlacedAddon() == &addon) << slot.SlotName();
        }
        EXPECT_NEAR(truck.Wheels().front()->PressureMass(), ExpectedPressure(truck), 0.01f);
        EXPECT_GT(addon.AddonMass(), 0.0f);

        // Measured in the truck's own space, so the truck may sink or sway on its springs without
        // failing the check. Only a shift against the chassis counts.
        const Vec3 placedAt = truck.Owner().InverseTransformPoint(addon.Owner().Position());
        RunSeconds(1.5);
        EXPECT_THAT(truck.Owner().InverseTransformPoint(addon.Owner().Position()), IsNear(placedAt, 0.01f))
            << "it is held fast to the chassis";
        EXPECT_LT(glm::length(truck.Chassis().Velocity()), 0.05f) << "and the truck stands still under it";

        manager.RemoveAddonFromSlot(addon, true);
        EXPECT_FALSE(addon.Owner().IsActiveSelf());
        EXPECT_FALSE(IsPlaced(truck, addon));
        EXPECT_EQ(addon.GetAddonStatus(), AddonStatus::AVAILABLE);
        // What the add-on required is still on the truck here, so the expected value includes it
        // and is not the bare chassis.
        EXPECT_NEAR(truck.Wheels().front()->PressureMass(), ExpectedPressure(truck), 0.01f);
        // Walks a copy of the list, since each removal shrinks the real one and may take
        // dependants along, which would break an iteration over it. An add-on later in the copy
        // may therefore be off already when its turn comes.
        for (const Ref<TruckAddon>& placed :
             std::vector(manager.PlacedAddons().begin(), manager.PlacedAddons().end())) {
            manager.RemoveAddonFromSlot(*placed, true);
        }
        ASSERT_TRUE(manager.PlacedAddons().empty());
    }
    EXPECT_TRUE(std::ranges::all_of(manager.AddonSlots(), [](const AddonSlot& slot) { return !slot.PlacedAddon(); }));

    // As many as fit at once, and the truck driven off under them.
    InstallAllThatFit(truck);
    ASSERT_GE(manager.PlacedAddons().size(), 3u);
    // These are matched by index after the drive, which holds as long as nothing is fitted or
    // removed in between.
    std::vector<Vec3> placedAt;
    for (const Ref<TruckAddon>& placed : manager.PlacedAddons()) {
        placedAt.push_back(truck.Owner().InverseTransformPoint(placed->Owner().Position()));
    }
    StartUp();
    Control().SetAccelerating(true);
    RunSeconds(4.0);
    Control().SetAccelerating(false);
    EXPECT_GT(truck.Owner().Position().z, -190.0f);
    for (size_t index = 0; index < placedAt.size(); ++index) {
        const TruckAddon& placed = *manager.PlacedAddons()[index];
        EXPECT_THAT(truck.Owner().InverseTransformPoint(placed.Owner().Position()), IsNear(placedAt[index], 0.01f))
            << placed.Name();
    }
}

INSTANTIATE_TEST_SUITE_P(Trucks, EveryTruck, everyTruck);

TEST_F(Addons, AnAutoInstalledAddonIsPlacedFromTheStartAndCanBeTakenOff) {
    Truck& truck = Enter("kraz255");
    TruckAddon& tanks = AddonOf(truck, "saddle_tanks");
    EXPECT_TRUE(tanks.Owner().IsActiveSelf());
    EXPECT_EQ(PlacedNames(truck), std::vector<std::string>{"saddle_tanks"});
    EXPECT_NEAR(truck.Wheels().front()->PressureMass(), ExpectedPressure(truck), 0.01f);
    // The add-on was placed without Install, so this shows that working out the statuses
    // afterwards finds it INSTALLED and does not offer it again.
    truck.AddonsManager().ResolveAllAddonsConditionsAndStatus();
    EXPECT_EQ(tanks.GetAddonStatus(), AddonStatus::INSTALLED);
    Remove(truck, "saddle_tanks");
    EXPECT_FALSE(tanks.Owner().IsActiveSelf());
    EXPECT_TRUE(PlacedNames(truck).empty());
}

TEST_F(Addons, SlotsBlockAndRequirementsGate) {
    Truck& truck = Enter("zil130");
    TruckAddonsManager& manager = truck.AddonsManager();
    manager.ResolveAllAddonsConditionsAndStatus();
    TruckAddon& pump = AddonOf(truck, "fuel_pump");
    TruckAddon& wheels = AddonOf(truck, "spare_wheels");
    EXPECT_EQ(pump.GetAddonStatus(), AddonStatus::UNAVAILABLE_BY_REQUIRE);
    // The list names what is still missing, not all that the pump needs: it has two entries here
    // and one once the fuel tank is on.
    EXPECT_EQ(pump.RequireList().size(), 2u);
    EXPECT_EQ(wheels.GetAddonStatus(), AddonStatus::UNAVAILABLE_BY_REQUIRE);

    // The container takes both halves of the bed.
    Install(truck, "garage_cargo");
    TruckAddon& cargo = AddonOf(truck, "garage_cargo");
    EXPECT_EQ(manager.AddonSlots()[0].PlacedAddon(), &cargo);
    EXPECT_EQ(manager.AddonSlots()[1].PlacedAddon(), &cargo);
    EXPECT_EQ(AddonOf(truck, "fuel_tank").GetAddonStatus(), AddonStatus::UNAVAILABLE_BY_SLOT);
    EXPECT_EQ(AddonOf(truck, "repair_kit").GetAddonStatus(), AddonStatus::UNAVAILABLE_BY_SLOT);
    EXPECT_EQ(AddonOf(truck, "repair_kit").BlockedByList().front().Get(), &cargo);
    EXPECT_EQ(wheels.GetAddonStatus(), AddonStatus::AVAILABLE) << "either of its two will do";
    EXPECT_EQ(pump.GetAddonStatus(), AddonStatus::UNAVAILABLE_BY_REQUIRE);

    Install(truck, "spare_wheels");
    // Neither tank is on, so the pump's requirements are still unmet, yet the status now names the
    // slot that the spare wheels took. A taken slot is reported ahead of a missing requirement.
    EXPECT_EQ(pump.GetAddonStatus(), AddonStatus::UNAVAILABLE_BY_SLOT);
    Remove(truck, "garage_cargo");
    EXPECT_FALSE(wheels.Owner().IsActiveSelf()) << "it goes with what it needed";
    EXPECT_TRUE(PlacedNames(truck).empty());

    Install(truck, "fuel_tank");
    EXPECT_EQ(pump.RequireList().size(), 1u);
    Install(truck, "saddle_tanks");
    Install(truck, "fuel_pump");
    Install(truck, "repair_kit");
    Install(truck, "fireproof_exhaust");
    // The pump needs both tanks, so it goes with the saddle tanks although the fuel tank stays.
    // The three that are left keep the order in which they were fitted.
    Remove(truck, "saddle_tanks");
    EXPECT_EQ(PlacedNames(truck), (std::vector<std::string>{"fuel_tank", "repair_kit", "fireproof_exhaust"}));
    EXPECT_FALSE(pump.Owner().IsActiveSelf());
}

TEST_F(Addons, ADependantThatHoldsNoSlotLeavesWithWhatItNeeds) {
    Truck& truck = Enter("zil130");
    TruckAddonsManager& manager = truck.AddonsManager();
    for (const char* name : {"repair_kit", "fuel_tank", "saddle_tanks", "fuel_pump"}) {
        Install(truck, name);
    }
    // The wheels' slot is the pump's, so they are placed without one.
    TruckAddon& wheels = AddonOf(truck, "spare_wheels");
    wheels.Activate();
    manager.SetAutoInstallAddon(wheels);
    ASSERT_TRUE(IsPlaced(truck, wheels));
    // The slot still points at the pump while the wheels are on the placed list, so the list and
    // the slots disagree on purpose from here on.
    ASSERT_EQ(manager.AddonSlots()[3].PlacedAddon(), &AddonOf(truck, "fuel_pump"));

    // The wheels need the kit or the garage cargo, and the cargo is not on, so they leave with the
    // kit. The pump then leaves with the wheels, although it needs neither.
    Remove(truck, "repair_kit");
    EXPECT_FALSE(IsPlaced(truck, wheels));
    // Clearing the wheels' slot by its name takes the pump that holds it.
    EXPECT_EQ(PlacedNames(truck), (std::vector<std::string>{"fuel_tank", "saddle_tanks"}));
    EXPECT_FALSE(AddonOf(truck, "fuel_pump").Owner().IsActiveSelf());
}

TEST_F(Addons, TanksAndRepairPointsComeAndGoWithTheirAddons) {
    Truck& truck = Enter("zil130");
    truck.AddonsManager().ResolveAllAddonsConditionsAndStatus();
    EXPECT_EQ(CarriedFuel(truck, &TruckAddon::FuelCapacity), 0.0f);

    Install(truck, "fuel_tank");
    TruckAddon& tank = AddonOf(truck, "fuel_tank");
    EXPECT_EQ(tank.FuelCapacity(), 400.0f);
    EXPECT_EQ(tank.Fuel(), 0.0f) << "a tank is fitted empty";
    // Fuel is held to the capacity: 1000 goes in and 400 stays.
    tank.SetFuel(1000.0f);
    EXPECT_EQ(tank.Fuel(), 400.0f);
    Install(truck, "saddle_tanks");
    // The capacities add up to 400 + 150 = 550, but the fuel stays at 400 because the saddle tanks
    // arrive empty.
    EXPECT_EQ(CarriedFuel(truck, &TruckAddon::FuelCapacity), 550.0f);
    EXPECT_EQ(CarriedFuel(truck, &TruckAddon::Fuel), 400.0f);

    Install(truck, "repair_kit");
    TruckAddon& kit = AddonOf(truck, "repair_kit");
    // Unlike a tank, the kit comes full: 300 of 300 as soon as it is fitted.
    EXPECT_EQ(kit.Repair(), 300);
    EXPECT_EQ(kit.RepairCapacity(), 300);
    kit.SetRepair(500);
    EXPECT_EQ(kit.Repair(), 500) << "repairs are not held to the capacity";

    // Removal puts the add-on away without destroying it, so the reference to the tank still holds
    // when it is fitted again below.
    Remove(truck, "fuel_tank");
    EXPECT_EQ(CarriedFuel(truck, &TruckAddon::FuelCapacity), 150.0f);
    Install(truck, "fuel_tank");
    EXPECT_EQ(tank.Fuel(), 0.0f) << "and empty again when it comes back";
}

TEST_F(Addons, TheFireproofExhaustTakesOverTheTrucksExhaust) {
    Truck& truck = Enter("uaz469");
    // A copy, taken before the install replaces the truck's list, so that there is something to
    // compare with once the list is given back.
    const std::vector<ExhaustData> own = truck.Exhausts();
    truck.AddonsManager().ResolveAllAddonsConditionsAndStatus();
    Install(truck, "fireproof_exhaust");
    // The add-on's exhaust replaces the whole list instead of joining it, so one entry is left
    // however many the truck had.
    ASSERT_EQ(truck.Exhausts().size(), 1u);
    EXPECT_THAT(truck.Exhausts().front().position, IsNear(Vec3(-1.0f, 2.55f, -1.85f), 1e-4f));
    Remove(truck, "fireproof_exhaust");
    ASSERT_EQ(truck.Exhausts().size(), own.size());
    EXPECT_EQ(truck.Exhausts().front().position, own.front().position);
}

TEST_F(Addons, ALightTrucksWorkshopHangsOnItsBackDoor) {
    Truck& truck = Enter("uaz469");
    // Compares the whole list, so a second socket would fail the test as much as a wrong one.
    EXPECT_EQ(AddonOf(truck, "repair_kit").InstallSockets(), std::vector<std::string>{"rear_door"});
}

TEST_F(Addons, ASavedLevelInstallsByNameUnlessTheSlotIsTaken) {
    Truck& truck = Enter("zil130");
    TruckAddonsManager& manager = truck.AddonsManager();
    EXPECT_EQ(manager.ActivateAddonByName("kraz_cart"), nullptr);
    EXPECT_EQ(manager.ActivateAddonByName("fuel_tank"), &AddonOf(truck, "fuel_tank"));
    // The tank holds part of the bed, and the cargo needs both halves. The call answers with null
    // and leaves the placed list alone, so whoever loads a level must be ready for a null.
    EXPECT_EQ(manager.ActivateAddonByName("garage_cargo"), nullptr);
    EXPECT_EQ(PlacedNames(truck), std::vector<std::string>{"fuel_tank"});
    EXPECT_EQ(AddonOf(truck, "garage_cargo").GetAddonStatus(), AddonStatus::UNAVAILABLE_BY_SLOT);
}

TEST_F(Addons, LoadsAreRefusedByAnAddonThatTakesNone) {
    Truck& truck = Enter("zil130");
    Install(truck, "fuel_tank");
    TruckAddon& tank = AddonOf(truck, "fuel_tank");
    EXPECT_EQ(tank.TryLogsLoadAutomatic(LogsType::MEDIUM, MessageType::All), LogsResult::NotSupported);
    EXPECT_EQ(tank.TryLogsLoadAutomatic(LogsType::SHORT, MessageType::All), LogsResult::AddonRequired)
        << "the truck's log bunk would take short logs";
    EXPECT_EQ(tank.PlacedLogsType(), LogsType::NONE);
    EXPECT_FALSE(tank.IsHasPlacedLog());

    // A roll of 95 degrees puts the truck just past lying on its side. The SHORT request that was
    // answered with AddonRequired above now gets NeedsCorrectPosition, so the position is judged
    // before the search for another add-on.
    TruckTools::MoveTruck(truck, truck.Owner().Position() + Vec3(0.0f, 1.0f, 0.0f), FromEuler({0.0f, 0.0f, 95.0f}),
                          false, false);
    EXPECT_EQ(tank.TryLogsLoadAutomatic(LogsType::SHORT, MessageType::None), LogsResult::NeedsCorrectPosition)
        << "a tipped add-on loads nothing, even quietly";
}

// The points follow from the kind and the name together: SHORT gives 2 on the first two carriers
// but 3 on the tank, and the carriage takes 2 for SHORT but 4 for MEDIUM. The function is static
// and gets the name as text, so no truck or yard is needed.
TEST(AddonData, LoadPointsDependOnTheKindAndTheCarrier) {
    struct Case {
        LogsType kind;
        const char* addon;
        int points;
    };
    for (const Case& each : {Case{LogsType::SHORT, "zil_carriage", 2}, Case{LogsType::SHORT, "trailer_uaz_loaded", 2},
                             Case{LogsType::SHORT, "fuel_tank", 3}, Case{LogsType::MEDIUM, "zil_carriage", 4},
                             Case{LogsType::LONG, "kraz_cart", 6}, Case{LogsType::NONE, "zil_carriage", 0}}) {
        EXPECT_EQ(TruckAddonData::GetLoadPoints(each.kind, each.addon), each.points) << each.addon;
    }
}

/// A bare hitch with add-ons made for the case: "b" needs "a", "c" needs "b", "d" needs "a" or "e", and "t" is a
/// trailer of two slots. "b" and "d" carry short logs.
struct MadeUpAddons : Addons {
    MadeUpAddons() {
        // The fields go into the file as raw JSON after the type, so they must be written without
        // outer braces. The files have to be there before the hitch is spawned, as its add-ons
        // refer to them by path.
        const auto entry = [](std::string_view name, std::string_view fields) {
            Engine::Content::AddFile(fmt::format("made_up/{}.json", name),
                                     fmt::format(R"({{"type": "TruckAddonData", {}}})", fields));
        };
        entry("a", R"("installSockets": ["one"])");
        entry("b", R"("installSockets": ["two"], "requiredAddons": ["made_up/a"], "loadAreas": ["SHORT"])");
        entry("c", R"("installSockets": ["three"], "requiredAddons": ["made_up/b"])");
        entry("d", R"("installSockets": ["four"], "requiredAddons": ["made_up/a", "made_up/e"],
                      "isDisjunctionRequires": true, "loadAreas": ["SHORT", "MEDIUM"])");
        entry("e", R"("installSockets": ["five"])");
        entry("t", R"("installSockets": ["hitch", "hitch_aux"], "isTrailer": true, "fuelCapacity": 500)");
        std::string addons;
        std::string list;
        for (const char* name : {"a", "b", "c", "d", "e", "t"}) {
            // A trailer also needs its hitch body.
            const std::string_view trailer =
                name == std::string_view("t") ? R"(, "RigidBody": {"mass": 100}, "TruckTrailer": {"attachFrame": "."})"
                                              : "";
            // Grows in step with the list below: a child called "a" under "Addons" is what the
            // path "Addons/a" finds, so the two names must stay the same. The children start
            // inactive, and fitting one is what switches it on.
            addons +=
                fmt::format(R"({}{{"name": "{}", "active": false, "TruckAddon": {{"addonData": "made_up/{}"}}{}}})",
                            addons.empty() ? "" : ", ", name, name, trailer);
            list += fmt::format(R"({}"Addons/{}")", list.empty() ? "" : ", ", name);
        }
        // The body is kinematic and the "Wheels" child is empty, so the hitch stays where it is
        // put with nothing under it. The tests use slots by number, so their order matters:
        // "hitch" is 5 and "hitch_aux" is 6.
        hitch = &Spawn(fmt::format(R"({{
            "position": [0, 1, -100], "RigidBody": {{"mass": 500, "isKinematic": true}},
            "Truck": {{"wheelsTransform": "Wheels", "addonsManager": {{
                "addonSlots": [{{"slotName": "one"}}, {{"slotName": "two"}}, {{"slotName": "three"}}, {{"slotName": "four"}},
                               {{"slotName": "five"}}, {{"slotName": "hitch"}}, {{"slotName": "hitch_aux"}}],
                "addonsList": [{}]}}}},
            "children": [{{"name": "Wheels"}}, {{"name": "Addons", "children": [{}]}}]
        }})",
                                   list, addons))
                     .Require<Truck>();
        TruckTest::Manager().SetActiveTruck(*hitch);  // Or it would be put away as out of reach.
        RunFrames();
    }

    TruckAddonsManager& Slots() const { return hitch->AddonsManager(); }
    TruckAddon& Made(std::string_view name) const { return AddonOf(*hitch, name); }
    // Goes straight to the manager without the status checks of Install, so a test can fit add-ons
    // in an order that their requirements would refuse, such as "c" before "b".
    void Put(std::string_view name) const { Slots().SetAddonToSlot(Made(name)); }

    Truck* hitch = nullptr;
};

TEST_F(MadeUpAddons, ATrailerIsCopiedIntoAllOfItsSlotsAndItsCopyDestroyedOnRemoval) {
    Put("t");
    TruckAddon& trailer = Made("t");
    TruckAddon* copy = Slots().AddonSlots()[5].PlacedAddon();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &trailer);
    EXPECT_EQ(Slots().AddonSlots()[6].PlacedAddon(), copy);
    EXPECT_TRUE(copy->Owner().IsActiveSelf());
    EXPECT_FALSE(trailer.Owner().IsActiveSelf());
    // One copy fills two slots but is listed once, so its mass and fuel are not counted twice by a
    // sum over the placed add-ons.
    ASSERT_EQ(Slots().PlacedAddons().size(), 1u);
    EXPECT_EQ(Slots().PlacedAddons()[0].Get(), copy);
    EXPECT_EQ(trailer.GetAddonStatus(), AddonStatus::ATTACHED) << "the status compares catalogue entries";
    EXPECT_EQ(copy->FuelCapacity(), 500.0f);
    EXPECT_EQ(copy->Fuel(), 0.0f);
    EXPECT_EQ(copy->OwnerTruck(), hitch);
    EXPECT_EQ(Slots().ActivateAddonByName("t"), nullptr) << "its slots are taken";

    // Called with the listed entry, although the copy is what sits in the slots. The pointer to
    // the copy can still be read below because no frame has run since it was marked for
    // destruction.
    Slots().RemoveAddonFromSlot(trailer, true);
    EXPECT_TRUE(copy->Owner().IsDoomed());
    EXPECT_TRUE(Slots().PlacedAddons().empty());
    EXPECT_EQ(trailer.GetAddonStatus(), AddonStatus::AVAILABLE);
    EXPECT_EQ(Slots().ActivateAddonByName("t"), Slots().AddonSlots()[5].PlacedAddon()) << "by name, the copy";
}

TEST_F(MadeUpAddons, RemovalTakesEveryAddonThatNeedsItInWhateverOrderTheyWereFitted) {
    // The second order puts "c" on before the "b" that it needs, and "b" last of all. Removal must
    // follow the requirements themselves, then, and not the order of the placed list.
    for (const auto& order :
         {std::vector<std::string>{"a", "b", "c", "d"}, std::vector<std::string>{"a", "c", "d", "b"}}) {
        for (const std::string& name : order) {
            Put(name);
        }
        // Fitted after "d", which has "a" to stand on, so "d" has both of its alternatives when
        // "a" is taken away.
        Put("e");
        EXPECT_EQ(Made("d").GetAddonStatus(), AddonStatus::INSTALLED);
        Slots().RemoveAddonFromSlot(Made("a"), true);
        EXPECT_EQ(PlacedNames(*hitch), std::vector<std::string>{"e"}) << "d goes although e would do for it";
        for (const char* name : {"b", "c", "d"}) {
            EXPECT_FALSE(Made(name).Owner().IsActiveSelf()) << name;
        }
        EXPECT_EQ(Made("d").GetAddonStatus(), AddonStatus::AVAILABLE) << "with e on, it may go back";
        EXPECT_EQ(Made("c").GetAddonStatus(), AddonStatus::UNAVAILABLE_BY_REQUIRE);
        // Leaves the hitch empty for the next order.
        Slots().RemoveAddonFromSlot(Made("e"), true);
    }
}

TEST_F(MadeUpAddons, AnAddonSaysWhichOfTheOthersWouldTakeALoad) {
    Put("a");
    TruckAddon& a = Made("a");
    // "a" loads nothing itself, so the answer comes from the add-ons that need it. "b" and "d"
    // take SHORT, "d" alone takes MEDIUM, and none takes LONG, hence the last answer.
    EXPECT_EQ(a.TryLogsLoadAutomatic(LogsType::SHORT, MessageType::None), LogsResult::AddonRequired);
    EXPECT_EQ(a.TryLogsLoadAutomatic(LogsType::MEDIUM, MessageType::All), LogsResult::AddonRequired);
    EXPECT_EQ(a.TryLogsLoadAutomatic(LogsType::LONG, MessageType::All), LogsResult::NotSupported);
    EXPECT_EQ(Made("e").TryLogsLoadAutomatic(LogsType::SHORT, MessageType::All), LogsResult::AddonRequired)
        << "d takes short logs and would do with e";
    // With no candidates to name, the answer is that the load is not supported.
    EXPECT_EQ(Made("c").ResolveRequireAndShowMessage({}, MessageType::None), LogsResult::NotSupported);
}

}  // namespace
}  // namespace Korvane::Physics::Trucks
