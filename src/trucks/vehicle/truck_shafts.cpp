/*
 * Turns the shaft bones a little on each frame, at a rate that follows the truck's wheel spin and
 * forward speed.
 */
#include "trucks/vehicle/truck_shafts.h"

namespace Korvane::Physics::Trucks {

using namespace Engine;

void TruckShafts::Describe(Type<TruckShafts>& type) {
    type.Field("shaftBones", &TruckShafts::shaftBones).Field("truck", &TruckShafts::truck);
}

void TruckShafts::OnFrame() {
    const float wheelSpeed = std::abs(truck->GetAvgAngVel().mean);
    if (wheelSpeed <= 0.01f) {
        return;
    }
    // The root tames fast wheels: 9 counts as 3. Direction comes from the forward speed.
    const float spin = wheelSpeed >= 1.0f ? std::sqrt(wheelSpeed) : wheelSpeed;
    const float angle = spin * shaftsCoef * truck->GetForwardLinVel() * Time::Delta();
    if (std::abs(angle) > 0.0001f) {
        for (const Ref<Object>& bone : shaftBones) {
            bone->SetLocalRotation(bone->LocalRotation() * AngleAxis(angle, Axis::up));
        }
    }
}

}  // namespace Korvane::Physics::Trucks
