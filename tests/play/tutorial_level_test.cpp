// The tutorial's level as its lessons need it, and a first drive through it as a newcomer takes it: out of the garage,
// through the puddle to the lorry, and on in the lorry.
#include <ranges>

#include "bake/level/routes.h"
#include "engine/platform/services/analytics.h"
#include "interface/hotkeys/camera_selectable.h"
#include "play/tutorial_play.h"
#include "tutorial/hints/hint_viewers.h"

namespace Korvane::Level {
namespace {

using namespace TutorialPlays;
using LogsType = Physics::Trucks::TruckAddonData::LogsType;
using ObjectiveType = LevelBonusObjectives::ObjectiveType;
using testing::AllOf;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;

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

TEST_F(Tutorial, TheClimbEndsWhereTheTowStandsLevelForTheLastGearsAndTheClosingBox) {
    // Past the trigger at the top the truck stops for the high gear, the automatic and the closing box, its loaded
    // trailer behind it. Left standing on the climb, the two roll back, and the start uphill from there spins one
    // wheel of the rear bogie into the ground.
    const auto routes = Bake::Levels::Routes::Load("game_tutorial");
    const std::vector<Vec3>& road = routes.roads.at("over_hill").points;
    const Vec2 trigger = XZ(Named("TransmissionEndTrigger").Position());
    const auto end =
        std::ranges::min_element(road, {}, [&](const Vec3& point) { return glm::distance(XZ(point), trigger); });
    ASSERT_LT(glm::distance(XZ(*end), trigger), 2.0f) << "the trigger stands across the hill road";
    // The truck's and the trailer's wheels, from a few metres short of the trigger to eighteen back.
    float lowest = Engine::largestFloat;
    float highest = -Engine::largestFloat;
    float back = 0.0f;
    for (auto point = end; point != road.begin() && back < 18.0f; --point) {
        back += glm::distance(XZ(*point), XZ(*std::prev(point)));
        if (back > 4.0f) {
            lowest = std::min(lowest, Ground(XZ(*point)).y);
            highest = std::max(highest, Ground(XZ(*point)).y);
        }
    }
    EXPECT_LT(highest - lowest, 0.3f) << "the tow waits on the level top of the hill";
}

enum class Hand { Touch, Pad };

/// The whole tutorial played as a newcomer plays it, once by touch alone and once with a pad, pressing only what the
/// hints point at, to the congratulations and on into the first challenge. By touch it drives with a finger on the
/// steering stick and one on a pedal; with the pad, with its stick and triggers.
class FullRun : public TutorialRun, public testing::WithParamInterface<Hand> {
protected:
    FullRun()
        : TutorialRun(GetParam() == Hand::Pad
                          ? Hands{.padName = "Gamepad: Test", .scene = std::string(Korvane::firstScene)}
                          : Hands{.isTouchOnly = true, .scene = std::string(Korvane::firstScene)}) {
        drivingControls.isByTouch = !ByPad();
    }

    static bool ByPad() { return GetParam() == Hand::Pad; }
    static const char* HandName() { return ByPad() ? "pad" : "touch"; }

    /// Waits for the stage and pictures it, under a name that tells the two runs apart.
    void At(Descriptor sequence, int stage, double limitSeconds = 10.0) {
        ReachStage(sequence, stage, limitSeconds);
        Picture(StageName());
    }
    void Picture(std::string_view what) { Screenshot(fmt::format("tutorial-{}-{:02}-{}", HandName(), ++shots, what)); }
    /// The picture of a gesture's hint and the text shown beside it keep apart on the screen.
    static void ExpectPictureClearOfItsText(std::string_view hint) {
        const auto onScreen = [](const Engine::Ui::Rectangle& rectangle) {
            const Engine::Rect local = rectangle.LocalRect();
            return Engine::Rect::FromMinMax(rectangle.LocalToScreen(local.min), rectangle.LocalToScreen(local.Max()));
        };
        const auto* viewer = Engine::Scenes::FindComponent<Korvane::Tutorial::AnimatedHintViewer>();
        ASSERT_TRUE(viewer && viewer->Container()) << hint;
        const auto& picture = Named(fmt::format("{}/Gesture", hint)).Require<Engine::Ui::Rectangle>();
        EXPECT_FALSE(onScreen(picture).Overlaps(onScreen(*viewer->Container()))) << hint;
    }
    /// The controls of a menu that would take a tap now, by their paths within it.
    static std::vector<std::string> UsableIn(std::string_view menu) {
        const std::string within = fmt::format("/{}/", menu);
        std::vector<std::string> usable;
        for (const std::string& path : TappableControls() | std::views::keys) {
            if (const size_t at = path.find(within); at != std::string::npos) {
                usable.push_back(path.substr(at + within.size()));
            }
        }
        return usable;
    }

