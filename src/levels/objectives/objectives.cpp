/*
 * Registers the fields of the objective configurations and of the stored value records with the
 * engine's type description, and holds the few operations of the main and bonus sets that are not
 * templates. The records register their values but not `isDirty`, which only tells `OnBeforeSave`
 * whether to write. A completion time passes from the main set into its record, which must have
 * been loaded by then.
 */
#include "levels/objectives/objectives.h"

#include "framework/services/services_manager.h"

namespace Korvane::Level {

using Engine::Type;

// With the defaults of -1 and 1, the starting value 0 is in process, 1 completes and -1 fails.
void SubObjectiveConfiguration::Describe(Type<SubObjectiveConfiguration>& type) {
    type.Field("failValue", &SubObjectiveConfiguration::failValue)
        .Field("completeValue", &SubObjectiveConfiguration::completeValue);
}

void ObjectiveConfiguration::Describe(Type<ObjectiveConfiguration>& type) {
    type.Field("descriptionId", &ObjectiveConfiguration::descriptionId)
        .Field("subObjectives", &ObjectiveConfiguration::subObjectives);
}

void LevelMainObjectiveConfiguration::Describe(Type<LevelMainObjectiveConfiguration>& type) {
    type.Base<ObjectiveConfiguration>();
}

void LevelBonusObjectiveConfiguration::Describe(Engine::Type<LevelBonusObjectiveConfiguration>& type) {
    type.Base<ObjectiveConfiguration>().Field("type", &LevelBonusObjectiveConfiguration::type);
}

// The localised text is itself the format string, hence `fmt::runtime`: placeholders that do not
// fit the arguments throw while running. Types in the default case skip formatting, so braces in
// their text stay as they are.
std::string LevelBonusObjectiveConfiguration::DescriptionText() const {
    const auto localize = [](std::string_view id) { return Vek::Services::Localize(id); };
    std::string text = localize(descriptionId);
    switch (type) {
        case ObjectiveType::Night: {
            // Half-way between five and seven o'clock.
            constexpr float hour = (5.0f + 7.0f) / 2.0f;
            // Truncation splits the hour: 6.0 gives 6 and minute 0, where 6.5 would give 6 and 30.
            const int wholeHour = static_cast<int>(hour);
            const int minute = static_cast<int>((hour - static_cast<float>(wholeHour)) * 60.0f);
            return fmt::format(fmt::runtime(text), wholeHour, minute);
        }
        case ObjectiveType::Timer:
            return fmt::format(fmt::runtime(text), 6);
        // The inserted name is a text id too, so it is localised before it goes in.
        case ObjectiveType::TrailerVagon:
            return fmt::format(fmt::runtime(text), localize("assets_trailer_vagon"));
        case ObjectiveType::RescueUral:
            return fmt::format(fmt::runtime(text), localize("assets_ural4320"));
        case ObjectiveType::DeliverUaz:
            return fmt::format(fmt::runtime(text), localize("assets_uaz469"));
        case ObjectiveType::DoubleUaz:
            return fmt::format(fmt::runtime(text), localize("assets_uaz469_roof"));
        default:
            return text;
    }
}

void SubObjectivesState::Describe(Type<SubObjectivesState>& type) {
    type.Field("values", &SubObjectivesState::values);
}

void ObjectivesState::Describe(Type<ObjectivesState>& type) {
    type.Field("values", &ObjectivesState::values);
}

void LevelMainObjectivesState::Describe(Type<LevelMainObjectivesState>& type) {
    type.Base<ObjectivesState>().Field("time", &LevelMainObjectivesState::time);
}

// An unchanged time leaves the record clean, which spares a write at the next save.
void LevelMainObjectivesState::SetCompletedTime(float value) {
    if (time != value) {
        time = value;
        SetDirty();
    }
}

void LevelBonusObjectivesState::Describe(Type<LevelBonusObjectivesState>& type) {
    type.Base<ObjectivesState>();
}

// `state` is not registered; `OnAfterLoad` fills it from the save under `saveKey`.
void LevelMainObjectives::Describe(Type<LevelMainObjectives>& type) {
    type.Base<Objectives>().Field("descriptionID", &LevelMainObjectives::descriptionID);
}

void LevelMainObjectives::SetCompletedTime(float value) {
    // Reading the time before the load gives 0, but writing it throws, as there is no record to
    // keep it.
    if (!state) {
        throw Engine::Error("the objectives \"{}\" are used before they are loaded", saveKey);
    }
    state->SetCompletedTime(value);
}

void LevelBonusObjectives::Describe(Type<LevelBonusObjectives>& type) {
    type.Base<Objectives>();
}

// For configured types Night, Timer, asking for Timer gives 1. The overloads by type pass a -1 on
// into the handle, so check `IsExist` before using it: its `Configuration` would throw.
int LevelBonusObjectives::GetObjectiveIndex(ObjectiveType type) const {
    const auto found = std::ranges::find(configurations, type, &LevelBonusObjectiveConfiguration::type);
    return found == configurations.end() ? -1 : static_cast<int>(found - configurations.begin());
}

}  // namespace Korvane::Level
