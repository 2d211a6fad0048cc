/*
 * Runs a system only when it is enabled and has work, then plays back the commands it recorded. A
 * group is itself a system, whose update walks its members.
 */
#include "engine/ecs/system.h"

#include <algorithm>

#include "engine/ecs/world.h"
#include "engine/scene/component.h"

namespace Engine {

System::System(EntityWorld& world) : world(world), store(world) {}

std::string System::LogName() const {
    return world.Name() + "/" + ShortTypeName(typeid(*this));
}

// A system without such queries runs too, and of several queries one with entities is enough.
bool System::HasWork() const {
    const auto hasEntities = [](const Detail::Matches* matches) { return !matches->Entities().empty(); };
    return runsAlways || reasonsToRun.empty() || std::ranges::any_of(reasonsToRun, hasEntities);
}

void System::Update() {
    if (isEnabled && HasWork()) {
        Guarded(this, [this] { OnUpdate(); });
        // Outside the guarded call, so what was recorded before an exception is still played back.
        postUpdateCommands.Playback(store);
    }
}

void SystemGroup::Add(System& system) {
    if (std::ranges::find(members, &system) == members.end()) {
        members.push_back(&system);
    }
}

void SystemGroup::Remove(System& system) {
    std::erase(members, &system);
}

void SystemGroup::OnUpdate() {
    // By index, and testing the switch each time: a member may add to the group or turn it off.
    for (size_t index = 0; index < members.size() && IsEnabled(); ++index) {
        members[index]->Update();
    }
}

void CommandBufferSystem::OnUpdate() {
    // The jobs write into the buffers, so they must finish before the loop reads them.
    producers.Wait();
    for (CommandBuffer& buffer : buffers) {
        buffer.Playback(World());
    }
    buffers.clear();
}

}  // namespace Engine
