// Components that let content bind to the selection of their object, and to pointers on it.
#pragma once

#include "engine/scene/prelude.h"
#include "engine/ui/events/events.h"

namespace Vek::Gui::Triggers {

using TriggerEvent = Engine::EventList<Engine::Ui::UiEvent&>;

// Holds the one listener list that content fills as onEvent; a derived class only chooses which
// callback raises it.
class BaseTrigger : public Engine::Component {
public:
    static void Describe(Engine::Type<BaseTrigger>& type) { type.Field("onEvent", &BaseTrigger::onEvent); }

    TriggerEvent& OnEvent() { return onEvent; }

private:
    TriggerEvent onEvent;
};

class SelectTrigger final : public BaseTrigger, public Engine::Ui::ISelect {
public:
    // The event is handed on by reference, so listeners work on the very object that OnSelect
    // received.
    void OnSelect(Engine::Ui::UiEvent& event) override { OnEvent().Raise(event); }
};

class DeselectTrigger final : public BaseTrigger, public Engine::Ui::IDeselect {
public:
    void OnDeselect(Engine::Ui::UiEvent& event) override { OnEvent().Raise(event); }
};

}  // namespace Vek::Gui::Triggers

namespace Korvane::Gui::Common {

/// For backgrounds: unless `ignoreSelectable` is set, it lets pass a pointer that is over a control.
class PointerTrigger : public Engine::Component {
public:
    static void Describe(Engine::Type<PointerTrigger>& type);

protected:
    // The caller passes its own list, since each derived class keeps one under its own name. The
    // event serves the filter alone and does not reach the listeners.
    void Raise(const Engine::EventList<>& listeners, const Engine::Ui::PointerEvent& event) const;

private:
    bool ignoreSelectable = false;
};

class PointerClickTrigger final : public PointerTrigger, public Engine::Ui::IPointerClick {
public:
    // Names PointerTrigger as its base, which brings ignoreSelectable along for content to set.
    static void Describe(Engine::Type<PointerClickTrigger>& type);

    void OnPointerClick(Engine::Ui::PointerEvent& event) override { Raise(onPointerClick, event); }

    // Its listeners take no arguments, unlike those of a TriggerEvent. The list is public, so code
    // can bind to it directly as well as content.
    Engine::EventList<> onPointerClick;
};

class PointerDownTrigger final : public PointerTrigger, public Engine::Ui::IPointerDown {
public:
    static void Describe(Engine::Type<PointerDownTrigger>& type);

    void OnPointerDown(Engine::Ui::PointerEvent& event) override { Raise(onPointerDown, event); }

    Engine::EventList<> onPointerDown;
};

class PointerUpTrigger final : public PointerTrigger, public Engine::Ui::IPointerUp {
public:
    static void Describe(Engine::Type<PointerUpTrigger>& type);

    void OnPointerUp(Engine::Ui::PointerEvent& event) override { Raise(onPointerUp, event); }

    Engine::EventList<> onPointerUp;
};

}  // namespace Korvane::Gui::Common
