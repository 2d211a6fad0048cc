// Tells the player what to do next from the state of the driven truck and its add-ons: explore, refuel, bring garage
// points, deliver, fetch logs, install add-ons, recall a truck, or, when the truck cannot go on, how to be rescued.
// It fills the hint panel and points the map's arrows at the stations that the hints name.
#pragma once

#include "levels/locators/base.h"
#include "levels/ports.h"

namespace Korvane::Level::Hints {

class MapHints final : public Engine::Component {
public:
    static void Describe(Engine::Type<MapHints>&) {}

    /// The texts and the marked kinds of a refresh.
    struct Advice {
        std::vector<std::string> texts;
        std::vector<Locator::Type> markedTypes;
    };

    void OnEnable() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

    void OnExpandToggledHandler(bool value);
    void OnActiveTruckChangedHandler();
    void RefreshHint();

    const std::vector<Locator::Type>& ActiveMarkerLocatorTypes() const { return activeMarkerLocatorTypes; }
    std::size_t ShownHintsCount() const { return hints.size(); }

private:
    std::vector<Ports::HintHandle> hints;
    std::vector<Locator::Type> activeMarkerLocatorTypes;  ///< In the order that they were marked, each once.
};

/// What the hints would say now about the driven truck; nothing without one.
std::optional<MapHints::Advice> AdviseActiveTruck();

}  // namespace Korvane::Level::Hints