    /// The on-screen control by touch, or its button on the pad.
    void Press(std::string_view control, std::string_view button) {
        if (ByPad()) {
            WaitUntil(fmt::format("{} can be used", control), [&] { return CanTap(control); });
            PressKey(button);
            RunFrames(2);
        } else {
            Tap(control);
        }
    }
    /// A pedal, or a trigger, held for a while.
    void Tread(std::string_view control, std::string_view trigger, double seconds) {
        if (ByPad()) {
            Push(trigger, 1.0f);
            RunSeconds(seconds);
            Push(trigger, 0.0f);
        } else {
            Hold(control, seconds);
        }
    }
    /// The lesson's box, closed by its one button.
    void Answer() {
        if (ByPad()) {
            WaitUntil("the lesson's message shows", [] { return CanTap("TutorialMessageMenu/OkButton"); });
            PressKey("pad a");
            WaitUntil("the message has gone",
                      [] { return !Gui::MenuManager::Instance()->IsMenuShowing("TutorialMessageMenu"); });
        } else {
            Ok();
        }
    }
    /// Opens the functions ring and picks the entry, by touch or by pointing the pad's stick at it.
    void PickInRing(std::string_view function) {
        const std::string entry = fmt::format("FunctionEntry - {}/Segment", function);
        Press("FunctionsBtn", "pad y");
        WaitUntil(
            "the ring takes its entries", [&] { return CanTap(entry); }, 3.0);
        if (!ByPad()) {
            Tap(entry);
            return;
        }
        RunSeconds(1.1);  // It takes no input while it fades in.
        const Vec2 towards = glm::normalize(PositionOf(entry) - PositionOf("AdditionalFunctionsMenu/CloseBtn"));
        Push(towards.x > 0 ? "pad left stick right" : "pad left stick left", std::abs(towards.x));
        Push(towards.y > 0 ? "pad left stick up" : "pad left stick down", std::abs(towards.y));
        RunFrames(2);
        for (const char* stick :
             {"pad left stick right", "pad left stick left", "pad left stick up", "pad left stick down"}) {
            Push(stick, 0.0f);
        }
        PressKey("pad a");
        RunFrames(2);
    }
    /// Turns the camera with the right stick towards the button that hangs over a place in the world, until it is
    /// the one nearest the middle of the screen and so the one that answers to the pad.
    void AimAt(const Object& mark, double limitSeconds = 5.0) {
        const auto& selectable = mark.Require<Gui::CameraSelectable>();
        const auto push = [this](std::string_view minus, std::string_view plus, float value) {
            Push(plus, std::max(value, 0.0f));
            Push(minus, std::max(-value, 0.0f));
        };
        for (double waited = 0.0; !selectable.Select(); waited += frameSeconds) {
            if (waited > limitSeconds) {
                push("pad right stick left", "pad right stick right", 0.0f);
                push("pad right stick down", "pad right stick up", 0.0f);
                throw Engine::Error("could not turn the camera onto \"{}\" in {} s", mark.Name(), limitSeconds);
            }
            const Vec2 half = Vec2(screenSize) / 2.0f;
            const Vec2 off = (Vec2(mark.Position()) - half) / half;
            push("pad right stick left", "pad right stick right", std::clamp(off.x * 1.5f, -1.0f, 1.0f));
            push("pad right stick down", "pad right stick up", std::clamp(off.y * 1.5f, -1.0f, 1.0f));
            RunFrames();
        }
        push("pad right stick left", "pad right stick right", 0.0f);
        push("pad right stick down", "pad right stick up", 0.0f);
        RunFrames(2);
    }
    /// Whatever the winch offers for the socket that `wanted` takes: a tap on it, or the pad's interact button once
    /// it is the only one offered.
    void PickSocket(const std::function<bool(const WinchSocket&)>& wanted) {
        if (ByPad()) {
            WaitUntil("the socket is offered", [&] {
                return std::ranges::any_of(Winch().AvailableWinchSockets(), [&](const auto& offered) {
                    return offered.socket && offered.button && wanted(*offered.socket) &&
                           offered.button->IsActiveInTree();
                });
            });
            RunFrames();
            PressKey("pad a");
            RunFrames(2);
        } else {
            TapOfferedSocket(wanted);
        }
    }

