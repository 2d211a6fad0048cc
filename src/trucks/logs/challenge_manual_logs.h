// A bundle placed by hand in a challenge level. The progress store keeps where it lies, and it tells the challenge's
// objectives whenever it comes to lie correctly across a pair of areas or leaves them.
#pragma once

#include "trucks/logs/manual_logs.h"

namespace Vek::Services {
class ISaveKeys;
}

namespace Korvane::Physics::Trucks {

class ChallengeManualLogs final : public ManualLogs {
public:
    /// Where a bundle lies, as the progress store keeps it.
    struct ChallengeLogsState {
        static void Describe(Engine::Type<ChallengeLogsState>& type) {
            type.Field("position", &ChallengeLogsState::position).Field("rotation", &ChallengeLogsState::rotation);
        }

        ChallengeLogsState() = default;
        ChallengeLogsState(float x, float y, float z, float qx, float qy, float qz, float qw)
            : position(x, y, z), rotation(qw, qx, qy, qz) {}

        const Engine::Vec3& Position() const { return position; }
        const Engine::Quat& Rotation() const { return rotation; }

        Engine::Vec3 position{0.0f};
        Engine::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    static constexpr std::string_view saveKeyPostfix = "_challenge_manual_logs_";
    /// A level younger than this, in seconds of play, is new and keeps the bundles where the scene puts them.
    static constexpr float newLevelTime = 1e-4f;
    static constexpr float watchInterval = 0.5f;  ///< Seconds of game time between looks at the position.

    static void Describe(Engine::Type<ChallengeManualLogs>& type);

    int Index() const { return idx; }
    Engine::Event<ChallengeManualLogs&>& OnCorrectPositionChangedEvent() { return onCorrectPositionChangedEvent; }
    /// The progress store's key: the level's scene name, the postfix and the index.
    std::string SaveKey() const;

    void OnAfterLoad(Vek::Services::ISaveKeys& keys);
    void OnBeforeSave(Vek::Services::ISaveKeys& keys);

private:
    void OnFirstFrame() override;
    void OnDestroy() override;
    bool IsKeptByLevel() const override { return false; }

    Engine::Routine WatchCorrectPosition();

    int idx = 0;  ///< Unique among the level's challenge bundles.
    Engine::Event<ChallengeManualLogs&> onCorrectPositionChangedEvent;
    bool previousCorrectPosition = false;
};

}  // namespace Korvane::Physics::Trucks
