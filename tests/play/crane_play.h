// What the plays with a loader crane share: the truck's crane, its joints turned by the keys of the crane menu as a
// player eyes them, the arm brought to a reach, and a short bundle lifted from the ground onto a truck's bunk.
#pragma once

#include <cmath>

#include "engine/core/error.h"
#include "interface/crane/crane_menu_handler.h"
#include "interface/menus/menu_manager.h"
#include "play/player/player.h"
#include "trucks/addons/crane.h"
#include "trucks/addons/truck_addons_manager.h"
#include "trucks/logs/manual_logs.h"
#include "trucks/vehicle/truck.h"

namespace Korvane::Testing {

class CranePlay : public ::Testing::Player {
protected:
    using Crane = Physics::Trucks::Crane;
    using Truck = Physics::Trucks::Truck;

    /// Where each of four short bundles goes on a six-wheeler's bunk, in the truck's space: two abreast and two high,
    /// clear of the bunk's headboard, an end in each of its areas.
    static constexpr Engine::Vec3 bunkSpots[] = {
        {-0.55f, 2.11f, -2.55f}, {0.55f, 2.11f, -2.55f}, {-0.55f, 2.83f, -2.55f}, {0.55f, 2.83f, -2.55f}};

    static Crane& CraneOf(const Truck& truck) {
        for (const Engine::Ref<Physics::Trucks::TruckAddon>& addon : truck.AddonsManager().PlacedAddons()) {
            if (auto* crane = addon->Owner().Get<Crane>()) {
                return *crane;
            }
        }
        throw Engine::Error("no crane is fitted");
    }
    static bool IsCraneMenuShowing() {
        return Gui::MenuManager::Instance()->IsMenuShowing(Gui::CraneMenuHandler::menuName);
    }

    /// Opens the crane menu from that entry of the functions ring.
    void OpenCraneFromRing(std::string_view entry) {
        PickFunction(entry);
        WaitUntil(
            "the crane menu shows", [] { return IsCraneMenuShowing(); }, 2.0);
    }

    /// The angle of a joint's target, in the crane's terms: positive heads for the high limit.
    static float TargetAngle(const Engine::ConfigurableJoint* joint) {
        return Crane::GetSignedXAngle(joint->Settings().targetRotation);
    }
    static float Angle(const Engine::ConfigurableJoint* joint) {
        return Crane::GetSignedXAngle(joint->CurrentRotation());
    }

    /// Holds the key that turns the joint's target towards `degrees` until it gets there, as a player eyes it.
    void TurnTo(const Engine::ConfigurableJoint* joint, std::string_view negative, std::string_view positive,
                float degrees) {
        const float error = degrees - TargetAngle(joint);
        if (std::abs(error) < 0.5f) {
            return;
        }
        const std::string key(error > 0.0f ? positive : negative);
        HoldKey(key);
        for (int frame = 0; frame < 600 && (degrees - TargetAngle(joint)) * error > 0.0f; ++frame) {
            RunFrames(1);
        }
        ReleaseKey(key);
        RunFrames(1);
    }

    /// Where the two arm joints must stand for the jaws' hinge to hang at `radius` metres out from the column and
    /// `height` metres above the boom's bearing. The rotator hangs 0.3 m under the arm's end.
    static std::pair<float, float> Reach(float radius, float height) {
        constexpr float boom = 3.2f;
        constexpr float stick = 1.6f;
        const float up = height + 0.3f;
        const float distance = std::hypot(radius, up);
        const float bend = std::acos(
            Engine::Clamp((boom * boom + distance * distance - stick * stick) / (2.0f * boom * distance), -1.0f, 1.0f));
        const float elevation = std::atan2(up, radius) + bend;
        const Engine::Vec2 tip{boom * std::cos(elevation), boom * std::sin(elevation)};
        const float hanging = std::atan2(up - tip.y, radius - tip.x);
        const float boomDown = 40.0f - glm::degrees(elevation);
        const float stickIn = -130.0f - (glm::degrees(hanging) - glm::degrees(elevation));
        return {boomDown, stickIn};
    }

    /// Moves the arm so that the jaws' hinge hangs there; the stick goes first when the arm comes down.
    void ReachTo(const Crane& crane, float radius, float height) {
        const auto [boom, stick] = Reach(radius, height);
        if (boom > TargetAngle(crane.Arm1())) {
            TurnTo(crane.Arm2(), "r", "f", stick);
            TurnTo(crane.Arm1(), "w", "s", boom);
        } else {
            TurnTo(crane.Arm1(), "w", "s", boom);
            TurnTo(crane.Arm2(), "r", "f", stick);
        }
        RunSeconds(0.6);
    }

    void TurnBaseTo(const Crane& crane, float degrees) { TurnTo(crane.RotationBase(), "d", "a", degrees); }
    void TurnGrappleTo(const Crane& crane, float degrees) { TurnTo(crane.Grappler(), "q", "e", degrees); }
    void SetGrab(const Crane& crane, bool open) {
        if (crane.IsGrapplerOpened() != open) {
            PressKey("space");
        }
        RunSeconds(3.0);
    }

    /// Picks a short bundle off the ground within the crane's reach and lays it on `spot` of the truck's bunk, with
    /// the crane menu open and the anchors down. The crane turns to the bundle and the grapple across it, wherever
    /// it lies and however it points.
    void LiftOntoBunk(const Truck& truck, const Crane& crane, Physics::Trucks::ManualLogs& bundle, Engine::Vec3 spot) {
        const Engine::Object& body = truck.Owner();
        const Engine::Vec3 column = body.InverseTransformPoint(crane.Arm1()->Owner().Position());
        const Engine::Vec3 lying = body.InverseTransformPoint(bundle.Owner().Position());
        const Engine::Vec3 along = body.InverseTransformDirection(bundle.Owner().Forward());
        const Engine::Vec2 out{lying.x - column.x, lying.z - column.z};
        // The crane's angles turn from straight back over the bed; the grapple's turn the jaws against the column.
        const float turn = glm::degrees(std::atan2(out.x, -out.y));
        float across = turn - glm::degrees(std::atan2(along.x, -along.z));
        across = std::remainder(across, 180.0f);

        const float ground = bundle.Owner().Position().y - 0.35f;
        const float pivot = crane.Arm1()->Owner().Position().y;
        TurnBaseTo(crane, turn);
        TurnGrappleTo(crane, across);
        SetGrab(crane, true);
        ReachTo(crane, glm::length(out), ground + 1.9f - pivot);
        ReachTo(crane, glm::length(out), ground + 0.85f - pivot);
        SetGrab(crane, false);
        ReachTo(crane, glm::length(out), ground + 4.4f - pivot);
        EXPECT_GT(bundle.Owner().Position().y, ground + 2.5f) << "the jaws hold the bundle up by friction";

        const Engine::Vec2 over{spot.x - column.x, spot.z - column.z};
        const float place = glm::degrees(std::atan2(over.x, -over.y));
        TurnBaseTo(crane, place);
        TurnGrappleTo(crane, place);
        const float centre = body.TransformPoint(spot).y;
        ReachTo(crane, glm::length(over), centre + 1.1f - pivot);
        ReachTo(crane, glm::length(over), centre + 0.75f - pivot);
        SetGrab(crane, true);
        ReachTo(crane, glm::length(over), centre + 2.0f - pivot);
        TurnGrappleTo(crane, 0.0f);
    }
};

}  // namespace Korvane::Testing
