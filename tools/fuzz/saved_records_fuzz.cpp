// The records that the game keeps as JSON text inside its saved keys: trucks, levels, objectives, logs, hints,
// achievements, statistics and settings. The input's first byte picks the record. What reads is written, and
// what was written reads back to the same text.
#include "engine/core/log.h"
#include "framework/shell/settings/settings_manager.h"
#include "fuzz_target.h"
#include "levels/challenges/destination_order.h"
#include "levels/challenges/event_locator.h"
#include "levels/challenges/hint_steps.h"
#include "levels/core/level_configuration.h"
#include "levels/core/truck_state.h"
#include "levels/locators/log_scavenge_manager.h"
#include "levels/locators/manual_logs_manager.h"
#include "levels/objectives/objectives.h"
#include "progress/achievements.h"
#include "progress/analytics/event_stats.h"

namespace {

using namespace Korvane;

// Reads JSON text into one of a fixed list of record types and checks that saving it is stable.
// The first input byte becomes an index into the list, and ReadTwice then reads, writes, reads and
// writes again. It compares the two written texts, not the input, so input that is merely spelled
// differently from the saved form passes. The seeds come from the same list, so their tags match
// the indices that reading uses.
template <class Record>
void ReadTwice(std::string_view text) {
    Record record;
    Engine::ReadSaved(text, record);
    const std::string written = Engine::WriteSaved(record);
    Record again;
    Engine::ReadSaved(written, again);
    if (Engine::WriteSaved(again) != written) {
        __builtin_trap();
    }
}

template <class Record>
Engine::Bytes Sample(std::uint8_t kind) {
    // A default-constructed record is enough for a seed: its saved text shows the fuzzer the
    // record's own form.
    const std::string text = Engine::WriteSaved(Record());
    Engine::Bytes bytes{kind};
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

// A type's position in the list is its tag. Inserting or reordering types changes which record an
// existing corpus file reaches, and a new length also changes the remainder taken of larger bytes.
template <class... Records>
struct Kinds {
    static constexpr std::uint8_t count = sizeof...(Records);

    static void Read(std::uint8_t kind, std::string_view text) {
        // The fold below runs left to right and raises the index once per type, so exactly one
        // type matches a kind below count, and none matches a larger one.
        std::uint8_t index = 0;
        ((index++ == kind ? ReadTwice<Records>(text) : void()), ...);
    }

    static std::vector<Engine::Bytes> Samples() {
        std::uint8_t index = 0;
        // A braced list is evaluated in order, so the tags run 0, 1, 2 along with the types.
        return {Sample<Records>(index++)...};
    }
};

using Records =
    Kinds<Level::TrucksState, Level::SinglePlayerConfiguration::State, Level::ChallengeConfiguration::State,
          Level::LevelMainObjectivesState, Level::LevelBonusObjectivesState,
          Level::ManualLogsManager::ManualLogsStateWrapper,
          Tools::SerializableArray<Level::LogScavengeManager::SaveData>, Level::Locator::OrderStep::StateWrapper,
          Level::Locator::DestinationOrder::StateWrapper, Level::Locator::EventLocator::StateWrapper,
          Level::Hints::HintStep::StateWrapper, Achievements::AchievementData::AchievementState,
          Achievements::AchievementsStats::LumberMillData, Achievements::AchievementsStats::LevelAchievementStats,
          EventStats::LevelsStats, SettingsManager::Settings>;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* count, char*** arguments) {
    Engine::Log::SetSink([](Engine::Log::Level, std::string_view) {});
    Fuzz::PlantSeeds(*count, *arguments, Records::Samples());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    // With 16 types, a first byte of 18 gives 2, the challenge configuration's state. An input of
    // one byte reads empty text.
    return Fuzz::Expect([&] { Records::Read(data[0] % Records::count, Fuzz::AsText(data + 1, size - 1)); });
}
