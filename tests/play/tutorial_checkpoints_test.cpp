// The tutorial when things go wrong: a wrecked truck or a spilled load, the retry that puts the lesson back, a truck
// that pushes and does not move, a driver off the route, and a player who pauses, goes back or taps the wrong thing.
#include "engine/ui/graphics/canvas_group.h"
#include "play/tutorial_play.h"
#include "tutorial/controller/tutorial_manager.h"
#include "tutorial/hints/tutorial_arrow.h"

namespace Korvane::Level {
namespace {

using namespace TutorialPlays;
using Korvane::Tutorial::TutorialManager;
using Descriptor = Korvane::Tutorial::SequenceDescriptor;

class TutorialTrouble : public TutorialRun {
protected:
    static TutorialManager& Controller() { return *TutorialManager::Instance(); }
    static Truck& Driven() { return *Trucks().ActiveTruck(); }
    static bool IsShowing(std::string_view menu) { return Gui::MenuManager::Instance()->IsMenuShowing(menu); }

    /// What the developer panel's tutorial tab does: straight to a lesson's checkpoint, as its retry would put it.
    /// A player who got there has passed the engine lesson, which started the watch over the truck.
    void JumpTo(Descriptor lesson) {
        // From the start, the welcome is open when the jump takes it away.
        WaitUntil("the tutorial has begun", [] {
            return Script().CurrentDescriptor() != Descriptor::Welcome || IsShowing("TutorialMessageMenu");
        });
        Script().RestoreOnCheckpoint(lesson);
        Controller().StartProcessBroken();
        RunSeconds(1.0);
    }

    /// Starts the engine when it is off and lets the truck roll.
    void GetGoing() {
        if (!TruckControl::Instance()->IsEngineStarted()) {
            Tap("IgnitionBtn");
            WaitUntil("the engine runs", [] { return TruckControl::Instance()->IsEngineStarted(); });
        }
        ReleaseParkingBrake();
    }

    /// As a hard knock would leave it: on its side.
    static void KnockOver(Truck& truck) {
        Physics::Trucks::TruckTools::MoveTruck(truck, truck.Owner().Position() + Vec3(0.0f, 1.0f, 0.0f),
                                               truck.Owner().Rotation() * Engine::FromEuler({0.0f, 0.0f, 90.0f}), false,
                                               false);
    }

    static bool CarriesLogs(const Truck& truck) {
        return std::ranges::any_of(truck.AddonsManager().PlacedAddons(),
                                   [](const auto& addon) { return addon->IsHasPlacedLog(); });
    }

    /// From a checkpoint, on into the lesson's first message, answered.
    void DriveIntoLesson(Descriptor lesson, std::string_view road, float speed) {
        JumpTo(lesson);
        DriveIntoLesson(road, speed);
    }
    /// From where the truck stands.
    void DriveIntoLesson(std::string_view road, float speed) {
        GetGoing();
        DriveAlong(Driven().Owner(), road, speed, 120.0);
        AtStage(Script().LastCheckPoint(), 0);
        Ok();
    }

    void PlayWinchToThePull(const Truck& lorry);

    /// The paths of the controls under `within` that would take a tap now and answer it: a locked control may still
    /// be hit, but does nothing.
    static std::vector<std::string> UsableControls(std::string_view within) {
        std::vector<std::string> paths;
        for (const auto& [path, position] : TappableControls()) {
            const Object* control = Engine::Scenes::FindObject(path);
            const auto* selectable = control ? control->Get<Engine::Ui::Selectable>() : nullptr;
            if (path.find(within) != std::string::npos && selectable && selectable->IsActiveAndEnabled() &&
                selectable->IsInteractable()) {
                paths.push_back(path);
            }
        }
        return paths;
    }
    /// Matches the path of that control.
    static auto IsControl(std::string_view name) { return testing::EndsWith(fmt::format("/{}", name)); }
    /// Neither the pedals nor the parking brake take the truck anywhere.
    static void ExpectDrivingLocked() {
        for (const std::string_view control : {"AccelerateButton", "BrakeBtn", "ParkingBreakBtn"}) {
            EXPECT_THAT(UsableControls("Hud"), testing::Not(testing::Contains(IsControl(control))));
        }
    }

