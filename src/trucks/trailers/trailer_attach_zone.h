// What the player sees while asking to hook a trailer: the circle at the truck's hitch, and the marker over the
// trailer that hooks it once the hitch has been backed up to it.
#pragma once

#include "trucks/trailers/truck_trailer.h"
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

/// Bound to one trailer. It hooks the trailer when the driven truck's hitch comes close with both heading alike, and
/// goes once the hitch has left the show distance.
class TrailerAttachZone final : public Engine::Component {
public:
    /// Their forward directions must agree better than this to hook.
    static constexpr float minHeadingDot = 0.17f;

    static void Describe(Engine::Type<TrailerAttachZone>& type);

    TruckTrailer* Trailer() const { return trailer.Get(); }
    TrailerCircleOverlay* Circle() const { return circle.Get(); }
    void InitializeData(TruckTrailer& bound);

private:
    void OnFrame() override;
    void OnDestroy() override;
    /// Keeps the circle on the hitch of that kind.
    void PlaceCircle(const Truck& truck) const;

    Engine::Ref<TrailerCircleOverlay> circleTemplate;
    Engine::Ref<TruckTrailer> trailer;
    Engine::Ref<TrailerCircleOverlay> circle;
};

}  // namespace Korvane::Physics::Trucks
