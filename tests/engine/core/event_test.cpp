/*
 * Checks what an event does when its list of listeners changes, or its listeners die, while it is
 * being raised. Listeners append a letter to a shared string, so the order and number of calls can
 * be read from it, and a hook in each lets a test act in the middle of a raise. The file also
 * replaces the global allocation functions, or uses the sanitizer's hook, to count the allocations
 * of one test.
 */
#include "engine/core/event.h"

#include <cstdlib>

#include "support/engine_test.h"

namespace {

/// Counts the allocations of this thread while it is set.
thread_local bool isCountingAllocations = false;
thread_local int allocations = 0;

}  // namespace

// The thread sanitizer brings its own `operator new`, so there the count is taken by its hook.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define COUNTS_WITH_SANITIZER_HOOK
#endif
#endif

#ifdef COUNTS_WITH_SANITIZER_HOOK
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" void __sanitizer_malloc_hook(const volatile void*, size_t) {
    allocations += isCountingAllocations;
}
#else
// This replaces the allocator for the whole program, and the deletes below must release with
// `free` to match it. `malloc(0)` may return null, which would look like a failure, so an empty
// request asks for one byte.
void* operator new(size_t size) {
    allocations += isCountingAllocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, size_t) noexcept {
    std::free(memory);
}
#endif

namespace {

using namespace Engine;

struct Listener : Referent {
    Listener(std::string& heard, char name) : heard(heard), name(name) {}

    void Hear(int) {
        heard += name;
        // The hook runs after the letter is written, so a change made by it falls between this
        // listener and the next.
        then();
    }

    std::string& heard;
    char name;
    std::function<void()> then = [] {};
};

struct Events : Testing::EngineTest {
    std::string Raise() {
        heard.clear();
        event.Raise(1);
        return heard;
    }

    Event<int> event;
    std::string heard;
    Listener a{heard, 'a'};
    Listener b{heard, 'b'};
};

TEST_F(Events, DuplicatesRunInOrderAndAreRemovedOneAtATime) {
    // Removing from a list that has no such entry must do nothing.
    event.Remove(&a, &Listener::Hear);
    for (Listener* listener : {&a, &b, &a}) {
        event.Add(listener, &Listener::Hear);
    }
    EXPECT_EQ(Raise(), "aba");
    event.Remove(&a, &Listener::Hear);
    // The list was a, b, a. Hearing "ab" means that the later duplicate went; without the first
    // one it would be "ba".
    EXPECT_EQ(Raise(), "ab");
}

TEST_F(Events, ARaiseWalksTheListAsItWas) {
    // `during` is what the raise that makes the change hears, and `after` is what the next raise
    // hears. In the last case a is heard and removes itself, the inner raise calls b, and the
    // outer one then goes on to b: "abb".
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* during;
        const char* after;
    };
    const Case cases[] = {
        {"removes itself", [&] { event.Remove(&a, &Listener::Hear); }, "ab", "b"},
        {"removes the next", [&] { event.Remove(&b, &Listener::Hear); }, "ab", "a"},
        {"clears", [&] { event.Clear(); }, "ab", ""},
        {"adds", [&] { event.Add(&b, &Listener::Hear); }, "ab", "abb"},
        {"raises again", [&] { event.Remove(&a, &Listener::Hear), event.Raise(2); }, "abb", "b"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        event.Clear();
        event.Add(&a, &Listener::Hear);
        event.Add(&b, &Listener::Hear);
        a.then = each.change;
        EXPECT_EQ(Raise(), each.during);
        a.then = [] {};
        EXPECT_EQ(Raise(), each.after);
    }
}

TEST_F(Events, AHandlerMayDestroyTheNextListenerAndTheEvent) {
    auto doomed = std::make_unique<Listener>(heard, 'x');
    auto owned = std::make_unique<Event<int>>();
    owned->Add(&a, &Listener::Hear);
    owned->Add(doomed.get(), &Listener::Hear);
    // The lambda is tied to `doomed` as well, so it must be skipped along with the method once
    // that listener is gone.
    owned->Add(doomed.get(), [&] { heard += 'y'; });
    owned->Add(&b, &Listener::Hear);
    a.then = [&] { doomed.reset(), owned.reset(); };
    owned->Raise(1);
    EXPECT_EQ(heard, "ab");
}

TEST_F(Events, AThrowingHandlerIsLoggedAndTheRestRun) {
    event.Add(&a, [] { Ref<Listener>()->Hear(0); });
    event.Add(&b, &Listener::Hear);
    EXPECT_EQ(Raise(), "b");
    EXPECT_TRUE(TakeError("Listener: used a reference that is empty"));
}

TEST_F(Events, ARaiseOfAnUnchangedListAllocatesNothing) {
    event.Add(&a, &Listener::Hear);
    event.Add(&b, [this](int) { heard += 'l'; });
    event.Add(&b, &Listener::Hear);
    // Whatever the first raise allocates falls outside the count. The six letters of the counted
    // raises fit the string's inline buffer in the common standard libraries, so `heard` adds
    // nothing either.
    Raise();
    heard.clear();
    isCountingAllocations = true;
    event.Raise(1);
    event.Raise(2);
    isCountingAllocations = false;
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(heard, "albalb");
}

struct Gauge : Component {
    void Hear(int) { *heard += 'g'; }

    std::string* heard = nullptr;
};

TEST_F(Events, AComponentThatIsDestroyedWhileSubscribedIsSkippedAndDropped) {
    // Until the end of the frame a doomed object is only inactive, and keeps its subscriptions.
    const std::pair<std::function<void(Gauge&)>, const char*> ends[] = {
        {[](Gauge& gauge) { gauge.Owner().Destroy(); }, "agb"},
        {[](Gauge& gauge) { gauge.DestroyNow(); }, "ab"},
        {[](Gauge& gauge) { gauge.Owner().DestroyNow(); }, "ab"},
    };
    for (const auto& [end, during] : ends) {
        Gauge& gauge = Object::Create("gauge").Add<Gauge>([&](Gauge& made) { made.heard = &heard; });
        event.Clear();
        event.Add(&a, &Listener::Hear);
        event.Add(&gauge, &Gauge::Hear);
        event.Add(&b, &Listener::Hear);
        a.then = [&] { end(gauge); };
        EXPECT_EQ(Raise(), during);
        a.then = [] {};
        // The end of the frame completes the deferred destruction, so in all three cases the count
        // falls from three to two.
        RunFrames();
        EXPECT_EQ(event.Count(), 2u);
        EXPECT_EQ(Raise(), "ab");
    }
}

}  // namespace
