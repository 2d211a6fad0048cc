// What the tutorial plays share: the tutorial level launched fresh, its trucks and places, and a run through its
// lessons that waits for each stage, pictures it and answers its boxes.
#pragma once

#include "engine/physics/joint.h"
#include "engine/ui/layout/rectangle.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "interface/functions/selector.h"
#include "interface/hud/winch_socket_button.h"
#include "interface/menus/menu_manager.h"
#include "levels/core/level_manager.h"
#include "levels/locators/garage.h"
#include "levels/locators/log_station.h"
#include "levels/locators/lumber_mill.h"
#include "play/player/player.h"
#include "terrain/world/terrain_world.h"
#include "trucks/addons/truck_addon.h"
#include "trucks/addons/truck_addons_manager.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/truck_tools.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/trailers/trailers_manager.h"
#include "trucks/trailers/truck_trailer.h"
#include "trucks/vehicle/truck.h"
#include "trucks/winch/winch_manager.h"
#include "trucks/winch/winch_socket.h"
#include "tutorial/script/sequence.h"
#include "tutorial/script/sequence_manager.h"

namespace Korvane::Level::TutorialPlays {

using Engine::Object;
using Engine::Vec2;
using Engine::Vec3;
using Physics::Trucks::Truck;
using Physics::Trucks::TruckAddon;
using Physics::Trucks::TruckControl;
using Physics::Trucks::TrucksManager;
using Physics::Trucks::WinchSocket;

/// Where the garage's lesson puts the truck back, which the level's ground must meet.
constexpr Vec3 garagePose{133.95f, 19.9f, -156.565f};
constexpr float garageHeading = -85.232f;

class Tutorial : public ::Testing::Player {
protected:
    /// How the player plays: by touch alone, or with a pad plugged in; neither is the keyboard and the mouse.
    struct Hands {
        bool isTouchOnly = false;
        std::string padName;
        std::string scene = "game_tutorial";  ///< Where the game starts.
    };

    Tutorial() { Launch("game_tutorial"); }
    explicit Tutorial(const Hands& hands) {
        isTouchOnly = hands.isTouchOnly;
        padName = hands.padName;
        Launch(hands.scene);
    }

    static TrucksManager& Trucks() { return *TrucksManager::Instance(); }
    static LevelConfiguration& Level() { return LevelManager::Instance()->Configuration(); }
    static std::string ModelOf(const Truck& truck) { return Trucks().GetTruckData(truck)->Name(); }
    static Truck& Model(std::string_view model) {
        for (const auto& truck : Trucks().Trucks()) {
            if (ModelOf(*truck) == model) {
                return *truck;
            }
        }
        throw Engine::Error("the tutorial has no {}", model);
    }
    static Object& Named(std::string_view name) {
        Object* found = Engine::Scenes::FindObject(name, Engine::Search::WithInactive);
        if (!found) {
            throw Engine::Error("the tutorial has no object \"{}\"", name);
        }
        return *found;
    }
    static Vec3 Ground(Vec2 place, float lift = 0.0f) {
        return XAY(place, GameTerrain::TerrainWorld::Instance()->GetHeightInterpolated(place) + lift);
    }
    /// Puts the truck where a lesson starts, facing the way the lesson goes.
    void Stand(Truck& truck, const Object& mark) {
        Physics::Trucks::TruckTools::MoveTruck(truck, Ground(XZ(mark.Position()), 0.3f), mark.Rotation(), true, false);
        RunSeconds(1.0);
    }
    /// Backs the truck up with the steering and the pedals only, its hitch led onto the line that runs out ahead of
    /// the trailer's drawbar and along it, at a walking pace, until `done`; then lets it roll to a stop.
    void BackUpTo(const Truck& truck, const Physics::Trucks::TruckTrailer& trailer, const std::function<bool()>& done,
                  double limitSeconds = 60.0) {
        // Held at rest, the brake pedal backs up.
        const auto drive = [this](float wheel, float reverse) { Drive(wheel, 0.0f, reverse); };
        const Vec2 drawbar = XZ(trailer.AttachFrameWorldPosition());
        const Vec2 ahead = glm::normalize(XZ(trailer.Forward()));
        Vec2 before = XZ(truck.Owner().Position());
        for (double waited = 0.0; !done(); waited += frameSeconds) {
            if (waited > limitSeconds) {
                drive(0.0f, 0.0f);
                throw Engine::Error("could not back up to the trailer in {} s", limitSeconds);
            }
            const Vec2 hitch = XZ(Physics::Trucks::TrailersManager::HitchWorldPoint(truck, true));
            // Aim a few metres further along the line towards the drawbar, never past it.
            const float out = glm::dot(hitch - drawbar, ahead);
            const Vec2 aim = drawbar + ahead * std::max(out - 3.0f, 0.0f);
            const Vec3 back = -truck.Owner().Forward();
            const float turn = Engine::SignedAngle(back, XAY(aim - hitch, 0.0f), Engine::Axis::up);
            const Vec2 at = XZ(truck.Owner().Position());
            const float speed = glm::distance(at, before) / static_cast<float>(frameSeconds);
            before = at;
            // Backing, the tail swings the other way from the wheel.
            drive(std::clamp(-turn / 20.0f, -1.0f, 1.0f), std::clamp((1.2f - speed) * 0.5f + 0.25f, 0.0f, 1.0f));
            RunFrames();
        }
        drive(0.0f, 0.0f);
        RunSeconds(1.5);
    }
    void StartDriving() {
        Tap("IgnitionBtn");
        WaitUntil("the engine runs", [] { return TruckControl::Instance()->IsEngineStarted(); });
        Tap("ParkingBreakBtn");
    }
};

class TutorialRun : public Tutorial {
protected:
    TutorialRun() = default;
    explicit TutorialRun(const Hands& hands) : Tutorial(hands) {}