    /// Waits for the failure box, and takes its retry: the screen goes black and comes back on the lesson.
    void Retry(double limitSeconds = 8.0) {
        WaitUntil(
            "the tutorial gives up", [] { return CanTap("MessageMenu/OkButton"); }, limitSeconds);
        EXPECT_TRUE(SeesText("cannot go on")) << "the failure box says why";
        Screenshot(fmt::format("tutorial-trouble-failed-{}", StageName()));
        Tap("MessageMenu/OkButton");
        WaitUntil("the screen has come back",
                  [] { return !Controller().IsFailed() && !Named("TutorialFade/Fade").IsActiveSelf(); });
    }
};

/// A checkpoint of the script, and how its lesson begins once the truck stands there.
struct Checkpoint {
    Descriptor lesson;
    std::string_view truck;
    bool uaz, zil, kraz;  ///< Which of the trucks stand in the world after the restore.
    /// The short drive into the place that starts the lesson, if it does not start at once.
    std::vector<std::string_view> roads;
    float speed;
    int firstBox;  ///< The stage of the lesson's first message, or -1 when it begins with a hint.
};

void PrintTo(const Checkpoint& checkpoint, std::ostream* out) {
    *out << static_cast<int>(checkpoint.lesson);
}

class TutorialRetry : public TutorialTrouble, public testing::WithParamInterface<Checkpoint> {
protected:
    /// Into the lesson, as far as its first message or, for a lesson that begins with a hint, its first stage.
    void BeginLesson() {
        const Checkpoint& checkpoint = GetParam();
        if (!checkpoint.roads.empty()) {
            GetGoing();
        }
        for (const std::string_view road : checkpoint.roads) {
            DriveAlong(Driven().Owner(), road, checkpoint.speed, 120.0);
        }
        AtStage(checkpoint.lesson, std::max(checkpoint.firstBox, 0), 15.0);
        if (checkpoint.firstBox >= 0) {
            WaitUntil("the lesson's message shows", [] { return CanTap("TutorialMessageMenu/OkButton"); });
        }
    }

