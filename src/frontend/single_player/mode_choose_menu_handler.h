// "ModeChooseMenu": casual or hard, and with that a new game of the chosen level and line-up.
#pragma once

#include "engine/ui/text/text.h"
#include "levels/core/level_configuration.h"

namespace Korvane::Gui {

class ModeChooseMenuHandler final : public Engine::Component {
public:
    static constexpr std::string_view menuName = "ModeChooseMenu";

    static void Describe(Engine::Type<ModeChooseMenuHandler>& type);

    /// The level and the truck name of each of its slots, empty for none.
    void SetData(std::shared_ptr<Level::SinglePlayerConfiguration> level, std::vector<std::string> names);

    void OnClickCasualMode() { StartNewGame(false); }
    void OnClickHardcoreMode() { StartNewGame(true); }
    void OnBackBtnClickHandler();
    /// Resets the level's progress, puts the line-up into its slots, empties its own file and loads it.
    void StartNewGame(bool isHardcore);

private:
    std::shared_ptr<Level::SinglePlayerConfiguration> levelData;
    std::vector<std::string> trucksNames;
};

/// A picture that belongs to one of the two modes.
class ModeIcon final : public Engine::Component {
public:
    static void Describe(Engine::Type<ModeIcon>& type) { type.Field("hardcoreMode", &ModeIcon::hardcoreMode); }

    bool HardcoreMode() const { return hardcoreMode; }

private:
    bool hardcoreMode = false;
};

/// Shows the pictures of one mode among its children, and that mode's name.
class ModeIcons final : public Engine::Component {
public:
    static void Describe(Engine::Type<ModeIcons>& type);

    bool HardcoreMode() const { return hardcoreMode; }
    void SetHardcoreMode(bool value);

    void OnWake() override;

private:
    Engine::Ref<Engine::Ui::Text> caption;
    bool hardcoreMode = false;
    std::vector<Engine::Ref<ModeIcon>> modeIcons;
};

/// Marks the part of a screen that holds the mode's settings.
class ModeSettings final : public Engine::Component {
public:
    static void Describe(Engine::Type<ModeSettings>&) {}
};

}  // namespace Korvane::Gui
