// The game's analytics events: what each one is called and which properties it carries. Level events go out on the
// hub's general channel; the events that a single outside service recognises by name go out on its own channel.
#pragma once

#include "framework/services/analytics/analytics_service.h"

namespace Korvane::Level {
class LevelConfiguration;
}

namespace Korvane::Analytics {

using Vek::Services::AnalyticsEventWrapper;

/// What a level's run has achieved so far: its tasks done and its play time in whole seconds.
struct LevelResults {
    int tasksCompleted = 0;
    int completionTime = 0;
};

/// Single-player levels count their main objectives, challenges their bonus objectives, the tutorial nothing.
LevelResults ResultsOf(Level::LevelConfiguration& configuration);

/// An event about one level. It names the level, its mode and its trucks when it is made, and adds the counters at
/// each sending.
class BaseGameEvent : public AnalyticsEventWrapper {
public:
    BaseGameEvent(std::string name, Level::LevelConfiguration& configuration);

    void LogEvent() override;

    /// From now on the results are those of this moment, whatever happens to the level's progress. A finished or
    /// restarted run erases its progress before its last events go out.
    void FreezeResults();
    bool IsFor(const Level::LevelConfiguration& level) const { return &level == configuration; }

protected:
    LevelResults Results() const;

private:
    Level::LevelConfiguration* configuration;  ///< Level assets live as long as the process.
    std::optional<LevelResults> frozenResults;
};

class LevelExitEvent final : public BaseGameEvent {
public:
    enum class Reason { Complete = 0, Fail = 1, Drop = 2, Restart = 3 };

    explicit LevelExitEvent(Level::LevelConfiguration& configuration) : BaseGameEvent("LevelFinish", configuration) {}

    void SetReason(Reason reason);
    void SetTotalTime(float seconds);
    void LogEvent() override;
};

class LevelProgressionEvent final : public BaseGameEvent {
public:
    explicit LevelProgressionEvent(Level::LevelConfiguration& configuration)
        : BaseGameEvent("LevelProgression", configuration) {}

    void SetStepAndFps(int step, int fps);
    void LogEvent() override;
};

class LevelCompleteEvent final : public BaseGameEvent {
public:
    enum class OfferResult { Continue = 0, NextMission = 1, Restart = 2, Exit = 3 };

    explicit LevelCompleteEvent(Level::LevelConfiguration& configuration)
        : BaseGameEvent("LevelTaskComplete", configuration) {}

    void SetOfferResult(OfferResult result);
    void LogEvent() override;
};

class AchievementUnlockEvent final : public AnalyticsEventWrapper {
public:
    AchievementUnlockEvent() : AnalyticsEventWrapper("AchievementUnlock") {}

    /// The name of the achievement's kind.
    void SetAchievementId(std::string id);
    void LogEvent() override;
};

/// Sent on the channel of the outside services, which pick out the names that are theirs.
class VendorEvent : public AnalyticsEventWrapper {
public:
    using AnalyticsEventWrapper::AnalyticsEventWrapper;

    void LogEvent() override;
};

class LevelUpEvent final : public VendorEvent {
public:
    explicit LevelUpEvent(int level) : VendorEvent("DevToDev_LevelUp") { SetLevel(level); }

    void SetLevel(int level) { properties["level"] = level; }
};

class TutorialEvent final : public VendorEvent {
public:
    TutorialEvent() : VendorEvent("DevToDev_Tutorial") {}

    void SetStartStep() { SetStep(-1); }
    void SetFinishStep() { SetStep(-2); }
    void SetSkippedStep() { SetStep(0); }
    void SetStep(int step) { properties["step"] = step; }
};

namespace AppsFlyer {

class LoadLevel final : public VendorEvent {
public:
    explicit LoadLevel(int starts) : VendorEvent("af_load_level") { SetStarts(starts); }

    void SetStarts(int starts) { properties["af_launches_num"] = starts; }
};

class LevelAchieved final : public VendorEvent {
public:
    LevelAchieved(int levels, int starts) : VendorEvent("af_level_achieved") {
        SetLevels(levels);
        SetStarts(starts);
    }

    void SetLevels(int levels) { properties["af_level"] = levels; }
    void SetStarts(int starts) { properties["af_launches_num"] = starts; }
};

class Login final : public VendorEvent {
public:
    Login() : VendorEvent("af_complete_login") {}
};

class TutorialCompletion final : public VendorEvent {
public:
    explicit TutorialCompletion(bool success) : VendorEvent("af_tutorial_completion") { SetSuccess(success); }

    void SetSuccess(bool success) { properties["af_success"] = success; }
};

}  // namespace AppsFlyer

}  // namespace Korvane::Analytics
