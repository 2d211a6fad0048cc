// The table of graphics presets, and the rules that pick one for this device.
#pragma once

#include <span>

#include "framework/shell/quality/quality_level.h"

namespace Korvane::Services {

class QualityLevelsAsset : public Engine::Asset {
public:
    /// Applies to a device whose name contains the vendor's.
    struct GpuQualityLevel {
        struct Model {
            static void Describe(Engine::Type<Model>& type);

            std::string quality;
            std::string name;
            int index = 0;  ///< The lowest model index that it applies to.
        };

        static void Describe(Engine::Type<GpuQualityLevel>& type);

        std::string vendorName;
        std::string modelPattern;  ///< A regular expression with the groups "model_name" and "model_index".
        std::vector<Model> models;
    };

    struct MemoryQualityLevel {
        static void Describe(Engine::Type<MemoryQualityLevel>& type);

        std::string quality;
        int memory = 0;  ///< Megabytes from which it applies.
    };

    static void Describe(Engine::Type<QualityLevelsAsset>& type);

    /// The name of this device's default preset: the lower of what its GPU and its memory allow.
    const std::string& QualityLevel() const;
    const std::string& DefaultQualityLevelName() const { return QualityLevel(); }
    bool IsGpuSlow() const;
    /// Those that this device is offered, from the lowest.
    std::span<const Services::QualityLevel> QualityLevels() const;

    // Indices into the whole table. The first rule that matches wins.
    size_t GetLevelIndexByGpu(std::string_view deviceName) const;
    size_t GetLevelIndexByMemory(int megabytes) const;
    std::optional<size_t> GetLevelIndexByName(std::string_view name) const;

private:
    void Check();
    size_t FallbackIndex() const { return *GetLevelIndexByName(defaultQualityLevelName); }

    std::vector<Services::QualityLevel> qualityLevels;
    std::vector<GpuQualityLevel> qualityByGpu;
    std::vector<MemoryQualityLevel> qualityByMemory;
    std::string maxSlowQualityLevelName;
    std::string defaultQualityLevelName;
    std::vector<std::string> slowQualityLevels;  ///< A device whose default is one of these is slow.

    mutable std::optional<bool> isGpuSlow;
    mutable std::optional<std::string> qualityLevel;
};

}  // namespace Korvane::Services
