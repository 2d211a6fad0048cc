/*
 * The tests exercise preset selection in two ways: directly on the table asset, which turns a GPU
 * name or a memory size into a level index, and through the booted service, which applies a preset
 * to the graphics state, the shared post-process profile and the screen. Tests that need their own
 * table add it before Boot, and add it again after a restart. Index expectations rest on the table
 * order A, B, C, that is 0, 1, 2.
 */
#include "engine/platform/system_info.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "framework/shell/quality/quality_levels_asset.h"
#include "framework/shell/quality/quality_service.h"
#include "framework/shell/quality/resolution.h"
#include "framework/shell/shell_test.h"

namespace {

using namespace Engine;
using namespace Korvane::Services;

class QualityTest : public Testing::ShellTest {
protected:
    /// Every GPU gets "C", unless `rules` says otherwise.
    static void UseTable(const std::string& rules) {
        // The rules are pasted in as the last members of the JSON object, so a caller passes whole
        // key-value pairs without a trailing comma.
        Content::AddFile("QualityLevels.json", R"({"defaultQualityLevelName": "C", "qualityLevels": [
            {"name": "A", "resolutionHeight": 540, "lodBias": 0.5, "renderPipelineAsset": "pipelines/low",
             "postProcessProfile": "pipelines/post_process"},
            {"name": "B", "postProcessProfile": "pipelines/post_process", "bloom": true},
            {"name": "C", "resolutionHeight": 2160}], )" +
                                                   rules + "}");
    }

    static QualityService& Quality() { return Registry().Quality(); }
    // The index counts within the supported presets, a list that gets shorter than the table on a
    // slow device.
    static void Choose(size_t index) { Quality().ApplyQualityLevel(Quality().SupportedQualityLevels()[index]); }
    static std::string Active() { return Quality().ActiveQualityLevel()->Name(); }
};

TEST_F(QualityTest, TheShippedRulesKnowDesktopGpus) {
    const auto table = Assets::Load<QualityLevelsAsset>("QualityLevels");
    const std::pair<const char*, const char*> cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", "Low"},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", "Ultra"},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", "Ultra"},
        {"nvidia geforce GTX 1050 Ti", "High"},
        {"GeForce GT 710", "Medium"},
        {"NVIDIA RTX A2000", "Ultra"},
        {"AMD Radeon RX 6700 XT (navi22, LLVM 15.0.6, DRM 3.49)", "Ultra"},
        {"AMD Radeon RX 580 Series (polaris10)", "High"},
        {"AMD Radeon 780M (radeonsi)", "High"},
        {"AMD Radeon Graphics (renoir, LLVM 15.0.6)", "Medium"},
        {"Mesa Intel(R) Xe Graphics (TGL GT2)", "High"},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "Medium"},
        {"Mesa Intel(R) HD Graphics 4000 (IVB GT2)", "Low"},
        {"Something New", "Medium"},
    };
    // Levels are compared through the preset's name, so the order of the shipped table does not
    // matter here. The strings carry driver versions and chip names beside the model, and those
    // extra digits must not sway the match.
    for (const auto& [gpu, preset] : cases) {
        EXPECT_EQ(table->GetLevelIndexByGpu(gpu), table->GetLevelIndexByName(preset)) << gpu;
    }
}

TEST_F(QualityTest, OnlyTheFirstVendorCountsAndRulesForUnknownPresetsGiveTheDefault) {
    // The pattern splits "Acme X5" into X and 5, which fits the rule for "x" in spite of the case
    // and gives B, index 1. X4 does not meet index 5, and the second Acme entry, which would give
    // A, is not consulted, so the default C, index 2, remains. Z9 and the memory rule do match,
    // but they name a preset that the table lacks, which also ends at C and reports an error.
    UseTable(R"x("qualityByMemory": [{"quality": "Gone", "memory": 100}], "qualityByGpu": [
        {"vendorName": "Acme", "modelPattern": "(?<model_name>[A-Z])(?<model_index>\\d+)",
         "models": [{"quality": "Gone", "name": "z"}, {"quality": "B", "name": "x", "index": 5}]},
        {"vendorName": "Acme", "models": [{"quality": "A"}]}])x");
    const auto table = Assets::Load<QualityLevelsAsset>("QualityLevels");
    EXPECT_EQ(table->GetLevelIndexByGpu("Acme X5"), 1u);
    EXPECT_EQ(table->GetLevelIndexByGpu("Acme X4"), 2u);
    EXPECT_EQ(table->GetLevelIndexByGpu("Acme Z9"), 2u);
    EXPECT_EQ(table->GetLevelIndexByMemory(100), 2u);
    EXPECT_TRUE(TakeError("\"Gone\""));
}

