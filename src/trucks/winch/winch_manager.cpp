/*
 * Runs a winch from the offer of sockets to its removal. Sockets in reach are listed with a button
 * each, the chosen two are put into socketsPair, and CreateWinch links them with a rope for show
 * and a joint for the load. From then on OnFrame reads the joint's anchors, slackens its drives or
 * shortens its limit, and passes the same two points to the rope. The joint's existence is what
 * counts as having a winch, and RemoveWinch takes down the joint, rope, pair and offer together.
 */
#include "trucks/winch/winch_manager.h"

#include "engine/core/time.h"
#include "engine/scene/templates.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/effects/truck_sound.h"
#include "trucks/ports.h"
#include "trucks/trailers/truck_trailer.h"

namespace Korvane::Physics::Trucks {
namespace {

using namespace Engine;

/// The cable gives like a spring of the winching truck's mass times this, in newtons a metre of stretch.
constexpr float limitSpringPerKilogram = 100.0f;
constexpr float driveSpringPerKilogram = 5.0f;
constexpr float driveForcePerKilogram = 10.0f;
/// Past this many times the drive's force the cable is held, and the winch stops reeling in.
constexpr float stallForceFactor = 10.0f;
constexpr float minUprightToDrive = 0.1f;  ///< The vertical part of a winched truck's up axis, below which it lies.

void PlaySound(const WinchSocket* socket, void (TruckSound::*play)()) {
    Truck* truck = socket ? socket->AssociatedTruck() : nullptr;
    if (TruckSound* sound = truck ? truck->GetTruckSound() : nullptr) {
        (sound->*play)();
    }
}

// The inverse of LocalAnchorOf: an anchor kept in body space follows the body as it moves, while
// one without a body is already a world point.
Vec3 WorldAnchorOf(const WinchSocket& socket, const Vec3& anchor) {
    const RigidBody* body = socket.AssociatedBody();
    return body ? body->Owner().TransformPoint(anchor) : anchor;
}

/// In the space of the socket's body, or in the world for a socket without one.
Vec3 LocalAnchorOf(const WinchSocket& socket) {
    const RigidBody* body = socket.AssociatedBody();
    const Vec3 position = socket.Owner().Position();
    return body ? body->Owner().InverseTransformPoint(position) : position;
}

// The limit of 0.1 on the up axis is a tilt of about 84 degrees, so a truck on a steep slope still
// counts as upright and one on its side does not.
bool CanDriveItself(const Truck& truck) {
    return truck.Fuel().Percentage() > 0.0f && !truck.DamageData().IsFull() && truck.Owner().Up().y > minUprightToDrive;
}

}  // namespace

void WinchManager::Describe(Type<WinchManager>& type) {
    type.Field("winchSocketTemplate", &WinchManager::winchSocketTemplate)
        .Field("winchSocketButtonTemplate", &WinchManager::winchSocketButtonTemplate)
        .Field("winchTexture", &WinchManager::winchTexture);
}

void WinchManager::OnRelease() {
    OnWinchCreated.Clear();
    OnWinchRemoved.Clear();
    OnWinchPulling.Clear();
}

void WinchManager::SetWinchPulling(bool value) {
    if (std::exchange(isWinchPulling, value) != value) {
        OnWinchPulling.Raise(value);
    }
}

// The offer

void WinchManager::AddToAvailableSockets(WinchSocket& socket) {
    // A socket whose trigger is entered again while it is listed keeps its one button.
    if (!winchSocketButtonTemplate || std::ranges::any_of(availableWinchSockets, [&](const OfferedSocket& offered) {
            return offered.socket == &socket;
        })) {
        return;
    }
    if (Object* button = Ports::MakeWinchSocketButton(*winchSocketButtonTemplate, socket)) {
        availableWinchSockets.push_back({button, socket});
    }
}

void WinchManager::RemoveFromAvailableSokets(const WinchSocket& socket) {
    // The predicate also destroys the button. That works because erase_if applies it exactly once
    // to each entry.
    std::erase_if(availableWinchSockets, [&](const OfferedSocket& offered) {
        if (offered.socket.Get() != &socket) {
            return false;
        }
        if (offered.button) {
            offered.button->Destroy();
        }
        return true;
    });
}

// Drops Item1 but leaves Item2 and any joint alone, and OnFrame does nothing without Item1. A
// standing winch therefore has to be ended by RemoveWinch first, as ResetWinch and
// OnActiveTruckChanged do.
void WinchManager::RemoveAllFromAvailableSokets() {
    for (const OfferedSocket& offered : availableWinchSockets) {
        if (offered.socket) {
            offered.socket->SetLocatorActive(false);
        }
        if (offered.button) {
            offered.button->Destroy();
        }
    }
    availableWinchSockets.clear();
    socketsPair.Item1 = nullptr;
    if (const auto& control = TruckControl::Instance()) {
        // While an offer is open the winch button can lead here, to cancel it. Swapping the
        // handler makes the next press show the active truck's sockets again.
        control->OnWinchButtonPressed().Remove(this, &WinchManager::RemoveAllFromAvailableSokets);
        if (Truck* truck = FindActiveTruck()) {
            control->OnWinchButtonPressed().Add(truck, &Truck::ShowWinchSockets);
        }
    }
}

void WinchManager::HideAllSocketPoints() {
    for (const OfferedSocket& offered : availableWinchSockets) {
        if (offered.button) {
            offered.button->SetActive(false);
        }
    }
}

// Unlike HideAllSocketPoints, this destroys the other buttons and drops their entries, so they
// cannot be shown again. Item2 has to be chosen before the call, or the target's button goes too.
void WinchManager::HideAllSocketPointsButConnectedBody() {
    std::erase_if(availableWinchSockets, [&](const OfferedSocket& offered) {
        if (!offered.button) {
            return true;
        }
        if (offered.socket == socketsPair.Item2) {
            return false;
        }
        offered.button->Destroy();
        return true;
    });
}

void WinchManager::GiveWinchButtonToActiveTruck() {
    const auto& control = TruckControl::Instance();
    if (!control) {
        return;
    }
    control->OnWinchButtonPressed().RemoveAll();
    if (Truck* truck = FindActiveTruck()) {
        control->OnWinchButtonPressed().Add(truck, &Truck::ShowWinchSockets);
    }
}

// The winch

void WinchManager::CreateWinch() {
    WinchSocket& own = *socketsPair.Item1;
    WinchSocket& target = *socketsPair.Item2;
    Truck* winching = own.AssociatedTruck();
    Truck* winched = target.AssociatedTruck();
    PlaySound(&own, &TruckSound::PlayWinchStart);
    own.SetLocatorActive(false);
    target.SetLocatorActive(false);

    Object& ropeObject = Object::Create("Rope", Owner().Parent());
    ropeObject.SetPose({}, {});  // The rope's mesh is in world space.
    winchRope = &ropeObject.Add<Rope>();
    auto& ropeBody = ropeObject.Add<RigidBody>();
    ropeBody.SetKinematic(true);
    ropeBody.SetUseGravity(false);

    // A player's socket without a body falls back to the truck's chassis, so it needs at least one
    // of the two.
    RigidBody& body = own.AssociatedBody() ? *own.AssociatedBody() : winching->Chassis();
    ConfigurableJoint& joint = body.Owner().Add<ConfigurableJoint>();
    winchJoint = &joint;
    joint.SetAutoConfigureConnectedAnchor(false);
    joint.SetAnchor(LocalAnchorOf(own));
    joint.SetConnectedAnchor(LocalAnchorOf(target));
    const Vec3 a = body.Owner().TransformPoint(joint.Anchor());
    const Vec3 b = WorldAnchorOf(target, joint.ConnectedAnchor());
    const float winchingMass = winching ? winching->GetChassisMass() : body.Mass();
    {
        JointSettings& settings = joint.Edit();
        settings.SetLinearMotion(JointMotion::Limited);
        // The limit starts at the present distance, so the new cable is neither slack nor already
        // pulling.
        settings.linearLimit = {.limit = glm::distance(a, b), .bounciness = 0.0f, .contactDistance = 0.0f};
        settings.linearLimitSpring = {.spring = winchingMass * limitSpringPerKilogram, .damper = 0.0f};
    }
    joint.SetEnableCollision(true);
    // Null for a socket fixed to the world; the connected anchor set above is then a world
    // position.
    joint.SetConnectedBody(target.AssociatedBody());
    winchRope->Create(a, b, winchTexture, ropeThickness, 0.0f);

    // Handlers run when the joint and rope exist, but before the winched truck's input, the drive
    // mode and winchDrive are set for this winch.
    OnWinchCreated.Raise();

    if (winched) {
        winched->Input().isRobot = true;
        winched->SetGear(1);
        Ports::TrackRescueAchievement();
    }
    if (const auto& control = TruckControl::Instance()) {
        control->SetWinchDriveMode(winched && CanDriveItself(*winched));
    }
    const float driveMass = winched ? winched->GetChassisMass() : winchingMass;
    // Kept as a member because OnFrame zeroes the joint's own drives, while PullWinch still needs
    // maximumForce for its stall test. A 5,000 kg truck gives 25,000 N/m and 50,000 N.
    winchDrive = {.positionSpring = driveMass * driveSpringPerKilogram,
                  .positionDamper = 0.0f,
                  .maximumForce = driveMass * driveForcePerKilogram};
    JointSettings& settings = joint.Edit();
    settings.xDrive = settings.yDrive = settings.zDrive = winchDrive;
    Ports::ResetWinchButton();
}

void WinchManager::RemoveWinch() {
    // Both ends are read before socketsPair is cleared, since the sound and the winched truck's
    // controls still need them below.
    WinchSocket* own = socketsPair.Item1.Get();
    Truck* winched = socketsPair.Item2 ? socketsPair.Item2->AssociatedTruck() : nullptr;
    if (winchRope) {
        winchRope->Owner().Destroy();
    }
    winchRope = nullptr;
    if (winchJoint) {
        winchJoint->DestroyNow();
    }
    winchJoint = nullptr;
    PlaySound(own, &TruckSound::PlayWinchRemove);
    if (winched) {
        // The winched truck is left with no throttle and its handbrake on, so that it does not
        // drive off once the cable is gone.
        winched->Input().fPedals = 0.0f;
        winched->Input().isHandbrake = true;
        winched->Input().fAccelLimit = 0.0f;
    }
    socketsPair = {};
    for (const OfferedSocket& offered : availableWinchSockets) {
        if (offered.button) {
            offered.button->Destroy();
        }
    }
    availableWinchSockets.clear();
    OnWinchRemoved.Raise();
    GiveWinchButtonToActiveTruck();
    Ports::ResetWinchButton();
    // Cleared without raising OnWinchPulling, and after OnWinchRemoved, whose handlers still see
    // the old value.
    isWinchPulling = false;
}

void WinchManager::RemoveAnyWinch() {
    if (const auto& manager = Instance(); manager && manager->HasCurrentWinch()) {
        manager->RemoveWinch();
    }
}

void WinchManager::ResetWinch() {
    const auto& manager = Instance();
    if (manager && manager->HasCurrentWinch()) {
        manager->RemoveWinch();
    } else {
        Ports::ResetWinchButton();
    }
    if (manager) {
        manager->RemoveAllFromAvailableSokets();
    }
}

void WinchManager::OnActiveTruckChanged() {
    Ports::ResetWinchButton(true);
    if (HasCurrentWinch()) {
        RemoveWinch();
    } else if (!availableWinchSockets.empty() || socketsPair.Item1) {
        // The offer was made to the truck that is no longer driven, and a winch from it would not be the player's.
        RemoveAllFromAvailableSokets();
    }
}

void WinchManager::OnSocketDestroyed(const WinchSocket& socket) {
    // The joint is tested first: Item1 of a standing winch would also match the next branch, which
    // leaves the joint in place.
    if (HasCurrentWinch() && (socketsPair.Item1.Get() == &socket || socketsPair.Item2.Get() == &socket)) {
        RemoveWinch();
    } else if (socketsPair.Item1.Get() == &socket) {
        RemoveAllFromAvailableSokets();  // What was offered was offered to this socket.
    } else {
        RemoveFromAvailableSokets(socket);
    }
}

// Looks only at the chosen target, so it can be true before CreateWinch has made the joint.
bool WinchManager::IsTruckWinched() const {
    return socketsPair.Item2 && socketsPair.Item2->AssociatedTruck();
}

// A null body matches a winch whose target is fixed to the world; without a winch the answer is
// false even for null.
bool WinchManager::CheckConnectedBody(const RigidBody* rb) const {
    return winchJoint && winchJoint->ConnectedBody() == rb;
}

bool WinchManager::IsTrailerWinchOwner() const {
    const RigidBody* body = socketsPair.Item1 ? socketsPair.Item1->AssociatedBody() : nullptr;
    return body && body->Owner().Get<TruckTrailer>();
}

bool WinchManager::CheckTrailerConnected(const TruckTrailer* trailer, std::string_view trailerName) const {
    const RigidBody* target = socketsPair.Item2 ? socketsPair.Item2->AssociatedBody() : nullptr;
    if (!winchJoint || !target) {
        return false;
    }
    // A given trailer is looked for among all the parents of the target's body, and the name is
    // ignored. The search by name goes no further than the body's object and its direct parent.
    if (trailer) {
        for (const Object* part = &target->Owner(); part; part = part->Parent()) {
            if (part == &trailer->Owner()) {
                return true;
            }
        }
        return false;
    }
    const Object& object = target->Owner();
    const TruckTrailer* found = object.Get<TruckTrailer>();
    if (!found && object.Parent()) {
        found = object.Parent()->Get<TruckTrailer>();
    }
    return found && (trailerName.empty() || found->Addon().Name() == trailerName);
}

// Needs a live joint and Item2, which OnFrame checks before calling.
std::pair<Vec3, Vec3> WinchManager::Anchors() const {
    const RigidBody* body = winchJoint->Owner().Get<RigidBody>();
    const Vec3 a = body ? body->Owner().TransformPoint(winchJoint->Anchor()) : winchJoint->Owner().Position();
    return {a, WorldAnchorOf(*socketsPair.Item2, winchJoint->ConnectedAnchor())};
}

void WinchManager::OnFrame() {
    if (!winchJoint || !socketsPair.Item1 || !socketsPair.Item2) {
        return;
    }
    const auto [a, b] = Anchors();
    const auto& control = TruckControl::Instance();
    const bool isDriven = control && control->IsWinchDriveMode() && IsTruckWinched();
    // A winched truck that drives itself gets a slack cable even while pulling is on. Only the
    // drives are zeroed: the distance limit stays as short as it was reeled, so the cable still
    // holds. The inner test avoids editing the joint every frame.
    if (!isWinchPulling || isDriven) {
        if (winchJoint->Settings().xDrive.positionSpring > 0.0f) {
            const JointDrive slack{.positionSpring = 0.0f, .positionDamper = 0.0f, .maximumForce = 0.0f};
            JointSettings& settings = winchJoint->Edit();
            settings.xDrive = settings.yDrive = settings.zDrive = slack;
        }
    } else {
        PullWinch(a, b);
    }
    if (winchRope) {
        winchRope->OnUpdate(a, b, Vec3(0.0f));
    }
}

void WinchManager::PullWinch(const Vec3& a, const Vec3& b) {
    const float limit = winchJoint->Settings().linearLimit.limit;
    // The limit shrinks whether or not the bodies follow, so a stuck load stretches the limit
    // spring until the stall test stops the reel. With 5,000 kg on both sides that is at 500,000
    // N, or about 1 m of stretch. Reeling goes on once the force drops.
    if (limit <= shortestLimit ||
        glm::length(winchJoint->CurrentForce()) >= stallForceFactor * winchDrive.maximumForce) {
        return;
    }
    // At 0.02 s a frame this takes off 1 cm. The last step may end just under shortestLimit, as
    // from 0.205 to 0.195 m, and the next call then returns early.
    winchJoint->Edit().linearLimit.limit = limit - pullSpeed * Time::Delta();
    if (winchRope) {
        // The rope is told it is half a metre shorter than the gap, 9.5 m for 10 m, so that
        // Straighten draws it taut.
        winchRope->SetLength(glm::distance(a, b) - ropeSlack);
    }
}

}  // namespace Korvane::Physics::Trucks
