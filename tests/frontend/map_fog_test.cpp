/*
 * Checks the fog grid of the map, its stored form, the relief mesh and the hours skipped to
 * morning by calling the code directly, with no level launched. A grid holds one byte for each
 * sample, and it is stored as a size header and the samples, zipped and written as Base64 text.
 * MapManager carries that text between its grid and the save keys, and keeps the grid it has when
 * the text is refused.
 */
#include <gtest/gtest.h>

#include "engine/serial/compression.h"
#include "framework/services/save/json_save_keys.h"
#include "frontend/map/cloaking_data.h"
#include "frontend/map/map_manager.h"
#include "frontend/map/map_menu_handler.h"

namespace {

using namespace Engine;
using Korvane::Gui::CloakingData;
using Korvane::Gui::MapManager;
namespace Cloak = Korvane::Gui::Cloak;

/// A stored entry made by hand: the header as given, then `samples` bytes.
std::string StoredEntry(int32_t width, int32_t height, size_t samples) {
    Bytes bytes;
    for (const int32_t value : {width, height}) {
        // The lowest byte goes first, so 3 becomes 3, 0, 0, 0. The cast to unsigned keeps the bit
        // pattern of a negative size: -2 becomes 254, 255, 255, 255.
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> shift));
        }
    }
    // The number of samples is independent of the header, which lets a test store a size and a
    // length that disagree.
    bytes.resize(bytes.size() + samples, Cloak::uncovered);
    return ToBase64(GZip(bytes));
}

int CountOf(const CloakingData& grid, uint8_t value) {
    return static_cast<int>(std::ranges::count(grid.Data(), value));
}

TEST(MapFog, StoresItsSizeLittleEndianAndThenTheSamplesRowByRow) {
    CloakingData grid(Int2(3, 2));
    grid.Set(Int2(0, 0), Cloak::hidden);
    grid.Set(Int2(2, 1), Cloak::uncovered);
    const Bytes stored = GUnzip(FromBase64(grid.Encode()));
    // Two sizes of four bytes each, then six samples. Sample (2, 1) is at 1 * 3 + 2 = 5, the last
    // one.
    const Bytes expected{3, 0, 0, 0, 2, 0, 0, 0, 0, 128, 128, 128, 128, 255};
    EXPECT_EQ(stored, expected);

    const auto loaded = CloakingData::Decode(grid.Encode());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Size(), Int2(3, 2));
    EXPECT_EQ(loaded->Data(), grid.Data());
}

TEST(MapFog, AStoredEntryThatCannotBeTrustedIsRefused) {
    // Each entry is wrong in one respect where possible: the width of 0 has its 0 samples, and the
    // height of -2 has the 6 that a height of 2 would need. In the last case a product kept in 32
    // bits would wrap round to 1, and the 6 samples would seem enough.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"not Base64", "%%%"},
        {"not GZip", ToBase64(AsBytes("plain words"))},
        {"shorter than its header", ToBase64(GZip(Bytes{3, 0, 0}))},
        {"a width of 0", StoredEntry(0, 2, 0)},
        {"a negative height", StoredEntry(3, -2, 6)},
        {"too few samples", StoredEntry(3, 2, 5)},
        {"a size whose product overflows", StoredEntry(0x7fffffff, 0x7fffffff, 6)},
    };
    for (const auto& [what, text] : cases) {
        EXPECT_FALSE(CloakingData::Decode(text)) << what;
    }
    EXPECT_TRUE(CloakingData::Decode(StoredEntry(3, 2, 7))) << "bytes after the samples are ignored";
}

TEST(MapFog, ADamagedEntryKeepsTheGridOfTheLevelAndAGoodOneReplacesIt) {
    Vek::Services::JsonSaveKeys keys;
    MapManager map;
    keys.SetString(MapManager::cloakingSaveKey, StoredEntry(4, 4, 16));
    map.OnAfterLoadFileSave(keys);
    ASSERT_TRUE(map.Cloaking());
    EXPECT_EQ(map.Cloaking()->Size(), Int2(4, 4)) << "a stored size is kept even where it differs from the level";

    // A grid of 9 by 9 needs 81 samples and gets 80, so the entry is refused and the 4 by 4 grid
    // stays.
    keys.SetString(MapManager::cloakingSaveKey, StoredEntry(9, 9, 80));
    map.OnAfterLoadFileSave(keys);
    EXPECT_EQ(map.Cloaking()->Size(), Int2(4, 4));
    EXPECT_EQ(CountOf(*map.Cloaking(), Cloak::uncovered), 16);

    Vek::Services::JsonSaveKeys saved;
    map.OnBeforeSaveFileSave(saved);
    EXPECT_EQ(saved.GetString(MapManager::cloakingSaveKey), map.Cloaking()->Encode());
}

TEST(MapFog, ASaveBeforeTheGridExistsWritesNothing) {
    Vek::Services::JsonSaveKeys keys;
    // The key is filled beforehand, so that writing even an empty text would show.
    keys.SetString(MapManager::cloakingSaveKey, "kept");
    MapManager map;
    map.OnBeforeSaveFileSave(keys);
    EXPECT_EQ(keys.GetString(MapManager::cloakingSaveKey), "kept");
}

