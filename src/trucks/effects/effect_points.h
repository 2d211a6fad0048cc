// The places on a truck where its smoke, air and steam come out, and where its air brakes blow dust.
#pragma once

#include "engine/render/scene/renderer.h"
#include "engine/scene/prelude.h"

namespace Korvane::Physics::Trucks {

/// Positions and directions are in the truck's space.
struct ExhaustData {
    static void Describe(Engine::Type<ExhaustData>& type) {
        type.Field("position", &ExhaustData::position)
            .Field("direction", &ExhaustData::direction)
            .Field("speed", &ExhaustData::speed)
            .Field("isLight", &ExhaustData::isLight);
    }

    Engine::Vec3 Velocity() const { return direction * speed; }

    Engine::Vec3 position;
    Engine::Vec3 direction;
    float speed = 0.0f;    ///< Metres a second.
    bool isLight = false;  ///< A small engine's: fog now and then, never the large puffs, and thinner smoke.
};

struct IntakeData {
    static void Describe(Engine::Type<IntakeData>& type) {
        type.Field("position", &IntakeData::position)
            .Field("direction", &IntakeData::direction)
            .Field("size", &IntakeData::size);
    }

    Engine::Vec3 position;
    Engine::Vec3 direction;  ///< Where it draws its air from.
    float size = 0.0f;       ///< Metres.
};

struct SteamData {
    static void Describe(Engine::Type<SteamData>& type) {
        type.Field("position", &SteamData::position).Field("scale", &SteamData::scale);
    }

    Engine::Vec3 position;
    float scale = 0.0f;
};

/// Sits on the body's mesh and finds the place under it where the air brakes blow dust off the ground or water.
class Hiss final : public Engine::Component {
public:
    const Engine::Vec3& Position() const { return hissPosition; }
    /// 0 until the truck first stands over water.
    float Scale() const { return hissScale; }

private:
    void OnFirstFrame() override { meshRenderer = Owner().Get<Engine::Renderer>(); }
    void OnFrame() override;

    Engine::Ref<Engine::Renderer> meshRenderer;
    Engine::Bounds bounds;
    Engine::Vec3 hissPosition;
    float hissScale = 0.0f;
};

}  // namespace Korvane::Physics::Trucks