    using Descriptor = Korvane::Tutorial::SequenceDescriptor;

    static Korvane::Tutorial::SequenceManager& Script() { return *Korvane::Tutorial::SequenceManager::Instance(); }
    static std::string StageName() {
        const Korvane::Tutorial::Sequence* sequence = Script().CurrentSequence();
        return sequence ? fmt::format("{}-{}", sequence->Owner().Name(), sequence->CurrentIndex()) : "none";
    }
    /// Waits for the lesson's stage, and a second more for it to settle on the screen.
    void ReachStage(Descriptor sequence, int stage, double limitSeconds = 10.0) {
        WaitUntil(
            fmt::format("stage {} of lesson {}", stage, static_cast<int>(sequence)),
            [&] {
                return Script().CurrentDescriptor() == sequence && Script().CurrentSequence()->CurrentIndex() == stage;
            },
            limitSeconds);
        RunSeconds(1.0);
    }
    /// Waits for the lesson's stage, and pictures it.
    void AtStage(Descriptor sequence, int stage, double limitSeconds = 10.0) {
        ReachStage(sequence, stage, limitSeconds);
        Screenshot(fmt::format("tutorial-run-{:02}-{}", ++shots, StageName()));
    }
    static Physics::Trucks::WinchManager& Winch() { return *Physics::Trucks::WinchManager::Instance(); }
    /// Taps the button that the winch offers for the first socket that `wanted` takes, where it shows on the screen.
    void TapOfferedSocket(const std::function<bool(const WinchSocket&)>& wanted) {
        Gui::WinchSocketButton* button = nullptr;
        WaitUntil("the socket is offered", [&] {
            for (const auto& offered : Winch().AvailableWinchSockets()) {
                if (offered.socket && offered.button && wanted(*offered.socket) && offered.button->IsActiveInTree()) {
                    button = offered.button->Get<Gui::WinchSocketButton>();
                    return button != nullptr;
                }
            }
            return false;
        });
        RunFrames();
        const auto& rectangle = button->Owner().Require<Engine::Ui::Rectangle>();
        TapAt(rectangle.LocalToScreen(rectangle.LocalRect().Center()));
    }
    static bool IsPine(const WinchSocket& socket) {
        const Engine::RigidBody* body = socket.AssociatedBody();
        const Object* parent = body ? body->Owner().Parent() : nullptr;
        return parent && parent->Name().find("pine") != std::string::npos;
    }

    /// A locator's lesson sets the parking brake as it stops the truck.
    void ReleaseParkingBrake() {
        if (TruckControl::Instance()->IsHanbrakeEnabled()) {
            Tap("ParkingBreakBtn");
        }
    }

    void Ok() {
        WaitUntil("the lesson's message shows", [] { return CanTap("TutorialMessageMenu/OkButton"); });
        Tap("TutorialMessageMenu/OkButton");
        WaitUntil("the message has gone",
                  [] { return !Gui::MenuManager::Instance()->IsMenuShowing("TutorialMessageMenu"); });
    }

    /// Through the camera's lessons, by touch, to the garage lesson's map, opened from its button.
    void PlayTheCameraLessonsAndOpenTheMap() {
        AtStage(Descriptor::Camera, 0);
        Drag({500, 300}, {800, 300});
        AtStage(Descriptor::Camera, 1);
        Pinch({640, 300}, 400, 100);
        AtStage(Descriptor::Camera, 2);
        TapAt({640, 300});
        TapAt({640, 300});
        AtStage(Descriptor::Camera, 3);
        Ok();
        AtStage(Descriptor::BackToGarage, 0);
        Ok();
        AtStage(Descriptor::BackToGarage, 1);
        Tap("MapBtn");
    }

    /// At the lumber mill: the delivery, and on to the map of the lesson that changes trucks there.
    void DeliverAndOpenTheMap() {
        AtStage(Descriptor::LogsUnloading, 0);
        Ok();
        AtStage(Descriptor::LogsUnloading, 1);
        Tap("LumberMillMenu/UnloadBtn");
        AtStage(Descriptor::LogsUnloading, 2);
        Ok();
        AtStage(Descriptor::ChangeTruckFromMap, 0);
        Ok();
        AtStage(Descriptor::ChangeTruckFromMap, 1);
        Tap("MapBtn");
    }

    int shots = 0;
};

}  // namespace Korvane::Level::TutorialPlays
