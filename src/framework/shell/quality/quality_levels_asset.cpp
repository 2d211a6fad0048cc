/*
 * Picks the default graphics preset for a device and limits the list it is offered. The GPU name
 * and the memory each yield an index into the table, the lower one wins, and the result is cached;
 * the slow flag and the offered list follow from it. This relies on the table running from the
 * lowest preset to the highest. `Check` has to pass before any lookup, since `FallbackIndex`
 * dereferences its result untested.
 */
#include "framework/shell/quality/quality_levels_asset.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/platform/system_info.h"
#include "engine/render/graphics.h"
#include "framework/shell/quality/pattern.h"

namespace Korvane::Services {

using namespace Engine;

namespace {

// Changes ASCII letters only, whatever the locale.
std::string Lowercase(std::string_view text) {
    std::string lower(text);
    for (char& letter : lower) {
        letter = letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
    }
    return lower;
}

// Returns a pointer into `rule.models`, or null. Models are tried in the order listed, so for one
// name the higher indices must come first: with 600 before 500, a captured 650 takes the 600 entry
// and 550 the 500 entry.
const QualityLevelsAsset::GpuQualityLevel::Model* FindModel(const QualityLevelsAsset::GpuQualityLevel& rule,
                                                            std::string_view deviceName) {
    const Pattern pattern(rule.modelPattern);
    const std::string name = Lowercase(pattern.Capture(deviceName, "model_name"));
    const std::string digits = pattern.Capture(deviceName, "model_index");
    int index = 0;
    // A number with other characters after it, such as "65x", counts as 0. An empty or overflowing
    // one also leaves 0, as `from_chars` writes nothing then.
    if (std::from_chars(digits.data(), digits.data() + digits.size(), index).ptr != digits.data() + digits.size()) {
        index = 0;
    }
    const auto model = std::ranges::find_if(
        rule.models, [&](const auto& each) { return Lowercase(each.name) == name && each.index <= index; });
    return model == rule.models.end() ? nullptr : &*model;
}

}  // namespace

void QualityLevelsAsset::GpuQualityLevel::Model::Describe(Type<Model>& type) {
    type.Field("quality", &Model::quality).Field("name", &Model::name).Field("index", &Model::index);
}

void QualityLevelsAsset::GpuQualityLevel::Describe(Type<GpuQualityLevel>& type) {
    type.Field("vendorName", &GpuQualityLevel::vendorName)
        .Field("modelPattern", &GpuQualityLevel::modelPattern)
        .Field("models", &GpuQualityLevel::models);
}

void QualityLevelsAsset::MemoryQualityLevel::Describe(Type<MemoryQualityLevel>& type) {
    type.Field("quality", &MemoryQualityLevel::quality).Field("memory", &MemoryQualityLevel::memory);
}

void QualityLevelsAsset::Describe(Type<QualityLevelsAsset>& type) {
    type.Field("qualityLevels", &QualityLevelsAsset::qualityLevels)
        .Field("qualityByGpu", &QualityLevelsAsset::qualityByGpu)
        .Field("qualityByMemory", &QualityLevelsAsset::qualityByMemory)
        .Field("maxSlowQualityLevelName", &QualityLevelsAsset::maxSlowQualityLevelName)
        .Field("defaultQualityLevelName", &QualityLevelsAsset::defaultQualityLevelName)
        .Field("slowQualityLevels", &QualityLevelsAsset::slowQualityLevels)
        .AfterRead(&QualityLevelsAsset::Check);
}

void QualityLevelsAsset::Check() {
    if (!GetLevelIndexByName(defaultQualityLevelName)) {
        throw DataError("the default preset \"{}\" is not in the table", defaultQualityLevelName);
    }
    for (const GpuQualityLevel& rule : qualityByGpu) {
        // Compiled only so that a malformed pattern fails when the table is read, not later when
        // the GPU is looked up.
        const Pattern mustCompile(rule.modelPattern);
    }
}

const std::string& QualityLevelsAsset::QualityLevel() const {
    if (!qualityLevel) {
        const std::string gpu = Graphics::GpuName();
        const int memory = SystemInfo::Current().memoryMegabytes;
        // With index 3 from the GPU and 1 from the memory, the preset at 1 becomes the default.
        qualityLevel = qualityLevels[std::min(GetLevelIndexByGpu(gpu), GetLevelIndexByMemory(memory))].Name();
        Log::Info("GPU name: {0}, systemMemorySize: {1}, GpuQualityLevel: {2}", gpu, memory, *qualityLevel);
    }
    return *qualityLevel;
}

bool QualityLevelsAsset::IsGpuSlow() const {
    if (!isGpuSlow) {
        // Low memory can make this true as well, since the default preset already depends on both.
        isGpuSlow = std::ranges::find(slowQualityLevels, QualityLevel()) != slowQualityLevels.end();
    }
    return *isGpuSlow;
}

std::span<const QualityLevel> QualityLevelsAsset::QualityLevels() const {
    // If the limit is at index 1, a slow device gets the first two presets. A limit that is not in
    // the table leaves the whole list.
    const std::optional<size_t> last = IsGpuSlow() ? GetLevelIndexByName(maxSlowQualityLevelName) : std::nullopt;
    return std::span(qualityLevels).first(last ? *last + 1 : qualityLevels.size());
}

size_t QualityLevelsAsset::GetLevelIndexByGpu(std::string_view deviceName) const {
    const auto rule = std::ranges::find_if(qualityByGpu, [&](const GpuQualityLevel& each) {
        return Lowercase(deviceName).find(Lowercase(each.vendorName)) != std::string::npos;
    });
    // Only the first rule whose vendor matches is consulted; if none of its models fits, the
    // fallback is used and no later rule is tried.
    const GpuQualityLevel::Model* model = rule == qualityByGpu.end() ? nullptr : FindModel(*rule, deviceName);
    return model ? GetLevelIndexByName(model->quality).value_or(FallbackIndex()) : FallbackIndex();
}

size_t QualityLevelsAsset::GetLevelIndexByMemory(int megabytes) const {
    // Rules must run from the most memory to the least: with 6000 before 3000, a device with 4096
    // takes the second. The other way round, one with 8000 would stop at 3000.
    const auto rule = std::ranges::find_if(qualityByMemory, [&](const auto& each) { return each.memory <= megabytes; });
    if (rule == qualityByMemory.end()) {
        return FallbackIndex();
    }
    const std::optional<size_t> index = GetLevelIndexByName(rule->quality);
    if (!index) {
        Log::Error("a memory rule names the graphics preset \"{}\", which is not in the table", rule->quality);
    }
    return index.value_or(FallbackIndex());
}

std::optional<size_t> QualityLevelsAsset::GetLevelIndexByName(std::string_view name) const {
    const auto found = std::ranges::find(qualityLevels, name, &Services::QualityLevel::Name);
    return found == qualityLevels.end() ? std::nullopt : std::optional<size_t>(found - qualityLevels.begin());
}

}  // namespace Korvane::Services
