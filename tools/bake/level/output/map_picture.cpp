// The map's relief, baked as a picture of one texel for each of its vertices: the colour of the ground there, and in
// alpha its height as a share of the level's height range. Roads are drawn a little wider than they are, since the
// relief has a vertex only every 2.3 m.
#include "bake/level/output/output.h"
#include "terrain/blocks/terrain_tools.h"

namespace Bake::Levels {
namespace {

constexpr int samplesPerBlock = 7;
constexpr Color woods{0.25f, 0.34f, 0.2f};
constexpr Color dirtRoad{0.86f, 0.68f, 0.38f};
constexpr Color asphaltRoad{0.62f, 0.62f, 0.6f};
constexpr Color shallowWater{0.3f, 0.55f, 0.66f};
constexpr Color deepWater{0.14f, 0.3f, 0.46f};

/// Metres beyond a road's edge that still count as road on the map.
constexpr float roadWidening = 1.4f;

Color GroundAt(const Level& level, Vec2 place) {
    const Land& land = level.land;
    const float depth = land.WaterDepthAt(place);
    if (depth > 0.05f) {
        return Lerp(shallowWater, deepWater, SmoothStep(0.1f, 2.0f, depth));
    }
    const Ground& colors = level.recipe.ground;
    Color ground = Lerp(colors.mapOpen, colors.mapBare,
                        SmoothStep(0.3f, 0.8f, std::max(land.dirt.At(place), land.rock.At(place))));
    ground = Lerp(ground, woods, SmoothStep(0.1f, 0.6f, level.flora.shade.At(place)));
    ground = Lerp(ground, dirtRoad, SmoothStep(roadWidening, -0.5f, land.toRoad.At(place)));
    return Lerp(ground, asphaltRoad, SmoothStep(roadWidening, -0.5f, land.toAsphalt.At(place)));
}

/// Water shows its surface, so that a lake reads as flat.
float SurfaceAt(const Land& land, Vec2 place) {
    return land.WaterDepthAt(place) > 0.05f ? land.waterSurface.At(place) : land.height.At(place);
}

}  // namespace

Int2 MapVertexCount(const Level& level) {
    const Int2 blocks = Int2(level.land.size) / Korvane::GameTerrain::TerrainTools::blockSize;
    return blocks * samplesPerBlock + Int2(1);
}

float MapHeightRange(const Level& level) {
    float highest = 1.0f;
    const Int2 count = MapVertexCount(level);
    for (int j = 0; j < count.y; ++j) {
        for (int i = 0; i < count.x; ++i) {
            const Vec2 share = Vec2(i, j) / Vec2(count - Int2(1));
            highest = std::max(highest, SurfaceAt(level.land, (share - 0.5f) * level.land.size));
        }
    }
    return std::ceil(highest * 1.05f);
}

Image MakeMapPicture(const Level& level) {
    const Int2 count = MapVertexCount(level);
    const float range = MapHeightRange(level);
    Image picture(count.x, count.y);
    Jobs::For(static_cast<size_t>(count.y), 8, [&](size_t row) {
        for (int column = 0; column < count.x; ++column) {
            const Vec2 share = Vec2(column, row) / Vec2(count - Int2(1));
            const Vec2 place = (share - 0.5f) * level.land.size;
            const float height = std::clamp(SurfaceAt(level.land, place) / range, 0.0f, 1.0f);
            picture.At(column, static_cast<int>(row)) = ToColor32(GroundAt(level, place).WithAlpha(height));
        }
    });
    return picture;
}

std::string MapPicturePath(const Level& level) {
    return level.name + "/map.png";
}

}  // namespace Bake::Levels
