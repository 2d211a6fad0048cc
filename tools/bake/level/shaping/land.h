// A level's landscape, before it is cut into blocks.
#pragma once

#include "bake/level/shaping/waters.h"
#include "terrain/blocks/terrain_tools.h"

namespace Bake::Levels {

constexpr float blockSide = Korvane::GameTerrain::TerrainTools::blockSize.x;
constexpr int cellsPerBlock = Korvane::GameTerrain::TerrainTools::baseMapSize - 1;
/// What a height byte counts in: about 6 cm.
constexpr float heightStep = Korvane::GameTerrain::TerrainTools::maxTerrainBlockHeight / 255.0f;
/// Distances to roads and shores are known up to this.
constexpr float farAway = 40.0f;

/// The fields have a sample for each texel of the blocks, but for those said to be at the blocks' corners.
struct Land {
    /// Shapes all that a recipe says, but for what stands on it.
    explicit Land(const Recipe& recipe);

    Vec3 OnGround(Vec2 place) const { return {place.x, height.At(place), place.y}; }
    /// Turned by `heading`, and leaning with the ground if asked.
    Quat RotationAt(Vec2 place, float heading, bool isTilted) const;
    /// 0 on dry land.
    float WaterDepthAt(Vec2 place) const;

    Vec2 size;
    Field height;  ///< World y: `datum` and a whole number of height steps.
    Field datum;   ///< At the corners.
    Field dirt;    ///< 0 is grass, 1 is bare.
    Field softness;
    Field bogDepth;  ///< Metres of hidden rut at a softness of 1.
    Field rock;      ///< 0..1: bare for being steep.
    Field graded;    ///< 0..1: the surface of a yard or of a graded road.

    // Metres to the nearest edge, negative inside.
    Field toRoad;  ///< Yards count too.
    Field toAsphalt;
    Field toWater;

    std::vector<WaterBody> waters;
    Field waterSurface;  ///< At the corners.
    std::map<std::string, Path> roads;
};

// The steps of shaping that have files of their own.

void LayYard(Land& land, const Yard& yard);
void LayRoad(Land& land, const Road& road, int seed);
/// Chooses the datum, and rounds the heights to what the blocks can hold.
void SettleHeights(Land& land);

}  // namespace Bake::Levels
