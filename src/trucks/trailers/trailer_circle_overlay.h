// The circle that the player sees at the driven truck's hitch while backing it up to a trailer.
#pragma once

#include "trucks/winch/winch_socket.h"

namespace Korvane::Physics::Trucks {

/// The ring at the driven truck's hitch. A heavy hitch's ring stays level with the hitch; a cart's lies on the ground.
class TrailerCircleOverlay final : public TruckCircleOverlay {
public:
    static void Describe(Engine::Type<TrailerCircleOverlay>& type);

    TrailerCircleOverlay() { radius = 1.0f; }

    bool IsHeavy() const { return isHeavy; }
    /// Builds the ring anew for that kind.
    void SetIsHeavy(bool value);
    Engine::Vec3 HeightOffset() const { return {0.0f, heightOffset, 0.0f}; }

private:
    float RingLift(const Engine::Vec3& direction) const override;

    bool isHeavy = true;
};

}  // namespace Korvane::Physics::Trucks
