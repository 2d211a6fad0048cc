// The tutorial's level as its lessons need it, and a first drive through it as a newcomer takes it: out of the garage,
// through the puddle to the lorry, and on in the lorry.
#include "play/tutorial_play.h"

namespace Korvane::Level {
namespace {

using namespace TutorialPlays;
using LogsType = Physics::Trucks::TruckAddonData::LogsType;
using ObjectiveType = LevelBonusObjectives::ObjectiveType;

TEST_F(Tutorial, TheLevelHoldsOneTruckOfEachLessonAndTheLorryCarriesWhatItsLessonsUse) {
    EXPECT_EQ(Level().Mode(), LevelMode::Tutorial);
    std::vector<std::string> models;
    for (const auto& truck : Trucks().Trucks()) {
        models.push_back(ModelOf(*truck));
    }
    EXPECT_THAT(models, testing::UnorderedElementsAre("uaz469", "zil130", "kraz255"));
    EXPECT_EQ(ModelOf(*Trucks().ActiveTruck()), "uaz469") << "the first lessons are the scout's";

    // The lorry waits close enough to where the scout stops for the change of trucks to offer it.
    const Truck& lorry = Model("zil130");
    EXPECT_LT(glm::distance(XZ(lorry.Owner().Position()), XZ(Named("SwitchTruckTrigger").Position())), 15.0f);
    const auto own = std::ranges::count_if(
        lorry.TruckWinchSockets(), [](const auto& socket) { return socket && !socket->IsTrailerAttachPoint(); });
    EXPECT_GE(own, 2) << "the winch lesson offers two of the truck's own sockets";
    const auto& list = lorry.AddonsManager().AddonsList();
    EXPECT_TRUE(std::ranges::any_of(list, [](const auto& addon) {
        const auto& areas = addon->GetAddonData().LoadAreas();
        return !addon->IsTrailer() && std::ranges::find(areas, LogsType::SHORT) != areas.end();
    })) << "a short-log bunk to fit in the garage";
    EXPECT_TRUE(std::ranges::any_of(lorry.AddonsManager().PlacedAddons(), [](const auto& addon) {
        return addon->GetAddonData().GaragePoints() > 0;
    })) << "it arrives with garage points to unload";
}

TEST_F(Tutorial, TheGaragesTheStationAndTheMillStandWhereTheLessonsWantThem) {
    const auto& locators = LevelManager::Instance()->Locators();
    const auto garages = Locator::LocatorsOf<Locator::Garage>(locators, Locator::Type::Garage);
    ASSERT_EQ(garages.size(), 2u);
    const Locator::Garage& home = *garages.front();
    EXPECT_FALSE(home.IsLocked());
    EXPECT_LT(glm::distance(XZ(home.Owner().Position()), XZ(garagePose)), 1.0f);
    EXPECT_NEAR(home.Owner().Euler().y, 360.0f + garageHeading, 1.0f);
    // The truck put back there neither sinks into the floor nor drops onto it.
    EXPECT_NEAR(Ground(XZ(garagePose)).y, garagePose.y, 0.3f);
    EXPECT_LE(Ground(XZ(garagePose)).y, garagePose.y);

    // The second garage is locked until the lorry's points, added to the three that the lesson gives, are unloaded.
    const Locator::Garage& second = *garages.back();
    EXPECT_TRUE(second.IsLocked());
    const int cargo = Model("zil130").AddonsManager().PlacedAddons().front()->GetAddonData().GaragePoints();
    EXPECT_GT(second.RequiredGaragePoints(), 3);
    EXPECT_LE(second.RequiredGaragePoints(), 3 + cargo);

    EXPECT_EQ(Locator::LocatorsOf<Locator::LogStation>(locators, Locator::Type::LogStation).size(), 1u);
    const auto mills = Locator::LocatorsOf<Locator::LumberMill>(locators, Locator::Type::LumberMill);
    ASSERT_EQ(mills.size(), 1u);
    EXPECT_EQ(mills.front()->MainObjectiveIndex(), 0);
    EXPECT_EQ(mills.front()->MainSubObjectiveIndex(), 0);
    EXPECT_EQ(mills.front()->RequiredPoints(), 8);
}

TEST_F(Tutorial, TheFreeTrailerIsHeldLoadedAndHasItsOwnCamera) {
    const auto trailers = Physics::Trucks::TrailersManager::Instance()->Trailers();
    ASSERT_EQ(trailers.size(), 1u);
    Physics::Trucks::TruckTrailer& trailer = *trailers.front();
    EXPECT_FALSE(trailer.TowingTruck());
    const Vec3 stood = trailer.Owner().Position();
    EXPECT_TRUE(trailer.Owner().Get<Engine::FixedJoint>()) << "held to the ground until it is hitched";
    EXPECT_TRUE(trailer.Owner().Find("TrailerCamera"));
    // The tutorial loads it as it starts, and the load stays on while the trailer stays put under it.
    const TruckAddon& bed = trailer.Addon();
    RunSeconds(2.0);
    EXPECT_EQ(bed.PlacedLogsType(), LogsType::SHORT);
    EXPECT_LT(glm::distance(trailer.Owner().Position(), stood), 0.1f);
    EXPECT_TRUE(std::ranges::any_of(Model("kraz255").AddonsManager().AddonsList(), [&](const auto& addon) {
        return &addon->GetAddonData() == &bed.GetAddonData();
    })) << "the six-wheeler can hitch it";
}

TEST_F(Tutorial, TheLorryStoppedInTheBogReachesThePineWithAnAngleThatStartsAtOrBelowNought) {
    Truck& lorry = Model("zil130");
    Stand(lorry, Named("WinchStartTrigger"));
    const WinchSocket* pine = nullptr;
    for (const WinchSocket* socket : Engine::Scenes::FindComponents<WinchSocket>()) {
        const Engine::RigidBody* body = socket->AssociatedBody();
        const Object* parent = body ? body->Owner().Parent() : nullptr;
        if (parent && parent->Name().find("pine") != std::string::npos) {
            EXPECT_FALSE(pine) << "one pine only";
            pine = socket;
        }
    }
    ASSERT_TRUE(pine);
    RunSeconds(5.0);
    EXPECT_NEAR(pine->Owner().Position().y, Ground(XZ(pine->Owner().Position())).y + 1.3f, 0.5f) << "the pine stands";
    const Vec2 tree = XZ(pine->Owner().Position());
    const Vec2 front = XZ(lorry.TruckWinchSockets().front()->Owner().Position());
    EXPECT_LT(glm::distance(front, tree), 13.0f) << "within the winch's reach, with a margin";
    // Counter-clockwise positive, from the truck's socket to the tree's, both seen from the world's origin.
    const float angle = glm::degrees(std::atan2(front.x * tree.y - front.y * tree.x, glm::dot(front, tree)));
    EXPECT_LE(angle, 0.0f);
    EXPECT_GT(angle, -10.0f) << "the pull runs about along the line from the origin";
    ShotFrom("tutorial-winch", Ground({40.0f, -72.0f}, 4.0f), Ground({27.0f, -79.0f}, 2.0f));
}

/// The script played as a newcomer plays it, by touch: only what the hints point at is pressed.
TEST_F(TutorialRun, TheLessonsRunFromTheWelcomeThroughTheWinchTheStationsAndTheMapToTheTrailersLanding) {
    AtStage(Descriptor::Welcome, 0);
    EXPECT_TRUE(SeesText("Welcome, driver"));
    EXPECT_TRUE(SeesText("down in the yard below")) << "the garage lies below the scout";
    EXPECT_FALSE(CanTap("TutorialMessageMenu/NoButton")) << "one answer only";
    EXPECT_FALSE(CanTap("TutorialMessageMenu/CancelButton"));
    EXPECT_TRUE(Model("uaz469").DamageData().IsFull()) << "the scout starts wrecked";
    Ok();

    AtStage(Descriptor::Camera, 0);
    Drag({500, 300}, {800, 300});
    AtStage(Descriptor::Camera, 1);
    Pinch({640, 300}, 400, 100);
    AtStage(Descriptor::Camera, 2);
    TapAt({640, 300});
    TapAt({640, 300});
    AtStage(Descriptor::Camera, 3);
    Ok();

    // The map, and the recovery of the wrecked scout to the garage.
    AtStage(Descriptor::BackToGarage, 0);
    Ok();
    AtStage(Descriptor::BackToGarage, 1);
    Tap("MapBtn");
    AtStage(Descriptor::BackToGarage, 2);
    Tap("MapMenu/RecoverBtn");
    WaitUntil("the recovery is offered", [] { return CanTap("MessageMenu/OkButton"); });
    Tap("MessageMenu/OkButton");
    AtStage(Descriptor::ControlBasics, 0, 20.0);
    Truck& scout = Model("uaz469");
    EXPECT_LT(glm::distance(scout.Owner().Position(), garagePose), 1.0f);
    EXPECT_FALSE(scout.DamageData().IsFull()) << "the garage mended it";
    ShotFrom("tutorial-garage", Ground({112.0f, -146.0f}, 5.0f), Ground(XZ(garagePose), 2.0f));

    // The controls, one at a time, each lifted above the dimmed screen.
    Tap("IgnitionBtn");
    AtStage(Descriptor::ControlBasics, 1);
    Tap("ParkingBreakBtn");
    AtStage(Descriptor::ControlBasics, 2);
    Hold("AccelerateButton", 0.5);
    AtStage(Descriptor::ControlBasics, 3);
    Hold("SteeringStick/Steering");
    Slide("SteeringStick/Steering", {150.0f, 0.0f}, 0.5);
    Release("SteeringStick/Steering");
    AtStage(Descriptor::ControlBasics, 4);
    Hold("BrakeBtn", 0.5);
    AtStage(Descriptor::ControlBasics, 5);
    AtStage(Descriptor::ControlBasics, 6, 8.0);
    Ok();

    // Out of the yard to the puddle, where the lesson on the switches begins.
    DriveAlong(scout.Owner(), "first_drive", 5.0f);
    AtStage(Descriptor::AwdDifflock, 0);
    Ok();
    AtStage(Descriptor::AwdDifflock, 1);
    Tap("AllWheelsBtn");
    Tap("DiffLockBtn");
    AtStage(Descriptor::AwdDifflock, 2);
    Ok();
    DriveAlong(scout.Owner(), "through_puddle", 5.0f);
    AtStage(Descriptor::ChangeTruck, 0);
    DriveAlong(scout.Owner(), "to_lorry", 4.0f);

    // The lorry parked by the track, taken over through the functions ring.
    AtStage(Descriptor::ChangeTruck, 1);
    Ok();
    AtStage(Descriptor::ChangeTruck, 2);
    Ok();
    AtStage(Descriptor::ChangeTruck, 3);
    Tap("FunctionsBtn");
    WaitUntil("the ring takes taps", [] { return CanTap("FunctionEntry - CHANGE_TRUCK/Segment"); });
    Tap("FunctionEntry - CHANGE_TRUCK/Segment");
    AtStage(Descriptor::ChangeTruck, 4);
    Truck& lorry = Model("zil130");
    const auto markers = Engine::Scenes::FindComponents<Gui::Selector>();
    const auto marker = std::ranges::find(markers, &lorry, &Gui::Selector::Truck);
    ASSERT_NE(marker, markers.end());
    const auto& rectangle = (*marker)->Owner().Require<Engine::Ui::Rectangle>();
    TapAt(rectangle.LocalToScreen(rectangle.LocalRect().Center()));
    AtStage(Descriptor::ChangeTruck, 5);
    EXPECT_EQ(Trucks().ActiveTruck(), &lorry);

    // Into the bog, where the trigger stops the lorry for the winch lesson.
    Tap("IgnitionBtn");
    WaitUntil("the engine runs", [] { return TruckControl::Instance()->IsEngineStarted(); });
    if (TruckControl::Instance()->IsHanbrakeEnabled()) {
        Tap("ParkingBreakBtn");
    }
    DriveAlong(lorry.Owner(), "winch_track", 3.0f, 90.0);
    AtStage(Descriptor::Winch, 0);
    Ok();
    AtStage(Descriptor::Winch, 1);
    Tap("WinchBtn");
    AtStage(Descriptor::Winch, 2);
    EXPECT_FALSE(std::ranges::any_of(Winch().AvailableWinchSockets(), [](const auto& offered) {
        return offered.socket && !offered.socket->AssociatedTruck() && !IsPine(*offered.socket) && offered.button &&
               offered.button->IsActiveInTree();
    })) << "only the lorry's sockets and then the pine are offered";
    // The front hook, which faces the pine.
    TapOfferedSocket([&](const WinchSocket& socket) { return &socket == lorry.TruckWinchSockets().front().Get(); });
    TapOfferedSocket(IsPine);
    AtStage(Descriptor::Winch, 3);
    ASSERT_TRUE(Winch().HasCurrentWinch());
    Tap("WinchBtn");
    AtStage(Descriptor::Winch, 4);
    EXPECT_TRUE(Winch().IsWinchPulling());
    // The bog's trigger set the parking brake; off with it, and a little gas while the cable pulls.
    Tap("ParkingBreakBtn");
    Hold("AccelerateButton", 4.0);
    ShotFrom("tutorial-run-winch-pull", Ground({40.0f, -72.0f}, 4.0f), Ground({27.0f, -79.0f}, 2.0f));
    WaitUntil(
        "the lorry is through and told to let go", [] { return SeesText("Tap the cable's end"); }, 15.0);
    RunSeconds(1.0);
    Screenshot(fmt::format("tutorial-run-{:02}-{}-release", ++shots, StageName()));
    TapOfferedSocket(IsPine);
    AtStage(Descriptor::RoadToGarage, 0);
    EXPECT_FALSE(Winch().HasCurrentWinch());

    // Back round the valley to the yard's second garage, which the lorry's garage points open and which fits its bunk.
    Ok();
    AtStage(Descriptor::RoadToGarage, 1);
    DriveAlong(lorry.Owner(), "out_of_bog", 4.0f);
    DriveAlong(lorry.Owner(), "road_to_garage", 6.0f, 180.0);
    AtStage(Descriptor::GarageUsability, 0);
    Ok();
    AtStage(Descriptor::GarageUsability, 1);
    Tap("GarageMenu/UnloadBtn");
    AtStage(Descriptor::GarageUsability, 2);
    EXPECT_EQ(Locator::UnlockedGarages(LevelManager::Instance()->Locators()).size(), 2u) << "the second garage opens";
    Ok();
    AtStage(Descriptor::GarageUsability, 3);
    Tap("Content/zil_carriage/Action");
    AtStage(Descriptor::GarageUsability, 4);
    Ok();
    AtStage(Descriptor::GarageUsability, 5);
    EXPECT_TRUE(CanTap("AccelerateButton")) << "the HUD is back once the garage's lesson is over";

    // Out through the garage's far door to the log station, which loads the bunk.
    ReleaseParkingBrake();
    DriveAlong(lorry.Owner(), "to_station", 5.0f, 90.0);
    AtStage(Descriptor::LogsLoading, 0);
    Ok();
    AtStage(Descriptor::LogsLoading, 1);
    Tap("LogStationMenu/LoadBtn");
    AtStage(Descriptor::LogsLoading, 2);
    Ok();
    AtStage(Descriptor::LogsLoading, 3);
    EXPECT_TRUE(CanTap("AccelerateButton"));
    ReleaseParkingBrake();

    // On to the lumber mill, which takes the load.
    DriveAlong(lorry.Owner(), "to_mill", 3.0f, 90.0);
    AtStage(Descriptor::LogsUnloading, 0);
    Ok();
    AtStage(Descriptor::LogsUnloading, 1);
    Tap("LumberMillMenu/UnloadBtn");
    AtStage(Descriptor::LogsUnloading, 2);
    Ok();
    AtStage(Descriptor::ChangeTruckFromMap, 0);

    // The six-wheeler, chosen on the map.
    Ok();
    AtStage(Descriptor::ChangeTruckFromMap, 1);
    Tap("MapBtn");
    AtStage(Descriptor::ChangeTruckFromMap, 2);
    Tap("MapMenu/TrucksTab");
    Truck& kraz = Model("kraz255");
    Tap(fmt::format("MapMenu/{}", kraz.Owner().Name()));
    AtStage(Descriptor::TrailerHitching, 0, 20.0);
    EXPECT_EQ(Trucks().ActiveTruck(), &kraz);

    // Up the valley to the landing, past the trailer's nose, and back towards its drawbar until the ring offers the
    // hitch.
    Ok();
    AtStage(Descriptor::TrailerHitching, 1);
    AtStage(Descriptor::TrailerHitching, 2, 5.0);
    StartDriving();
    DriveAlong(kraz.Owner(), "to_landing", 4.0f, 90.0);
    EXPECT_EQ(Script().CurrentSequence()->CurrentIndex(), 2) << "driving in keeps clear of the landing's trigger";
    Physics::Trucks::TruckTrailer& trailer = *Physics::Trucks::TrailersManager::Instance()->Trailers().front();
    BackUpTo(kraz, trailer, [] { return Script().CurrentSequence()->CurrentIndex() > 2; });
    AtStage(Descriptor::TrailerHitching, 4);
    EXPECT_TRUE(Physics::Trucks::TrailersManager::Instance()->IsAttachPointNear(kraz)) << "near enough to hitch";
    Ok();
    AtStage(Descriptor::TrailerHitching, 5);
    Tap("FunctionsBtn");
    WaitUntil("the ring takes taps", [] { return CanTap("FunctionEntry - ATTACH_TRAILER/Segment"); });
    Tap("FunctionEntry - ATTACH_TRAILER/Segment");
    AtStage(Descriptor::TrailerHitching, 6);
    EXPECT_FALSE(kraz.Owner().Get<Engine::FixedJoint>()) << "free to back up onto the drawbar";
    BackUpTo(kraz, trailer, [&] { return kraz.GetActiveTrailer() == &trailer; });
    AtStage(Descriptor::TrailerHitching, 7);
    EXPECT_FALSE(trailer.Owner().Get<Engine::FixedJoint>()) << "the trailer's own hold is off";
    Ok();

    // The trailer seen from the air and through its own camera, then towed over the hill.
    AtStage(Descriptor::TrailerCamera, 1, 15.0);
    Tap("CameraBtn");
    AtStage(Descriptor::TrailerCamera, 2);
    Ok();
    AtStage(Descriptor::TrailerCamera, 3);
    Tap("CameraBtn");
    const Vec3 landing = trailer.Owner().Position();
    DriveAlong(kraz.Owner(), "over_hill", 4.0f, 90.0, [] { return Script().CurrentDescriptor() != Descriptor::TrailerCamera; });
    AtStage(Descriptor::CruiseControl, 0);
    EXPECT_GT(glm::distance(trailer.Owner().Position(), landing), 10.0f) << "the trailer comes along";
    Ok();
    AtStage(Descriptor::CruiseControl, 1);
    Tap("AccelerateButton");
    Tap("AccelerateButton");
    AtStage(Descriptor::CruiseControl, 2);
    EXPECT_TRUE(TruckControl::Instance()->IsAutoAccelerate());
    DriveAlong(kraz.Owner(), "over_hill", 4.0f, 90.0, [] { return Script().CurrentDescriptor() != Descriptor::CruiseControl; });

    // At the foot of the hill the lowest gears, up it in the third, and at the top back to the automatic.
    AtStage(Descriptor::Transmission, 0);
    Ok();
    AtStage(Descriptor::Transmission, 1);
    Tap("TransmissionBtn");
    AtStage(Descriptor::Transmission, 2);
    Tap("TransmissionMinusBtn - 1");
    AtStage(Descriptor::Transmission, 3);
    Tap("TransmissionMinusBtn - 3");
    AtStage(Descriptor::Transmission, 4);
    DriveAlong(kraz.Owner(), "over_hill", 4.0f, 120.0, [] { return Script().CurrentSequence()->CurrentIndex() > 4; });
    AtStage(Descriptor::Transmission, 5);
    Tap("TransmissionPlusBtn");
    AtStage(Descriptor::Transmission, 6);
    Tap("TransmissionAutoBtn");
    AtStage(Descriptor::Transmission, 7);
    Ok();
    AtStage(Descriptor::Transmission, 8);

    // Down into the mill with the second load, and the end.
    DriveAlong(kraz.Owner(), "over_hill", 4.0f, 120.0, [] { return Script().CurrentDescriptor() == Descriptor::Finish; });
    AtStage(Descriptor::Finish, 0);
    Tap("LumberMillMenu/UnloadBtn");
    AtStage(Descriptor::Finish, 1);
    Ok();
    WaitUntil("the congratulations show", [] { return CanTap("MessageMenu/NoButton"); });
    RunSeconds(1.0);
    Screenshot(fmt::format("tutorial-run-{:02}-congratulations", ++shots));
    EXPECT_TRUE(SeesText("Well done!"));
    Tap("MessageMenu/NoButton");  // "Go"
    WaitForScene("chlg_road");
}

}  // namespace
}  // namespace Korvane::Level
