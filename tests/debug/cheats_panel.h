// A fixture for the developer panel on the proving ground, in either form of the game.
#pragma once

#include "debug/cheats_menu_handler.h"
#include "debug/cheats_quality_level.h"
#include "engine/ui/text/text.h"
#include "framework/services/services_manager.h"
#include "framework/shell/quality/quality_service.h"
#include "interface/menus/menu_manager.h"
#include "play/player/player.h"

namespace Testing {

class CheatsPanel : public Player {
protected:
    static constexpr std::string_view tabs[] = {"Main",         "Truck",   "Locators", "Objectives",
                                                "Achievements", "Quality", "Tutorial"};

    static Korvane::Gui::MenuManager& Menus() { return *Korvane::Gui::MenuManager::Instance(); }
    static Korvane::Services::QualityService& Quality() {
        return Vek::Services::ServicesManager::Instance()->Quality();
    }

    /// The buttons that the panel made on a tab's page, in order.
    static std::vector<Engine::Object*> ButtonsOf(std::string_view tab) {
        const Engine::Object* content = Engine::Scenes::FindObject(
            fmt::format("CheatsMenu/Panel/Pages/{}/Viewport/Content", tab), Engine::Search::WithInactive);
        std::vector<Engine::Object*> buttons;
        for (const auto& child : content ? content->Children() : std::span<const std::unique_ptr<Engine::Object>>()) {
            if (child->Get<Korvane::Gui::Button>()) {
                buttons.push_back(child.get());
            }
        }
        return buttons;
    }

    static std::string LabelOf(const Engine::Object& button) {
        return button.GetInChildren<Engine::Ui::Text>(Engine::Search::WithInactive)->GetText();
    }

    /// Taps the button of that label on the open tab, scrolled into view when the page is long.
    void TapButton(std::string_view tab, std::string_view label) {
        for (Engine::Object* button : ButtonsOf(tab)) {
            if (LabelOf(*button) == label) {
                // A long page scrolls: at its top the button is within reach.
                const std::string name = button->Name();
                button->SetName("Pressed");
                button->SetAsFirstSibling();
                RunFrames(2);
                Tap("CheatsMenu/Pressed");
                button->SetName(name);
                return;
            }
        }
        throw Engine::Error("no button \"{}\" on the tab {}", label, tab);
    }

    static std::vector<std::string> LabelsOf(std::string_view tab) {
        std::vector<std::string> labels;
        for (const Engine::Object* button : ButtonsOf(tab)) {
            labels.push_back(LabelOf(*button));
        }
        return labels;
    }
};

}  // namespace Testing
