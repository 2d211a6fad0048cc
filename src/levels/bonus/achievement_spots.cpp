/*
 * Reports reached meadows and peaks to Ports on a trigger entry, and raises an event while the
 * active truck is on the shore, which the shoreline finds out by testing the truck's position in
 * each step.
 */
#include "levels/bonus/achievement_spots.h"

#include "framework/tools/extensions/vector_extentions.h"
#include "levels/ports.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Level::Locator {

void Meadow::Describe(Engine::Type<Meadow>& type) {
    type.Field("meadowNum", &Meadow::meadowNum);
}

void Meadow::OnTriggerEnter(Engine::Collider&, Engine::Collider&) {
    Ports::ReportMeadowReached(static_cast<int>(meadowNum));
}

void VolcanoPeek::Describe(Engine::Type<VolcanoPeek>& type) {
    type.Field("peekNum", &VolcanoPeek::peekNum);
}

void VolcanoPeek::OnTriggerEnter(Engine::Collider&, Engine::Collider&) {
    // The bit itself is passed, so the third peak reports 4 and not 3.
    Ports::ReportVolcanoPeekReached(static_cast<int>(peekNum));
}

void Shoreline::Segment::Describe(Engine::Type<Segment>& type) {
    type.Field("position", &Segment::position).Field("width", &Segment::width);
}

void Shoreline::Describe(Engine::Type<Shoreline>& type) {
    type.Field("segments", &Shoreline::segments);
}

const Shoreline::Segment* Shoreline::SegmentAt(const Engine::Vec2& point) const {
    for (const Segment& segment : segments) {
        const Engine::Vec2 offset = point - segment.Position();
        // Compares squares to spare a root, and counts the rim as inside: at width 5 the limit is
        // 25, which an offset of (3, 4) just meets.
        if (glm::dot(offset, offset) <= segment.SqrWidth()) {
            return &segment;
        }
    }
    return nullptr;
}

void Shoreline::OnFirstFrame() {
    Ports::BindShoreline(*this);
}

void Shoreline::OnStep() {
    const Physics::Trucks::Truck* truck = Physics::Trucks::FindActiveTruck();
    // Height is dropped, so a truck above a segment counts as well.
    if (truck && SegmentAt(XZ(truck->Owner().Position())) && onStay.Count() > 0) {
        onStay.Raise();
    }
}

}  // namespace Korvane::Level::Locator
