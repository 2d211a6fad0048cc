#include "progress/achievements_manager.h"

#include "framework/services/services_manager.h"

namespace Korvane::Achievements {

using namespace Engine;
using Vek::Services::ServicesManager;

namespace {

constexpr std::pair<std::string_view, AchievementType> challengeAchievements[] = {
    {"chlg_crash", AchievementType::CHALLENGE_CRASH},     {"chlg_hill", AchievementType::CHALLENGE_HILL},
    {"chlg_parking", AchievementType::CHALLENGE_PARKING}, {"chlg_river", AchievementType::CHALLENGE_RIVER},
    {"chlg_road", AchievementType::CHALLENGE_ROAD},       {"chlg_sands", AchievementType::CHALLENGE_SANDS},
    {"chlg_swamp", AchievementType::CHALLENGE_SWAMP},     {"chlg_village", AchievementType::CHALLENGE_VILLAGE},
    {"chlg_vulkan", AchievementType::CHALLENGE_VULKAN},   {"chlg_dlc3_01", AchievementType::CHALLENGE_DLC3_01},
    {"chlg_dlc3_02", AchievementType::CHALLENGE_DLC3_02},
};

template <class Lambda>
Handler<ISaveKeys&> SaveHandler(const Referent& owner, Lambda lambda) {
    return {&owner, std::move(lambda)};
}

}  // namespace

void HookToProgress(const Referent& owner, const AchievementRecordList& records, AchievementsStats* stats) {
    const auto& services = ServicesManager::Instance();
    if (!services) {
        return;
    }
    Vek::Services::ICloudSaveService& store = services->CloudSave();
    // The handlers belong to the owner, so that its release takes them all away.
    if (stats) {
        store.OnAfterLoad().Add(SaveHandler(owner, [stats](ISaveKeys& save) { stats->OnAfterLoad(save); }));
        store.OnBeforeSave().Add(SaveHandler(owner, [stats](ISaveKeys& save) { stats->OnBeforeSave(save); }));
    }
    for (const auto& record : records) {
        if (record) {
            AchievementData* data = record.get();
            store.OnAfterLoad().Add(SaveHandler(owner, [data](ISaveKeys& save) { data->OnAfterLoad(save); }));
            store.OnBeforeSave().Add(SaveHandler(owner, [data](ISaveKeys& save) { data->OnBeforeSave(save); }));
        }
    }
}

void UnhookFromProgress(const Referent& owner) {
    if (const auto& services = ServicesManager::Instance()) {
        services->CloudSave().OnAfterLoad().RemoveOwnedBy(&owner);
        services->CloudSave().OnBeforeSave().RemoveOwnedBy(&owner);
    }
}

const AchievementRecordList* SceneAchievements() {
    if (const auto& level = AchievementsManager::Instance()) {
        return &level->Achievements();
    }
    if (const auto& menu = MainMenuAchievementsManager::Instance()) {
        return &menu->Achievements();
    }
    return nullptr;
}

// The level's manager

void AchievementsManager::Describe(Type<AchievementsManager>& type) {
    type.Field("achievements", &AchievementsManager::achievements)
        .Field("achievementsStats", &AchievementsManager::achievementsStats);
}

void AchievementsManager::OnInit() {
    for (const auto& record : achievements) {
        if (record) {
            achievementsDict[record->Type()] = record;
        }
    }
    HookToProgress(*this, achievements, achievementsStats.get());
}

void AchievementsManager::OnRelease() {
    UnhookFromProgress(*this);
    for (const auto& record : achievements) {
        if (record) {
            record->Release();
        }
    }
}

AchievementData* AchievementsManager::Find(AchievementType kind) const {
    const auto found = achievementsDict.find(kind);
    return found == achievementsDict.end() ? nullptr : found->second.get();
}

float AchievementsManager::GetValue(AchievementType kind) const {
    const AchievementData* record = Find(kind);
    return record ? record->Value() : 0.0f;
}

void AchievementsManager::AddOnAchievementCompleted(const Handler& handler) {
    for (const auto& [kind, record] : achievementsDict) {
        record->OnAchievementCompleted.Add(handler);
    }
}

void AchievementsManager::RemoveOnAchievementCompleted(const Handler& handler) {
    for (const auto& [kind, record] : achievementsDict) {
        record->OnAchievementCompleted.Remove(handler);
    }
}

void AchievementsManager::OnChallengeCompleted(std::string_view challengeName, bool allBonusObjectivesCompleted) {
    if (!allBonusObjectivesCompleted) {
        return;
    }
    for (const auto& [name, kind] : challengeAchievements) {
        if (name == challengeName) {
            CompleteAchievement(kind);
        }
    }
}

void AchievementsManager::CompleteAchievement(AchievementType kind) {
    if (AchievementData* record = Find(kind); record && !record->IsCompleted()) {
        record->Complete();
    }
}

// The main menu's companion

void MainMenuAchievementsManager::Describe(Type<MainMenuAchievementsManager>& type) {
    type.Field("achievementsStats", &MainMenuAchievementsManager::achievementsStats)
        .Field("achievements", &MainMenuAchievementsManager::achievements);
}

void MainMenuAchievementsManager::OnInit() {
    HookToProgress(*this, achievements, achievementsStats.get());
    if (const auto& services = ServicesManager::Instance()) {
        services->CloudSave().OnConflictResolved().Add(this, &MainMenuAchievementsManager::OnConflictResolved);
    }
}

void MainMenuAchievementsManager::OnRelease() {
    UnhookFromProgress(*this);
    if (const auto& services = ServicesManager::Instance()) {
        services->CloudSave().OnConflictResolved().RemoveOwnedBy(this);
    }
}

void MainMenuAchievementsManager::OnConflictResolved() {
    for (const auto& record : achievements) {
        if (record) {
            record->ResetState();
        }
    }
}

void MainMenuAchievementsManager::ResetLevelStats(std::string_view levelName) {
    if (achievementsStats) {
        if (AchievementsStats::LevelAchievementStats* stats = achievementsStats->GetStats(levelName)) {
            stats->Reset();
        }
    }
}

}  // namespace Korvane::Achievements
