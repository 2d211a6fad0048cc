/*
 * Keeps the enabled event systems in a list shared by the whole run and lets the newest of them
 * work. Enabling appends and disabling erases, so the back of the list is the current system and
 * the one before it takes over again. Each frame its first enabled input module processes input,
 * after the module of an earlier frame has been released if it differs.
 */
#include "engine/ui/events/event_system.h"

#include "engine/ui/controls/selectable.h"

namespace Engine::Ui {
namespace {

struct EventSystems {
    std::vector<EventSystem*> enabled;
    Ref<InputModule> lastModule;
};

}  // namespace

EventSystem& InputModule::GetEventSystem() const {
    // Searches skip what is doomed, and a click may well destroy this object in the middle of `Process`.
    for (const auto& component : Owner().Components()) {
        if (auto* system = dynamic_cast<EventSystem*>(component.get())) {
            return *system;
        }
    }
    return Owner().Require<EventSystem>();
}

void EventSystem::Describe(Type<EventSystem>& type) {
    type.Field("sendNavigationEvents", &EventSystem::sendNavigationEvents)
        .Field("dragThreshold", &EventSystem::dragThreshold);
}

EventSystem* EventSystem::Current() {
    const std::vector<EventSystem*>& enabled = PerRun<EventSystems>().enabled;
    return enabled.empty() ? nullptr : enabled.back();
}

void EventSystem::ProcessCurrent() {
    InputModule* module = Current() ? Current()->CurrentInputModule() : nullptr;
    // The swap also happens when there is no module now, so disabling the last system still ends
    // the presses and hovers of the old module.
    if (const Ref<InputModule> last = std::exchange(PerRun<EventSystems>().lastModule, module);
        last && last != module) {
        last->Release();
    }
    if (module) {
        Guarded(module, [&] { module->Process(); });
    }
}

InputModule* EventSystem::CurrentInputModule() const {
    const std::vector<InputModule*> modules = Owner().GetAll<InputModule>();
    const auto first = std::ranges::find_if(modules, &Component::IsEnabled);
    return first == modules.end() ? nullptr : *first;
}

// The flag spans both notices, so a nested call returns without effect. `Selected` still gives the
// old object during `OnDeselect`, and the new one during `OnSelect`.
void EventSystem::SetSelected(Object* object) {
    if (selected == object || isSelecting) {
        return;
    }
    isSelecting = true;
    Send(selected, &IDeselect::OnDeselect);
    selected = object;
    Send(selected, &ISelect::OnSelect);
    isSelecting = false;
}

void EventSystem::SetPointerInUse(bool value) {
    if (std::exchange(isPointerInUse, value) != value && selected) {
        std::ranges::for_each(selected->GetAll<Selectable>(), &Selectable::RefreshFocusMark);
    }
}

void EventSystem::OnEnable() {
    PerRun<EventSystems>().enabled.push_back(this);
}

void EventSystem::OnDisable() {
    std::erase(PerRun<EventSystems>().enabled, this);
}

}  // namespace Engine::Ui
