// What the crane plays share: working a loader crane's joints from the keyboard as a player eyes them, and laying
// loose bundles from the ground across a bunk, one at a time.
#pragma once

#include <span>

#include "engine/physics/joint.h"
#include "play/player/player.h"
#include "trucks/addons/crane.h"
#include "trucks/addons/truck_addons_manager.h"
#include "trucks/logs/manual_logs.h"
#include "trucks/vehicle/truck.h"

namespace Korvane::Testing {

class CranePlay : public ::Testing::Player {
protected:
    using Crane = Physics::Trucks::Crane;
    using Vec2 = Engine::Vec2;
    using Vec3 = Engine::Vec3;

    /// Where four short bundles lie across the log bunk of a kraz255, in the truck's space: two abreast and two high,
    /// clear of the bunk's headboard, an end in each of its areas.
    static constexpr Vec3 krazBunkSpots[] = {
        {-0.55f, 2.11f, -2.55f}, {0.55f, 2.11f, -2.55f}, {-0.55f, 2.83f, -2.55f}, {0.55f, 2.83f, -2.55f}};

    static Crane& CraneOf(const Physics::Trucks::Truck& truck) {
        for (const Engine::Ref<Physics::Trucks::TruckAddon>& addon : truck.AddonsManager().PlacedAddons()) {
            if (auto* crane = addon->Owner().Get<Crane>()) {
                return *crane;
            }
        }
        throw Engine::Error("no crane is fitted");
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
        const Vec2 tip{boom * std::cos(elevation), boom * std::sin(elevation)};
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

    /// Where a bundle lies for the crane to take: the column's turn towards it, in degrees, and how far out it lies.
    struct Pickup {
        float turn = 0.0f;
        float radius = 0.0f;
    };

    /// Where `bundle` lies now, seen from the crane's column.
    static Pickup PickupOf(const Physics::Trucks::Truck& truck, const Crane& crane,
                           const Physics::Trucks::ManualLogs& bundle) {
        const Vec3 column = truck.Owner().InverseTransformPoint(crane.Arm1()->Owner().Position());
        const Vec3 lying = truck.Owner().InverseTransformPoint(bundle.Owner().Position());
        const Vec2 out{lying.x - column.x, lying.z - column.z};
        return {glm::degrees(std::atan2(out.x, -out.y)), glm::length(out)};
    }

    /// With the crane's control open, lifts each bundle from the ground at its pickup, where it lies pointing away
    /// from the column, and lays it at its spot, a point of the truck's space, along the truck.
    void LayAcross(const Physics::Trucks::Truck& truck, const Crane& crane,
                   std::span<Physics::Trucks::ManualLogs* const> bundles, std::span<const Pickup> pickups,
                   std::span<const Vec3> spots) {
        const Vec3 column = truck.Owner().InverseTransformPoint(crane.Arm1()->Owner().Position());
        for (size_t index = 0; index < bundles.size(); ++index) {
            SCOPED_TRACE(index);
            const Engine::Object& bundle = bundles[index]->Owner();
            const float ground = bundle.Position().y - 0.35f;
            const float pivot = crane.Arm1()->Owner().Position().y;
            const Pickup pickup = pickups[index];
            TurnBaseTo(crane, pickup.turn);
            SetGrab(crane, true);
            ReachTo(crane, pickup.radius, ground + 1.9f - pivot);
            ReachTo(crane, pickup.radius, ground + 0.85f - pivot);
            SetGrab(crane, false);
            ReachTo(crane, pickup.radius, ground + 4.4f - pivot);
            EXPECT_GT(bundle.Position().y, ground + 2.5f) << "the jaws hold the bundle up by friction";

            const Vec3 spot = spots[index];
            const Vec2 over{spot.x - column.x, spot.z - column.z};
            const float place = glm::degrees(std::atan2(over.x, -over.y));
            TurnBaseTo(crane, place);
            TurnGrappleTo(crane, place);
            const float centre = truck.Owner().TransformPoint(spot).y;
            ReachTo(crane, glm::length(over), centre + 1.1f - pivot);
            ReachTo(crane, glm::length(over), centre + 0.75f - pivot);
            SetGrab(crane, true);
            ReachTo(crane, glm::length(over), centre + 2.0f - pivot);
            TurnGrappleTo(crane, 0.0f);
        }
    }
};

}  // namespace Korvane::Testing