    /// The checkpoint's other trucks stand where the level first has them, and those that it leaves out are gone.
    static void ExpectPlaced() {
        const Checkpoint& checkpoint = GetParam();
        for (const auto& [model, isPlaced] : {std::pair{"uaz469", checkpoint.uaz}, std::pair{"zil130", checkpoint.zil},
                                              std::pair{"kraz255", checkpoint.kraz}}) {
            const Object& truck = Model(model).Owner();
            if (model == checkpoint.truck) {
                continue;
            }
            if (!isPlaced) {
                EXPECT_FALSE(truck.IsActiveSelf()) << model << " is left out";
                continue;
            }
            const auto& states = Level().Trucks().GetAll();
            const auto state = std::ranges::find(states, std::string_view(model), &TruckState::Name);
            ASSERT_NE(state, states.end());
            // Far from the player the game may have put it to sleep, where it stands.
            EXPECT_LT(glm::distance(XZ(truck.Position()), XZ(state->Position())), 1.0f) << model << " stands ready";
        }
    }
};

TEST_P(TutorialRetry, AWreckWhileTheLessonsMessageShowsIsRetriedFromTheCheckpointAndTheLessonRunsWithoutASkip) {
    const Checkpoint& checkpoint = GetParam();
    JumpTo(checkpoint.lesson);
    BeginLesson();

    // Wrecked on its side for five seconds of game time, the tutorial gives up; sooner when the load goes too.
    const bool isLoaded = CarriesLogs(Driven());
    KnockOver(Driven());
    if (!isLoaded) {
        RunSeconds(4.0);
        EXPECT_FALSE(IsShowing("MessageMenu"));
    }
    Retry();

    // The lesson's truck stands at the checkpoint, upright, mended and fuelled, and the others as the checkpoint has
    // it.
    Truck& truck = Driven();
    EXPECT_EQ(ModelOf(truck), checkpoint.truck);
    const Korvane::Tutorial::Sequence& sequence = *Script().Sequences()[static_cast<size_t>(checkpoint.lesson) - 1];
    const auto& pose = sequence.GetCheckPoint();
    EXPECT_LT(glm::distance(XZ(truck.Owner().Position()), XZ(pose.truckPosition)), 1.0f);
    EXPECT_GT(truck.Owner().Up().y, 0.9f);
    EXPECT_FALSE(truck.DamageData().IsFull());
    EXPECT_GT(truck.Fuel().Current(), 0.0f);
    ExpectPlaced();
    EXPECT_EQ(Script().LastCheckPoint(), checkpoint.lesson);

    // The lesson begins again, and its first answer moves it on by one stage, not two.
    BeginLesson();
    if (checkpoint.firstBox >= 0) {
        Ok();
        AtStage(checkpoint.lesson, checkpoint.firstBox + 1);
    }
    // A truck that the checkpoint leaves out stays out, also once the lesson's drive has gone by where it was.
    ExpectPlaced();
}

TEST_F(TutorialTrouble, SpillingTheLoadFailsTheTutorialSoonerThanTheWreckAndTheRetryLoadsTheLorryAgain) {
    JumpTo(Descriptor::LogsUnloading);
    Truck& lorry = Model("zil130");
    ASSERT_EQ(&Driven(), &lorry);
    ASSERT_TRUE(CarriesLogs(lorry));
    const auto delivered = Level().MainObjectives().GetSubObjective(0, 0);
    EXPECT_EQ(delivered.Value(), 4) << "the points of the tutorial's start";

    // A little way towards the mill, and over: the load goes, and three seconds later the tutorial gives up, before
    // the wreck would have made it.
    for (int spill = 0; spill < 2; ++spill) {
        GetGoing();
        Hold("AccelerateButton", 3.0);
        KnockOver(lorry);
        WaitUntil(
            "the load is lost", [&] { return !CarriesLogs(lorry); }, 1.0);
        RunSeconds(2.5);
        EXPECT_FALSE(IsShowing("MessageMenu"));
        if (spill == 0) {
            // The back key leaves the box where it is: only its retry goes on.
            WaitUntil(
                "the tutorial gives up", [] { return CanTap("MessageMenu/OkButton"); }, 2.0);
            PressKey("escape");
            RunSeconds(1.0);
            EXPECT_TRUE(CanTap("MessageMenu/OkButton"));
            EXPECT_FALSE(IsShowing("GameMenu"));
        }
        Retry(2.0);
        // The lorry is back on its way to the mill with a load of its own, and that load is watched as the first was.
        EXPECT_TRUE(CarriesLogs(lorry));
        EXPECT_EQ(delivered.Value(), 4);
        EXPECT_EQ(Script().CurrentDescriptor(), Descriptor::LogsUnloading);
    }
    GetGoing();
    DriveAlong(lorry.Owner(), "to_mill", 3.0f, 90.0);
    AtStage(Descriptor::LogsUnloading, 0);
}

TEST_F(TutorialTrouble, PushingAgainstTheBoulderOffersTheWayBackWhichDrivingOffPutsAwayAndLeavingTheRouteWarns) {
    JumpTo(Descriptor::AwdDifflock);
    Truck& scout = Driven();
    // On the first drive, facing the boulder beside it.
    const Vec3 rock = Named("Boulder").Position();
    const Vec3 road = Ground({rock.x, -157.6f}, 0.3f);
    Physics::Trucks::TruckTools::MoveTruck(scout, road, Engine::LookRotation(XAY(XZ(rock - road), 0.0f)), true, false);
    RunSeconds(1.0);
    const auto& warning = Named("StayOnRouteWarning").Require<Engine::Ui::CanvasGroup>();
    EXPECT_EQ(warning.Alpha(), 0.0f) << "on the route";
    const auto isOffered = [] { return CanTap("RestoreHintViewer/RestoreBtn"); };
    const auto groundSpeed = [&] { return glm::length(XZ(scout.Chassis().Velocity())); };

    // Into it, and on pushing: after ten seconds against it the way back is offered.
    GetGoing();
    Hold("AccelerateButton");
    WaitUntil("the scout meets the boulder", [&] { return groundSpeed() > 1.0f; });
    WaitUntil("the scout stands against the boulder", [&] { return groundSpeed() < 0.2f; });
    RunSeconds(9.0);
    EXPECT_FALSE(isOffered());
    WaitUntil("the way back is offered", isOffered, 2.0);
    EXPECT_TRUE(SeesText("Stuck? Press Go back"));
    Screenshot("tutorial-trouble-stuck");
    Release("AccelerateButton");

    // Backing away puts it away; backing on off the way fades the warning in.
    Hold("BrakeBtn");
    WaitUntil(
        "the offer goes", [&] { return !isOffered(); }, 3.0);
    WaitUntil(
        "the route warning shows", [&] { return warning.Alpha() == 1.0f; }, 15.0);
    Release("BrakeBtn");
    Screenshot("tutorial-trouble-off-route");

    // Stuck again, the player takes the way back: the scout stands where its lesson starts, on the way.
    Hold("AccelerateButton");
    WaitUntil("the scout meets the boulder again", [&] { return groundSpeed() > 1.0f; });
    WaitUntil("the way back is offered again", isOffered, 25.0);
    Release("AccelerateButton");
    Tap("RestoreHintViewer/RestoreBtn");
    WaitUntil("the scout is back", [&] {
        return glm::distance(XZ(scout.Owner().Position()), {88.0f, -156.2f}) < 1.0f;
    });
    WaitUntil("the warning goes", [&] { return warning.Alpha() == 0.0f; });
    EXPECT_FALSE(isOffered());
}

/// The sockets whose buttons show now, with whether an arrow points at each.
std::vector<std::pair<const WinchSocket*, bool>> OfferedSockets() {
    std::vector<std::pair<const WinchSocket*, bool>> offered;
    for (const auto& each : Physics::Trucks::WinchManager::Instance()->AvailableWinchSockets()) {
        if (each.socket && each.button && !each.button->IsDoomed() && each.button->IsActiveInTree()) {
            offered.emplace_back(each.socket.Get(), each.button->GetInChildren<Korvane::Tutorial::TutorialArrow>());
        }
    }
    return offered;
}

TEST_F(TutorialTrouble, TheWinchLessonOffersTheLorrysTwoSocketsThenOnlyThePineAndPointsAtItsEndOnceItHasPulled) {
    // Once to the pull, where the lorry is wrecked and the lesson retried, and then to its end.
    JumpTo(Descriptor::Winch);
    Truck& lorry = Driven();
    for (int run = 0; run < 2; ++run) {
        DriveIntoLesson("winch_track", 3.0f);
        PlayWinchToThePull(lorry);
        if (run == 0) {
            KnockOver(lorry);
            Retry();
            EXPECT_FALSE(Winch().HasCurrentWinch());
        }
    }
    const auto isEndPointedAt = [] {
        return std::ranges::any_of(OfferedSockets(),
                                   [](const auto& each) { return IsPine(*each.first) && each.second; });
    };
    EXPECT_FALSE(isEndPointedAt()) << "not before the cable has pulled the lorry on";
    EXPECT_FALSE(SeesText("the cable's end"));

    ReleaseParkingBrake();
    Hold("AccelerateButton", 4.0);
    WaitUntil("the cable's end is pointed at", isEndPointedAt, 15.0);
    WaitUntil(
        "the task says so", [] { return SeesText("the cable's end"); }, 3.0);
    TapOfferedSocket(IsPine);
    AtStage(Descriptor::RoadToGarage, 0);
}

/// From the winch lesson's first hint to the cable, hooked to the pine, pulling.
void TutorialTrouble::PlayWinchToThePull(const Truck& lorry) {
    AtStage(Descriptor::Winch, 1);
    Tap("WinchBtn");
    AtStage(Descriptor::Winch, 2);
    RunFrames(3);
    auto offered = OfferedSockets();
    EXPECT_EQ(offered.size(), 2u) << "the lorry's own two";
    for (const auto& [socket, isPointedAt] : offered) {
        EXPECT_EQ(socket->AssociatedTruck(), &lorry);
        EXPECT_TRUE(isPointedAt);
    }

    TapOfferedSocket([&](const WinchSocket& socket) { return &socket == lorry.TruckWinchSockets().front().Get(); });
    WaitUntil("the pine is offered", [] {
        return std::ranges::any_of(OfferedSockets(), [](const auto& each) { return IsPine(*each.first); });
    });
    RunFrames(3);
    offered = OfferedSockets();
    std::erase_if(offered, [&](const auto& each) { return each.first->AssociatedTruck() == &lorry; });
    ASSERT_EQ(offered.size(), 1u) << "of all that the winch reaches, the pine only";
    EXPECT_TRUE(IsPine(*offered.front().first));
    EXPECT_TRUE(offered.front().second);
    TapOfferedSocket(IsPine);
    AtStage(Descriptor::Winch, 3);
    Tap("WinchBtn");
    AtStage(Descriptor::Winch, 4);
    EXPECT_TRUE(Winch().IsWinchPulling());
}

/// A station's lesson: the menu that the locator opens, and the one button that the lesson is about.
struct Station {
    Descriptor lesson;
    std::string_view road;
    std::string_view menu;
    std::string_view button;
};

void PrintTo(const Station& station, std::ostream* out) {
    *out << station.menu;
}

class TutorialStation : public TutorialTrouble, public testing::WithParamInterface<Station> {};

TEST_P(TutorialStation, TheStationsLessonLeavesOnlyItsButtonAndKeepsTheTruckThere) {
    const Station& station = GetParam();
    JumpTo(station.lesson);
    GetGoing();
    DriveAlong(Driven().Owner(), station.road, 5.0f, 120.0);
    AtStage(station.lesson, 0);
    Ok();
    AtStage(station.lesson, 1);
    EXPECT_THAT(UsableControls(station.menu), testing::ElementsAre(IsControl(station.button)));
    ExpectDrivingLocked();
    Tap(fmt::format("{}/{}", station.menu, station.button));
    AtStage(station.lesson, 2);
}

/// A stage of the script that a player may be at when they pause, press the back key or tap what the stage is not
/// about, and the stage that answering it leads to.
struct Moment {
    enum class At { Welcome, Swipe, Map, Pedal, Functions, Winch, Garage, Addons, Station, Mill, MapSwitch, Trailer };

