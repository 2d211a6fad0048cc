// The level's register of trailers, free and hooked, and the marker that offers the nearest free one for hooking.
#pragma once

#include "engine/audio/audio_clip.h"
#include "framework/singletons/singletons.h"
#include "trucks/trailers/truck_trailer.h"

namespace Korvane::Physics::Trucks {

class TrailersManager final : public Vek::Singletons::SceneSingletonBehaviour<TrailersManager> {
public:
    static void Describe(Engine::Type<TrailersManager>& type);

    std::span<const Engine::Ref<TruckTrailer>> Trailers() const { return trailers; }
    float ShowDistance() const { return showDistance; }
    float AttachDistance() const { return attachDistance; }
    bool IsAttachModeActive() const { return static_cast<bool>(activeAttachZone); }
    /// The marker that offers a trailer for hooking; null when none is offered.
    Engine::Object* ActiveAttachZone() const { return activeAttachZone.Get(); }

    void AddTrailer(TruckTrailer& trailer);
    /// Only takes it off the list.
    void RemoveTrailer(const TruckTrailer& trailer);
    void DestroyAllTrailer();

    void AttachTrailerToTruck(TruckTrailer& trailer, Truck& truck, bool isSlotInitiated);
    void DetachTrailerFromTruck(TruckTrailer& trailer, Truck& truck, bool isPowerEngage);

    /// A free trailer that the truck can tow stands within the show distance of its hitch.
    bool IsAttachPointNear(const Truck& truck) const;
    /// Offers the nearest such trailer with a marker over it.
    void ActivateNearestAttachZone(Truck& truck);
    void DestroyActiveAttachZone();

    /// A free trailer from the template of that name; null when there is none.
    TruckTrailer* Instantiate(std::string_view trailerName, const Engine::Vec3& position, const Engine::Quat& rotation);
    static bool IsTrailerSupported(const Truck& truck, const TruckTrailer& trailer);
    /// Where the truck's hitch for that kind of trailer stands in the world.
    static Engine::Vec3 HitchWorldPoint(const Truck& truck, bool isHeavy);
    /// On the ground plane.
    static float HitchDistance(const Truck& truck, const TruckTrailer& trailer);

private:
    void OnInit() override {}
    void OnRelease() override {}

    /// Free trailers that the truck can tow, each with its distance from the hitch.
    template <class Visit>
    void EachFreeSupported(const Truck& truck, Visit visit) const;

    std::vector<Engine::Ref<TruckTrailer>> trailersTemplates;
    std::shared_ptr<Engine::AudioClip> attachClip;
    std::shared_ptr<Engine::AudioClip> detachClip;
    Engine::Ref<Engine::Object> trailerAttachZoneTemplate;
    float showDistance = 6.0f;    ///< Metres on the ground plane.
    float attachDistance = 0.6f;  ///< Metres on the ground plane.
    std::vector<Engine::Ref<TruckTrailer>> trailers;
    Engine::Ref<Engine::Object> activeAttachZone;
};

}  // namespace Korvane::Physics::Trucks
