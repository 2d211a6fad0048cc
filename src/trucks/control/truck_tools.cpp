/*
 * Helpers that move, freeze and reset trucks and trailers, and test whether their boxes meet. The
 * two moves into a box share one path: `FindSpot` scans for a free place, then the winch and
 * trailer are let go, and `MoveTruck` sets the pose, tells the physics and the `TrucksManager`,
 * and starts the camera routine. Nothing is changed until a place is found, so a false result
 * leaves the truck as it was.
 */
#include "trucks/control/truck_tools.h"

#include "engine/physics/physics.h"
#include "engine/render/rig/camera_brain.h"
#include "engine/render/rig/orbit_rig.h"
#include "engine/render/scene/camera.h"
#include "terrain/world/terrain_world.h"
#include "trucks/addons/truck_addons_manager.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/ports.h"
#include "trucks/trailers/truck_trailer.h"
#include "trucks/winch/winch_manager.h"

namespace Korvane::Physics::Trucks::TruckTools {
namespace {

using namespace Engine;
using GameTerrain::TerrainWorld;

/// Where an object's box lies in the world, grown by `margin` but not turned.
Bounds Placed(const Object& object, const Bounds& local, float margin) {
    // Only the centre follows the object's rotation. The extents stay along the object's own axes,
    // so whoever compares the boxes decides whether to take the turn into account.
    return {object.Position() + object.TransformDirection(local.center), local.extents + margin};
}

/// Whether two boxes that turn with their objects touch or overlap: no axis of either, nor any cross of one axis of
/// each, separates them.
bool IsTurnedBoxesTouching(const Object& first, const Bounds& firstBox, const Object& second, const Bounds& secondBox) {
    const Vec3 a[3] = {first.Right(), first.Up(), first.Forward()};
    const Vec3 b[3] = {second.Right(), second.Up(), second.Forward()};
    const Vec3& ea = firstBox.extents;
    const Vec3& eb = secondBox.extents;
    const Vec3 between = secondBox.center - firstBox.center;
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(a[i], b[j]);
            absR[i][j] = std::abs(r[i][j]) + 1e-5f;  // Parallel edges make a cross of no length.
        }
    }
    // The distance is expressed in the first box's axes, so it can be compared directly with that
    // box's extents.
    const Vec3 t(glm::dot(between, a[0]), glm::dot(between, a[1]), glm::dot(between, a[2]));
    for (int i = 0; i < 3; ++i) {
        // Boxes are apart on an axis when their centres are further apart than both reaches
        // together. For two unturned boxes of extent 1, a distance of 2.5 separates them and 2
        // does not.
        if (std::abs(t[i]) > ea[i] + eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2]) {
            return false;
        }
    }
    for (int j = 0; j < 3; ++j) {
        const float reach = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j] + eb[j];
        if (std::abs(glm::dot(between, b[j])) > reach) {
            return false;
        }
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            // The nine cross axes are never built: distance and reach come from the projections
            // already held. Both are scaled by the length of the cross, so the comparison holds
            // without normalising it.
            const float reach =
                ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j] + eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > reach) {
                return false;
            }
        }
    }
    return true;
}

/// Scans a box in steps of half a metre for a place where the middle of the truck's own box could be.
template <class Test>
std::optional<Vec3> FindSpot(const Truck& truck, const Object& box, const Vec2& room, const Quat& rotation, float lift,
                             Test isAcceptable) {
    const Bounds& bounds = truck.ChassisLocalBounds();
    // `room` is what the box has left after the truck's size, so the scan moves the truck's middle
    // and not its edges. A room of 4.5 gives a span of 4 and eight steps, from -2 to 1.5 about the
    // box's middle. The span is at least 1, so even a tight box gets two tries each way.
    const Vec2 span = glm::max(room - 0.5f, 1.0f);
    const Vec2 right(box.Right().x, box.Right().z);
    const Vec2 forward(box.Forward().x, box.Forward().z);
    const Vec2 corner = Vec2(box.Position().x, box.Position().z) - right * span.x / 2.0f - forward * span.y / 2.0f;
    const Int2 count(span * 2.0f);
    for (int across = 0; across < count.x; ++across) {
        for (int along = 0; along < count.y; ++along) {
            const Vec2 place = corner + right * (0.5f * across) + forward * (0.5f * along);
            const float ground = TerrainWorld::Instance()->GetHeightInterpolated(place);
            // This is the middle of the truck's box, not its origin; callers take the centre's
            // offset off again. For an upright truck that puts the origin `lift` above the ground.
            const Vec3 middle(place.x, ground + bounds.center.y + lift, place.y);
            std::array<Collider*, 1> hit;
            // One slot is enough for the hits, since a single collider already rules the place
            // out.
            if (isAcceptable(middle, ground) &&
                Engine::Physics::OverlapBox(middle, bounds.extents, rotation, hit).empty()) {
                return middle;
            }
        }
    }
    return std::nullopt;
}