TEST_F(QualityTest, APresetTakesEffectAndSurvivesARestartUnlessTheDeviceIsTooSlowForIt) {
    const std::string rules = R"("qualityByMemory": [{"quality": "B", "memory": 4000}, {"quality": "A", "memory": 0}],
        "slowQualityLevels": ["A"], "maxSlowQualityLevelName": "B")";
    UseTable(rules);
    Boot();
    EXPECT_EQ(Quality().Status(), Vek::Services::ServiceStatus::Initialized);
    EXPECT_EQ(Active(), "B");
    // This is the same profile object that the service changes, so the pointer shows the effect of
    // each later choice without another load.
    const auto profile = Assets::Load<PostProcessProfile>("pipelines/post_process");
    EXPECT_TRUE(profile->bloom->active);
    Choose(0);
    EXPECT_FALSE(profile->bloom->active);
    EXPECT_EQ(Graphics::LodBias(), 0.5f);
    EXPECT_EQ(Graphics::Pipeline()->Path(), "pipelines/low");
    // C is a preset that the memory rules would not pick here, since they gave B above. Finding C
    // after the restart therefore proves that the choice was stored.
    Choose(2);

    SaveAndRestart();
    UseTable(rules);
    Boot();
    EXPECT_EQ(Active(), "C");

    // With 2000 MB the 4000 rule no longer fits and the memory rules give A. A is listed as slow,
    // so presets above B are withdrawn: two remain, the stored C is not among them, and the
    // detected A is used instead.
    SaveAndRestart();
    UseTable(rules);
    SystemInfo::Current().memoryMegabytes = 2000;
    Boot();
    EXPECT_EQ(Quality().SupportedQualityLevels().size(), 2u);
    EXPECT_EQ(Active(), "A");
}

TEST_F(QualityTest, TheResolutionKeepsTheShapeAndReturnsToAllThatTheScreenHas) {
    Screen::SetOffscreenSize({2560, 1440});
    UseTable(R"("qualityByGpu": [])");
    Boot();
    // On a 2560x1440 screen, B has no height of its own and gets 1080 lines, A gets 540 and a
    // width of 540 * 16 / 9 = 960, and C asks for 2160 but is held to the screen's 1440. C comes
    // last to show that the full size is still known after the screen was made smaller.
    const std::pair<size_t, Int2> choices[] = {{1, {1920, 1080}}, {0, {960, 540}}, {2, {2560, 1440}}};
    for (const auto& [index, resolution] : choices) {
        Choose(index);
        EXPECT_EQ(Screen::Resolution(), resolution);
    }
    // The width is cut, not rounded: 100 * 2560 / 1440 = 177.8 becomes 177. A height that no
    // listed resolution reaches gives zeros.
    EXPECT_EQ(Korvane::Display::ResolutionTools::GetResolotionByHeight(100), Int2(177, 100));
    EXPECT_EQ(Korvane::Display::ResolutionTools::GetSupportedResolution(2000), Int2(0, 0));
    Spawn(R"({"ResolutionOptimizer": {"height": 600}})");
    EXPECT_EQ(Screen::Resolution(), Int2(2560, 1440)) << "the only listed one that is high enough";
}

TEST_F(QualityTest, ADamagedTableLeavesOnePlainPreset) {
    // The pattern is not a valid regular expression. One such rule discards the whole table, A, B
    // and C included, yet the boot goes through with a single built-in preset.
    UseTable(R"("qualityByGpu": [{"modelPattern": "(["}])");
    Boot();
    EXPECT_TRUE(TakeError("malformed"));
    ASSERT_EQ(Quality().SupportedQualityLevels().size(), 1u);
    EXPECT_EQ(Quality().ActiveQualityLevel()->LodDistances(), Int4(128));
}

}  // namespace
