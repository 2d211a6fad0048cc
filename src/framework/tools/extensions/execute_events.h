// Sends one UI event to many objects: `ExecuteAll(event, &Ui::ICancel::OnCancel)`.
#pragma once

#include "engine/scene/scenes.h"
#include "engine/ui/events/events.h"

namespace Vek::Tools::ExecuteEvents {

namespace Detail {

/// The objects are listed first, because a handler may change the tree.
template <class Handler, class EventData>
void ExecuteBelow(const std::vector<Engine::Object*>& roots, EventData& eventData, Handler function) {
    std::vector<Engine::Ref<Engine::Object>> objects;
    for (const Engine::Object* root : roots) {
        root->Visit(Engine::Search::ActiveOnly, [&](Engine::Object& object) { objects.emplace_back(object); });
    }
    for (const Engine::Ref<Engine::Object>& object : objects) {
        Engine::Ui::Send(object, function, eventData);
    }
}

}  // namespace Detail

/// To every active object of the open scenes.
template <class Handler, class EventData>
void ExecuteAll(EventData& eventData, Handler function) {
    Detail::ExecuteBelow(Engine::Scenes::Tops(), eventData, function);
}

/// To `root` and the active objects below it.
template <class Handler, class EventData>
void ExecuteHierarchyAll(Engine::Object& root, EventData& eventData, Handler function) {
    Detail::ExecuteBelow({&root}, eventData, function);
}

}  // namespace Vek::Tools::ExecuteEvents
