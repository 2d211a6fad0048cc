// A script of steps. Each step is an event, and whoever handles it calls `Next` when it is done.
#pragma once

#include "engine/scene/prelude.h"

namespace Vek::Tools {

class EventsSequence : public Engine::Component {
public:
    static void Describe(Engine::Type<EventsSequence>& type) {
        type.Field("sequence", &EventsSequence::sequence)
            .Field("autoStart", &EventsSequence::autoStart)
            .Method("Set", &EventsSequence::Set)
            .Method("Next", &EventsSequence::Next);
    }

    /// Starts that step; does nothing if there is no such step.
    void Set(int next) {
        if (next >= 0 && next < std::ssize(sequence)) {
            qurrent = next;
            sequence[next].Raise();
        }
    }

    void Next() { Set(qurrent + 1); }

    void OnFirstFrame() override {
        if (autoStart) {
            Set(0);
        }
    }

private:
    std::vector<Engine::EventList<>> sequence;
    bool autoStart = true;
    int qurrent = -1;  ///< The step that was started last.
};

}  // namespace Vek::Tools