// The truck is in the manager's list too and has to be passed over, or it would block places near
// where it stands now.
bool IsClearOfOtherVehicles(const Truck& truck, const Vec3& middle) {
    return std::ranges::none_of(TrucksManager::Instance()->Trucks(), [&](const Ref<Truck>& other) {
        return other && other != &truck &&
               IsBoundsIntersected(other->Owner(), other->ChassisLocalBounds(), middle, truck.ChassisLocalBounds());
    });
}

/// Before the truck is moved, so that a trailer that stays is left where it stands and none is dragged along.
void LetGoOfTrailer(Truck& truck, bool removeTrailer, bool detachTrailer) {
    TruckTrailer* trailer = truck.GetActiveTrailer();
    if (!trailer) {
        return;
    }
    // Removal wins if both are asked for; with neither, the trailer stays hooked.
    if (removeTrailer) {
        truck.AddonsManager().RemoveAddonFromSlot(trailer->Addon(), true);
    } else if (detachTrailer) {
        truck.DetachTrailer();
    }
}

// Takes its arguments by value because it can outlive the caller's frame. The rig is told of the
// jump at once, so that it does not chase the truck across the map.
Routine FollowWithCamera(Ref<Truck> truck, Vec3 delta, bool rotateCamera) {
    const Ref<OrbitRig> rig = truck->Owner().GetInChildren<OrbitRig>();
    if (rig) {
        rig->OnTargetWarped(delta);
    }
    const Ref<CameraBrain> brain = Camera::Main() ? Camera::Main()->Owner().Get<CameraBrain>() : nullptr;
    if (brain && brain->updateMode != CameraBrain::UpdateMode::Late) {
        // The brain updates late for the rest of this frame and then gets its usual mode back. It
        // is checked again after the wait, as it may be gone by then.
        const auto usualMode = std::exchange(brain->updateMode, CameraBrain::UpdateMode::Late);
        co_await EndOfFrame();
        if (brain) {
            brain->updateMode = usualMode;
        }
    }
    if (rig && rotateCamera) {
        rig->xAxis.SetValue(90.0f);
    }
}

}  // namespace

// Scales a per-step amount to the frame's length, so that controls feel alike at different frame
// rates. A frame of two steps doubles it; the bounds keep a stall of ten steps to four, and a very
// short frame to a quarter.
float GetTimeScaled(float value) {
    return value * Clamp(Time::Delta() / Time::step, 0.25f, 4.0f);
}

bool MoveTruckInBox(Truck& truck, const Object& boxTransform, const Vec3& boxSize, bool removeTrailer,
                    bool detachTrailer) {
    const Vec3 center = truck.ChassisLocalBounds().center;
    const Vec3 size = truck.ChassisLocalBounds().Size();
    // Only the box's heading is used, so the truck is set down level even if the box is tilted.
    const Quat rotation = FromEuler({0.0f, boxTransform.Euler().y, 0.0f});
    const auto isShallow = [](const Vec3& middle, float ground) {
        // Accepts places with at most a metre of water above the ground.
        return TerrainWorld::Instance()->GetWaterHeight({middle.x, middle.z}) - ground <= 1.0f;
    };
    const auto spot =
        FindSpot(truck, boxTransform, {boxSize.x - size.x, boxSize.z - size.z}, rotation, 0.5f, isShallow);
    if (!spot) {
        return false;
    }
    WinchManager::RemoveAnyWinch();
    LetGoOfTrailer(truck, removeTrailer, detachTrailer);
    // From the box's middle back to the truck's origin: a centre of (0, 1, 0.5) puts the origin 1
    // lower and 0.5 further back along the box's forward axis.
    const Vec3 offset = boxTransform.Right() * center.x + Axis::up * center.y + boxTransform.Forward() * center.z;
    MoveTruck(truck, *spot - offset, rotation, true, false);
    return true;
}

