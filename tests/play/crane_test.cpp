// The loader cranes on the proving ground, worked from the crane menu with the player's own taps and keys.
#include "trucks/addons/crane.h"

#include <map>

#include "engine/render/scene/camera.h"
#include "interface/widgets/toggled_buttons.h"
#include "play/crane_play.h"
#include "terrain/world/terrain_world.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Gui {
namespace {

using namespace Physics::Trucks;
using Engine::Vec2;
using Engine::Vec3;
namespace Axis = Engine::Axis;

// Fits a truck with loader tools on the proving ground and works them through the crane menu, then
// checks the outcome by where bundles, joints and buttons end up. A test places the truck and its
// engine start first, since the crane is opened from the running truck's functions ring. Bundles
// are then laid out by position in the truck's space, so that the reach sums in the base class
// apply whatever the ground's height. Arm moves go through the joints' targets, which lead the
// links, so the tests leave time for the physics to catch up before they measure.
class Cranes : public Korvane::Testing::CranePlay {
protected:
    /// Drives `model` in, fitted with the add-on of that catalogue name, and starts its engine.
    Truck& PlaceWith(std::string_view model, std::initializer_list<std::string_view> addons, Vec2 place, float yaw) {
        // The truck starts 0.2 m above the terrain and drops onto its wheels, rather than starting
        // with them sunk in the ground.
        const float height = GameTerrain::TerrainWorld::Instance()->GetHeight(place) + 0.2f;
        const Engine::Ref<Truck> truck =
            TrucksManager::Instance()->Instantiate(model, XAY(place, height), Engine::FromEuler({0.0f, yaw, 0.0f}));
        // The truck is made the active one before its ignition button is tapped, as the tap and
        // the engine check below go through the current truck's controls.
        TrucksManager::Instance()->SetActiveTruck(truck);
        for (std::string_view name : addons) {
            for (const Engine::Ref<TruckAddon>& addon : truck->AddonsManager().AddonsList()) {
                // Placing an addon adds to the placed list, so it is looked at afresh each time.
                const auto placed = truck->AddonsManager().PlacedAddons();
                // An add-on that is already in place is left alone, so a machine that comes with
                // its tool can be asked for the same tool. A name that matches nothing fits
                // nothing here; it shows up later, when CraneOf finds no crane and throws.
                if (addon->Name() == name && std::ranges::find(placed, addon) == placed.end()) {
                    truck->AddonsManager().SetAddonToSlot(*addon);
                }
            }
        }
        // The drop and the newly fitted tools settle before the engine starts, so positions read
        // by the caller are those of a truck at rest.
        RunSeconds(1.5);
        Tap("IgnitionBtn");
        WaitUntil("the engine runs", [] { return Control().IsEngineStarted(); });
        return *truck;
    }

