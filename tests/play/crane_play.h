// What the crane plays share: a truck's crane worked with the keys as a player eyes it, and a bundle carried by its
// jaws from where it lies to a spot on the truck.
#pragma once

#include "framework/tools/extensions/vector_extentions.h"
#include "interface/crane/crane_menu_handler.h"
#include "interface/menus/menu_manager.h"
#include "play/station_play.h"
#include "trucks/addons/crane.h"
#include "trucks/addons/truck_addons_manager.h"
#include "trucks/logs/manual_logs.h"

namespace Korvane::Testing {

class CranePlay : public StationPlay {
protected:
    using Crane = Physics::Trucks::Crane;
    using ManualLogs = Physics::Trucks::ManualLogs;

    /// Where four short bundles go on the six-wheeler's log bunk behind its full crane, in the truck's space: two
    /// abreast and two high, clear of the bunk's headboard, an end in each of its areas.
    static constexpr std::array<Engine::Vec3, 4> bunkSpots{
        {{-0.55f, 2.11f, -2.55f}, {0.55f, 2.11f, -2.55f}, {-0.55f, 2.83f, -2.55f}, {0.55f, 2.83f, -2.55f}}};

    static Physics::Trucks::TruckControl& Control() { return *Physics::Trucks::TruckControl::Instance(); }
    static bool IsCraneMenuShowing() {
        return Gui::MenuManager::Instance()->IsMenuShowing(Gui::CraneMenuHandler::menuName);
    }

    /// The first fitted, or that of the add-on of that name on a truck that has more than one.
    static Crane& CraneOf(const Truck& truck, std::string_view addonName = {}) {
        for (const Engine::Ref<TruckAddon>& addon : truck.AddonsManager().PlacedAddons()) {
            if (auto* crane = addon->Owner().Get<Crane>(); crane && (addonName.empty() || addon->Name() == addonName)) {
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
    /// `height` metres above the boom's bearing. The rotator hangs 0.3 m under the arm's end. Where that would take the
    /// stick straighter than `straightest`, its stop, the stick stays at its stop and the boom rises until the jaws
    /// hang that far out: as high as the arm reaches there.
    static std::pair<float, float> Reach(float radius, float height, float straightest = -180.0f) {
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
        if (stickIn >= straightest) {
            return {boomDown, stickIn};
        }
        // The boom and the stick at its stop make one fixed arm from the bearing to the stick's end.
        const float kink = glm::radians(-130.0f - straightest);
        const Engine::Vec2 arm{boom + stick * std::cos(kink), stick * std::sin(kink)};
        const float raised =
            std::acos(Engine::Clamp(radius / glm::length(arm), -1.0f, 1.0f)) - std::atan2(arm.y, arm.x);
        return {40.0f - glm::degrees(raised), straightest};
    }

    /// Moves the arm so that the jaws' hinge hangs there; the stick goes first when the arm comes down.
    void ReachTo(const Crane& crane, float radius, float height) {
        const auto [boom, stick] = Reach(radius, height, crane.Arm2()->Settings().lowAngularXLimit.limit);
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

    void OpenCraneFromRing(std::string_view entry) {
        PickFunction(entry);
        WaitUntil(
            "the crane menu shows", [] { return IsCraneMenuShowing(); }, 2.0);
    }

    /// Turns, reaches down, grips the bundle, lifts it and lays it with its length along the truck at `spot`, a
    /// point of the truck's space, then lets go and lifts the jaws clear. The jaws close across the bundle: they are
    /// turned to its length first, as a player lines them up by eye. Their hinge stops `gripAbove` metres above the
    /// bundle's underside: higher for a bundle that lies on another, so that the jaws take it alone. Without
    /// `aimAgain` the jaws go straight down from where the first reach leaves them.
    void CarryBundle(const Truck& truck, const Crane& crane, ManualLogs& bundle, const Engine::Vec3& spot,
                     float gripAbove = 0.85f, bool aimAgain = true) {
        const Engine::Object& body = truck.Owner();
        const Engine::Vec3 column = body.InverseTransformPoint(crane.Arm1()->Owner().Position());
        const float pivot = crane.Arm1()->Owner().Position().y;
        // Headings in the truck's space, in degrees: 0 straight back, 90 towards its x.
        const auto heading = [](Engine::Vec2 along) { return glm::degrees(std::atan2(along.x, -along.y)); };

        const Engine::Vec3 lying = body.InverseTransformPoint(bundle.Owner().Position());
        const Engine::Vec2 out{lying.x - column.x, lying.z - column.z};
        const Engine::Vec3 length = glm::inverse(body.Rotation()) * (bundle.Owner().Rotation() * Engine::Axis::forward);
        const float pickup = heading(out);
        // The jaws' line is the base's heading less the rotator's angle; a bundle's length has no direction.
        float grip = Engine::DeltaAngle(0.0f, pickup - heading({length.x, length.z}));
        grip += grip > 90.0f ? -180.0f : grip < -90.0f ? 180.0f : 0.0f;
        const float bottom = bundle.Owner().Position().y - 0.35f;
        TurnBaseTo(crane, pickup);
        TurnGrappleTo(crane, grip);
        SetGrab(crane, true);
        ReachTo(crane, glm::length(out), bottom + 1.9f - pivot);
        // Just above the bundle the player sees how far the jaws hang short of it or beyond it, and aims that much
        // further or nearer before going down.
        float radius = glm::length(out);
        if (aimAgain) {
            ReachTo(crane, radius, bottom + 1.2f - pivot);
            const Engine::Vec3 jaws = body.InverseTransformPoint(crane.Grappler()->Owner().Position());
            radius = 2.0f * radius - glm::length(Engine::Vec2(jaws.x - column.x, jaws.z - column.z));
            ReachTo(crane, radius, bottom + 1.2f - pivot);
        }
        ReachTo(crane, radius, bottom + gripAbove - pivot);
        SetGrab(crane, false);
        ReachTo(crane, radius, bottom + 4.4f - pivot);
        EXPECT_GT(bundle.Owner().Position().y, bottom + 2.5f) << "the jaws hold the bundle up by friction";

        const Engine::Vec2 over{spot.x - column.x, spot.z - column.z};
        const float place = heading(over);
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
