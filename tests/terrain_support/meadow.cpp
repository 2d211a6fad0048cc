/*
 * Builds a landscape for tests from formulas over world coordinates, and takes pictures of it.
 * Each block samples the same height, dirt and mud formulas at its own texels, so neighbours meet
 * without seams. The camera is set up with drawing off, and pictures are drawn on request.
 */
#include "terrain_support/meadow.h"

#include "render_support/render_test.h"
#include "terrain_support/test_level.h"

namespace Korvane::GameTerrain::Meadow {
namespace {

// Flat up to 18 m either side of x = 10; from there the hills grow in over 22 m and add between
// 0.5 and 9.5 m.
float HeightAt(Vec2 place) {
    const float hills = Engine::SmoothStep(0.0f, 1.0f, (std::abs(place.x - 10.0f) - 18.0f) / 22.0f);
    return height +
           hills * (5.0f + 3.0f * std::sin(place.y * 0.11f) + 1.5f * std::sin(place.x * 0.23f + place.y * 0.17f));
}

/// 128 where `inside` is 0, and all or nothing `reach` metres to either side.
std::uint8_t Ramp(float inside, float reach) {
    // The clamp keeps the cast within a byte. With `inside` 0.6 and `reach` 1.2 the share is 0.75,
    // giving 191.
    return static_cast<std::uint8_t>(255.0f * Engine::Clamp01(0.5f + 0.5f * inside / reach));
}

TerrainBlock BlockAt(Vec2 corner, std::span<const std::shared_ptr<Engine::Texture>> layers) {
    TerrainBlock block;
    block.grassMaterial = block.dirtMaterial = {.wheelTrack = 1.0f, .isExtrudable = true};
    block.overlayMaterial = {.isGameAsphalt = true};
    block.grass = layers[0];
    block.dirt = layers[1];

    Engine::Image base(32, 32);
    for (int z = 0; z < base.height; ++z) {
        for (int x = 0; x < base.width; ++x) {
            // 24 steps span the 16 m of a block, so texel 24 is the same place as texel 0 of the
            // next block. Texels past 24 repeat the edge.
            const Vec2 place = corner + Vec2(std::min(x, 24), std::min(z, 24)) * (16.0f / 24.0f);
            // Positive inside an ellipse around the world's origin, 13 m long in x and 13 / 0.7 =
            // 18.6 m in z.
            const float inMud = 13.0f - glm::length(place * Vec2(1.0f, 0.7f));
            // Dirt covers a track along x = 0, a wider one along x = 24, and the whole mud hole.
            const float inDirt = std::max({2.4f - std::abs(place.x), 4.0f - std::abs(place.x - 24.0f), inMud});
            // A byte covers 0 to 16 m; heights outside that range would not survive the cast.
            const auto heightByte = static_cast<std::uint8_t>(std::lround(HeightAt(place) / 16.0f * 255.0f));
            base.At(x, z) = Color32(BaseMapTexel(heightByte, Ramp(inDirt, 1.2f), Ramp(inMud - 1.0f, 4.0f) * 0.8f, 0));
        }
    }
    block.SetBaseMap(base);

    // Only the column of blocks from x = 16 to 32 gets asphalt. Its strip is centred at x = 24, on
    // the wider dirt track, and is the same in each row, so it runs on along z.
    if (corner.x == 16.0f) {
        Engine::Image overlay(16, 16);
        for (int texel = 0; texel < 16 * 16; ++texel) {
            const float fromMiddle = std::abs(static_cast<float>(texel % 16) / 15.0f * 16.0f - 8.0f);
            overlay.pixels[texel] = Color32(OverlayMapTexel(Ramp(3.2f - fromMiddle, 1.0f), 0, 0));
        }
        block.SetOverlayMap(overlay);
        block.overlay = layers[2];
    }
    return block;
}

}  // namespace

TerrainBlocks Blocks(int blocksPerSide) {
    const auto layers = TestLayers();
    TerrainBlocks blocks(Int2{blocksPerSide});
    for (const Int2& index : blocks.Indices()) {
        blocks[index] = BlockAt(origin + Vec2(index) * 16.0f, layers);
    }
    return blocks;
}

Engine::Camera& AddCamera() {
    Engine::Graphics::OpenOffscreen({960, 540});
    // Keeps ordinary frames from being drawn; `Shot` still gets its picture.
    Engine::Graphics::SetDrawing(false);
    Testing::AddDaylight();
    auto& camera = Engine::Object::Create("Camera").Add<Engine::Camera>();
    camera.fieldOfView = 45.0f;
    return camera;
}

Engine::Image Shot(Engine::Camera& camera, const Vec3& position, const Vec3& lookAt, std::string_view name) {
    // The position has to be set first, because the direction of `LookAt` depends on it.
    camera.Owner().SetPosition(position);
    camera.Owner().LookAt(lookAt);
    Engine::Image image = Engine::Graphics::Screenshot();
    Testing::SaveShot(image, name);
    return image;
}

}  // namespace Korvane::GameTerrain::Meadow
