// Puts trucks into a scene that has no level manager to do so.
#pragma once

#include "engine/scene/prelude.h"

namespace Korvane::Physics::Trucks {

/// Lines them up side by side on its object, with full tanks, and gives the player one of them.
class StartingTrucks : public Engine::Component {
public:
    static void Describe(Engine::Type<StartingTrucks>& type);

    void OnFirstFrame() override;

private:
    std::vector<std::string> trucks;  ///< Models, from left to right.
    std::string active;
    float spacing = 6.0f;  ///< Metres between their middles.
};

}  // namespace Korvane::Physics::Trucks
