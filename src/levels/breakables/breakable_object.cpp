/*
 * Turns the break of a prop's joint into a stored flag, a layer change and events for whoever
 * counts breaks. `BreakableObject` builds its key on waking, writes the flag under it in `Break`,
 * and switches the prop off when a loaded file holds that flag. The fence handler adds a shared
 * announcement to this, whereas mushrooms and pumpkins only burst and announce, and store nothing.
 */
#include "levels/breakables/breakable_object.h"

#include "engine/core/per_run.h"
#include "framework/services/services_manager.h"
#include "framework/tools/extensions/component_extensions.h"
#include "terrain/environment/particles_emitter_manager.h"

namespace Korvane::Level {

using Vek::Services::ISaveKeys;
using Vek::Services::ServicesManager;

namespace {

struct BreakEvents {
    Engine::Event<> fences;
    Engine::Event<> mushrooms;
    Engine::Event<> pumpkins;
};

// One set of events serves all props, so a listener joins once for a kind instead of once for each
// prop.
BreakEvents& Events() {
    return Engine::PerRun<BreakEvents>();
}

void Announce(Engine::Event<>& event) {
    if (event.Count() > 0) {
        event.Raise();
    }
}

void Burst(const Engine::Object& prop, SFX::ParticlesEmitterManager::ParticlesTypes type, int count) {
    SFX::EmitParticles(type, Engine::EmitParams{.position = prop.Position()}, count);
}

}  // namespace

void BreakableObject::Describe(Engine::Type<BreakableObject>& type) {
    type.Field("breakEvent", &BreakableObject::breakEvent)
        .Field("saveKeyPrefix", &BreakableObject::saveKeyPrefix)
        .Field("saveKey", &BreakableObject::saveKey);
}

// Height is not part of the key, so props with one prefix standing one above the other share it.
// Stored flags are found by this exact text; a change of scale or format would leave earlier flags
// unread.
std::string BreakableObject::SaveKeyFor(std::string_view prefix, const Engine::Vec3& position) {
    // Truncated, not rounded: -0.06 m and 0.06 m both give 0.
    const int x = static_cast<int>(position.x * 10.0f);
    const int z = static_cast<int>(position.z * 10.0f);
    return fmt::format("{}{}_{}", prefix, x, z);
}

void BreakableObject::InitSaveKey() {
    saveKey = SaveKeyFor(saveKeyPrefix, Owner().Position());
}

// The key has to exist before the load handler can look it up. It is taken from the place where
// the prop wakes and then kept, so `Break` uses the same key wherever the prop has been pushed.
void BreakableObject::OnWake() {
    InitSaveKey();
    if (const auto& services = ServicesManager::Instance()) {
        services->FileSave().OnAfterLoad().Add(this, &BreakableObject::OnAfterLoad);
    }
}

void BreakableObject::OnDestroy() {
    Unsubscribe();
}

void BreakableObject::Unsubscribe() {
    if (const auto& services = ServicesManager::Instance()) {
        services->FileSave().OnAfterLoad().Remove(this, &BreakableObject::OnAfterLoad);
    }
}

// A prop that is still whole stays subscribed: a later load of the file may hold it broken.
void BreakableObject::OnAfterLoad(ISaveKeys& save) {
    // A key that was never written reads as false, which means the prop is whole.
    if (save.GetBool(saveKey, false)) {
        Owner().SetActive(false);
        Unsubscribe();
    }
}

void BreakableObject::OnJointBreak(Engine::Joint&, float) {
    Break();
}

// The wired handlers run first, while the prop is still on its old layer and not yet marked.
// Nothing stops a second call: the handlers would run again, and the flag would simply stay true.
void BreakableObject::Break() {
    breakEvent.Raise();
    SetLayerInChildren(Owner(), Engine::Layer::Named(brokenLayerName));
    if (const auto& services = ServicesManager::Instance()) {
        services->FileSave().SetBool(saveKey, true);
    }
}

void FenceBreakHandler::Describe(Engine::Type<FenceBreakHandler>& type) {
    type.Base<BreakableObject>();
}

Engine::Event<>& FenceBreakHandler::OnBreak() {
    return Events().fences;
}

// Replaces the base handler, so it must call `Break` itself, or the part would not be remembered.
// Listeners hear of the break before the flag is written.
void FenceBreakHandler::OnJointBreak(Engine::Joint&, float) {
    Announce(OnBreak());
    Break();
}

void MushroomBreakHandler::Describe(Engine::Type<MushroomBreakHandler>& type) {
    type.Method("OnBreak", &MushroomBreakHandler::OnBreak);
}

Engine::Event<>& MushroomBreakHandler::OnGroundJointBreak() {
    return Events().mushrooms;
}

// The burst appears where the prop is now, whether or not anyone listens to the event.
void MushroomBreakHandler::OnBreak() {
    Burst(Owner(), SFX::ParticlesEmitterManager::ParticlesTypes::MushroomBreak, particleCount);
    Announce(OnGroundJointBreak());
}

void PumpkinBreakHandler::Describe(Engine::Type<PumpkinBreakHandler>& type) {
    type.Method("OnBreak", &PumpkinBreakHandler::OnBreak);
}

Engine::Event<>& PumpkinBreakHandler::OnGroundJointBreak() {
    return Events().pumpkins;
}

void PumpkinBreakHandler::OnBreak() {
    Burst(Owner(), SFX::ParticlesEmitterManager::ParticlesTypes::PumpkinBreak, particleCount);
    Announce(OnGroundJointBreak());
}

}  // namespace Korvane::Level
