/*
 * Keeps an array of saved entries parallel to the list of piles, and refills empty piles in a
 * repeating routine. The first frame sizes the array, subscribes to the save service and starts
 * the routine; the first load then either spreads bundles for a new game or restores the stored
 * entries. From then on the piles hold the current state, and each save rebuilds the array from
 * them. A pile is known in the save only by its position in the list, so reordering the list would
 * hand stored states to the wrong piles.
 */
#include "levels/locators/log_scavenge_manager.h"

#include "engine/math/random.h"
#include "engine/ui/text/format.h"
#include "framework/services/services_manager.h"
#include "levels/core/level_manager.h"
#include "levels/ports.h"
#include "terrain/environment/audio_manager.h"

namespace Korvane::Level {

using namespace Engine;
using Vek::Services::ISaveKeys;
using Vek::Services::Localize;
using Vek::Services::ServicesManager;

namespace {

/// A level whose play time is above this is in progress.
constexpr float inProgressTime = 1e-4f;

/// A stored type that names no kind of log, as a damaged record may, counts as an empty pile.
Physics::Trucks::LogsType Checked(Physics::Trucks::LogsType logsType) {
    // NONE itself is accepted and is the highest valid number, so this relies on it being the last
    // enumerator. Both -1 and NONE + 1 come back as NONE.
    const auto value = static_cast<int>(logsType);
    return value >= 0 && value <= static_cast<int>(Physics::Trucks::LogsType::NONE) ? logsType
                                                                                    : Physics::Trucks::LogsType::NONE;
}

}  // namespace

void LogScavengeManager::SaveData::Describe(Type<SaveData>& type) {
    type.Field("t", &SaveData::t).Field("e", &SaveData::e);
}

void LogScavengeManager::Describe(Type<LogScavengeManager>& type) {
    type.Field("scavenges", &LogScavengeManager::scavenges)
        .Field("maxFullScavenges", &LogScavengeManager::maxFullScavenges)
        .Field("maxFullScavengesHard", &LogScavengeManager::maxFullScavengesHard)
        .Field("successAudioClip", &LogScavengeManager::successAudioClip);
}

std::string LogScavengeManager::SaveKey() const {
    // The scene name is part of the key, so each scene keeps its own record.
    return CurrentSceneName() + "LogsScavenge";
}

std::vector<Locator::AttachedLogScavenge*> LogScavengeManager::Scavenges() const {
    std::vector<AttachedLogScavenge*> live;
    for (const Ref<AttachedLogScavenge>& pile : scavenges) {
        // Destroyed piles are left out. Once one is gone, an index into this result no longer
        // matches an index into scavenges or the saved array.
        if (pile) {
            live.push_back(pile.Get());
        }
    }
    return live;
}

int LogScavengeManager::MaxFullScavenges() const {
    return IsCurrentLevelHard() ? maxFullScavengesHard : maxFullScavenges;
}

void LogScavengeManager::OnFirstFrame() {
    if (scavenges.empty()) {
        return;
    }
    // Sized before the load handler is added, because DistributeNewGame takes the number of piles
    // from this length and would fill nothing with an empty array.
    logs = Korvane::Tools::SerializableArray<SaveData>(static_cast<int>(scavenges.size()));
    if (const auto& services = ServicesManager::Instance()) {
        services->CloudSave().OnBeforeSave().Add(this, &LogScavengeManager::OnBeforeSave);
        services->CloudSave().OnAfterLoad().Add(this, &LogScavengeManager::OnAfterLoad);
    }
    StartRoutine(UpdateScavengeRoutine());
}

void LogScavengeManager::OnRelease() {
    if (const auto& services = ServicesManager::Instance()) {
        services->CloudSave().OnAfterLoad().RemoveOwnedBy(this);
        services->CloudSave().OnBeforeSave().RemoveOwnedBy(this);
    }
}

void LogScavengeManager::OnAfterLoad(ISaveKeys& save) {
    // The store may be read again later in the scene; the level is set up from it once.
    if (std::exchange(loaded, true)) {
        return;
    }
    // The play time decides, not the presence of a record: a level that has not been played is
    // distributed anew even if something is stored for it.
    if (CurrentPlayTime() <= inProgressTime) {
        DistributeNewGame();
        return;
    }
    // One entry per pile whatever was stored: a missing or short list leaves the rest empty and unexplored, and
    // entries past the piles are dropped, so every later save still covers every pile.
    logs = Korvane::Tools::SerializableArray<SaveData>(static_cast<int>(scavenges.size()));
    const std::optional<Korvane::Tools::SerializableArray<SaveData>> stored =
        save.GetObject<Korvane::Tools::SerializableArray<SaveData>>(SaveKey());
    // With five piles and three stored entries the first three are restored; with seven stored
    // entries only five are read. No record gives zero, and the array keeps its defaults.
    const int count = stored ? std::min(stored->Length(), logs.Length()) : 0;
    for (int index = 0; index < count; ++index) {
        SaveData entry = (*stored)[index];
        entry.t = Checked(entry.t);
        logs[index] = entry;
        if (AttachedLogScavenge* pile = scavenges[static_cast<std::size_t>(index)].Get()) {
            pile->RestoreLogsType(entry.GetLogsType());
            pile->SetIsExplored(entry.Explored());
            pile->TryExplore();
        }
    }
}

void LogScavengeManager::DistributeNewGame() {
    const int piles = logs.Length();
    // Limited to the number of piles, or the loop below would run out of empty entries and never
    // end.
    const int filled = std::min(piles, MaxFullScavenges());
    for (int chosen = 0; chosen < filled;) {
        const int index = Random().Range(0, piles);
        // A draw that hits a filled entry is repeated without being counted, so exactly the wanted
        // number of different piles is filled. The upper bound of Range is left out, so the type
        // below is 0, 1 or 2.
        if (logs[index].t == LogsType::NONE) {
            logs[index] = {static_cast<LogsType>(Random().Range(0, 3)), 0};
            ++chosen;
        }
    }
    for (int index = 0; index < piles; ++index) {
        // Piles that were not chosen are initialised as well, with the default NONE and
        // unexplored.
        if (AttachedLogScavenge* pile = scavenges[static_cast<std::size_t>(index)].Get()) {
            pile->Init(logs[index].GetLogsType(), logs[index].Explored(), true);
        }
    }
}

void LogScavengeManager::OnBeforeSave(ISaveKeys& save) {
    // After a reset of the level's saves nothing is written, or this save would store a record
    // again.
    if (const LevelConfiguration* level = CurrentLevel(); level && level->IsSavesReset()) {
        return;
    }
    logs = Korvane::Tools::SerializableArray<SaveData>(static_cast<int>(scavenges.size()));
    for (int index = 0; index < logs.Length(); ++index) {
        // A destroyed pile leaves a default entry in its place, so the piles after it keep their
        // positions in the record.
        if (const AttachedLogScavenge* pile = scavenges[static_cast<std::size_t>(index)].Get()) {
            logs[index] = {pile->GetLogsType(), static_cast<std::uint8_t>(pile->IsExplored() ? 1 : 0)};
        }
    }
    save.SetObject(SaveKey(), logs);
}

Routine LogScavengeManager::UpdateScavengeRoutine() {
    while (true) {
        UpdateScavenge();
        co_await GameSeconds(refillInterval);
    }
}

void LogScavengeManager::UpdateScavenge() {
    const std::vector<AttachedLogScavenge*> piles = Scavenges();
    const auto count = static_cast<int>(piles.size());
    const auto emptyCount = static_cast<int>(std::ranges::count_if(piles, &AttachedLogScavenge::IsEmpty));
    // At least one pile stays empty where there are two or more: three piles with a maximum of 3
    // give a cap of 2, five piles give 3. A single pile gives max(1, 2) - 1 = 1 and can still be
    // refilled.
    const int cap = std::min(std::max(count, 2) - 1, MaxFullScavenges());
    for (AttachedLogScavenge* pile : piles) {
        if (!pile->IsEmpty()) {
            pile->CheckScavengedLogs();
        }
    }
    // Both numbers date from before the checks. If three piles were full at a cap of 3 and one was
    // emptied just now, its place is filled in the next round at the earliest.
    if (emptyCount < 1 || count - emptyCount >= cap) {
        return;
    }
    std::vector<AttachedLogScavenge*> empty;
    // Gathered after the checks, so this list can be longer than emptyCount. With one empty pile
    // counted and two found here, the draw covers only the first of them.
    std::ranges::copy_if(piles, std::back_inserter(empty), &AttachedLogScavenge::IsEmpty);
    if (empty.empty()) {
        return;
    }
    // The count above was taken before the checks; a pile that they emptied may be picked too.
    const int pick = Random().Range(0, std::min(emptyCount, static_cast<int>(empty.size())));
    AttachedLogScavenge& pile = *empty[static_cast<std::size_t>(pick)];
    // Refills are short or medium, never long.
    const auto logsType = static_cast<LogsType>(Random().Range(0, 2));
    pile.SetLogsType(logsType);
    // A pile that has not been explored is refilled without a message or a sound.
    if (pile.IsExplored()) {
        Ports::ShowQueuedInfo(Format(Localize("game_logs_scavenge_spawned"), Localize(GetLogsStringId(logsType))));
        if (const auto& audio = Audio::AudioManager::Instance()) {
            audio->PlayGameSound(successAudioClip);
        }
    }
}

}  // namespace Korvane::Level
