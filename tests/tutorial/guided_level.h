// The proving ground, with a tutorial script that stands wherever a test puts it and the tutorial's controller, so
// that its HUD and its menus are guided as in the tutorial level.
#pragma once

#include "frontend/map/map_manager.h"
#include "interface/gui_test.h"
#include "interface/hud/game_hud.h"
#include "levels/core/level_manager.h"
#include "tutorial/controller/tutorial_manager.h"
#include "tutorial/script/sequence_manager.h"

namespace Korvane::Tutorial::Testing {

/// Every sequence of the tutorial, without stages: only the script's position matters here.
inline std::string EmptyScript() {
    std::string list;
    std::string children;
    for (int descriptor = 1; descriptor <= 17; ++descriptor) {
        const std::string name = fmt::format("Sequence{}", descriptor);
        list += (list.empty() ? "\"" : ", \"") + name + "\"";
        children += (children.empty() ? "" : ", ") +
                    fmt::format(R"({{"name": "{}", "Sequence": {{"sequenceDescriptor": {}, "stages": []}}}})", name,
                                descriptor);
    }
    return R"({"name": "Script", "SequenceManager": {"sequences": [)" + list + R"(]}, "children": [)" + children + "]}";
}

class GuidedLevel : public ::Testing::GuiTest {
protected:
    void SetUp() override {
        Launch("game_proving");
        SpawnLocators();
        Spawn(EmptyScript());
        Spawn(R"({"name": "Tutorial", "TutorialManager": {"tutorialArrow": "@hud/tutorial/arrow"}})");
        RunFrames(2);
        SequenceManager::ClearPredicateFlags();
    }

    /// Before the script registers the locator handlers it finds below the level manager.
    virtual void SpawnLocators() {}

    /// As the HUD's map button does.
    void OpenMap() {
        Gui::GameHud::Instance()->OnCompassToMainMenuBtnHandler();
        RunFrames(2);
    }

    static void StandAt(SequenceDescriptor descriptor) { SequenceManager::Instance()->StartSequence(descriptor); }
    static TutorialMenuController& Guidance() { return TutorialManager::Instance()->MenuController(); }

    /// The controls of the menu that would take a tap now.
    static std::vector<std::string> TappableIn(std::string_view menu) {
        std::vector<std::string> names;
        for (const auto& [path, position] : TappableControls()) {
            if (path.find(menu) != std::string::npos) {
                names.push_back(path.substr(path.rfind('/') + 1));
            }
        }
        return names;
    }
};

}  // namespace Korvane::Tutorial::Testing