    At at;
    Descriptor lesson;
    int stage;
    std::string_view wrong;  ///< What is tapped, where it shows, whether it takes the tap or not; none for the scene.
    Descriptor next;
    int nextStage;
};

void PrintTo(const Moment& moment, std::ostream* out) {
    *out << static_cast<int>(moment.lesson) << "-" << moment.stage;
}

class TutorialDistraction : public TutorialTrouble, public testing::WithParamInterface<Moment> {
protected:
    using At = Moment::At;

    void Reach(const Moment& moment) {
        switch (moment.at) {
            case At::Welcome:
                break;
            case At::Swipe:
                AtStage(Descriptor::Welcome, 0);
                Ok();
                break;
            case At::Map:
                AtStage(Descriptor::Welcome, 0);
                Ok();
                PlayTheCameraLessonsAndOpenTheMap();
                break;
            case At::Pedal:
                JumpTo(Descriptor::ControlBasics);
                Tap("IgnitionBtn");
                AtStage(Descriptor::ControlBasics, 1);
                Tap("ParkingBreakBtn");
                break;
            case At::Functions:
                JumpTo(Descriptor::ChangeTruck);
                GetGoing();
                DriveAlong(Driven().Owner(), "through_puddle", 5.0f, 120.0);
                DriveAlong(Driven().Owner(), "to_lorry", 4.0f, 120.0);
                AtStage(Descriptor::ChangeTruck, 1);
                Ok();
                AtStage(Descriptor::ChangeTruck, 2);
                Ok();
                break;
            case At::Winch:
                DriveIntoLesson(Descriptor::Winch, "winch_track", 3.0f);
                AtStage(Descriptor::Winch, 1);
                Tap("WinchBtn");
                break;
            case At::Garage:
                DriveIntoLesson(Descriptor::GarageUsability, "road_to_garage", 5.0f);
                break;
            case At::Addons:
                DriveIntoLesson(Descriptor::GarageUsability, "road_to_garage", 5.0f);
                AtStage(Descriptor::GarageUsability, 1);
                Tap("GarageMenu/UnloadBtn");
                AtStage(Descriptor::GarageUsability, 2);
                Ok();
                break;
            case At::Station:
                DriveIntoLesson(Descriptor::LogsLoading, "to_station", 5.0f);
                break;
            case At::Mill:
                DriveIntoLesson(Descriptor::LogsUnloading, "to_mill", 3.0f);
                break;
            case At::MapSwitch:
                JumpTo(Descriptor::LogsUnloading);
                GetGoing();
                DriveAlong(Driven().Owner(), "to_mill", 3.0f, 90.0);
                DeliverAndOpenTheMap();
                break;
            case At::Trailer:
                JumpTo(Descriptor::TrailerHitching);
                break;
        }
        AtStage(moment.lesson, moment.stage, 15.0);
    }

