// The rules by which the truck functions ring chooses its entries, points at one with the stick, and moves repair
// points and fuel.
#include "interface/functions/additional_function.h"
#include "interface/hud/trailer_attach_zone.h"
#include "support/engine_test.h"

namespace Korvane::Gui {
namespace {

using enum AdditionalFunction;
using Ports::CraneType;
using Ports::TrailerKind;

using FunctionsRing = Testing::EngineTest;

// Drops the add-ons and keeps order and repeats, so that two entries of one kind from two add-ons
// both show.
std::vector<AdditionalFunction> Kinds(const TruckSituation& truck) {
    std::vector<AdditionalFunction> kinds;
    for (const FunctionEntry& entry : ResolveAvailableAdditionalFunctions(truck)) {
        kinds.push_back(entry.function);
    }
    return kinds;
}

/// An add-on needs an object to be listed at all.
struct Addons {
    // The crane flag is derived from the crane type, so the two cannot disagree.
    Ports::PlacedAddon Make(float repairs, float fuel, CraneType crane = CraneType::None, bool logs = false) {
        Engine::Object& object = Engine::Object::Create("Addon");
        objects.push_back(&object);
        return {.addon = &object,
                .repairsCapacity = repairs,
                .fuelCapacity = fuel,
                .isCrane = crane != CraneType::None,
                .craneType = crane,
                .isHasPlacedLog = logs};
    }
    // The situations hold plain pointers to these objects. The tests declare the Addons before the
    // truck, so the truck goes first and the objects outlive it.
    ~Addons() {
        for (Engine::Object* object : objects) {
            object->DestroyNow();
        }
    }
    std::vector<Engine::Object*> objects;
};

TEST_F(FunctionsRing, ABareTruckWithItsEngineOffOffersOnlyTheChangeOfTruck) {
    EXPECT_EQ(Kinds({}), std::vector{CHANGE_TRUCK});
}

TEST_F(FunctionsRing, EntriesComeInAFixedOrderWithOneAddonGivingSeveral) {
    Addons addons;
    TruckSituation truck{.isEngineStarted = true, .isTruckWinched = true, .isWinchDriveMode = false};
    // The first add-on gives repair, fuel and crane, the second only the loader, the third fuel
    // and skidder blade. The empty fourth has no object and gives nothing, whatever its other
    // values.
    truck.addons = {addons.Make(100, 50, CraneType::Full),
                    addons.Make(0, 0, CraneType::Loader),
                    addons.Make(0, 20, CraneType::SkidderBlade),
                    {}};  // The last one has gone.
    truck.trailer.kind = TrailerKind::Plain;
    EXPECT_EQ(Kinds(truck), (std::vector{CHANGE_TRUCK, STOP_ENGINE, WINCH_DRIVE_MODE, REPAIR, FUEL, CRANE, LOADER, FUEL,
                                         SKIDDER_BLADE, DETACH_TRAILER}));
    const auto entries = ResolveAvailableAdditionalFunctions(truck);
    // Entry 3 is the repair of the first add-on, entry 6 the loader of the second; entry 9, the
    // trailer's, belongs to no add-on.
    EXPECT_EQ(entries[3].addon, truck.addons[0].addon);
    EXPECT_EQ(entries[6].addon, truck.addons[1].addon);
    EXPECT_FALSE(entries[9].addon);

    truck.isWinchDriveMode = true;
    truck.isEngineStarted = false;
    // The winch entry names the mode to change to, so it flips with the mode now in use. Repair
    // and fuel need no engine, hence one repair and the fuel of the first and third add-ons.
    EXPECT_EQ(Kinds(truck), (std::vector{CHANGE_TRUCK, WINCH_PULL_MODE, REPAIR, FUEL, FUEL, DETACH_TRAILER}))
        << "no crane of any kind with the engine stopped";
}

TEST_F(FunctionsRing, TheTrailerEntryFollowsTheTrailerAndALogCartFoldsOnlyEmptyWithTheEngineOn) {
    Addons addons;
    struct Case {
        const char* what;
        TrailerKind kind;
        bool isPacked;
        bool isEngineStarted;
        bool isLoaded;
        bool isAttachPointNear;
        std::optional<AdditionalFunction> entry;
    };
    // A trailer already hitched wins over an attach point nearby, and a plain one comes off loaded
    // or with the engine off. Only the log cart asks for a running engine and no logs.
    for (const Case& c : {
             Case{"no trailer, none near", TrailerKind::None, false, true, false, false, std::nullopt},
             Case{"no trailer, one near", TrailerKind::None, false, false, false, true, ATTACH_TRAILER},
             Case{"a plain trailer", TrailerKind::Plain, false, false, true, true, DETACH_TRAILER},
             Case{"an unfolded cart", TrailerKind::LogCart, false, true, false, true, PACK},
             Case{"a folded cart", TrailerKind::LogCart, true, true, false, false, UNPACK},
             Case{"a cart, engine starting", TrailerKind::LogCart, false, false, false, false, std::nullopt},
             Case{"a cart, logs loaded", TrailerKind::LogCart, true, true, true, false, std::nullopt},
         }) {
        TruckSituation truck{.isEngineStarted = c.isEngineStarted, .isAttachPointNear = c.isAttachPointNear};
        // The logs count on an add-on, not on the trailer. With no capacity and no crane it adds
        // no entry of its own.
        truck.addons = {addons.Make(0, 0, CraneType::None, c.isLoaded)};
        truck.trailer = {c.kind, c.isPacked};
        const auto kinds = Kinds(truck);
        // The trailer's entry comes last. If the list ends with one of the truck's own two
        // entries, there is none for the trailer; nothing else can stand there in these cases.
        const std::optional<AdditionalFunction> last =
            kinds.back() == CHANGE_TRUCK || kinds.back() == STOP_ENGINE ? std::nullopt : std::optional(kinds.back());
        EXPECT_EQ(last, c.entry) << c.what;
    }
}

TEST_F(FunctionsRing, TheStickChoosesTheEntryWhoseSectorHoldsItsDirection) {
    const auto at = [](float degrees, int count) {
        const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        // Sine goes in as x and cosine as y, so 0 degrees is straight up and the angle grows
        // clockwise.
        return RingIndexOf(std::sin(radians), std::cos(radians), count);
    };
    EXPECT_EQ(at(90, 4), 1);
    EXPECT_EQ(at(350, 4), 0) << "past the last sector it wraps to the first";
    // With four entries a sector is 90 degrees wide and centred on its entry, so the first reaches
    // 45 degrees to either side: 44 is still inside, 46 is not.
    EXPECT_EQ(at(44, 4), 0);
    EXPECT_EQ(at(46, 4), 1);
    EXPECT_EQ(at(180, 2), 1);
    // A single entry owns the whole circle.
    EXPECT_EQ(at(270, 1), 0);
    EXPECT_EQ(RingIndexOf(0.0f, 0.0f, 4), std::nullopt) << "a stick at rest chooses nothing";
    // Keys give eight directions, one for each entry of a full ring.
    for (int key = 0; key < 8; ++key) {
        EXPECT_EQ(at(45.0f * static_cast<float>(key), 8), key);
    }
}

TEST_F(FunctionsRing, ATapMovesAtMostAHundredDamagePointsAndOnlyWholeLitres) {
    // The result is the least of the two numbers and 100.
    EXPECT_EQ(RepairAmount(250, 180), 100);
    EXPECT_EQ(RepairAmount(150, 80), 80);
    EXPECT_EQ(RepairAmount(30, 80), 30);
    EXPECT_EQ(RepairAmount(0, 80), 0);
    // There is room for 120 - 83 = 37 litres but only 12.9 to give, and the fraction stays behind.
    // With 60 on hand the room decides, and a full tank takes nothing.
    EXPECT_EQ(RefuelAmount(120, 83, 12.9f), 12);
    EXPECT_EQ(RefuelAmount(120, 83, 60.0f), 37);
    EXPECT_EQ(RefuelAmount(120, 120, 60.0f), 0);
}

}  // namespace
}  // namespace Korvane::Gui

