// The systems that join each wheel to its entity, where the terrain's mud and water meet it.
#pragma once

#include "trucks/vehicle/truck_wheel.h"

namespace Korvane::DynamicBody {

/// Holds a record for the entity of its object. In content the record's fields are its own.
template <class Record>
class RecordProxy : public Engine::Component, public Engine::EntitySource, public Record {
public:
    static void Describe(Engine::Type<RecordProxy>& type) { type.template Base<Record>(); }

    const Record& Value() const { return *this; }

private:
    void AddToEntity(Engine::EntityWorld& world, Engine::Entity entity) override { world.Add(entity, Value()); }
};

class WheelSizeProxy final : public RecordProxy<WheelSize> {};
class WheelFrictionProxy final : public RecordProxy<WheelFriction> {};

using WheelRef = Engine::Ref<Physics::Trucks::TruckWheel>;

class WheelPhysicsInitSystem final : public Engine::System {
public:
    using System::System;

private:
    void OnUpdate() override;

    Engine::Query<WheelSize> queryBase = MakeQuery<WheelSize>(Engine::Without<WheelPhysics, WheelPhysicsDirections>());
    Engine::Query<WheelSize, WheelPhysics> queryDirections =
        MakeQuery<WheelSize, WheelPhysics>(Engine::Without<WheelPhysicsDirections>());
};

class WheelStateInitSystem final : public Engine::System {
public:
    using System::System;

private:
    void OnUpdate() override { query.AddToAll<WheelState>(); }

    Engine::Query<WheelSize> query = MakeQuery<WheelSize>(Engine::Without<WheelState>());
};

/// Hands each wheel the last step's samples, and takes its motion for this step's.
class WheelPhysicsUpdateSystem final : public Engine::System {
public:
    using System::System;

private:
    void OnUpdate() override;

    Engine::Query<WheelRef, WheelPhysics, WheelPhysicsDirections, GameTerrain::MudData, GameTerrain::WaterData> wheels =
        MakeQuery<WheelRef, WheelPhysics, WheelPhysicsDirections, GameTerrain::MudData, GameTerrain::WaterData>();
};

class WheelStateUpdateSystem final : public Engine::System {
public:
    using System::System;

private:
    void OnUpdate() override;

    Engine::Query<WheelState, WheelPhysics> wheels = MakeQuery<WheelState, WheelPhysics>();
};

class WheelRendererUpdateSystem final : public Engine::System {
public:
    using System::System;

private:
    void OnUpdate() override;

    Engine::Query<WheelRef> wheels = MakeQuery<WheelRef>();
};

/// Appends each to its group of the terrain's world.
void AddWheelSystems(Engine::EntityWorld& world);

}  // namespace Korvane::DynamicBody
