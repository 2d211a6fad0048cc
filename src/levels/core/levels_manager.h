// The table of the game's single-player levels and challenges, kept in step with the progress store while its scene
// is loaded; and the profile's single-player record.
#pragma once

#include "framework/services/save/dirty.h"
#include "framework/services/save/save_keys.h"
#include "framework/singletons/singletons.h"
#include "levels/core/level_configuration.h"

namespace Korvane::Level {

class LevelsManager final : public Vek::Singletons::SceneSingletonBehaviour<LevelsManager> {
public:
    static void Describe(Engine::Type<LevelsManager>& type);

    std::span<const std::shared_ptr<SinglePlayerConfiguration>> Levels() const { return levels; }
    std::span<const std::shared_ptr<ChallengeConfiguration>> Challenges() const { return challenges; }
    /// The first with that scene name, or null.
    SinglePlayerConfiguration* Level(std::string_view name) const;
    ChallengeConfiguration* Challenge(std::string_view name) const;

private:
    void OnInit() override;
    void OnRelease() override;

    std::vector<std::shared_ptr<SinglePlayerConfiguration>> levels;  ///< In menu order.
    std::vector<std::shared_ptr<ChallengeConfiguration>> challenges;
};

/// The player's log points and the single-player level chosen last.
class SinglePlayerState final : public Vek::Singletons::Singleton<SinglePlayerState>, public Vek::Services::IDirty {
public:
    static constexpr std::string_view key = "SingleState";

    static void Describe(Engine::Type<SinglePlayerState>& type);
    /// Subscribes the instance to the progress store for the rest of the run.
    static void Init();

    int LogPoints() const { return logPoints; }
    void SetLogPoints(int value);
    const std::string& CurrentName() const { return currentName; }
    void SetCurrentName(std::string value);

    bool IsDirty() const override { return isDirty; }
    void ResetDirty() override { isDirty = false; }

    void OnAfterLoad(Vek::Services::ISaveKeys& save);
    void OnBeforeSave(Vek::Services::ISaveKeys& save);

private:
    int logPoints = 0;
    std::string currentName;
    bool isDirty = false;
};

}  // namespace Korvane::Level
