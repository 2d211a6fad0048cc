// What is done to a truck as a whole: moving it, freezing it and putting it back together.
#pragma once

#include "trucks/vehicle/truck.h"

namespace Korvane::Physics::Trucks {
class TruckAddon;
class TruckTrailer;
}  // namespace Korvane::Physics::Trucks

namespace Korvane::Physics::Trucks::TruckTools {

/// Scales an amount that is meant for one physics step to the length of this frame, within limits.
float GetTimeScaled(float value);

/// These look for the first free spot in a box on the ground and move the truck there, with the camera. If there is
/// none they return false and change nothing. A hooked trailer is let go of first: this one takes it off into its slot
/// with `removeTrailer`, else unhooks it where it stands with `detachTrailer`, else tows it along; the other always
/// takes it off. This one keeps the box's heading, and stays out of deep water.
bool MoveTruckInBox(Truck& truck, const Engine::Object& boxTransform, const Engine::Vec3& boxSize, bool removeTrailer,
                    bool detachTrailer);
/// This one parks across the box, and keeps clear of other vehicles, also of those that are switched off.
bool MoveTruckRotated90InBox(Truck& truck, const Engine::Object& boxTransform, const Engine::Vec3& boxSize,
                             bool rotateCamera);

/// With `rotateCamera` the view ends up beside the truck.
void MoveTruck(Truck& truck, const Engine::Vec3& position, const Engine::Quat& rotation, bool moveCamera,
               bool rotateCamera);
void MoveTruck(Truck& truck, const Engine::Vec3& position, bool moveCamera, bool rotateCamera);

/// A rough test: the target's box moves with its object but does not turn, and a metre between them still counts.
bool IsBoundsIntersected(const Engine::Object& targetTransform, const Engine::Bounds& targetBounds,
                         const Engine::Vec3& stepPosition, const Engine::Bounds& fromBounds);
/// Whether two vehicles are together: each box moves and turns with its object, and a metre between them still
/// counts, so that a truck and the trailer on its hitch are together whichever way they head.
bool IsBoundsIntersected(const Engine::Object& firstTransform, const Engine::Bounds& firstBounds,
                         const Engine::Object& secondTransform, const Engine::Bounds& secondBounds);

/// It carries loaded logs, or is a trailer that a loose bundle lies on.
bool IsAddonHasPlacedLogs(const TruckAddon& addon);
/// A placed add-on carries loaded logs, or a loose bundle lies on the truck. A truck without slots carries none.
bool IsTruckHasPlacedLog(const Truck& truck);

void SetKinematic(Truck& truck, bool isKinematic);
/// Puts its bodies back to how they first stood on the chassis or, without `toStart`, to how they stood before that.
void ResetTransform(Truck& truck, bool toStart);
/// The same for a free trailer: its own body and every body below it.
void SetKinematic(TruckTrailer& trailer, bool isKinematic);
void ResetTransform(TruckTrailer& trailer, bool toStart);

}  // namespace Korvane::Physics::Trucks::TruckTools
