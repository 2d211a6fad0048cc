// "<name>.level.json": a landscape in a page. It is shaped in the order of `Recipe`'s fields, each list from its top.
//
// Lengths are metres. A place is [x, z], and the level is centred on the origin. A heading is degrees from +z towards
// +x. A grade or a slope is rise over run. Softness is 0..1 of the deepest rut: ground looks wet from 0.3, lets
// wheels sink from 0.5 and is a shining bog from 0.7. What derives from `Area` takes its fields too (plane/area.h).
#pragma once

#include "bake/level/plane/area.h"
#include "terrain/water/water_block.h"

namespace Bake::Levels {

/// The rolling of the whole country.
struct Hills {
    static void Describe(Type<Hills>& type);

    float height = 4.0f;  ///< Up and down.
    float size = 90.0f;   ///< From one top to the next.
    float bumps = 0.12f;  ///< The height of hummocks a few metres across.
    Vec2 tilt;            ///< A slope along x and z.
    float rim = 0.0f;     ///< How much the land rises towards the level's edge, which hides where the world ends.
};

/// A hill, ridge, hollow, valley or terrace.
struct Form : Area {
    static void Describe(Type<Form>& type);

    float raise = 0.0f;
    float edge = 20.0f;    ///< How far beyond the area it fades out.
    float flatten = 0.0f;  ///< 1 makes it a plane through the ground at its centre, before it is raised.
    Vec2 slope;            ///< Of that plane.
};

struct WaterColors : Korvane::GameTerrain::WaterBlockMaterial {
    static void Describe(Type<WaterColors>& type);
    void Check();
};

struct Pond : Area {
    static void Describe(Type<Pond>& type);

    float depth = 2.0f;
    std::optional<float> level;  ///< World y; otherwise a little under its shore.
    float murk = 0.2f;           ///< 0..1, towards the colours "muddy".
    std::string water = "pond";  ///< One of the recipe's `waters`.
};

/// It runs downhill from the start of its path, cutting through what is in the way, and meets ponds and earlier rivers
/// at their level.
struct River {
    static void Describe(Type<River>& type);

    std::vector<Vec2> path;
    float width = 12.0f;
    float depth = 1.6f;
    float speed = 0.7f;  ///< Up to 1 m/s.
    float murk = 0.1f;
    std::string water = "river";
};

/// A track is a dirt road with grass down its middle.
enum class Surface { Dirt, Track, Asphalt };

/// Level ground to stand on. Roads meet it at its height.
struct Yard : Area {
    static void Describe(Type<Yard>& type);

    Surface surface = Surface::Dirt;
};

/// It cuts and fills to keep its grade, meets yards and earlier roads at their height, and fords any water.
struct Road {
    static void Describe(Type<Road>& type);

    std::string name;
    std::vector<Vec2> path;
    Surface surface = Surface::Dirt;
    float width = 5.5f;
    float grade = 0.14f;
    float softness = 0.18f;
    float puddles = 0.15f;  ///< About what share of it is soaked.
    float fordDepth = 0.5f;
    bool isGraded = true;  ///< Otherwise it lies on the land as that is, side slopes and all.
};

struct Mud : Area {
    static void Describe(Type<Mud>& type);

    float softness = 0.85f;
    float sink = 0.3f;    ///< How far it lies under the land around.
    float depth = 0.36f;  ///< Metres of hidden rut where it is softest, which wheels sink into before they dig.
};

/// A place by its coordinates, or by a road.
struct Placement {
    static void Describe(Type<Placement>& type);

    std::optional<Vec2> at;
    std::optional<std::string> road;
    float along = 0.0f;    ///< From the road's start or, if negative, from its end.
    float aside = 0.0f;    ///< To the right of its middle.
    float heading = 0.0f;  ///< On a road, 0 is the road's own.
    float lift = 0.0f;
    /// A world height in place of the ground's, for what finds the ground by itself, such as a strip along it.
    std::optional<float> height;
    bool isTilted = false;  ///< It leans with the ground.
    float clearing = 6.0f;  ///< The radius in which nothing is scattered.
    Json object;            ///< What stands there, as in a scene: {"extends": "props/hut"}.
};

/// A place that a truck must be able to reach from the first spot. It is the scene's object "Spots/<name>".
struct Spot : Placement {
    static void Describe(Type<Spot>& type);

    std::string name;
};

/// A forest, its undergrowth, reeds, stones or grass. It keeps off roads, clearings and what was scattered before.
struct Scatter {
    static void Describe(Type<Scatter>& type);

    /// Names, and how common each is. A plant is the template "plants/<name>", drawn from afar as
    /// "plants/billboards/<name>"; grass is "plants/grass/<name>".
    std::map<std::string, float> plants;
    std::map<std::string, float> grass;
    std::vector<Area> within;  ///< Everywhere, if there are none.
    std::vector<Area> except;
    float spacing = 5.0f;
    float cover = 1.0f;  ///< Less leaves glades, which are about `patch` across.
    float patch = 45.0f;
    Vec2 scale{0.8f, 1.2f};
    float fromRoads = 2.5f;
    Vec2 fromWater{2.0f, largestFloat};  ///< The least and the most; negative is in the water.
    float maxSlope = 0.8f;
    float maxSoftness = 0.6f;
    bool isTilted = false;
    float shade = 0.0f;  ///< 0..1: how dark the ground is under it, and how much it sounds like a forest.
};

/// The textures of the ground, and the colours that vary them; "#808080" changes nothing.
struct Ground {
    static void Describe(Type<Ground>& type);

    std::string grass;
    std::string dirt;
    std::string asphalt;
    Color lush{0.5f, 0.5f, 0.5f};    ///< Hollows and shores.
    Color dry{0.5f, 0.5f, 0.5f};     ///< Tops.
    Color rock{0.5f, 0.5f, 0.5f};    ///< What is too steep for grass.
    Color forest{0.5f, 0.5f, 0.5f};  ///< In full shade.
    float softness = 0.16f;          ///< Of the meadows.
    /// The map picture's colours of open land and of bare earth and rock; a desert is sand and stone, not meadow.
    Color mapOpen{0.45f, 0.52f, 0.29f};
    Color mapBare{0.5f, 0.45f, 0.34f};
};

struct Recipe {
    static void Describe(Type<Recipe>& type);
    void Check();

    Vec2 size{256.0f};  ///< Whole blocks of 16 m.
    int seed = 0;
    Ground ground;
    std::map<std::string, WaterColors> waters;

    Hills hills;
    std::vector<Form> forms;
    std::vector<Pond> ponds;
    std::vector<River> rivers;
    std::vector<Yard> yards;
    std::vector<Road> roads;
    std::vector<Mud> mud;
    std::vector<Spot> spots;
    std::vector<Placement> props;
    std::vector<Scatter> scatter;

    /// The scene before the level is put into it: "extends" at least, and any "with", "override" and "children".
    Json scene;
};

}  // namespace Bake::Levels