    void Answer(const Moment& moment) {
        switch (moment.at) {
            case At::Welcome:
            case At::Trailer:
                Ok();
                break;
            case At::Swipe:
                Drag({500, 300}, {800, 300});
                break;
            case At::Map:
                Tap("MapMenu/RecoverBtn");
                WaitUntil("the recovery is offered", [] { return CanTap("MessageMenu/OkButton"); });
                Tap("MessageMenu/OkButton");
                break;
            case At::Pedal:
                Hold("AccelerateButton", 0.5);
                break;
            case At::Functions:
                Tap("FunctionsBtn");
                WaitUntil("the ring takes taps", [] { return CanTap("FunctionEntry - CHANGE_TRUCK/Segment"); });
                Tap("FunctionEntry - CHANGE_TRUCK/Segment");
                break;
            case At::Winch:
                TapOfferedSocket(
                    [](const WinchSocket& socket) { return &socket == Driven().TruckWinchSockets().front().Get(); });
                TapOfferedSocket(IsPine);
                break;
            case At::Garage:
                Tap("GarageMenu/UnloadBtn");
                break;
            case At::Addons:
                Tap("Content/zil_carriage/Action");
                break;
            case At::Station:
                Tap("LogStationMenu/LoadBtn");
                break;
            case At::Mill:
                Tap("LumberMillMenu/UnloadBtn");
                break;
            case At::MapSwitch:
                Tap("MapMenu/TrucksTab");
                Tap(fmt::format("MapMenu/{}", Model("kraz255").Owner().Name()));
                break;
        }
    }