namespace Korvane::Gui {
namespace {

/// The truck faces north with its hitch at the origin; the trailer's hitch frame lies at `frame`.
TEST(HitchingMarker, TheTrailerHitchesOnlyCloseOnTheGroundAndWithASimilarHeading) {
    const auto heading = [](float degrees) {
        const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        // North is +z and east +x, so a heading of 90 degrees gives (1, 0, 0).
        return Engine::Vec3(std::sin(radians), 0.0f, std::cos(radians));
    };
    struct Case {
        const char* what;
        Engine::Vec3 frame;
        float trailerHeading;
        HitchStep step;
    };
    // The offset (0.3, 0.2) is about 0.36 long, inside the attach distance of 0.5. The case with
    // 2.5 of height still attaches, so only the distance on the ground counts. The heading limit
    // lies between 79 and 81 degrees and holds to both sides.
    for (const Case& c : {
             Case{"beyond the show distance", {0, 0, 6.1f}, 0, HitchStep::Leave},
             Case{"on its way", {0, 0, 3.0f}, 0, HitchStep::Wait},
             Case{"close and in line", {0.3f, 0, 0.2f}, 0, HitchStep::Attach},
             Case{"close, hitch far higher", {0.3f, 2.5f, 0.2f}, 0, HitchStep::Attach},
             Case{"close, a quarter turn off", {0.3f, 0, 0.2f}, 90, HitchStep::Wait},
             Case{"close, 79 degrees off", {0.3f, 0, 0.2f}, 79, HitchStep::Attach},
             Case{"close, 81 degrees off", {0.3f, 0, 0.2f}, -81, HitchStep::Wait},
         }) {
        // The last two numbers are the show distance and the attach distance: beyond 6.0 the
        // marker is left, and between the two it waits.
        EXPECT_EQ(NextHitchStep({}, c.frame, heading(0), heading(c.trailerHeading), 6.0f, 0.5f), c.step) << c.what;
    }
}

}  // namespace
}  // namespace Korvane::Gui
