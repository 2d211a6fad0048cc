// A fixture for menus and widgets: the real game in a scene that holds only the interface.
#pragma once

#include "engine/scene/content.h"
#include "engine/scene/scenes.h"
#include "engine/ui/events/event_system.h"
#include "interface/menus/menu_manager.h"
#include "play/player/player.h"

namespace Testing {

class GuiTest : public Player {
protected:
    /// `controls` lie below the menus, in a canvas group. `with` holds the arguments of "managers/gui".
    static void AddScene(const std::string& name, const std::string& controls, const std::string& with = "") {
        Engine::Content::AddFile("scenes/" + name + ".json", R"({"children": [{"extends": "managers/settings"},
            {"extends": "managers/gui", "with": {)" + with + R"(},
             "children": [{"name": "Controls", "CanvasGroup": {}, "children": [)" +
                                                                 controls + "]}]}]}");
    }

    void Open(const std::string& controls, const std::string& with = "") {
        AddScene("Gui", controls, with);
        Launch("Gui");
        RunFrames(3);
    }

    static Korvane::Gui::MenuManager& Menus() { return *Korvane::Gui::MenuManager::Instance(); }

    static Engine::Object& Named(std::string_view path) {
        return *Engine::Ref(Engine::Scenes::FindObject(path, Engine::Search::WithInactive));
    }

    template <class T>
    static T& On(std::string_view path) {
        return Named(path).Require<T>();
    }

    static std::string SelectedName() {
        const Engine::Object* selected = Engine::Ui::EventSystem::Current()->Selected();
        return selected ? selected->Name() : "";
    }

    /// A handler that notes `what` among the events.
    Engine::Handler<> Note(std::string what) {
        return [this, what] { events += (events.empty() ? "" : " ") + what; };
    }

    std::string TakeEvents() { return std::exchange(events, ""); }

private:
    std::string events;
};

}  // namespace Testing
