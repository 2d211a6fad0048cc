// Spins the drive shafts of a truck's model.
#pragma once

#include "trucks/vehicle/truck.h"

namespace Korvane::Physics::Trucks {

class TruckShafts final : public Engine::Component {
public:
    static void Describe(Engine::Type<TruckShafts>& type);

private:
    static constexpr float shaftsCoef = 60.0f;

    void OnFrame() override;

    std::vector<Engine::Ref<Engine::Object>> shaftBones;  ///< Each spins about its own up axis.
    Engine::Ref<Truck> truck;
};

}  // namespace Korvane::Physics::Trucks