TEST(MapFog, CirclesSpanTheirRadiusAndLeaveRowsOfASingleSample) {
    // 220 m on a level 1024 m wide with 449 columns: 448 * 220 / 1024 = 96.25 samples.
    CloakingData wide(Int2(449, 449));
    wide.SetCloaking(Vec2(0.5f), 220.0f / 1024.0f, Cloak::hidden);
    // Column 224 is the middle of 0 to 448. The walk goes left from there while samples are
    // hidden, and the bound keeps the reads inside the grid.
    int left = 224;
    while (left > 0 && wide.Get(Int2(left - 1, 224)) == Cloak::hidden) {
        --left;
    }
    EXPECT_EQ(224 - left, 96);

    CloakingData small(Int2(11, 11));
    small.SetCloaking(Vec2(0.5f), 0.0f, Cloak::hidden);
    EXPECT_EQ(CountOf(small, Cloak::hidden), 0) << "a radius of 0 writes nothing";
    // Radius 2.05 samples around (5, 5): rows 4 to 6 reach 2 columns each side; on rows 3 and 7 the half-width
    // rounds to 0, and a span of one sample is left as it is.
    small.SetCloaking(Vec2(0.5f), 0.205f, Cloak::hidden);
    EXPECT_EQ(small.Get(Int2(5, 3)), Cloak::unexplored);
    EXPECT_EQ(small.Get(Int2(5, 7)), Cloak::unexplored);
    // The half-width on rows 4 and 6 is the root of 2.05² - 1, about 1.79, which rounds to 2. On
    // rows 3 and 7 it is the root of 2.05² - 4, about 0.45.
    EXPECT_EQ(CountOf(small, Cloak::hidden), 3 * 5);
}

TEST(MapFog, RectanglesAndReadsStayInsideTheGrid) {
    CloakingData grid(Int2(8, 6));
    // The rectangle reaches 2 columns and 1 row to each side of sample (0, 0), so columns 0 to 2
    // and rows 0 to 1 remain.
    grid.SetCloaking(Vec2(0.0f, 0.0f), Int2(2, 1), Cloak::uncovered);
    EXPECT_EQ(CountOf(grid, Cloak::uncovered), 3 * 2) << "only the corner's part inside is written";
    grid.SetCloaking(Vec2(-40.0f, 9.0f), Int2(1, 1), Cloak::hidden);
    EXPECT_EQ(grid.Get(Int2(0, 5)), Cloak::hidden);

    EXPECT_EQ(grid.UVToIndex(Vec2(1.0f, 1.0f)), Int2(7, 5));
    // Not a number has to end at index 0 too, since converting it to an integer directly is
    // undefined.
    EXPECT_EQ(grid.UVToIndex(Vec2(-3.0f, std::nanf(""))), Int2(0, 0));
    EXPECT_EQ(grid.UVToIndex(Vec2(0.49f, 0.5f)), Int2(3, 3));
    // An index maps back to the centre of its sample, hence the added half.
    EXPECT_EQ(grid.IndexToUV(Int2(3, 3)), Vec2(3.5f / 8.0f, 3.5f / 6.0f));
}

TEST(MapRelief, HasAGridOfSevenVerticesABlockAndASkirtRoundIt) {
    const Int2 blocks{2, 1};
    const int nx = 15;
    const int nz = 8;
    std::vector<Color32> colors(static_cast<size_t>(nx * nz), Color32{10, 20, 200, 255});
    const MeshData mesh = MapManager::CreateMesh(blocks, colors);
    const size_t grid = static_cast<size_t>(nx * nz);
    // 120 grid vertices and a pair for each of the 46 on the four sides, corners counted twice,
    // make 212.
    EXPECT_EQ(mesh.positions.size(), grid + 2 * 2 * (nx + nz));
    EXPECT_EQ(mesh.indices.size(), static_cast<size_t>(6 * (nx - 1) * (nz - 1) + 6 * 2 * (nx - 1 + nz - 1)));
    EXPECT_NEAR(glm::distance(mesh.positions[grid - 1], Vec3(1.0f)), 0.0f, 1e-6f) << "full alpha is the box's top";
    EXPECT_EQ(mesh.uv0[grid - 1], Vec2(1.0f, 0.0f));
    // The first skirt pair hangs from vertex (0, 0): lowered to 0.8 of the way from -0.05, with its blue dimmed.
    EXPECT_NEAR(mesh.positions[grid].y, -0.05f + 1.05f * 0.8f, 1e-6f);
    EXPECT_EQ(mesh.colors[grid].b, 160);
    EXPECT_NEAR(mesh.positions[grid + 1].y, 1.0f, 1e-6f);
}

TEST(MapMenu, TheNightIsSkippedToSixInTheMorning) {
    using Korvane::Gui::MapMenuHandler;
    // Before six the answer is 6 minus the time, and from six on it is 30 minus the time. Six
    // sharp therefore skips a whole day, not zero hours.
    const struct {
        float dayTime;
        float hours;
    } cases[] = {{22.0f, 8.0f}, {2.5f, 3.5f}, {6.0f, 24.0f}, {5.99f, 0.01f}};
    for (const auto& [dayTime, hours] : cases) {
        EXPECT_NEAR(MapMenuHandler::HoursToMorning(dayTime), hours, 1e-4f) << dayTime;
    }
}

}  // namespace