bool MoveTruckRotated90InBox(Truck& truck, const Object& boxTransform, const Vec3& boxSize, bool rotateCamera) {
    const Vec3 center = truck.ChassisLocalBounds().center;
    const Vec3 size = truck.ChassisLocalBounds().Size();
    const Quat rotation = AngleAxis(90.0f, Axis::up) * boxTransform.Rotation();
    const auto isClear = [&](const Vec3& middle, float) { return IsClearOfOtherVehicles(truck, middle); };
    // The truck stands across the box, so its length and width change places. One 3 wide and 8
    // long in a box of 12 by 10 has 4 by 7 left to move in.
    const auto spot = FindSpot(truck, boxTransform, {boxSize.x - size.z, boxSize.z - size.x}, rotation, 0.2f, isClear);
    if (!spot) {
        return false;
    }
    WinchManager::RemoveAnyWinch();
    // The trailer is removed with its addon here, with no choice left to the caller.
    LetGoOfTrailer(truck, true, false);
    const Vec3 offset = boxTransform.Right() * center.z + Axis::up * center.y + boxTransform.Forward() * center.x;
    MoveTruck(truck, *spot - offset, rotation, true, rotateCamera);
    return true;
}

void MoveTruck(Truck& truck, const Vec3& position, const Quat& rotation, bool moveCamera, bool rotateCamera) {
    // Taken before the pose changes, as the camera needs the length of the jump.
    const Vec3 delta = position - truck.Owner().Position();
    truck.Owner().SetPose(position, rotation);
    // The physics must know the new pose before the manager reacts to the move.
    Engine::Physics::SyncTransforms();
    TrucksManager::Instance()->OnMoveTruck(truck);
    if (moveCamera) {
        TrucksManager::Instance()->StartRoutine(FollowWithCamera(truck, delta, rotateCamera));
    }
}

void MoveTruck(Truck& truck, const Vec3& position, bool moveCamera, bool rotateCamera) {
    MoveTruck(truck, position, truck.Owner().Rotation(), moveCamera, rotateCamera);
}

bool IsBoundsIntersected(const Object& targetTransform, const Bounds& targetBounds, const Vec3& stepPosition,
                         const Bounds& fromBounds) {
    // Compares the boxes as if neither were turned, with a metre added round the target. Two boxes
    // of half-width 1.25 meet on an axis when their middles are less than 3.5 apart.
    return Placed(targetTransform, targetBounds, 1.0f).Intersects({stepPosition, fromBounds.extents});
}

bool IsBoundsIntersected(const Object& firstTransform, const Bounds& firstBounds, const Object& secondTransform,
                         const Bounds& secondBounds) {
    // Takes both rotations into account and grows each box by half a metre, so parallel sides
    // count as touching up to about a metre apart.
    return IsTurnedBoxesTouching(firstTransform, Placed(firstTransform, firstBounds, 0.5f), secondTransform,
                                 Placed(secondTransform, secondBounds, 0.5f));
}

void SetKinematic(Truck& truck, bool isKinematic) {
    // The chassis stands for all the bodies: if it already has the wanted state, the others are
    // not visited.
    if (truck.Chassis().IsKinematic() == isKinematic) {
        return;
    }
    truck.Chassis().SetKinematic(isKinematic);
    for (const auto& record : truck.ChassisReset()) {
        if (record.Body) {
            record.Body->SetKinematic(isKinematic);
        }
    }
}

void ResetTransform(Truck& truck, bool toStart) {
    toStart ? truck.ChassisReset().ResetToStart() : truck.ChassisReset().ResetToLast();
}

void SetKinematic(TruckTrailer& trailer, bool isKinematic) {
    const TruckAddon& addon = trailer.Addon();
    // A trailer's bodies are spread over two reset lists, and both have to change together; a
    // record may have no body.
    for (const auto* reset : {&addon.BodyReset(), &addon.BodiesReset()}) {
        for (const auto& record : *reset) {
            if (record.Body) {
                record.Body->SetKinematic(isKinematic);
            }
        }
    }
}

void ResetTransform(TruckTrailer& trailer, bool toStart) {
    const TruckAddon& addon = trailer.Addon();
    for (const auto* reset : {&addon.BodyReset(), &addon.BodiesReset()}) {
        toStart ? reset->ResetToStart() : reset->ResetToLast();
    }
}

bool IsAddonHasPlacedLogs(const TruckAddon& addon) {
    // A trailer also counts as loaded when its load collision is present, even without a placed
    // log; other addons need the log.
    return addon.IsHasPlacedLog() || (addon.IsTrailer() && Ports::HasLoadCollision(addon.Owner()));
}

bool IsTruckHasPlacedLog(const Truck& truck) {
    for (const AddonSlot& slot : truck.AddonsManager().AddonSlots()) {
        const TruckAddon* addon = slot.PlacedAddon();
        // A slot can be empty, so its addon is checked before it is asked about logs.
        if (addon && addon->IsHasPlacedLog()) {
            return true;
        }
        if (Ports::HasLoadCollision(truck.Owner())) {
            return true;
        }
    }
    return false;
}

}  // namespace Korvane::Physics::Trucks::TruckTools
