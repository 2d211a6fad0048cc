/*
 * Takes a trailer from standing free in the level, through being hooked to a truck, to being let
 * go again. OnWake gathers its wheels and winch sockets, and OnFirstFrame activates one that
 * stands free. AttachToTruck records the truck in towingTruck, then either hooks at once or starts
 * AttachRoutine, which shortens pullJoint to nothing before it makes the lasting trailerJoint.
 * DetachTrailer undoes either stage, and Deactivate reaches it by a way that depends on how far
 * the hooking has come. The routines check their Refs again after each wait, so a truck or joint
 * that goes away ends them.
 */
#include "trucks/trailers/truck_trailer.h"

#include "engine/physics/physics.h"
#include "trucks/ports.h"
#include "trucks/trailers/cart_pack_handler.h"
#include "trucks/trailers/trailers_manager.h"
#include "trucks/vehicle/truck.h"
#include "trucks/winch/winch_manager.h"

namespace Korvane::Physics::Trucks {

using namespace Engine;

void TruckTrailer::PoweredJoint::Describe(Type<PoweredJoint>& type) {
    type.Field("type", &PoweredJoint::type)
        .Field("joint", &PoweredJoint::joint)
        .Field("target", &PoweredJoint::target)
        .Field("speed", &PoweredJoint::speed);
}

void TruckTrailer::TrailerWinchSocketData::Describe(Type<TrailerWinchSocketData>& type) {
    type.Field("socketPosition", &TrailerWinchSocketData::socketPosition)
        .Field("associatedBody", &TrailerWinchSocketData::associatedBody)
        .Field("parent", &TrailerWinchSocketData::parent)
        .Field("isTrailerAttachPoint", &TrailerWinchSocketData::isTrailerAttachPoint);
}

// Only what is set up in data is registered here. The joints to the truck, the towing truck, the
// wheels and the winch sockets are run-time state, filled in by OnWake and by attaching.
void TruckTrailer::Describe(Type<TruckTrailer>& type) {
    type.Field("isHeavy", &TruckTrailer::isHeavy)
        .Field("attachFrame", &TruckTrailer::attachFrame)
        .Field("socketPosition", &TruckTrailer::socketPosition)
        .Field("poweredJoints", &TruckTrailer::poweredJoints)
        .Field("forwardTransform", &TruckTrailer::forwardTransform)
        .Field("isInverseForward", &TruckTrailer::isInverseForward)
        .Field("trailerWinchSocketsData", &TruckTrailer::trailerWinchSocketsData)
        .Field("correctPositionTransform", &TruckTrailer::correctPositionTransform)
        .Field("adjustHelperArrowTemplate", &TruckTrailer::adjustHelperArrowTemplate)
        .Field("chassisTransform", &TruckTrailer::chassisTransform)
        .Field("wheelsTransform", &TruckTrailer::wheelsTransform)
        .Field("transformsToSave", &TruckTrailer::transformsToSave);
}

void TruckTrailer::OnWake() {
    if (!attachFrame) {
        throw DataError("a trailer needs its attachFrame");
    }
    // Gathers the turn of the attach frame relative to the trailer's root by multiplying local
    // rotations from the frame upwards, the root itself left out. A frame turned 10 degrees about
    // the vertical inside a part turned 20 degrees gives 30. AttachRoutine needs it to line the
    // trailer up with the truck.
    attachFrameRotation = Quat(1.0f, 0.0f, 0.0f, 0.0f);
    for (const Object* part = &attachFrame->Owner(); part && part != &Owner(); part = part->Parent()) {
        attachFrameRotation = part->LocalRotation() * attachFrameRotation;
    }
    addon = Owner().Require<TruckAddon>();
    // Without a winch manager or a socket template the trailer simply has no winch sockets, and
    // the loops over them do nothing. A socket with no parent of its own hangs from the trailer's
    // root.
    if (const auto& winch = WinchManager::Instance(); winch && winch->WinchSocketTemplate()) {
        for (const TrailerWinchSocketData& data : trailerWinchSocketsData) {
            Object& parent = data.parent ? *data.parent : Owner();
            WinchSocket& socket = Engine::Instantiate(*winch->WinchSocketTemplate(), {.parent = &parent});
            winch->InitializeSocket(socket, data.socketPosition, data.associatedBody.Get(), nullptr,
                                    data.isTrailerAttachPoint);
            trailerWinchSockets.emplace_back(socket);
        }
    }
    if (wheelsTransform) {
        for (TruckWheel* wheel : wheelsTransform->GetAllInChildren<TruckWheel>(Search::ActiveOnly)) {
            wheels.emplace_back(*wheel);
        }
    }
}

void TruckTrailer::OnFirstFrame() {
    // One that a scene places by itself stands free, and counts among the level's trailers like a spawned one.
    if (!isActivated && !towingTruck) {
        Activate();
    }
    // Like a truck's, its wheels turn clear of its own bed and drawbar, which would otherwise drag on them.
    const std::vector<Collider*> colliders = Owner().GetAllInChildren<Collider>(Search::WithInactive);
    // Inactive colliders are included, so parts that are switched on later are covered too. Each
    // wheel also ignores the trailer's other wheels; only its own collider is skipped, as a pair
    // needs two.
    for (const Ref<TruckWheel>& wheel : wheels) {
        for (Collider* collider : colliders) {
            if (collider != &wheel->Collider()) {
                Engine::Physics::IgnoreCollision(*collider, wheel->Collider());
            }
        }
    }
    UpdateWheelsPressureMass();
}

Vec3 TruckTrailer::Forward() const {
    const Object& basis = forwardTransform ? *forwardTransform : Owner();
    return isInverseForward ? -basis.Forward() : basis.Forward();
}

void TruckTrailer::Activate() {
    isActivated = true;
    if (const auto& manager = TrailersManager::Instance()) {
        manager->AddTrailer(*this);
        // Remembers that the manager really took the trailer, so that Deactivate asks for its
        // removal only then.
        isListed = true;
    }
    boundWrapper.SetNew(Owner(), addon->LocalBounds());
}

void TruckTrailer::Deactivate() {
    // Whichever truck tows it lets go, so that no truck keeps a trailer or merged sockets that are gone.
    if (Truck* truck = towingTruck.Get()) {
        // The truck learns of its active trailer only when the final hitch is made, whereas
        // towingTruck is set as soon as hooking begins. A mismatch here therefore means that
        // AttachRoutine has not finished, and the trailer has to undo the pull itself.
        if (truck->GetActiveTrailer() == this) {
            truck->DetachTrailer();
        } else {
            DetachTrailer(*truck, false);  // Still being drawn in.
        }
    }
    for (const PoweredJoint& powered : poweredJoints) {
        if (powered.joint) {
            powered.joint->Edit().targetPosition = {};
        }
    }
    if (isListed) {
        if (const auto& manager = TrailersManager::Instance()) {
            manager->RemoveTrailer(*this);
        }
        isListed = false;
    }
    boundWrapper.Dispose();
}

// The socketPosition plays two parts. For a cart it shifts the point on the truck: a cart point of
// (0, 0.5, -2) and an offset of (0, 0, -0.3) give (0, 0.5, -2.3). For a heavy trailer it is left
// out here, and MakeHitchJoint uses it as the anchor on the trailer's side.
Vec3 TruckTrailer::HitchPoint(const Truck& truck) const {
    const TruckAddonsManager& organiser = truck.AddonsManager();
    return isHeavy ? organiser.TrailerHeavyPoint() : organiser.TrailerCartPoint() + socketPosition;
}

RigidBody& TruckTrailer::HitchBody(Truck& truck) {
    return truck.TrailerAttachBody() ? *truck.TrailerAttachBody() : truck.Chassis();
}

void TruckTrailer::ReparentUnderTruck(Truck& truck) {
    // Later resets put the trailer where the truck's own copy of it stands.
    Vec3 startPosition;
    Quat startRotation(1.0f, 0.0f, 0.0f, 0.0f);
    const auto& listed = truck.AddonsManager().AddonsList();
    const auto own =
        std::ranges::find_if(listed, [&](const Ref<TruckAddon>& a) { return a && a->Name() == Owner().Name(); });
    // The truck's add-on of the same name supplies the start pose: its first body reset if it has
    // one, otherwise its local pose. With no match the pose stays at zero with no rotation.
    if (own != listed.end()) {
        const TruckAddon& ownTemplate = **own;
        if (ownTemplate.BodyReset().Length() == 0) {
            startPosition = ownTemplate.Owner().LocalPosition();
            startRotation = ownTemplate.Owner().LocalRotation();
        } else {
            startPosition = ownTemplate.BodyReset()[0].StartPosition;
            startRotation = ownTemplate.BodyReset()[0].StartRotation;
        }
    }
    // Only the pose of the first reset is replaced; the body it refers to stays the same.
    if (addon->BodyReset().Length() > 0 && addon->BodyReset()[0].Body) {
        addon->BodyReset()[0] = {*addon->BodyReset()[0].Body, startPosition, startRotation};
    }
    if (Object* container = truck.AddonsContainer()) {
        Owner().SetParent(container);
    }
    truck.AddonsManager().SetAddonToSlot(*addon);
}

void TruckTrailer::AttachToTruck(Truck& truck, bool isSlotInitiated) {
    if (isSlotInitiated) {
        ReparentUnderTruck(truck);
    }
    for (const Ref<WinchSocket>& socket : trailerWinchSockets) {
        if (socket) {
            socket->SetAssociatedTruck(&truck);
        }
    }
    const Vec3 hitchPoint = HitchPoint(truck);
    // Has to come before AttachRoutine is started, or it would stop that one too. It also ends
    // powered-joint routines left from an earlier detach, which would pull the same joints back
    // towards zero.
    StopAllRoutines();
    towingTruck = truck;
    if (isSlotInitiated) {
        StartRoutine(AttachRoutine(truck, hitchPoint));
    } else {
        AttachImmediate(truck, hitchPoint);
    }
    addon->Initialize(truck.AddonsManager());
    if (const auto& manager = TrailersManager::Instance()) {
        manager->DestroyActiveAttachZone();
    }
    if (const auto& winch = WinchManager::Instance(); winch && winch->CheckTrailerConnected(this, {})) {
        winch->RemoveWinch();
    }
    // When the hitch is drawn in, this can run while AttachRoutine is still pulling, so the truck
    // may hear of the trailer before trailerJoint exists.
    truck.DoAttachTrailer(*this);
}

// Skips the gradual drive and the pull: powered joints get their full targets in one go, and the
// hitch is made straight away. No routine is started.
void TruckTrailer::AttachImmediate(Truck& truck, const Vec3& hitchPoint) {
    for (const PoweredJoint& powered : poweredJoints) {
        if (!powered.joint) {
            continue;
        }
        if (powered.type == PowerJointType::POSITION) {
            powered.joint->Edit().targetPosition = powered.target;
        } else {
            powered.joint->Edit().targetRotation = FromEuler(powered.target);
        }
    }
    ConfigurableJoint& hitch = MakeHitchJoint(truck);
    // Replaces the anchor that MakeHitchJoint gives a heavy trailer, so here the origin of the
    // attach frame is what meets hitchPoint, for both kinds.
    hitch.SetAnchor({});
    hitch.SetAutoConfigureConnectedAnchor(false);
    hitch.SetConnectedAnchor(hitchPoint);
    truck.SetActiveTrailer(this);
}

ConfigurableJoint& TruckTrailer::MakeHitchJoint(Truck& truck) {
    RigidBody& hitchBody = HitchBody(truck);
    ConfigurableJoint& joint = attachFrame->Owner().Add<ConfigurableJoint>([&](ConfigurableJoint& made) {
        JointSettings& settings = made.Edit();
        settings.SetLinearMotion(JointMotion::Locked);
        settings.SetAngularMotion(JointMotion::Locked);
        if (isHeavy) {
            settings.angularZLimit.limit = 5.0f;
            made.SetAnchor(socketPosition);
            // Kept for what reads it; the solver gives unequal masses no extra weight.
            made.massScale = attachFrame->Mass() / hitchBody.Mass() * 5.0f;
        }
        made.SetConnectedBody(&hitchBody);
    });
    // From here on IsAttachedToTruck is true. While only pullJoint holds the trailer it is still
    // false.
    trailerJoint = joint;
    return joint;
}

// Runs on over many physics steps after the caller has returned, so it takes the truck as a Ref
// and the point by value.
Routine TruckTrailer::AttachRoutine(Ref<Truck> truck, Vec3 hitchPoint) {
    if (!truck) {
        co_return;
    }
    RigidBody& hitchBody = HitchBody(*truck);
    // The limit starts at the present gap, measured in the world, so the joint is satisfied when
    // it is made and does not jerk the trailer towards the truck.
    const float startDistance =
        glm::length(attachFrame->Owner().Position() - hitchBody.Owner().TransformPoint(hitchPoint));
    ConfigurableJoint& pull = attachFrame->Owner().Add<ConfigurableJoint>([&](ConfigurableJoint& made) {
        JointSettings& settings = made.Edit();
        settings.SetLinearMotion(JointMotion::Limited);
        settings.SetAngularMotion(JointMotion::Locked);
        settings.linearLimit = {.limit = startDistance, .bounciness = 0.0f, .contactDistance = 0.0f};
        made.SetAutoConfigureConnectedAnchor(false);
        made.SetConnectedAnchor(hitchPoint);
        made.SetConnectedBody(&hitchBody);
    });
    pullJoint = pull;
    for (int i = 0; i < static_cast<int>(poweredJoints.size()); ++i) {
        StartRoutine(EngagePoweredJoint(i, true));
    }
    // Drawn in at 2 m/s.
    while (pullJoint && pullJoint->Settings().linearLimit.limit > 0.0f) {
        JointLimit& limit = pullJoint->Edit().linearLimit;
        // Clamped at zero, which also ends the loop. A gap of 0.6 m closes in about 0.3 s: with a
        // step of 0.02 s, each pass takes off 0.04 m.
        limit.limit = std::max(0.0f, limit.limit - 2.0f * Time::step);
        co_await NextStep();
    }
    if (!truck || !pullJoint) {
        co_return;
    }
    // The pull has to be gone at once, so that it and the final hitch never hold the frame
    // together. The frame is then turned to match the truck, and the transforms are synchronised
    // so that physics has the new pose when the hitch is made.
    pullJoint->DestroyNow();
    attachFrame->Owner().SetRotation(truck->Owner().Rotation() * attachFrameRotation);
    Engine::Physics::SyncTransforms();
    ConfigurableJoint& hitch = MakeHitchJoint(*truck);
    hitch.SetAutoConfigureConnectedAnchor(false);
    truck->SetActiveTrailer(this);
}

// Each step covers a fixed share of what is left, so the joint moves fast at first and then eases
// in. With a speed of 1 and a step of 0.02 s that is 2 percent of the remainder. Disengaging
// drives the same way back to zero.
Routine TruckTrailer::EngagePoweredJoint(int index, bool isEngage) {
    const PoweredJoint powered = poweredJoints.at(index);
    const float fraction = powered.speed * Time::step;
    const Vec3 target = isEngage ? powered.target : Vec3{};
    if (powered.type == PowerJointType::POSITION) {
        // The blend only creeps up on the target, so a tolerance ends it: a squared distance of
        // 1e-10 is 0.00001 m.
        while (powered.joint && LengthSquared(powered.joint->Settings().targetPosition - target) >= 1e-10f) {
            JointSettings& settings = powered.joint->Edit();
            settings.targetPosition = LerpUnclamped(settings.targetPosition, target, fraction);
            co_await NextStep();
        }
    } else {
        const Quat wanted = FromEuler(target);
        // The absolute value is needed because a quaternion and its negative are the same
        // rotation. The dot product is the cosine of half the angle between them, so 0.999999
        // stops within about 0.16 degrees.
        while (powered.joint && std::abs(glm::dot(powered.joint->Settings().targetRotation, wanted)) <= 0.999999f) {
            JointSettings& settings = powered.joint->Edit();
            settings.targetRotation = FromEuler(LerpUnclamped(ToEuler(settings.targetRotation), target, fraction));
            co_await NextStep();
        }
    }
}

void TruckTrailer::DetachTrailer(Truck& truck, bool isPowerEngage) {
    // Comes first, so that AttachRoutine cannot go on to make a hitch, and so that the routines
    // started below to return the powered joints survive.
    StopAllRoutines();
    if (pullJoint) {
        pullJoint->DestroyNow();
    }
    for (const Ref<WinchSocket>& socket : trailerWinchSockets) {
        if (socket) {
            socket->SetAssociatedTruck(nullptr);
        }
    }
    // Only a trailer that lives on is handed to the manager's object, has its lamps put out and
    // may start routines.
    if (Owner().IsActiveInTree() && !Owner().IsDoomed()) {
        if (const auto& manager = TrailersManager::Instance()) {
            Owner().SetParent(&manager->Owner());
        }
        for (const ModelAttachments::Set set :
             {ModelAttachments::Set::HeadLight, ModelAttachments::Set::Ignition, ModelAttachments::Set::ReverseSignals,
              ModelAttachments::Set::StopSignals}) {
            addon->ActivateAttachments(set, false);
        }
        truck.AddonsManager().RemoveAddonFromSlot(*addon, false);
        if (isPowerEngage) {
            for (int i = 0; i < static_cast<int>(poweredJoints.size()); ++i) {
                StartRoutine(EngagePoweredJoint(i, false));
            }
        }
        isWinchSocketsTogetherWithTruck = false;
        if (trailerJoint) {
            trailerJoint->DestroyNow();
        }
        trailerJoint = nullptr;
        addon->Forget();
        attachFrame->AddImpulse({0.0f, -1.0f, 0.0f});
    } else {
        // A trailer that is destroyed lets go of the truck all the same, and leaves its slots, so that the truck
        // keeps nothing of it.
        if (trailerJoint) {
            trailerJoint->DestroyNow();
        }
        trailerJoint = nullptr;
        if (!truck.Owner().IsDoomed()) {
            truck.AddonsManager().RemoveAddonFromSlot(*addon, false);
        }
    }
    // Cleared before the truck is told, so whatever DoDetachTrailer reaches already finds the
    // trailer without a towing truck.
    towingTruck = nullptr;
    truck.DoDetachTrailer(*this);
}

void TruckTrailer::ShowAdjustHelperArrow() {
    if (CartIsPacked() || !adjustHelperArrowTemplate || !chassisTransform || !correctPositionTransform) {
        return;
    }
    // Takes away the earlier arrow, so that repeated calls leave one.
    if (adjustHelperArrow) {
        adjustHelperArrow->Destroy();
    }
    adjustHelperArrow =
        Ports::ShowAdjustHelperArrow(*adjustHelperArrowTemplate, *chassisTransform, *correctPositionTransform);
}

// Splits the add-on's mass evenly: 1200 over four wheels gives 300 each. A trailer without wheels
// returns early, which avoids a division by zero.
void TruckTrailer::UpdateWheelsPressureMass() {
    if (wheels.empty()) {
        return;
    }
    const float share = addon->AddonMass() / static_cast<float>(wheels.size());
    for (const Ref<TruckWheel>& wheel : wheels) {
        if (wheel) {
            wheel->SetPressureMass(share);
        }
    }
}

// A trailer that has no CartPackHandler counts as unpacked.
bool TruckTrailer::CartIsPacked() const {
    const CartPackHandler* handler = Owner().Get<CartPackHandler>();
    return handler && handler->IsPacked();
}

}  // namespace Korvane::Physics::Trucks
