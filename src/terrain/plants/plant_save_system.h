// Keeps what the player did to a level's plants in its saved file: trees that fell and came to rest lie where they
// fell, and plants that broke apart stay gone. Plants are known by their entities, which the world file gives the
// same indices and versions every time it is loaded.
#pragma once

#include "engine/core/files.h"
#include "engine/ecs/world.h"
#include "framework/services/save/save_keys.h"
#include "terrain/plants/plant_components.h"

namespace Korvane::GameTerrain {

class PlantRendererSystem;

/// The pose of a fallen tree as it is saved; its scale and kind are the world file's.
struct TransformSave {
    Engine::Entity Entity;
    HalfVec3 Position;
    HalfQuat Rotation;
};

class PlantSaveSystem final : public Engine::System {
public:
    static constexpr std::string_view saveKey = "Plants";

    using System::System;

    /// Writes the fallen and the destroyed plants, unless there are none: then an older record stays.
    void OnBeforeSave(Vek::Services::ISaveKeys& keys);
    /// Reads the record, to be applied in the next update. A damaged record is logged, and what could be read of it
    /// up to the damage is applied.
    void OnAfterLoad(const Vek::Services::ISaveKeys& keys);

    /// The record's bytes, before Base64.
    static Engine::Bytes Encode(std::span<const TransformSave> moved, std::span<const Engine::Entity> destroyed);
    /// Reads whole entries until the bytes end or a count cannot be met; false if the record was short.
    static bool Decode(Engine::ByteView bytes, std::vector<TransformSave>& moved,
                       std::vector<Engine::Entity>& destroyed);

private:
    void OnCreate() override;
    void OnUpdate() override;

    PlantRendererSystem* plantRendererSystem = nullptr;
    std::vector<TransformSave> applyTransform;
    std::vector<Engine::Entity> applyDestroy;
};

}  // namespace Korvane::GameTerrain
