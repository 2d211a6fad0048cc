/*
 * Lays the baked parts of a level into a copy of the recipe's own scene. MakeScene first overrides
 * the terrain's fields, then AddMap the map's, and last the props and spots are added as children,
 * posed on the land by Placed. A baked terrain field replaces one of the same name from the
 * recipe, and the others stay.
 */
#include "bake/core/checks.h"
#include "bake/level/output/output.h"

namespace Bake::Levels {
namespace {

using Members = Json::Members;

Json List(const Vec3& vector) {
    return Json::Array{vector.x, vector.y, vector.z};
}

Json Placed(const Placement& placement, const Land& land) {
    const Pose pose = PoseOf(placement, land);
    Json object = placement.object;
    object["position"] = List(pose.position);
    object["rotation"] = List(ToEuler(pose.rotation));
    return object;
}

// Checks for the file but returns a reference: "plants/oak" needs "plants/oak.json" and gives
// "@plants/oak".
Json TemplateAt(const std::string& path, Job& job) {
    Require(job.Exists(path + ".json"), fmt::format("there is no template \"{}\" to scatter", path));
    return "@" + path;
}

Json TerrainOf(const Level& level, Job& job) {
    const Vec2 size = level.land.size;
    const Ground& ground = level.recipe.ground;
    // The bounds are the least corner and then the size, so 512 by 256 m gives [-256, -128, 512,
    // 256].
    Json terrain = Members{{"levelName", level.name},
                           {"worldBounds", Json::Array{-size.x / 2.0f, -size.y / 2.0f, size.x, size.y}},
                           {"layersTextures", Json::Array{ground.grass, ground.dirt, ground.asphalt}},
                           {"worldTintMapTexture", TintMapPath(level) + "?clamp&nomips"}};
    // A plant is drawn as its billboard from afar, so every kind needs one.
    for (const std::string& name : level.flora.plants.names) {
        terrain["plantPrototypes"].Push(Members{{"plant", TemplateAt("plants/" + name, job)},
                                                {"billboard", TemplateAt("plants/billboards/" + name, job)}});
    }
    for (const std::string& name : level.flora.grass.names) {
        terrain["grassPrototypes"].Push(TemplateAt("plants/grass/" + name, job));
    }
    return terrain;
}

/// The map is as wide as the camera's settings expect, and its relief stands twice as tall as the land, to read.
void AddMap(Json& scene, const Level& level) {
    constexpr float mapWidth = 10.0f;
    constexpr float reliefExaggeration = 2.0f;
    const Vec2 size = level.land.size;
    const float range = MapHeightRange(level);
    // One factor, 10 over the level's width, scales all three axes. For 500 by 250 m with a range
    // of 50 m the scale is 10, 2 and 5.
    const Vec3 scale{mapWidth, reliefExaggeration * range * mapWidth / size.x, mapWidth * size.y / size.x};
    scene["override"]["Map"]["MapManager"]["reliefPicture"] = MapPicturePath(level) + "?clamp&nomips&nearest";
    // The picture's alpha is a share of this same range, so both must come from MapHeightRange.
    scene["override"]["Map"]["MapManager"]["heightRange"] = range;
    Json& relief = scene["override"]["Map/Relief"];
    // Centred on the map object in height too, so that the map's box holds the whole relief.
    relief["position"] = List({-scale.x / 2.0f, -scale.y / 2.0f, -scale.z / 2.0f});
    relief["scale"] = List(scale);
}

}  // namespace

Json MakeScene(const Level& level, Job& job) {
    Json scene = level.recipe.scene;
    Json& terrain = scene["override"]["TerrainWorld"]["TerrainWorld"];
    // `baked` is named here so that it stays alive while its members are moved out.
    for (Json baked = TerrainOf(level, job); auto& [field, value] : baked.AsObject()) {
        terrain[field] = std::move(value);
    }

    AddMap(scene, level);

    Json::Array props;
    for (const Placement& prop : level.recipe.props) {
        props.push_back(Placed(prop, level.land));
    }
    Json::Array spots;
    for (const Spot& spot : level.recipe.spots) {
        // The name is set after the object is copied, so the spot's own name wins over one in the
        // object.
        spots.emplace_back(Placed(spot, level.land))["name"] = spot.name;
    }
    scene["children"].Push(Members{{"name", "Props"}, {"children", std::move(props)}});
    scene["children"].Push(Members{{"name", "Spots"}, {"children", std::move(spots)}});
    return scene;
}

}  // namespace Bake::Levels
