// A checkpoint barrier on a road that lets no logs through. Its sign tells the player whether the driven truck may
// pass; the barrier lifts for the driven truck without logs and drops for one with logs, and any truck or free
// trailer with logs that touches the barrier is pushed back out.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/render/animation/animator.h"
#include "engine/ui/graphics/canvas_group.h"
#include "engine/ui/layout/rectangle.h"
#include "engine/ui/text/text.h"
#include "trucks/trailers/truck_trailer.h"
#include "trucks/vehicle/truck.h"

namespace Korvane::Level {

class Blockpost final : public Engine::Component {
public:
    using Truck = Physics::Trucks::Truck;
    using TruckTrailer = Physics::Trucks::TruckTrailer;

    /// The barrier is `BarrierOpened` or `Closed`; the sign `Opened` or `Closed`.
    enum class State : std::int32_t { Opened = 0, BarrierOpened = 1, Closed = 2 };

    /// Seconds of game time between looks at the driven truck's load for the sign.
    static constexpr float signInterval = 1.0f;
    /// The speed at which a truck or trailer with logs is sent back from the barrier, in m/s.
    static constexpr float pushOutSpeed = 5.0f;

    static void Describe(Engine::Type<Blockpost>& type);

    bool IsOpened() const { return state != State::Closed; }
    State BarrierState() const { return state; }
    State TextState() const { return textState; }
    /// The trucks in the detection zone.
    std::vector<Truck*> Trucks() const;

    // Wired to the zones in the scene.
    void OnDetectionTriggerEnter(Engine::Collider& other);
    void OnDetectionTriggerExit(Engine::Collider& other);
    void OnBarrierTrigerEnter(Engine::Collider& other);
    void OnBarrierTrigerStay(Engine::Collider& other);
    void OnBarrierTrigerExit(Engine::Collider& other);

    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    void OnActiveTruckChangedHandler();
    Engine::Routine UpdateTextStateRoutine();
    void ChangeState(bool isOpened);
    void FitBackgrounds();
    void CheckTrucks(const Engine::Collider& collider);
    void CheckTrailers(const Engine::Collider& collider);
    void PushOut(Engine::RigidBody& body, const Engine::Collider& collider) const;

    Engine::Ref<Engine::Animator> barrierAnimator;
    Engine::Ref<Engine::Collider> barrierTrigger;
    std::shared_ptr<Engine::AudioClip> openAudioClip;
    std::shared_ptr<Engine::AudioClip> closeAudioClip;
    Engine::Ref<Engine::Ui::Text> captionText;
    Engine::Ref<Engine::Ui::Text> descriptionText;
    Engine::Ref<Engine::Object> blockSprite;
    Engine::Ref<Engine::Ui::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Ui::Rectangle> captionBackground;
    Engine::Ref<Engine::Ui::Rectangle> descriptionBackground;

    Engine::Ref<Engine::AudioSource> audioSource;
    /// A collider of a truck or a free trailer in the detection zone. A truck counts as inside while any of its
    /// colliders is, so that one part leaving, or an add-on being swapped, does not take it out.
    struct Inside {
        Engine::Ref<Engine::Collider> collider;
        Engine::Ref<Truck> truck;
        Engine::Ref<TruckTrailer> trailer;
    };
    std::vector<TruckTrailer*> Trailers() const;
    /// Forgets the colliders that are gone or switched off: they raise no exit.
    void Prune();

    std::vector<Inside> inside;
    Engine::Ref<Truck> currentTruck;
    State state = State::Closed;
    /// The sign is made showing "open", so it starts as `Opened` to match, until the driven truck's load says more.
    State textState = State::Opened;
    int collisions = 0;  ///< Colliders in the barrier zone.
    Engine::RoutineHandle textRoutine;
};

}  // namespace Korvane::Level