    /// Where the control shows, whatever it would make of the tap; "A/B" is a B below an A.
    void TapWhereItShows(std::string_view control) {
        if (control.empty()) {
            TapAt({1000, 400});
            return;
        }
        const size_t slash = control.rfind('/');
        const std::string_view name = slash == std::string_view::npos ? control : control.substr(slash + 1);
        const std::string_view above = slash == std::string_view::npos ? "" : control.substr(0, slash);
        const auto isIt = [&](Object& object) {
            if (object.Name() != name || !object.Get<Engine::Ui::Rectangle>()) {
                return false;
            }
            for (const Object* parent = object.Parent(); parent && !above.empty(); parent = parent->Parent()) {
                if (parent->Name() == above) {
                    return true;
                }
            }
            return above.empty();
        };
        Object* found = nullptr;
        for (Object* top : Engine::Scenes::Tops()) {
            found = found ? found : top->FindFirst(Engine::Search::ActiveOnly, isIt);
        }
        ASSERT_TRUE(found) << control << " shows";
        const auto& rectangle = found->Require<Engine::Ui::Rectangle>();
        TapAt(rectangle.LocalToScreen(rectangle.LocalRect().Center()));
    }

    /// By the pause button in sight, else by its key; and back to the game, where it paused.
    void PauseAndResume() {
        if (CanTap("PauseBtn")) {
            Tap("PauseBtn");
        } else if (CanTap("MapPauseBtn")) {
            Tap("MapPauseBtn");
        } else {
            PressKey("p");
        }
        RunSeconds(0.5);
        if (IsShowing("GameMenu")) {
            Screenshot(fmt::format("tutorial-distraction-{}-paused", StageName()));
            Resume();
        }
    }

