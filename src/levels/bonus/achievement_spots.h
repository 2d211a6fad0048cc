// Places that serve no goal of the level and only feed the achievements: two meadows, three volcano peaks, and the
// shorelines along which a truck can be watched driving.
#pragma once

#include "engine/physics/listeners.h"
#include "engine/scene/prelude.h"

namespace Korvane::Level::Locator {

/// Each spot is one bit of the achievements' mask of its kind.
enum class MeadowNum : std::int32_t { First = 1, Second = 2 };
enum class PeekNum : std::int32_t { First = 1, Second = 2, Third = 4 };

class Meadow final : public Engine::Component, public Engine::TriggerListener {
public:
    static void Describe(Engine::Type<Meadow>& type);

    void OnTriggerEnter(Engine::Collider& own, Engine::Collider& other) override;

private:
    MeadowNum meadowNum = MeadowNum::First;
};

/// The spelling is the achievements' own.
class VolcanoPeek final : public Engine::Component, public Engine::TriggerListener {
public:
    static void Describe(Engine::Type<VolcanoPeek>& type);

    void OnTriggerEnter(Engine::Collider& own, Engine::Collider& other) override;

private:
    PeekNum peekNum = PeekNum::First;
};

/// A strip of shore as a chain of circles on the ground. In each physics step in which the active truck stands in
/// one of them, `OnStay` is raised once, however many of them overlap there.
class Shoreline final : public Engine::Component {
public:
    struct Segment {
        static void Describe(Engine::Type<Segment>& type);

        const Engine::Vec2& Position() const { return position; }
        float Width() const { return width; }
        float SqrWidth() const { return width * width; }

        Engine::Vec2 position;  ///< World x and z of its centre.
        float width = 0.0f;     ///< Metres: the radius around the centre.
    };

    static void Describe(Engine::Type<Shoreline>& type);

    std::span<const Segment> Segments() const { return segments; }
    Engine::Event<>& OnStay() { return onStay; }
    /// The first segment that holds the ground point, or none.
    const Segment* SegmentAt(const Engine::Vec2& point) const;

    void OnFirstFrame() override;
    void OnStep() override;

private:
    std::vector<Segment> segments;
    Engine::Event<> onStay;
};

}  // namespace Korvane::Level::Locator