    /// A short bundle of the level's, laid on the ground at a point of the truck's space, its length along `along`.
    ManualLogs& LayBundle(const Truck& truck, Vec3 at, Vec3 along) {
        ManualLogs* bundle = nullptr;
        // The last short bundle in the search is the one used, wherever it lies in the level; its
        // old place doesn't matter, as it is moved below.
        for (ManualLogs* candidate : Engine::Scenes::FindComponents<ManualLogs>()) {
            bundle = candidate->GetLogsType() == LogsType::SHORT ? candidate : bundle;
        }
        Vec3 world = truck.Owner().TransformPoint(at);
        // A point at the truck's own ground level may be under the terrain where that rises, so
        // the height is lifted to at least 0.4 m above it. With the bundle's middle taken as 0.35
        // m above its underside, that leaves 5 cm to fall. A point that is already higher, such as
        // one on a raised fork, is kept.
        world.y = std::max(world.y, GameTerrain::TerrainWorld::Instance()->GetHeight(XZ(world)) + 0.4f);
        bundle->Owner().SetPosition(world);
        // `along` is a direction in the truck's space: it is made into a rotation there first and
        // then turned with the truck, so the order of the product matters.
        bundle->Owner().SetRotation(truck.Owner().Rotation() * Engine::LookRotation(along));
        // Speed left from wherever the bundle was would carry it off the spot during the second of
        // settling.
        bundle->Body()->SetVelocity(Vec3(0.0f));
        RunSeconds(1.0);
        return *bundle;
    }
    // The terrain's height right under the object's origin, not under its farthest edge.
    static float GroundUnder(const Engine::Object& object) {
        return GameTerrain::TerrainWorld::Instance()->GetHeight(XZ(object.Position()));
    }
};

TEST_F(Cranes, TheFullCraneLaysFourShortBundlesAcrossItsBunkByContactAloneAndTheyLoad) {
    Launch("game_proving");
    Truck& truck = PlaceWith("kraz255", {"crane_support", "zil_carriage"}, Vec2(-40.0f, -61.0f), 90.0f);
    Crane& crane = CraneOf(truck);
    TruckAddon* bunk = nullptr;
    for (const Engine::Ref<TruckAddon>& addon : truck.AddonsManager().PlacedAddons()) {
        bunk = addon->Name() == "zil_carriage" ? addon.Get() : bunk;
    }
    ASSERT_NE(bunk, nullptr);
    // The four short bundles by the yard are laid out beside the truck, each pointing away from the crane; the
    // level's scavenge piles hold others far from there.
    std::vector<ManualLogs*> shorts;
    for (ManualLogs* bundle : Engine::Scenes::FindComponents<ManualLogs>()) {
        const Vec3 at = bundle->Owner().Position();
        // Height is left out of the distance, so a bundle counts by its place on the map alone.
        if (bundle->GetLogsType() == LogsType::SHORT && glm::distance(Vec2(at.x, at.z), Vec2(-58.5f, -51.0f)) < 15.0f) {
            shorts.push_back(bundle);
        }
    }
    ASSERT_EQ(shorts.size(), 4u);
    const auto& terrain = *GameTerrain::TerrainWorld::Instance();
    // Headings as CarryBundle reckons them: 0 straight back, 90 towards the truck's x. At 3.3 m
    // out, two bundles 30 degrees apart have their middles about 1.7 m from each other, which
    // keeps neighbours out of the jaws' way.
    const float pickups[] = {80.0f, 110.0f, -80.0f, -110.0f};
    constexpr float pickupRadius = 3.3f;
    // The boom's bearing in the truck's space. Its height is dropped when the pickups are worked
    // out, as the terrain sets the height of each.
    const Vec3 column = truck.Owner().InverseTransformPoint(crane.Arm1()->Owner().Position());
    for (size_t index = 0; index < shorts.size(); ++index) {
        const float turn = glm::radians(pickups[index]);
        // The inverse of the heading sum in CarryBundle: 80 degrees gives about (0.98, 0, -0.17),
        // to the side and slightly behind, and 110 gives about (0.94, 0, 0.34), slightly ahead.
        const Vec3 out{std::sin(turn), 0.0f, -std::cos(turn)};
        Vec3 at = truck.Owner().TransformPoint(Vec3(column.x, 0.0f, column.z) + out * pickupRadius);
        at.y = terrain.GetHeight(XZ(at)) + 0.4f;
        Engine::Object& bundle = shorts[index]->Owner();
        bundle.SetPosition(at);
        // Each bundle points straight out from the column, so its length and the base's heading
        // agree. CarryBundle then finds a grip angle of about 0 and the rotator hardly turns at
        // the pickup; it turns at the bunk instead, to lay the bundle along the truck.
        bundle.SetRotation(truck.Owner().Rotation() * Engine::LookRotation(out));
        shorts[index]->Body()->SetVelocity(Vec3(0.0f));
    }
    RunSeconds(1.0);

    OpenCraneFromRing("CRANE");
    // The boom is worked with w and s, which drive the truck outside the crane menu, so driving
    // input has to be blocked before the arm moves.
    EXPECT_TRUE(Control().IsBlockUserInput());
    PressKey("x");  // The anchors turn out, then their feet go down.
    PressKey("z");
    RunSeconds(1.0);
    EXPECT_TRUE(crane.IsAnchorsTurned());
    EXPECT_TRUE(crane.IsAnchorsPushed());

    // The order of the spots counts: the first two lie at 2.11 m and the last two at 2.83 m, so
    // the lower layer is down before anything is laid on it. The trace tells which of the four
    // failed.
    for (size_t index = 0; index < shorts.size(); ++index) {
        SCOPED_TRACE(index);
        CarryBundle(truck, crane, *shorts[index], bunkSpots[index]);
    }
    Screenshot("crane-laid-four");
    RunSeconds(1.0);
    // Each bundle must be ready by itself before the single tap that loads them; this names the
    // one that lies wrong, where the bunk's check at the end could not.
    for (ManualLogs* bundle : shorts) {
        EXPECT_EQ(bundle->GetLoadStatusInfo().status, ManualLogs::Status::READY_TO_LOAD) << bundle->Owner().Path();
    }
    ASSERT_NE(shorts[0]->ManualLogsButton(), nullptr) << "the crane shows the load button";
    Tap("ManualLogsButton");
    RunFrames(2);
    EXPECT_TRUE(bunk->IsHasPlacedLog());
    EXPECT_EQ(bunk->PlacedLogsType(), LogsType::SHORT);
}

TEST_F(Cranes, TheProvingGroundsCraneTruckOffersTheBundlesNearItsCraneForLoading) {
    Launch("game_proving");
    Truck* craneTruck = nullptr;
    for (const Engine::Ref<Truck>& truck : TrucksManager::Instance()->Trucks()) {
        for (const Engine::Ref<TruckAddon>& addon : truck->AddonsManager().PlacedAddons()) {
            craneTruck = addon->Name() == "crane_support" ? truck.Get() : craneTruck;
        }
    }
    ASSERT_NE(craneTruck, nullptr) << "a truck with a full crane stands in the level";
    const Crane& crane = CraneOf(*craneTruck);
    std::vector<ManualLogs*> near;
    for (ManualLogs* bundle : Engine::Scenes::FindComponents<ManualLogs>()) {
        // The bundles in reach are gathered while the crane is still closed, which also lets the
        // loop check that no bundle shows a button before the menu opens.
        if (glm::distance(bundle->Owner().Position(), crane.Owner().Position()) <= ManualLogs::buttonReach) {
            near.push_back(bundle);
        }
        EXPECT_EQ(bundle->ManualLogsButton(), nullptr);
    }
    // Without this the two loops over `near` would pass on an empty list.
    EXPECT_GE(near.size(), 6u) << "it stands by the bundles";
    TrucksManager::Instance()->SetActiveTruck(*craneTruck);
    RunSeconds(0.5);
    Tap("IgnitionBtn");
    WaitUntil("the engine runs", [] { return Control().IsEngineStarted(); });
    OpenCraneFromRing("CRANE");
    RunFrames(2);
    for (const ManualLogs* bundle : near) {
        EXPECT_NE(bundle->ManualLogsButton(), nullptr) << bundle->Owner().Path() << " offers its load button";
    }
    Hold("RotateLeftBtn", 2.5);
    Hold("Arm1DownBtn", 1.5);
    Tap("GrabBtn");
    RunSeconds(1.5);
    ScreenshotAtEveryShape("crane-menu");
    Tap("FinishBtn");
    RunFrames(2);
    for (const ManualLogs* bundle : near) {
        EXPECT_EQ(bundle->ManualLogsButton(), nullptr) << "closing the crane takes the buttons away";
    }
    EXPECT_TRUE(CanTap("AccelerateButton")) << "the driving controls are back";
}

TEST_F(Cranes, AResetClosesAnOpenGrappleAndAHiddenMenuLeavesTheCameraFree) {
    Launch("game_proving");
    Truck& truck = PlaceWith("kraz255", {"crane_support"}, Vec2(-40.0f, -61.0f), 90.0f);
    const Crane& crane = CraneOf(truck);
    OpenCraneFromRing("CRANE");
    // Looked up before the tap, so the same toggle can be compared with the crane after the tap
    // and again after the reset.
    auto& grab = Find<ToggleGroupButton>();
    ASSERT_EQ(grab.Owner().Name(), "GrabBtn");
    Tap("GrabBtn");
    RunSeconds(1.0);
    ASSERT_TRUE(crane.IsGrapplerOpened());
    EXPECT_TRUE(grab.Toggled());
    Tap("ResetBtn");
    // The reset is checked with no added wait, so it is the crane's state that is read and not the
    // jaws' slower swing.
    EXPECT_FALSE(crane.IsGrapplerOpened());
    EXPECT_FALSE(grab.Toggled()) << "the toggle follows the crane";

    // The search takes in inactive objects, so a camera that was not switched on fails the check
    // below instead of not being found.
    const auto& rig =
        *crane.Owner().GetInChildren<Tools::OrbitCamera::OrbitCameraController>(Engine::Search::WithInactive);
    EXPECT_TRUE(rig.Owner().IsActiveSelf()) << "the crane's camera is the live one";
    HoldKey("left shift");
    RunFrames(2);
    EXPECT_FALSE(rig.AxisInputEnabled()) << "held still while the key is down";
    // The menu is closed with the key still held, and the key is released after the check; the
    // other way round, the release itself could free the camera and hide the difference.
    Tap("FinishBtn");
    EXPECT_TRUE(rig.AxisInputEnabled()) << "hiding the menu frees it although the key is still down";
    ReleaseKey("left shift");
    EXPECT_FALSE(rig.Owner().IsActiveSelf());
}

TEST_F(Cranes, TheForwarderCraneLiftsABundleBesideItsTruck) {
    Launch("game_proving");
    Truck& truck = PlaceWith("zil130", {"k9000_forwarder_crane"}, Vec2(-40.0f, -61.0f), 90.0f);
    Crane& crane = CraneOf(truck);
    const Vec3 column = truck.Owner().InverseTransformPoint(crane.Arm1()->Owner().Position());
    // The bundle lies 3.3 m to the side with its length pointing away from the column. With the
    // base at 90 degrees the jaws already line up with it, so the rotator is never turned in this
    // test.
    ManualLogs& bundle = LayBundle(truck, Vec3(column.x + 3.3f, 0.0f, column.z), Axis::right);
    OpenCraneFromRing("CRANE");
    EXPECT_FALSE(CanTap("AnchorsTurnBtn")) << "it has no anchors";
    const float ground = bundle.Owner().Position().y - 0.35f;
    const float pivot = crane.Arm1()->Owner().Position().y;
    TurnBaseTo(crane, 90.0f);
    SetGrab(crane, true);
    // Both reaches keep the radius at 3.3 m, so the open jaws first stop 1.9 m above the ground
    // and then come straight down over the bundle instead of sweeping into it from the side.
    ReachTo(crane, 3.3f, ground + 1.9f - pivot);
    ReachTo(crane, 3.3f, ground + 0.85f - pivot);
    SetGrab(crane, false);
    ReachTo(crane, 3.3f, ground + 3.5f - pivot);
    // The bundle's middle lay 0.35 m above `ground`, so passing 1.2 m means a lift of more than
    // 0.85 m.
    EXPECT_GT(bundle.Owner().Position().y, ground + 1.2f) << "held by the jaws alone";
    SetGrab(crane, true);
    RunSeconds(2.0);
    EXPECT_LT(bundle.Owner().Position().y, ground + 0.6f) << "let go, it falls";
}

TEST_F(Cranes, TheSkidderGrappleLiftsTheEndOfTheWayBehindItsTruck) {
    Launch("game_proving");
    Truck& truck = PlaceWith("zil130", {"k8400_skidder_crane"}, Vec2(-40.0f, -61.0f), 90.0f);
    Crane& crane = CraneOf(truck);
    const Vec3 pivot = truck.Owner().InverseTransformPoint(crane.Arm1()->Owner().Position());
    // Taking the bearing's own height off leaves a point at the truck's ground level, 2.19 m
    // behind the bearing, with the bundle's length along the truck.
    ManualLogs& bundle = LayBundle(truck, pivot - Vec3(0.0f, pivot.y, 2.19f), Axis::forward);
    OpenCraneFromRing("CRANE");
    const float ground = bundle.Owner().Position().y - 0.35f;
    // The boom comes down until the jaws' hinge hangs 0.85 m over the ground, 2.2 m out.
    const float reach = std::asin((ground + 0.85f + 0.3f - crane.Arm1()->Owner().Position().y) / 2.2f);
    // The jaws open while the boom is still up, so that they come down around the bundle and not
    // on top of it.
    SetGrab(crane, true);
    // At joint angle 0 the boom stands 45 degrees up, and positive angles lower it. With a bearing
    // 1.5 m above the ground, say, the sine is (1.15 - 1.5) / 2.2, which is about -9 degrees, so
    // the target is about 54.
    TurnTo(crane.Arm1(), "w", "s", 45.0f - glm::degrees(reach));
    RunSeconds(1.0);
    SetGrab(crane, false);
    TurnTo(crane.Arm1(), "w", "s", 0.0f);
    RunSeconds(1.0);
    Screenshot("crane-skidder-lifts");
    EXPECT_GT(bundle.Owner().Position().y, ground + 1.5f) << "held by the jaws alone";
    // An up vector of 0.97 is a lean of about 14 degrees: the load behind must not tip the truck
    // further than that.
    EXPECT_GT(truck.Owner().Up().y, 0.97f);
}

TEST_F(Cranes, TheBladeGoesDownToTheGroundAndUpAgain) {
    Launch("game_proving");
    Truck& truck = PlaceWith("zil130", {"k8400_skidder_blade"}, Vec2(-40.0f, -61.0f), 90.0f);
    const Crane& crane = CraneOf(truck);
    OpenCraneFromRing("SKIDDER_BLADE");
    const Engine::Object& blade = crane.Arm1()->Owner();
    // A point on the blade, 0.4 m below its origin and 1.15 m ahead, measured against the terrain
    // under that origin. It is worked out afresh at each call, so it follows the blade down and
    // up.
    const auto edge = [&] { return blade.TransformPoint(Vec3(0.0f, -0.4f, 1.15f)).y - GroundUnder(blade); };
    const float raised = edge();
    // Held with no time given, so the finger stays down until the release below; the wait ends
    // when the menu disables the button at the joint's limit.
    Hold("Arm1DownBtn");
    WaitUntil(
        "the blade stops", [] { return !CanTap("Arm1DownBtn"); }, 10.0);
    Release("Arm1DownBtn");
    RunSeconds(0.5);
    EXPECT_LT(edge(), 0.2f) << "the cutting edge is down at the ground";
    Hold("Arm1UpBtn", 5.0);
    // The blade may end higher than it began, but no more than 5 cm lower.
    EXPECT_GT(edge(), raised - 0.05f);
}

TEST_F(Cranes, TheLoaderClampsABundleOnItsForkAndLiftsIt) {
    Launch("game_proving");
    Truck& truck = PlaceWith("kraz255", {"kirovets_loader"}, Vec2(-40.0f, -61.0f), 90.0f);
    const Crane& crane = CraneOf(truck);
    OpenCraneFromRing("LOADER");
    EXPECT_TRUE(CanTap("LoaderGrabBtn"));
    EXPECT_FALSE(CanTap("GrabBtn"));
    // The arms come down and the fork tilts back so that its tines lie level.
    TurnTo(crane.Arm1(), "w", "s", 25.0f);
    // The two angles cancel out: 25 degrees down at the arms and 25 back at the fork leave the
    // tines at the tilt that they had with both joints at 0.
    TurnTo(crane.Arm2(), "r", "f", -25.0f);
    PressKey("space");  // The clamp opens.
    RunSeconds(3.0);
    EXPECT_GT(Angle(crane.GrapplerLeft()), 50.0f);
    // Held by reference, so the distance at the end is measured from where the fork has been
    // lifted to.
    const Engine::Object& fork = crane.Arm2()->Owner();
    // A bundle is rolled onto the tines, across them.
    ManualLogs& bundle = LayBundle(
        truck, truck.Owner().InverseTransformPoint(fork.TransformPoint(Vec3(0.0f, 0.25f, 0.7f))), Axis::right);
    // Read after LayBundle's second of settling, so the lift is counted from the bundle at rest on
    // the tines and not from the point where it was dropped.
    const float lying = bundle.Owner().Position().y;
    PressKey("space");  // And closes down on it.
    RunSeconds(3.0);
    Screenshot("crane-loader-clamped");
    // From 25 to -20 the arms swing up through 45 degrees, while the fork's own joint keeps its
    // target.
    TurnTo(crane.Arm1(), "w", "s", -20.0f);
    RunSeconds(1.0);
    EXPECT_GT(bundle.Owner().Position().y, lying + 0.8f) << "the fork lifts it";
    EXPECT_LT(glm::distance(bundle.Owner().Position(), fork.Position()), 1.5f) << "and it stays on the fork";
}

/// One hold button of a crane's panel, the joint that it moves and the direction that it moves it in.
struct Travel {
    std::string control;
    // A pointer to the getter and not to a joint, as the table is built before any crane exists;
    // the test calls it on the crane that it has placed.
    Engine::ConfigurableJoint* (Crane::*joint)() const;
    Crane::ControlEventType direction;
};

// What the range test needs to know of one tool: what to place, which entry opens it, which panel
// must show and which buttons to try.
struct CraneKind {
    std::string truck;
    std::string addon;
    std::string entry;  ///< Of the functions ring.
    Crane::CraneType type;
    std::string panel;  ///< The only one of the menu's five that shows.
    std::vector<Travel> travels;
};

using Direction = Crane::ControlEventType;

// POSITIVE runs a joint to its high limit and NEGATIVE to its low one, so an arm's up buttons are
// NEGATIVE. The forwarder's panel has buttons of its own, with names that end in NA; the loader
// and skidder panels share names with the full one.
const CraneKind kinds[] = {
    {"kraz255",
     "crane_support",
     "CRANE",
     Crane::CraneType::FULL,
     "FullControl",
     {{"RotateLeftBtn", &Crane::RotationBase, Direction::POSITIVE},
      {"RotateRightBtn", &Crane::RotationBase, Direction::NEGATIVE},
      {"Arm1UpBtn", &Crane::Arm1, Direction::NEGATIVE},
      {"Arm2UpBtn", &Crane::Arm2, Direction::NEGATIVE},
      {"Arm2DownBtn", &Crane::Arm2, Direction::POSITIVE},
      {"GrappleLeftBtn", &Crane::Grappler, Direction::NEGATIVE},
      {"GrappleRightBtn", &Crane::Grappler, Direction::POSITIVE}}},
    {"zil130",
     "k9000_forwarder_crane",
     "CRANE",
     Crane::CraneType::FULL_NO_ANCHORS,
     "FullNoAnchorsControl",
     {{"RotateLeftBtnNA", &Crane::RotationBase, Direction::POSITIVE},
      {"Arm1UpBtnNA", &Crane::Arm1, Direction::NEGATIVE},
      {"Arm2UpBtnNA", &Crane::Arm2, Direction::NEGATIVE},
      {"GrappleRightBtnNA", &Crane::Grappler, Direction::POSITIVE}}},
    {"kraz255",
     "kirovets_loader",
     "LOADER",
     Crane::CraneType::LOADER,
     "LoaderControl",
     {{"Arm1UpBtn", &Crane::Arm1, Direction::NEGATIVE},
      {"Arm2UpBtn", &Crane::Arm2, Direction::NEGATIVE},
      {"Arm2DownBtn", &Crane::Arm2, Direction::POSITIVE}}},
    {"zil130",
     "k8400_skidder_crane",
     "CRANE",
     Crane::CraneType::SKIDDER_CRANE,
     "SkidderCraneControl",
     {{"Arm1UpBtn", &Crane::Arm1, Direction::NEGATIVE}, {"GrappleLeftBtn", &Crane::Grappler, Direction::NEGATIVE}}},
    {"zil130",
     "k8400_skidder_blade",
     "SKIDDER_BLADE",
     Crane::CraneType::SKIDDER_BLADE,
     "SkidderBladeControl",
     {{"Arm1UpBtn", &Crane::Arm1, Direction::NEGATIVE}, {"Arm1DownBtn", &Crane::Arm1, Direction::POSITIVE}}},
};

// GoogleTest finds this by the argument's namespace and prints the add-on's name in its messages
// in place of the struct's raw bytes.
void PrintTo(const CraneKind& kind, std::ostream* os) {
    *os << kind.addon;
}

class CraneRange : public Cranes, public testing::WithParamInterface<CraneKind> {};

// Each button is held until its joint stands at its limit: the menu then disables it and the joint stops, although
// the finger stays down. The base turns almost a full turn each way, whatever its joint allows.
TEST_P(CraneRange, EveryButtonMovesItsJointToItsLimitWhereTheMenuStopsIt) {
    const CraneKind& kind = GetParam();
    Launch("game_proving");
    Truck& truck = PlaceWith(kind.truck, {kind.addon}, Vec2(-40.0f, -61.0f), 90.0f);
    // Asked for by name because a machine can carry two tools that are both cranes to the code,
    // and the first one found might be the other.
    Crane& crane = CraneOf(truck, kind.addon);
    ASSERT_EQ(crane.Type(), kind.type);
    OpenCraneFromRing(kind.entry);
    const auto& menu = *MenuManager::Instance()->GetMenuHandler<CraneMenuHandler>(CraneMenuHandler::menuName);
    EXPECT_EQ(menu.WorkedCrane(), &crane);
    for (const char* panel :
         {"FullControl", "FullNoAnchorsControl", "LoaderControl", "SkidderCraneControl", "SkidderBladeControl"}) {
        // Hidden panels have to be found too, as four of the five are expected to be inactive.
        const Engine::Object* found = menu.Owner().FindFirst(
            Engine::Search::WithInactive, [&](const Engine::Object& object) { return object.Name() == panel; });
        ASSERT_NE(found, nullptr) << panel;
        EXPECT_EQ(found->IsActiveSelf(), kind.panel == panel) << panel;
    }
    for (const Travel& travel : kind.travels) {
        SCOPED_TRACE(travel.control);
        // Calls the getter from the table on this crane.
        const Engine::ConfigurableJoint& joint = *(crane.*travel.joint)();
        // Told by address, since the base is stopped by the crane's own turn limit and not by the
        // limits in its joint's settings.
        const bool isBase = &joint == crane.RotationBase();
        const bool isUp = travel.direction == Direction::NEGATIVE;
        // For example, RotateRightBtn is NEGATIVE on the base and must stop at -baseTurnLimit,
        // while Arm2DownBtn is POSITIVE on the stick and must stop at that joint's high limit.
        const float limit =
            isBase ? (isUp ? -Crane::baseTurnLimit : Crane::baseTurnLimit)
                   : (isUp ? joint.Settings().lowAngularXLimit.limit : joint.Settings().highAngularXLimit.limit);
        Hold(travel.control);
        WaitUntil(
            "the button is disabled at the limit", [&] { return !CanTap(travel.control); }, 40.0);
        // The target is read and not the link, which trails behind it and may be held off by its
        // load or the ground.
        const float stopped = TargetAngle(&joint);
        EXPECT_NEAR(stopped, limit, 1.0f);
        // The button is still held here, so a target that crept on past the limit would show.
        RunSeconds(0.5);
        EXPECT_FLOAT_EQ(TargetAngle(&joint), stopped) << "the joint stops under the finger";
        // Downward and other positive moves of the remaining joints are left out of this check.
        // The difference is taken around the circle, as a base near half a turn can read 179 on
        // one side and -179 on the other: 2 degrees apart, not 358.
        if (isUp || isBase) {
            EXPECT_NEAR(Engine::DeltaAngle(Angle(&joint), stopped), 0.0f, 4.0f) << "the link follows its target";
        }
        Release(travel.control);
        // The finger is lifted before the reset, so that it no longer drives the joint, and the
        // next button starts with the crane folded.
        Tap("ResetBtn");
        RunSeconds(1.0);
        EXPECT_NEAR(Angle(&joint), 0.0f, 1.0f) << "the reset folds it back";
        EXPECT_TRUE(CanTap(travel.control)) << "away from its limit the button works again";
    }
    // About 11 degrees of lean at most, after each arm has been out to its limits.
    EXPECT_GT(truck.Owner().Up().y, 0.98f);
    Tap("FinishBtn");
    EXPECT_FALSE(IsCraneMenuShowing());
    EXPECT_FALSE(Control().IsBlockUserInput());
    // Closing the menu must undo all three: the menu itself, the block on driving and the truck's
    // record of the crane at work.
    EXPECT_EQ(truck.AddonsManager().ActiveCrane(), nullptr);
}

// Each add-on appears once in the table, which test names need, as GoogleTest refuses duplicates
// within a suite.
INSTANTIATE_TEST_SUITE_P(, CraneRange, testing::ValuesIn(kinds),
                         [](const testing::TestParamInfo<CraneKind>& info) { return info.param.addon; });

/// The same tools on the machines that come with them.
std::vector<CraneKind> OnTheirOwnMachines() {
    // An add-on missing from this map is skipped below: crane_support has no machine here, so four
    // of the five rows remain, two of them on lynx_s4.
    const std::map<std::string, std::string, std::less<>> machines{{"k9000_forwarder_crane", "elk_f8"},
                                                                   {"kirovets_loader", "badger_l4"},
                                                                   {"k8400_skidder_crane", "lynx_s4"},
                                                                   {"k8400_skidder_blade", "lynx_s4"}};
    std::vector<CraneKind> own;
    // Taken by value, so that changing the truck leaves the shared table as it is for the first
    // set of tests.
    for (CraneKind kind : kinds) {
        if (const auto machine = machines.find(kind.addon); machine != machines.end()) {
            kind.truck = machine->second;
            own.push_back(kind);
        }
    }
    return own;
}

// The add-on names repeat those of the first set; the OwnMachine prefix keeps the two apart.
INSTANTIATE_TEST_SUITE_P(OwnMachine, CraneRange, testing::ValuesIn(OnTheirOwnMachines()),
                         [](const testing::TestParamInfo<CraneKind>& info) { return info.param.addon; });

}  // namespace
}  // namespace Korvane::Gui
