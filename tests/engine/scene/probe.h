// A component that writes down its callbacks, and a fixture that reads them.
#pragma once

#include "engine/scene/scenes.h"
#include "support/engine_test.h"

namespace Testing {

// Shared by the probes and the fixture through PerRun, so neither needs a pointer to the other.
struct Journal {
    std::string text;
    std::map<std::string, std::function<void()>> reactions;  ///< By entry; each runs once.
};

class Probe : public Engine::Component {
public:
    /// Writes "name.what" into the journal.
    void Note(const std::string& what) {
        Journal& journal = Engine::PerRun<Journal>();
        const std::string entry = Owner().Name() + "." + what;
        journal.text += (journal.text.empty() ? "" : " ") + entry;
        // The entry is already written, so a reaction can read or clear it. Extracting takes the
        // reaction out of the map before it runs, so it may cause or register the same entry
        // without running twice.
        if (const auto reaction = journal.reactions.extract(entry)) {
            reaction.mapped()();
        }
    }

private:
    void OnWake() override { Note("wake"); }
    void OnEnable() override { Note("enable"); }
    void OnFirstFrame() override { Note("first"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
};

// Kept apart from Probe so that tests about waking aren't flooded with entries from each frame.
class Ticker : public Probe {
    void OnStep() override { Note("step"); }
    void OnFrame() override { Note("frame"); }
    void OnLateFrame() override { Note("late"); }
};

class ProbeTest : public EngineTest {
protected:
    ProbeTest() { Engine::RegisterTypes<Probe, Ticker>(); }
    // Reactions often capture a test's locals by reference. The base class is torn down after
    // this, and callbacks then must not run them.
    ~ProbeTest() override { Engine::PerRun<Journal>().reactions.clear(); }

    template <class T = Probe>
    static T& Make(std::string name, Engine::Object* parent = nullptr, bool active = true) {
        return Engine::Object::Create(std::move(name), parent, active).Add<T>();
    }

    /// What was written since the last call.
    static std::string Written() { return std::exchange(Engine::PerRun<Journal>().text, ""); }

    static void When(const std::string& entry, std::function<void()> reaction) {
        // A second reaction for the same entry replaces one that hasn't run yet.
        Engine::PerRun<Journal>().reactions[entry] = std::move(reaction);
    }
};

}  // namespace Testing
