// The lumber mill, where the player delivers logs for load points. It is bound to one sub-objective of the level's
// main objectives, which its menu fills; the level is won when all of them are complete. The mill announces its menu,
// offers the automatic unload outside hard levels, tells the map how far it is and announces its completion.
#pragma once

#include "levels/locators/truck_interaction.h"
#include "levels/objectives/objectives.h"

namespace Korvane::Level::Locator {

class LumberMill final : public PopUpTruckInteraction, public ILocatorMapMarker {
public:
    static constexpr std::string_view lumberMillMenuName = "LumberMillMenu";

    static void Describe(Engine::Type<LumberMill>& type);

    Locator::Type Type() const override { return Locator::Type::LumberMill; }
    Engine::Object* MapLocatorMarkerTemplate() const override { return mapMarkerTemplate.Get(); }

    /// Also the mill's index in the level's achievement statistics.
    int MainObjectiveIndex() const { return mainObjectiveIndex; }
    int MainSubObjectiveIndex() const { return mainSubObjectiveIndex; }

    // These three read the sub-objective afresh, so they follow the saved objectives. Without a level, or when the
    // indices name no sub-objective, the mill is not completed and needs no points.
    bool IsCompleted() const;
    int RequiredPoints() const;
    /// The delivered points, within 0..`RequiredPoints`.
    int Progress() const;

    /// The lumber mill menu's automatic action. Destroying any mill clears it.
    static AutoActionHook& TryAutoAction() { return AutoActionHookOf<LumberMill>(); }

    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    std::string MenuName() const override { return std::string(lumberMillMenuName); }
    std::string_view LabelTextId() const override { return "game_locator_lumber_mill"; }
    void Reached() override;
    void Leave() override;
    void ShowPopup() override;

    std::optional<MainSubObjective> SubObjective() const;
    void OnSubObjectiveCompleted(MainSubObjective completed);

    int mainObjectiveIndex = 0;     ///< In the level's main objectives.
    int mainSubObjectiveIndex = 0;  ///< Within that objective.
    Engine::Ref<Engine::Object> mapMarkerTemplate;
    std::optional<MainSubObjective> lumberMillObjective;  ///< Bound on the first frame.
};

}  // namespace Korvane::Level::Locator