    void PlayToTheEnd();

    int lastStep = 0;  ///< The analytics step of the script's very last stage.
};

void FullRun::PlayToTheEnd() {
    // A fresh profile's first start: past the splash, the questions and the privacy prompt to the main menu, which
    // offers the tutorial.
    RunSeconds(1.0);
    if (ByPad()) {
        PressKey("pad a");
    } else {
        TapAt(Vec2(screenSize) / 2.0f);
    }
    WaitUntil("the storage is asked for", [] { return SeesText("storage"); });
    Press("OkButton", "pad a");
    WaitUntil("the privacy policy is shown", [] { return CanTap("AcceptBtn"); });
    Press("AcceptBtn", "pad a");
    WaitForScene("MainMenu");
    WaitUntil("the main menu takes taps", [] { return CanTap("TutorialBtn"); });
    if (ByPad()) {
        Push("pad right trigger", 1.0f);
        RunFrames(3);
        Push("pad right trigger", 0.0f);
        RunFrames(2);
    } else {
        Tap("TutorialBtn");
    }
    WaitUntil("the tutorial is offered", [] { return CanTap("OkButton"); });
    Press("OkButton", "pad a");
    WaitForScene("game_tutorial");

    At(Descriptor::Welcome, 0);
    EXPECT_TRUE(SeesText("Welcome, driver"));
    EXPECT_TRUE(SeesText("down in the yard below")) << "the garage lies below the scout";
    EXPECT_FALSE(CanTap("TutorialMessageMenu/NoButton")) << "one answer only";
    EXPECT_FALSE(CanTap("TutorialMessageMenu/CancelButton"));
    EXPECT_TRUE(Model("uaz469").DamageData().IsFull()) << "the scout starts wrecked";
    Answer();

    At(Descriptor::Camera, 0);
    ExpectPictureClearOfItsText("CameraHint");
    if (ByPad()) {
        Push("pad right stick left", 1.0f);
        RunSeconds(0.3);
        Push("pad right stick left", 0.0f);
    } else {
        Drag({500, 300}, {800, 300});
    }
    At(Descriptor::Camera, 1);
    ExpectPictureClearOfItsText("CameraZoomHint");
    if (ByPad()) {
        HoldKey("pad right stick");
        RunSeconds(0.6);
        Push("pad right stick up", 1.0f);
        RunSeconds(0.3);
        Push("pad right stick up", 0.0f);
        ReleaseKey("pad right stick");
    } else {
        Pinch({640, 300}, 400, 100);
    }
    At(Descriptor::Camera, 2);
    ExpectPictureClearOfItsText("CameraResetHint");
    if (ByPad()) {
        PressKey("pad right stick");
    } else {
        TapAt({640, 300});
        TapAt({640, 300});
    }
    At(Descriptor::Camera, 3);
    Answer();

    // The map, and the recovery of the wrecked scout to the garage.
    At(Descriptor::BackToGarage, 0);
    Answer();
    At(Descriptor::BackToGarage, 1);
    Press("MapBtn", "pad back");
    At(Descriptor::BackToGarage, 2);
    EXPECT_THAT(UsableIn("MapMenu"), ElementsAre(EndsWith("/RecoverBtn")));
    Press("MapMenu/RecoverBtn", "pad x");
    WaitUntil("the recovery is offered", [] { return CanTap("MessageMenu/OkButton"); });
    Press("MessageMenu/OkButton", "pad a");
    At(Descriptor::ControlBasics, 0, 20.0);
    Truck& scout = Model("uaz469");
    EXPECT_LT(glm::distance(scout.Owner().Position(), garagePose), 1.0f);
    EXPECT_FALSE(scout.DamageData().IsFull()) << "the garage mended it";
    const Vec3 eye = scout.Owner().InverseTransformPoint(Engine::Camera::Main()->Owner().Position());
    EXPECT_LT(std::abs(eye.x), 4.0f) << "the camera looks along the bay, between its walls";
    EXPECT_LT(eye.z, 0.0f) << "from behind the truck";

    // The controls, one at a time, each lifted above the dimmed screen.
    Press("IgnitionBtn", "pad up");
    At(Descriptor::ControlBasics, 1);
    Press("ParkingBreakBtn", "pad b");
    At(Descriptor::ControlBasics, 2);
    Tread("AccelerateButton", "pad right trigger", 0.5);
    At(Descriptor::ControlBasics, 3);
    ExpectPictureClearOfItsText("SteeringHint");
    if (ByPad()) {
        Push("pad left stick right", 1.0f);
        RunSeconds(0.5);
        Push("pad left stick right", 0.0f);
    } else {
        Hold("SteeringStick/Steering");
        Slide("SteeringStick/Steering", {150.0f, 0.0f}, 0.5);
        Release("SteeringStick/Steering");
    }
    At(Descriptor::ControlBasics, 4);
    Tread("BrakeBtn", "pad left trigger", 0.5);
    At(Descriptor::ControlBasics, 5);
    At(Descriptor::ControlBasics, 6, 8.0);
    Answer();

    // Out of the yard to the puddle, where the lesson on the switches begins.
    DriveAlong(scout.Owner(), "first_drive", 5.0f);
    At(Descriptor::AwdDifflock, 0);
    Answer();
    At(Descriptor::AwdDifflock, 1);
    Press("AllWheelsBtn", "pad left");
    Press("DiffLockBtn", "pad right");
    At(Descriptor::AwdDifflock, 2);
    Answer();
    DriveAlong(scout.Owner(), "through_puddle", 5.0f);
    At(Descriptor::ChangeTruck, 0);
    DriveAlong(scout.Owner(), "to_lorry", 4.0f);

    // The lorry parked by the track, taken over through the functions ring.
    At(Descriptor::ChangeTruck, 1);
    Answer();
    At(Descriptor::ChangeTruck, 2);
    Answer();
    At(Descriptor::ChangeTruck, 3);
    PickInRing("CHANGE_TRUCK");
    At(Descriptor::ChangeTruck, 4);
    Truck& lorry = Model("zil130");
    const auto markers = Engine::Scenes::FindComponents<Gui::Selector>();
    const auto marker = std::ranges::find(markers, &lorry, &Gui::Selector::Truck);
    ASSERT_NE(marker, markers.end());
    if (ByPad()) {
        // Its marker answers to the pad only near the middle of the screen, so the camera turns to it first.
        EXPECT_FALSE((*marker)->Owner().Require<Gui::CameraSelectable>().Select()) << "the lorry stands off-centre";
        AimAt((*marker)->Owner());
        Picture(fmt::format("{}-aimed", StageName()));
        PressKey("pad a");
        RunFrames(2);
    } else {
        const auto& rectangle = (*marker)->Owner().Require<Engine::Ui::Rectangle>();
        TapAt(rectangle.LocalToScreen(rectangle.LocalRect().Center()));
    }
    At(Descriptor::ChangeTruck, 5);
    EXPECT_EQ(Trucks().ActiveTruck(), &lorry);

    // Into the bog, where the trigger stops the lorry for the winch lesson.
    Press("IgnitionBtn", "pad up");
    WaitUntil("the engine runs", [] { return TruckControl::Instance()->IsEngineStarted(); });
    if (TruckControl::Instance()->IsHanbrakeEnabled()) {
        Press("ParkingBreakBtn", "pad b");
    }
    DriveAlong(lorry.Owner(), "winch_track", 3.0f, 90.0);
    At(Descriptor::Winch, 0);
    Answer();
    At(Descriptor::Winch, 1);
    Press("WinchBtn", "pad x");
    At(Descriptor::Winch, 2);
    EXPECT_FALSE(std::ranges::any_of(Winch().AvailableWinchSockets(), [](const auto& offered) {
        return offered.socket && !offered.socket->AssociatedTruck() && !IsPine(*offered.socket) && offered.button &&
               offered.button->IsActiveInTree();
    })) << "only the lorry's sockets and then the pine are offered";
    // The front hook, which faces the pine.
    PickSocket([&](const WinchSocket& socket) { return &socket == lorry.TruckWinchSockets().front().Get(); });
    PickSocket(IsPine);
    At(Descriptor::Winch, 3);
    ASSERT_TRUE(Winch().HasCurrentWinch());
    Press("WinchBtn", "pad x");
    At(Descriptor::Winch, 4);
    EXPECT_TRUE(Winch().IsWinchPulling());
    // The bog's trigger set the parking brake; off with it, and a little gas while the cable pulls.
    Press("ParkingBreakBtn", "pad b");
    Tread("AccelerateButton", "pad right trigger", 4.0);
    WaitUntil(
        "the lorry is through and told to let go", [] { return SeesText("the cable's end"); }, 15.0);
    RunSeconds(1.0);
    Picture(fmt::format("{}-release", StageName()));
    PickSocket(IsPine);
    At(Descriptor::RoadToGarage, 0);
    EXPECT_FALSE(Winch().HasCurrentWinch());

    // Back round the valley to the yard's second garage, which the lorry's garage points open and which fits its bunk.
    Answer();
    At(Descriptor::RoadToGarage, 1);
    DriveAlong(lorry.Owner(), "out_of_bog", 4.0f);
    DriveAlong(lorry.Owner(), "road_to_garage", 6.0f, 180.0);
    At(Descriptor::GarageUsability, 0);
    Answer();
    At(Descriptor::GarageUsability, 1);
    EXPECT_THAT(UsableIn("GarageMenu"), ElementsAre(EndsWith("/UnloadBtn")));
    Press("GarageMenu/UnloadBtn", "pad a");
    At(Descriptor::GarageUsability, 2);
    EXPECT_EQ(Locator::UnlockedGarages(LevelManager::Instance()->Locators()).size(), 2u) << "the second garage opens";
    Answer();
    At(Descriptor::GarageUsability, 3);
    // The bunk's card alone, with its buttons.
    EXPECT_THAT(UsableIn("AddonsMenu"),
                AllOf(Contains(EndsWith("zil_carriage/Action")), Each(HasSubstr("/zil_carriage"))));
    Press("Content/zil_carriage/Action", "pad a");
    At(Descriptor::GarageUsability, 4);
    Answer();
    At(Descriptor::GarageUsability, 5);
    EXPECT_TRUE(CanTap("AccelerateButton")) << "the HUD is back once the garage's lesson is over";

    // Out through the garage's far door to the log station, which loads the bunk.
    if (TruckControl::Instance()->IsHanbrakeEnabled()) {
        Press("ParkingBreakBtn", "pad b");
    }
    DriveAlong(lorry.Owner(), "to_station", 5.0f, 90.0);
    At(Descriptor::LogsLoading, 0);
    Answer();
    At(Descriptor::LogsLoading, 1);
    EXPECT_THAT(UsableIn("LogStationMenu"), ElementsAre(EndsWith("/LoadBtn")));
    Press("LogStationMenu/LoadBtn", "pad a");
    At(Descriptor::LogsLoading, 2);
    Answer();
    At(Descriptor::LogsLoading, 3);
    EXPECT_TRUE(CanTap("AccelerateButton"));
    if (TruckControl::Instance()->IsHanbrakeEnabled()) {
        Press("ParkingBreakBtn", "pad b");
    }

    // On to the lumber mill, which takes the load.
    DriveAlong(lorry.Owner(), "to_mill", 3.0f, 90.0);
    At(Descriptor::LogsUnloading, 0);
    Answer();
    At(Descriptor::LogsUnloading, 1);
    EXPECT_THAT(UsableIn("LumberMillMenu"), ElementsAre(EndsWith("/UnloadBtn")));
    Press("LumberMillMenu/UnloadBtn", "pad a");
    At(Descriptor::LogsUnloading, 2);
    Answer();
    At(Descriptor::ChangeTruckFromMap, 0);

    // The six-wheeler, chosen on the map.
    Answer();
    At(Descriptor::ChangeTruckFromMap, 1);
    Press("MapBtn", "pad back");
    At(Descriptor::ChangeTruckFromMap, 2);
    EXPECT_THAT(UsableIn("MapMenu"), ElementsAre(EndsWith("/TrucksTab")));
    Press("MapMenu/TrucksTab", "pad right shoulder");
    Truck& kraz = Model("kraz255");
    RunFrames(3);
    EXPECT_THAT(UsableIn("MapMenu"), ElementsAre(EndsWith(fmt::format("/{}", kraz.Owner().Name()))));
    Press(fmt::format("MapMenu/{}", kraz.Owner().Name()), "pad a");
    At(Descriptor::TrailerHitching, 0, 20.0);
    EXPECT_EQ(Trucks().ActiveTruck(), &kraz);

    // Up the valley to the landing, past the trailer's nose, and back towards its drawbar until the ring offers the
    // hitch.
    Answer();
    At(Descriptor::TrailerHitching, 1);
    At(Descriptor::TrailerHitching, 2, 5.0);
    Press("IgnitionBtn", "pad up");
    WaitUntil("the engine runs", [] { return TruckControl::Instance()->IsEngineStarted(); });
    Press("ParkingBreakBtn", "pad b");
    DriveAlong(kraz.Owner(), "to_landing", 4.0f, 90.0);
    EXPECT_EQ(Script().CurrentSequence()->CurrentIndex(), 2) << "driving in keeps clear of the landing's trigger";
    Physics::Trucks::TruckTrailer& trailer = *Physics::Trucks::TrailersManager::Instance()->Trailers().front();
    BackUpTo(kraz, trailer, [] { return Script().CurrentSequence()->CurrentIndex() > 2; });
    At(Descriptor::TrailerHitching, 4);
    EXPECT_TRUE(Physics::Trucks::TrailersManager::Instance()->IsAttachPointNear(kraz)) << "near enough to hitch";
    Answer();
    At(Descriptor::TrailerHitching, 5);
    PickInRing("ATTACH_TRAILER");
    At(Descriptor::TrailerHitching, 6);
    EXPECT_FALSE(kraz.Owner().Get<Engine::FixedJoint>()) << "free to back up onto the drawbar";
    BackUpTo(kraz, trailer, [&] { return kraz.GetActiveTrailer() == &trailer; });
    At(Descriptor::TrailerHitching, 7);
    EXPECT_FALSE(trailer.Owner().Get<Engine::FixedJoint>()) << "the trailer's own hold is off";
    Answer();

    // The trailer seen from the air and through its own camera, then towed over the hill.
    At(Descriptor::TrailerCamera, 1, 15.0);
    const auto cameraButton = [&] {
        if (ByPad()) {  // The camera is one of the pad's shifted buttons.
            HoldKey("pad left shoulder");
            Push("pad right stick down", 1.0f);
            RunFrames(3);
            Push("pad right stick down", 0.0f);
            ReleaseKey("pad left shoulder");
            RunFrames(2);
        } else {
            Tap("CameraBtn");
        }
    };
    cameraButton();
    At(Descriptor::TrailerCamera, 2);
    Answer();
    At(Descriptor::TrailerCamera, 3);
    cameraButton();
    const Vec3 landing = trailer.Owner().Position();
    DriveAlong(kraz.Owner(), "over_hill", 4.0f, 90.0,
               [] { return Script().CurrentDescriptor() != Descriptor::TrailerCamera; });
    At(Descriptor::CruiseControl, 0);
    EXPECT_GT(glm::distance(trailer.Owner().Position(), landing), 10.0f) << "the trailer comes along";
    Answer();
    At(Descriptor::CruiseControl, 1);
    for (int press = 0; press < 2; ++press) {  // Twice, quickly.
        if (ByPad()) {
            Push("pad right trigger", 1.0f);
            RunFrames(3);
            Push("pad right trigger", 0.0f);
            RunFrames(3);
        } else {
            Tap("AccelerateButton");
        }
    }
    At(Descriptor::CruiseControl, 2);
    EXPECT_TRUE(TruckControl::Instance()->IsAutoAccelerate());
    DriveAlong(kraz.Owner(), "over_hill", 4.0f, 90.0,
               [] { return Script().CurrentDescriptor() != Descriptor::CruiseControl; });

    // At the foot of the hill both switches for the loaded trailer and the lowest gears, up it in the third, and at
    // the top back to the automatic.
    At(Descriptor::Transmission, 0);
    Answer();
    At(Descriptor::Transmission, 1);
    Press("AllWheelsBtn", "pad left");
    Press("DiffLockBtn", "pad right");
    At(Descriptor::Transmission, 2);
    const auto gear = [&](std::string_view button, std::vector<std::string_view> moves) {
        if (!ByPad()) {
            Tap(button);
            return;
        }
        // Holding the stick's button opens the gears and walks the stick over them.
        HoldKey("pad left stick");
        RunFrames(3);
        for (std::string_view move : moves) {
            Push(move, 1.0f);
            RunFrames(3);
            Push(move, 0.0f);
            RunFrames(3);
        }
    };
    if (ByPad()) {
        HoldKey("pad left stick");
        RunFrames(3);
    } else {
        Tap("TransmissionBtn");
    }
    At(Descriptor::Transmission, 3);
    gear("TransmissionMinusBtn - 1", {"pad left stick down", "pad left stick left", "pad left stick left"});
    At(Descriptor::Transmission, 4);
    gear("TransmissionMinusBtn - 3", {"pad left stick right", "pad left stick right"});
    At(Descriptor::Transmission, 5);
    if (ByPad()) {
        ReleaseKey("pad left stick");
    }
    DriveAlong(kraz.Owner(), "over_hill", 4.0f, 120.0, [] { return Script().CurrentSequence()->CurrentIndex() > 5; });
    At(Descriptor::Transmission, 6);
    // Round the automatic button, which would close the gears as the stick passed over it.
    gear("TransmissionPlusBtn", {"pad left stick left", "pad left stick up"});
    At(Descriptor::Transmission, 7);
    gear("TransmissionAutoBtn", {"pad left stick right"});
    if (ByPad()) {
        ReleaseKey("pad left stick");
    }
    At(Descriptor::Transmission, 8);
    Answer();
    At(Descriptor::Transmission, 9);

    // Down into the mill with the second load, and the end.
    DriveAlong(kraz.Owner(), "over_hill", 4.0f, 120.0,
               [] { return Script().CurrentDescriptor() == Descriptor::Finish; });
    At(Descriptor::Finish, 0);
    Press("LumberMillMenu/UnloadBtn", "pad a");
    At(Descriptor::Finish, 1);
    lastStep = Script().CurrentSequence()->Stages().back()->AnaliticsStep();
    Answer();
    WaitUntil("the congratulations show", [] { return CanTap("MessageMenu/NoButton"); });
    RunSeconds(1.0);
    Picture("congratulations");
    EXPECT_TRUE(SeesText("Well done!"));
    Press("MessageMenu/NoButton", "pad b");  // "Go"
    WaitForScene("chlg_road");
}

TEST_P(FullRun, EverySequenceFromTheWelcomeToTheCongratulationsAndOnIntoTheFirstChallenge) {
    PlayToTheEnd();

    // The tutorial's steps as the analytics received them: its start, each stage in turn, and its end.
    std::vector<int> steps;
    for (const Engine::Json& call : Engine::PerRun<Engine::DevToDev>().ReadCalls()) {
        if (call.Find("call")->AsString() == "tutorial") {
            steps.push_back(static_cast<int>(call.Find("value")->AsInteger()));
        }
    }
    ASSERT_GE(steps.size(), 3u);
    EXPECT_EQ(steps.front(), -1);
    EXPECT_EQ(steps.back(), -2);
    const std::vector<int> stages(steps.begin() + 1, steps.end() - 1);
    EXPECT_TRUE(std::ranges::is_sorted(stages, std::less_equal<>())) << fmt::format("{}", fmt::join(stages, " "));
    EXPECT_EQ(stages.back(), lastStep) << "the last stage of all was reached";
    std::vector<std::string> completions;
    for (const Engine::Json& call : Engine::PerRun<Engine::AppsFlyer>().ReadCalls()) {
        if (call.Find("call")->AsString() == "event" && call.Find("name")->AsString() == "af_tutorial_completion") {
            completions.push_back(call.Find("properties")->Find("af_success")->AsString());
        }
    }
    EXPECT_THAT(completions, testing::ElementsAre("True"));
}

INSTANTIATE_TEST_SUITE_P(Hands, FullRun, testing::Values(Hand::Touch, Hand::Pad),
                         [](const auto& info) { return info.param == Hand::Pad ? "ByPad" : "ByTouch"; });

}  // namespace
}  // namespace Korvane::Level
