/*
 * Shapes one level from its recipe and writes it in the forms that the game loads. BakeLevel
 * builds the whole Level first, since land and flora feed the outputs, and has the spots checked
 * against the land before it writes anything. The Encode functions then each turn part of that
 * Level into the bytes of one file.
 */
#include "bake/level/level.h"

#include "bake/level/output/output.h"

namespace Bake {
namespace {

using namespace Levels;
namespace Serialization = Terrain::Serialization;

Bytes EncodeBlocks(const Level& level) {
    // The file holds only the index of a layer, so any three textures will do.
    const auto standIn = [] { return std::make_shared<Texture>(Int2(1)); };
    const std::array layers{standIn(), standIn(), standIn()};
    return Serialization::EncodeTerrainBlocks(layers, MakeBlocks(level, layers));
}

Bytes EncodeWorld(const Flora& flora) {
    EntityWorld world{std::string(Serialization::terrainWorldName)};
    for (const Terrain::Placing& placing : flora.plants.placings) {
        world.Create(Terrain::PlantComponent{placing});
    }
    for (const Terrain::Placing& placing : flora.grass.placings) {
        world.Create(Terrain::GrassComponent{placing});
    }
    return Serialization::EncodeTerrainWorld(world);
}

Bytes EncodeRoutes(const Level& level) {
    Routes routes;
    for (const Road& road : level.recipe.roads) {
        // Assigning a fresh route drops the points of an earlier road with the same name.
        Routes::Road& route = routes.roads[road.name] = {.width = road.width};
        // The points come from the shaped land, not the recipe, and `at` throws if the land lacks
        // the road.
        for (const Vec2& place : level.land.roads.at(road.name).Points()) {
            route.points.push_back(level.land.OnGround(place));
        }
    }
    for (const Spot& spot : level.recipe.spots) {
        routes.spots[spot.name] = PoseOf(spot, level.land);
    }
    const std::string text = WriteSaved(routes);
    return {text.begin(), text.end()};
}

}  // namespace

void BakeLevel(Job& job) {
    // Only the last part of the job's name is kept, so "north/hill" writes "scenes/hill".
    const Level level{std::filesystem::path(job.Name()).filename(), job.RecipeAs<Recipe>()};
    RequireReachable(level.recipe.spots, level.land);
    job.WriteJson("scenes/" + level.name, MakeScene(level, job));
    job.Write(Serialization::GetTerrainBlocksDataBinaryPath(level.name), EncodeBlocks(level));
    job.Write(Serialization::GetWorldBinaryPath(level.name), EncodeWorld(level.flora));
    job.Write(TintMapPath(level), EncodePng(MakeTintMap(level)));
    job.Write(MapPicturePath(level), EncodePng(MakeMapPicture(level)));
    job.Write(Routes::PathOf(level.name), EncodeRoutes(level));
}

}  // namespace Bake