    /// The pause menu, left by its button.
    void Resume() {
        WaitUntil("the game is paused", [] { return CanTap("GameMenu/ResumeBtn"); });
        Tap("GameMenu/ResumeBtn");
        WaitUntil("the game goes on", [] { return !IsShowing("GameMenu"); });
    }
};

TEST_P(TutorialDistraction, APauseTheBackKeyOrAWrongTapLeavesTheStageWhereItWasAndItsAnswerStillMovesOn) {
    const Moment& moment = GetParam();
    Reach(moment);

    const auto expectStill = [&](std::string_view after) {
        EXPECT_EQ(Script().CurrentDescriptor(), moment.lesson) << after;
        EXPECT_EQ(Script().CurrentSequence()->CurrentIndex(), moment.stage) << after;
    };
    PauseAndResume();
    RunSeconds(1.0);
    expectStill("the pause");

    PressKey("escape");
    RunSeconds(1.0);
    if (IsShowing("GameMenu")) {
        Screenshot(fmt::format("tutorial-distraction-{}-back", StageName()));
        Resume();
    }
    expectStill("the back key");
    TapWhereItShows(moment.wrong);
    RunSeconds(1.0);
    expectStill("the wrong tap");

    Answer(moment);
    AtStage(moment.next, moment.nextStage, 20.0);
}

TEST_F(TutorialTrouble, ARetryAfterTheGarageHasOpenedLocksItAgainAndItsLessonRunsAgain) {
    const auto openGarages = [] { return Locator::UnlockedGarages(LevelManager::Instance()->Locators()).size(); };
    JumpTo(Descriptor::GarageUsability);
    for (int run = 0; run < 2; ++run) {
        // From the checkpoint: the HUD is there to drive by, also after a retry from between the garage's menus.
        DriveIntoLesson("road_to_garage", 5.0f);
        AtStage(Descriptor::GarageUsability, 1);
        EXPECT_EQ(openGarages(), 1u);
        Tap("GarageMenu/UnloadBtn");
        AtStage(Descriptor::GarageUsability, 2);
        EXPECT_EQ(openGarages(), 2u);
        KnockOver(Driven());
        Retry();
        EXPECT_EQ(openGarages(), 1u) << "the lorry carries its points again, and the garage waits for them";
    }
}

TEST_F(TutorialTrouble, TheAddOnsStepLeavesOnlyTheLogBunksCardAndKeepsTheLorryInTheGarage) {
    DriveIntoLesson(Descriptor::GarageUsability, "road_to_garage", 5.0f);
    AtStage(Descriptor::GarageUsability, 1);
    Tap("GarageMenu/UnloadBtn");
    AtStage(Descriptor::GarageUsability, 2);
    Ok();
    AtStage(Descriptor::GarageUsability, 3);
    const auto usable = UsableControls("");
    EXPECT_THAT(usable, testing::Contains(IsControl("Action")));
    EXPECT_THAT(usable, testing::Each(testing::HasSubstr("/zil_carriage"))) << "the bunk's card only";
    ExpectDrivingLocked();
    Tap("Content/zil_carriage/Action");
    AtStage(Descriptor::GarageUsability, 4);
}

TEST_F(TutorialTrouble, TheMapLessonsLeaveOneControlAtATime) {
    AtStage(Descriptor::Welcome, 0);
    Ok();
    PlayTheCameraLessonsAndOpenTheMap();
    AtStage(Descriptor::BackToGarage, 2);
    EXPECT_THAT(UsableControls(""), testing::ElementsAre(IsControl("RecoverBtn")));

    // On from the open map, which the jump closes with the world and the HUD coming back.
    JumpTo(Descriptor::LogsUnloading);
    GetGoing();
    DriveAlong(Driven().Owner(), "to_mill", 3.0f, 90.0);
    DeliverAndOpenTheMap();
    AtStage(Descriptor::ChangeTruckFromMap, 2);
    EXPECT_THAT(UsableControls(""), testing::ElementsAre(IsControl("TrucksTab")));
    Tap("MapMenu/TrucksTab");
    RunSeconds(0.5);
    const std::string kraz = Model("kraz255").Owner().Name();
    EXPECT_THAT(UsableControls(""), testing::ElementsAre(IsControl(kraz))) << "the six-wheeler's card only";
    Tap(fmt::format("MapMenu/{}", kraz));
    AtStage(Descriptor::TrailerHitching, 0, 20.0);
}

class TutorialWreck : public TutorialDistraction {};

TEST_P(TutorialWreck, AWreckAtTheStageIsRetriedWithEveryMenuClosedAndTheHudBack) {
    Reach(GetParam());
    KnockOver(Driven());
    Retry();
    for (const std::string_view menu : {"MessageMenu", "GameMenu", "MapMenu", "GarageMenu", "AddonsMenu",
                                        "LogStationMenu", "LumberMillMenu", "AdditionalFunctionsMenu"}) {
        EXPECT_FALSE(IsShowing(menu)) << menu;
    }
    const Korvane::Tutorial::Sequence& checkpoint =
        *Script().Sequences()[static_cast<size_t>(Script().LastCheckPoint()) - 1];
    if (checkpoint.GetCheckPoint().IsExecuteOnRestore()) {
        AtStage(Script().LastCheckPoint(), 0);
    } else {
        GetGoing();
        Hold("AccelerateButton", 1.0);
    }
}

TEST_F(TutorialDistraction, APauseWhileTheRetryHoldsTheScreenBlackShowsThePauseMenuAndTheGameGoesOn) {
    JumpTo(Descriptor::AwdDifflock);
    KnockOver(Driven());
    WaitUntil(
        "the tutorial gives up", [] { return CanTap("MessageMenu/OkButton"); }, 8.0);
    Tap("MessageMenu/OkButton");
    WaitUntil("the screen is black",
              [] { return Named("TutorialFade/Fade").Require<Engine::Ui::Image>().GetColor().a == 1.0f; });
    RunFrames(2);
    PressKey("p");
    Resume();
    WaitUntil("the screen has come back",
              [] { return !Controller().IsFailed() && !Named("TutorialFade/Fade").IsActiveSelf(); });
    GetGoing();
    DriveAlong(Driven().Owner(), "first_drive", 5.0f);
    AtStage(Descriptor::AwdDifflock, 0);
}

TEST_F(TutorialDistraction, AMessageDueWhileThePauseMenuShowsWaitsForItAndThenShows) {
    Tap("PauseBtn");
    RunSeconds(2.0);
    EXPECT_FALSE(IsShowing("TutorialMessageMenu"));
    Resume();
    AtStage(Descriptor::Welcome, 0);
    Ok();
    AtStage(Descriptor::Camera, 0);
}

TEST_F(TutorialDistraction, ALoadSpilledJustBeforeThePauseIsRetriedFromThePauseAndTheGameGoesOn) {
    JumpTo(Descriptor::LogsUnloading);
    GetGoing();
    Hold("AccelerateButton", 2.0);
    KnockOver(Driven());
    RunSeconds(0.5);
    Tap("PauseBtn");
    WaitUntil("the game is paused", [] { return IsShowing("GameMenu"); });
    Retry(6.0);
    EXPECT_FALSE(IsShowing("GameMenu"));
    GetGoing();
    DriveAlong(Driven().Owner(), "to_mill", 3.0f, 90.0);
    AtStage(Descriptor::LogsUnloading, 0);
}

const Moment moments[] = {
    Moment{Moment::At::Welcome, Descriptor::Welcome, 0, "", Descriptor::Camera, 0},
    Moment{Moment::At::Swipe, Descriptor::Camera, 0, "AllWheelsBtn", Descriptor::Camera, 1},
    Moment{Moment::At::Map, Descriptor::BackToGarage, 2, "", Descriptor::ControlBasics, 0},
    Moment{Moment::At::Pedal, Descriptor::ControlBasics, 2, "BrakeBtn", Descriptor::ControlBasics, 3},
    Moment{Moment::At::Functions, Descriptor::ChangeTruck, 3, "HornBtn", Descriptor::ChangeTruck, 4},
    Moment{Moment::At::Winch, Descriptor::Winch, 2, "WinchBtn", Descriptor::Winch, 3},
    Moment{Moment::At::Garage, Descriptor::GarageUsability, 1, "AccelerateButton", Descriptor::GarageUsability, 2},
    Moment{Moment::At::Station, Descriptor::LogsLoading, 1, "LogStationMenu/MediumBtn", Descriptor::LogsLoading, 2},
    Moment{Moment::At::Mill, Descriptor::LogsUnloading, 1, "BrakeBtn", Descriptor::LogsUnloading, 2},
    Moment{Moment::At::MapSwitch, Descriptor::ChangeTruckFromMap, 2, "", Descriptor::TrailerHitching, 0},
    Moment{Moment::At::Trailer, Descriptor::TrailerHitching, 0, "", Descriptor::TrailerHitching, 1}};

INSTANTIATE_TEST_SUITE_P(EachKindOfStage, TutorialDistraction, testing::ValuesIn(moments));
/// The moments from the engine lesson on, where the truck is watched.
std::vector<Moment> WatchedMoments() {
    std::vector<Moment> watched;
    std::ranges::copy_if(moments, std::back_inserter(watched),
                         [](const Moment& moment) { return moment.lesson >= Descriptor::ControlBasics; });
    return watched;
}

INSTANTIATE_TEST_SUITE_P(EachWatchedStage, TutorialWreck, testing::ValuesIn(WatchedMoments()));

INSTANTIATE_TEST_SUITE_P(EachStation, TutorialStation,
                         testing::Values(Station{Descriptor::GarageUsability, "road_to_garage", "GarageMenu",
                                                 "UnloadBtn"},
                                         Station{Descriptor::LogsLoading, "to_station", "LogStationMenu", "LoadBtn"},
                                         Station{Descriptor::LogsUnloading, "to_mill", "LumberMillMenu", "UnloadBtn"}));

INSTANTIATE_TEST_SUITE_P(
    EachCheckpoint, TutorialRetry,
    testing::Values(Checkpoint{Descriptor::ControlBasics, "uaz469", true, true, true, {}, 0.0f, -1},
                    Checkpoint{Descriptor::AwdDifflock, "uaz469", true, true, true, {"first_drive"}, 5.0f, 0},
                    Checkpoint{
                        Descriptor::ChangeTruck, "uaz469", true, true, true, {"through_puddle", "to_lorry"}, 5.0f, 1},
                    Checkpoint{Descriptor::Winch, "zil130", true, true, true, {"winch_track"}, 3.0f, 0},
                    Checkpoint{Descriptor::GarageUsability, "zil130", false, true, true, {"road_to_garage"}, 5.0f, 0},
                    Checkpoint{Descriptor::LogsLoading, "zil130", false, true, true, {"to_station"}, 5.0f, 0},
                    Checkpoint{Descriptor::LogsUnloading, "zil130", false, true, true, {"to_mill"}, 3.0f, 0},
                    Checkpoint{Descriptor::TrailerHitching, "kraz255", false, true, true, {}, 0.0f, 0}));

}  // namespace
}  // namespace Korvane::Level
