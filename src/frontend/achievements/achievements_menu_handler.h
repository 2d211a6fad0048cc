// "AchievementsMenu": every achievement with its state, and how many are complete. It reads the records of the
// scene: the level's while a level runs, the main menu's there.
#pragma once

#include "engine/render/assets/material.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text.h"
#include "progress/achievements.h"

namespace Korvane::Gui {

class AchievementCard final : public Engine::Component {
public:
    using AchievementData = Achievements::AchievementData;

    static void Describe(Engine::Type<AchievementCard>& type);

    const std::shared_ptr<AchievementData>& Data() const { return data; }
    /// A null record, or the one shown already, changes nothing.
    void SetData(std::shared_ptr<AchievementData> value);
    void RefreshText();
    void RefreshUI();

private:
    Engine::Ref<Engine::Ui::Text> nameText;
    Engine::Ref<Engine::Ui::Text> descText;
    Engine::Ref<Engine::Ui::Image> achievIcon;
    Engine::Color unlockedColor{1.0f, 0.0f, 0.0f, 1.0f};
    Engine::Color lockedColor{0.5f, 0.5f, 0.5f, 1.0f};
    std::shared_ptr<Engine::Material> unlockedMaterial;
    std::shared_ptr<Engine::Material> lockedMaterial;
    std::shared_ptr<AchievementData> data;
};

class AchievementsMenuHandler final : public Engine::Component {
public:
    static void Describe(Engine::Type<AchievementsMenuHandler>& type);

    void OnMenuShowed();
    void RefreshText();
    void RefreshUI();
    void OnBackBtnClickHandler();

private:
    Engine::Ref<Engine::Object> scrollableArea;
    Engine::Ref<AchievementCard> achievCardItemTemplate;
    Engine::Ref<Engine::Ui::Text> infoText;
    std::vector<Engine::Ref<AchievementCard>> items;
};

}  // namespace Korvane::Gui
