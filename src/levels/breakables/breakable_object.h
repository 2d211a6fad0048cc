// Props that a truck can knock over: fence parts, pumpkins, mushrooms, each held where it stands by a joint that
// breaks. A broken prop is remembered in the level's own file, so that the level, loaded again, no longer shows it.
#pragma once

#include "engine/physics/listeners.h"
#include "engine/scene/event_list.h"
#include "engine/scene/prelude.h"
#include "framework/services/save/save_keys.h"

namespace Korvane::Level {

/// Remembers that its prop was broken. While the level stays loaded the broken prop lies where it fell, moved to the
/// layer "Default"; the next load of the level switches it off.
class BreakableObject : public Engine::Component, public Engine::JointBreakListener {
public:
    static constexpr std::string_view brokenLayerName = "Default";

    static void Describe(Engine::Type<BreakableObject>& type);

    /// `prefix` followed by the position's tenths of a metre on x and z, each truncated towards zero: a prop with
    /// the prefix "fence" at x = 12.37, z = -4.06 is "fence123_-40". Props closer than that share a key.
    static std::string SaveKeyFor(std::string_view prefix, const Engine::Vec3& position);

    const std::string& SaveKey() const { return saveKey; }

    /// Builds the key from where the prop stands now.
    virtual void InitSaveKey();

    void OnJointBreak(Engine::Joint& joint, float force) override;
    void OnWake() override;
    void OnDestroy() override;

protected:
    /// Runs the wired handlers, moves the prop to the broken layer and marks it broken in the level's file, which
    /// keeps it from the next save of that file on.
    void Break();

private:
    void OnAfterLoad(Vek::Services::ISaveKeys& save);
    void Unsubscribe();

    Engine::EventList<> breakEvent;  ///< Handlers wired in the level data.
    std::string saveKeyPrefix;
    std::string saveKey;
};

/// A fence part: every break of any fence part is also announced, for the goal of breaking no fence.
class FenceBreakHandler final : public BreakableObject {
public:
    static void Describe(Engine::Type<FenceBreakHandler>& type);

    /// Shared by all fence parts.
    static Engine::Event<>& OnBreak();

    void OnJointBreak(Engine::Joint& joint, float force) override;
};

/// A mushroom that a wheel squashes: it bursts into bits, and tells whoever counts them.
class MushroomBreakHandler final : public Engine::Component {
public:
    static constexpr int particleCount = 3;

    static void Describe(Engine::Type<MushroomBreakHandler>& type);

    /// Shared by all mushrooms.
    static Engine::Event<>& OnGroundJointBreak();

    /// Bound in the level data to the break of the prop's joint.
    void OnBreak();
};

/// A pumpkin that a wheel squashes, as a mushroom, with its own event.
class PumpkinBreakHandler final : public Engine::Component {
public:
    static constexpr int particleCount = 2;

    static void Describe(Engine::Type<PumpkinBreakHandler>& type);

    /// Shared by all pumpkins.
    static Engine::Event<>& OnGroundJointBreak();

    void OnBreak();
};

}  // namespace Korvane::Level
