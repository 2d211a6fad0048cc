/*
 * Drives the events of one level from its load request to its exit. ProcessLoadLevelEvents raises
 * the start counts, sends LevelStart and fills the shared PreparedLevel; ProcessStartLevelEvents
 * raises the load count, sends the prepared LevelLoaded and begins listening for achievements; a
 * frame-driven routine reports progress; ProcessExitLevelEvents stops both, sends the exit event
 * and empties the record. A load must come first, because the other calls find their level events
 * in that record and skip those that are null. The vendor events are built on the spot and do not
 * depend on it.
 */
#include "progress/analytics/analytics_tools.h"

#include "framework/services/services_manager.h"
#include "framework/shell/quality/quality_service.h"
#include "framework/shell/settings/settings_manager.h"
#include "levels/core/level_configuration.h"
#include "levels/core/levels_manager.h"
#include "progress/achievements_manager.h"
#include "progress/analytics/event_stats.h"

namespace Korvane::Analytics::AnalyticsTools {

using Achievements::AchievementData;
using Achievements::AchievementsManager;
using Level::LevelConfiguration;
using Vek::Services::ServicesManager;

namespace {

struct PreparedLevel {
    std::unique_ptr<BaseGameEvent> levelLoadedEvent;
    std::unique_ptr<LevelExitEvent> levelExitEvent;
    std::unique_ptr<LevelProgressionEvent> progressionEvent;
    std::unique_ptr<LevelCompleteEvent> levelCompleteEvent;
    std::unique_ptr<AchievementUnlockEvent> achievementUnlockEvent;
    float startTime = 0.0f;  ///< Real seconds since the application started, at the load request.
    Engine::RoutineHandle levelProgressionEventRoutine;
};

// The reference is to shared state: replacing the record changes what each caller sees, so
// pointers to its events must not be kept across an exit or a new load.
PreparedLevel& Prepared() {
    return Engine::PerRun<PreparedLevel>();
}

const Engine::Handler<AchievementData&> unlockHandler(&OnAchievementCompleted);

/// A finished, failed or restarted run erases its progress before its last events go out: they report it as it was.
void FreezeResults(LevelConfiguration& level) {
    PreparedLevel& prepared = Prepared();
    for (BaseGameEvent* event :
         std::initializer_list<BaseGameEvent*>{prepared.levelLoadedEvent.get(), prepared.levelExitEvent.get(),
                                               prepared.progressionEvent.get(), prepared.levelCompleteEvent.get()}) {
        // The pointers are null outside a level's span, and a reset of another level must not
        // freeze this one's results.
        if (event && event->IsFor(level)) {
            event->FreezeResults();
        }
    }
}

void WatchResets() {
    const Engine::Handler<LevelConfiguration&> handler(&FreezeResults);
    // Removed before it is added, so that repeated loads leave one subscription instead of one
    // more each time.
    LevelConfiguration::OnSavesResetting().Remove(handler);
    LevelConfiguration::OnSavesResetting().Add(handler);
}

Engine::Routine LevelProgressionEventRoutine() {
    int step = 0;
    int frames = 0;
    float timer = progressionPeriod;
    while (true) {
        co_await Engine::NextFrame();
        const float gameTime = Engine::Time::Delta();
        timer -= gameTime;
        // A paused frame is no part of the minute that the rate is averaged over.
        if (gameTime > 0.0f) {
            ++frames;
        }
        if (timer < 0.0f) {
            ++step;
            // Looked up anew at each report, as the record may have been emptied or refilled while
            // the routine waited.
            if (LevelProgressionEvent* event = Prepared().progressionEvent.get()) {
                // Averages over the nominal period and cuts the fraction: 1830 frames give 1830 /
                // 60 = 30.5, sent as 30.
                event->SetStepAndFps(step, static_cast<int>(static_cast<float>(frames) / progressionPeriod));
                event->LogEvent();
            }
            frames = 0;
            timer = progressionPeriod;  // What the last frame overshot is dropped.
        }
    }
}

void SubscribeToAchievements(bool isSubscribing) {
    if (const auto& achievements = AchievementsManager::Instance()) {
        // Removing first keeps a second start from subscribing twice, which would send each unlock
        // two times.
        achievements->RemoveOnAchievementCompleted(unlockHandler);
        if (isSubscribing) {
            achievements->AddOnAchievementCompleted(unlockHandler);
        }
    }
}

}  // namespace

void ProcessLoadLevelEvents(LevelConfiguration& configuration) {
    EventStats& counters = EventStats::Instance();
    // The name comes first: it selects the storage key and loads the level's counts, which the
    // next line raises. With 3 starts and 2 loads stored, LevelStart carries 4 and 2, and
    // LevelLoaded later carries 4 and 3.
    counters.SetLevelName(configuration.SceneName());
    counters.SetStarts(counters.Starts() + 1);
    counters.SetTotalStarts(counters.TotalStarts() + 1);
    BaseGameEvent("LevelStart", configuration).LogEvent();

    PreparedLevel& prepared = Prepared();
    // Built at the load request, so mode, map and trucks are those of this moment even though the
    // events go out later.
    prepared.levelLoadedEvent = std::make_unique<BaseGameEvent>("LevelLoaded", configuration);
    prepared.levelExitEvent = std::make_unique<LevelExitEvent>(configuration);
    prepared.progressionEvent = std::make_unique<LevelProgressionEvent>(configuration);
    prepared.levelCompleteEvent = std::make_unique<LevelCompleteEvent>(configuration);
    prepared.achievementUnlockEvent = std::make_unique<AchievementUnlockEvent>();
    prepared.startTime = Engine::Time::Unscaled();
    WatchResets();
    StartLevelProgressionEventProcessing();
}

void ProcessStartLevelEvents() {
    EventStats& counters = EventStats::Instance();
    // Raised before LevelLoaded goes out, because the event reads the counters as it is sent.
    counters.SetLoads(counters.Loads() + 1);
    if (BaseGameEvent* loaded = Prepared().levelLoadedEvent.get()) {
        loaded->LogEvent();
    }
    AppsFlyer::LoadLevel(counters.TotalStarts()).LogEvent();
    SubscribeToAchievements(true);
}

void ProcessCompleteLevelEvents(LevelCompleteEvent::OfferResult offerResult) {
    AppsFlyer::LevelAchieved(Level::SinglePlayerState::Instance().LogPoints(), EventStats::Instance().TotalStarts())
        .LogEvent();
    if (LevelCompleteEvent* complete = Prepared().levelCompleteEvent.get()) {
        complete->SetOfferResult(offerResult);
        complete->LogEvent();
    }
}

void ProcessExitLevelEvents(LevelExitEvent::Reason reason) {
    SubscribeToAchievements(false);
    StopLevelProgressionEventProcessing();
    PreparedLevel& prepared = Prepared();
    if (LevelExitEvent* exit = prepared.levelExitEvent.get()) {
        exit->SetReason(reason);
        // Real time since the load request, so loading and pauses count too.
        exit->SetTotalTime(Engine::Time::Unscaled() - prepared.startTime);
        exit->LogEvent();
    }
    // Emptied last, as the exit event above lives in it; IsLevelPrepared answers false from here
    // on.
    prepared = PreparedLevel();
    EventStats::Instance().SetLevelName("");
}

void StartLevelProgressionEventProcessing() {
    // A routine already running is stopped first, or two would report side by side. The new one
    // begins with a full period, and its first report is step 1.
    StopLevelProgressionEventProcessing();
    PreparedLevel& prepared = Prepared();
    const auto& services = ServicesManager::Instance();
    if (prepared.progressionEvent && services) {
        // The registry outlives the scene changes that a level's life spans.
        prepared.levelProgressionEventRoutine = services->StartRoutine(LevelProgressionEventRoutine());
    }
}

void StopLevelProgressionEventProcessing() {
    PreparedLevel& prepared = Prepared();
    prepared.levelProgressionEventRoutine.Stop();
    prepared.levelProgressionEventRoutine = {};
}

bool IsLevelPrepared() {
    return Prepared().levelLoadedEvent != nullptr;
}

void SetSettingProperty() {
    const auto& services = ServicesManager::Instance();
    if (!services) {
        return;
    }
    Vek::Services::IAnalyticsService& analytics = services->Analytics();
    const auto& preset = services->Quality().ActiveQualityLevel();
    // Without an active preset the property is sent empty instead of being left out.
    analytics.SetProperty("GraphicsQuality", preset ? preset->Name() : std::string());
    const SettingsManager::Settings settings =
        services->Save()
            .GetObject<SettingsManager::Settings>(SettingsManager::settingsSaveKey)
            .value_or(SettingsManager::Settings());
    analytics.SetProperty("FPS", settings.FrameRate());
    analytics.SetProperty("Brightness", settings.Brightness());
    analytics.SetProperty("Contrast", settings.Contrast());
    analytics.SetProperty("Camera sensivity", settings.CameraSensitivity());
    analytics.SetProperty("Steering sensivity", settings.SteeringSensitivity());
    analytics.SetProperty("isSoundEnabled", settings.IsSoundEnabled());
    analytics.SetProperty("isMusicEnabled", settings.IsMusicEnabled());
    analytics.SetProperty("isYaxisInverted", settings.IsYAxisFlipped());
}

void SetProgressionPointsProperty() {
    if (const auto& services = ServicesManager::Instance()) {
        services->Analytics().SetProperty("ProgressionPoints", Level::SinglePlayerState::Instance().LogPoints());
    }
}

void OnAchievementCompleted(AchievementData& achievement) {
    if (AchievementUnlockEvent* unlock = Prepared().achievementUnlockEvent.get()) {
        // The one prepared event serves each unlock of the level; its id is overwritten before
        // every sending.
        unlock->SetAchievementId(std::string(Achievements::SaveKeyOf(achievement.Type())));
        unlock->LogEvent();
    }
}

void Init() {
    SetSettingProperty();
}

}  // namespace Korvane::Analytics::AnalyticsTools
