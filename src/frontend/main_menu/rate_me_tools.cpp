/*
 * Combines two kinds of state: the start count, the reject count and the rated mark go through the
 * cloud save service, while the run flags sit in one per-run record. The show tests read both
 * kinds and change neither, so callers must report a shown or refused prompt through the setters,
 * or the tests keep passing.
 */
#include "frontend/main_menu/rate_me_tools.h"

#include "engine/core/per_run.h"
#include "engine/platform/build_settings.h"
#include "engine/platform/services/url.h"
#include "framework/services/services_manager.h"

namespace Korvane::Gui::RateMeTools {

namespace {

using Vek::Services::ServicesManager;

struct RunFlags {
    bool isStartCounted = false;
    bool isBackToMainMenu = false;
    bool isShowedInThisSession = false;
    bool isChallengeRateMeShowed = false;
};

RunFlags& Flags() {
    return Engine::PerRun<RunFlags>();
}

Vek::Services::ICloudSaveService& Progress() {
    return ServicesManager::Instance()->CloudSave();
}

}  // namespace

int GameStartCount() {
    return Progress().GetInt(gameStartCountKey, 0);
}

void SetGameStartCount(int value) {
    // The exchange marks the run as counted and hands back the old mark in one step, so a later
    // call leaves before it writes, whatever its value.
    if (std::exchange(Flags().isStartCounted, true)) {
        return;
    }
    Progress().SetInt(gameStartCountKey, value);
    Progress().Save();
}

int RejectCount() {
    return Progress().GetInt(rejectCountKey, 0);
}

void SetRejectCount(int value) {
    Progress().SetInt(rejectCountKey, value);
    Progress().Save();
}

bool IsRated() {
    return Progress().GetBool(ratedKey, false);
}

void SetRated(bool value) {
    Progress().SetBool(ratedKey, value);
    Progress().Save();
}

bool IsCanShowRateMe() {
    // Reject counts 0 and 1 pass, 2 stops the prompt.
    return !IsRated() && RejectCount() < rejectLimit && !IsShowedInThisSession();
}

bool IsMainMenuRateMe() {
    // Counts 3 and 6 leave no remainder and pass, 4 leaves 1 and fails; 0 would pass too.
    return IsCanShowRateMe() && IsBackToMainMenu() && GameStartCount() % startsForShow == 0;
}

bool IsBackToMainMenu() {
    return Flags().isBackToMainMenu;
}

void SetBackToMainMenu(bool value) {
    Flags().isBackToMainMenu = value;
}

bool IsShowedInThisSession() {
    return Flags().isShowedInThisSession;
}

void SetShowedInThisSession(bool value) {
    Flags().isShowedInThisSession = value;
}

bool IsChallengeRateMeShowed() {
    return Flags().isChallengeRateMeShowed;
}

void SetChallengeRateMeShowed(bool value) {
    Flags().isChallengeRateMeShowed = value;
}

void ShowGameDatails() {
    Engine::OpenUrl("market://details?id=" + std::string(Engine::BuildSettings::identifier));
}

}  // namespace Korvane::Gui::RateMeTools
