/*
 * Sows the recipe's scatters over the shaped land, at most one plant for each cell of a grid, with
 * numbers that are hashed from the cell rather than drawn in turn. Grow keeps a shade map and a
 * second map, `taken`, in which it first marks the clearings of spots and props. Sow then weighs
 * each cell by Suitability, adds a placing and stamps the maps, so plants of earlier scatters
 * claim their ground before later ones.
 */
#include <algorithm>

#include "bake/core/checks.h"
#include "bake/core/noise.h"
#include "bake/level/shaping/placing.h"

namespace Bake::Levels {
namespace {

constexpr float mapSpacing = 1.0f;

/// The chances of one cell of a scatter's grid. They depend on nothing else, so a change to a recipe moves only the
/// plants that it touches.
struct Dice {
    // The number of a throw goes into the hash, so reordering these would change what grows.
    enum Throw { X, Z, Survival, Kind, Heading, Scale };

    float operator()(Throw which) const { return Hash01({cell.x, cell.y, which}, seed); }

    Int2 cell;
    int seed = 0;
};

/// 0..1: how well a place suits a scatter. It thins out towards the edges of its areas and of its glades.
float Suitability(const Scatter& scatter, const Land& land, Vec2 place, int seed) {
    constexpr float fringe = 4.0f;
    const float toWater = land.toWater.At(place);
    if (land.toRoad.At(place) < scatter.fromRoads || toWater < scatter.fromWater.x || toWater > scatter.fromWater.y ||
        land.softness.At(place) > scatter.maxSoftness || glm::length(land.height.SlopeAt(place)) > scatter.maxSlope) {
        return 0.0f;
    }
    // Negative is inside. Without areas the whole level counts as deep inside. A place 2 m inside
    // an area and 1 m from a glade gets the greater of -2 and -1, and from that -1 a factor of
    // about 0.16.
    float outside = scatter.within.empty() ? lowestFloat : largestFloat;
    for (const Area& area : scatter.within) {
        outside = std::min(outside, area.DistanceTo(place, 0.0f));
    }
    for (const Area& area : scatter.except) {
        outside = std::max(outside, -area.DistanceTo(place, fringe));
    }
    const float thicket = Clouds(place, scatter.patch, seed) + Lerp(-0.55f, 0.55f, scatter.cover);
    return SmoothStep(0.0f, -fringe, outside) * (scatter.cover < 1.0f ? SmoothStep(-0.08f, 0.08f, thicket) : 1.0f);
}

const std::string& Pick(const std::map<std::string, float>& kinds, float chance) {
    float total = 0.0f;
    for (const auto& [name, share] : kinds) {
        Require(share > 0.0f, fmt::format("the share of \"{}\" must be above 0", name));
        total += share;
    }
    float left = chance * total;
    // Takes the shares off in the order of the names: with shares of 1 and 3 and a chance of 0.5,
    // 2 is left; the first brings it to 1 and the second to -2, so the second is picked. Should
    // rounding leave nothing below 0, the last kind is taken.
    const auto picked = std::ranges::find_if(kinds, [&](const auto& kind) { return (left -= kind.second) < 0.0f; });
    return picked == kinds.end() ? kinds.rbegin()->first : picked->first;
}

std::uint16_t PrototypeOf(Flora::Table& table, const std::string& name) {
    // Names are only appended, so the numbers already given to placings keep their meaning.
    if (std::ranges::count(table.names, name) == 0) {
        table.names.push_back(name);
    }
    return static_cast<std::uint16_t>(std::ranges::find(table.names, name) - table.names.begin());
}

/// Raises `field` to at least `value` within `radius` of a place.
void Stamp(Field& field, Vec2 place, float radius, float value) {
    const Int2 first = field.IndexNear(place - radius);
    const Int2 last = field.IndexNear(place + radius);
    for (Int2 index = first; index.y <= last.y; ++index.y) {
        for (index.x = first.x; index.x <= last.x; ++index.x) {
            if (glm::distance(field.PlaceOf(index), place) <= radius) {
                field[index] = std::max(field[index], value);
            }
        }
    }
}

/// `taken` is above 0 where nothing more may grow.
void Sow(const Scatter& scatter, const Land& land, int seed, Field& taken, Flora& flora) {
    constexpr float jitter = 0.8f;
    constexpr float rooting = 0.05f;
    // More than the 0.71 m from the middle of four samples of `taken` to the nearest of them, so
    // that a trunk between samples still marks one.
    constexpr float trunkRoom = 0.75f;
    constexpr float crownRadius = 2.8f;
    const bool isGrass = scatter.plants.empty();
    Flora::Table& table = isGrass ? flora.grass : flora.plants;
    const Int2 cells(land.size / scatter.spacing);
    for (Dice dice{.seed = seed}; dice.cell.y < cells.y; ++dice.cell.y) {
        for (dice.cell.x = 0; dice.cell.x < cells.x; ++dice.cell.x) {
            const Vec2 inCell = 0.5f + (Vec2(dice(Dice::X), dice(Dice::Z)) - 0.5f) * jitter;
            const Vec2 wanted = (Vec2(dice.cell) + inCell - Vec2(cells) * 0.5f) * scatter.spacing;
            // The file rounds a position, so the ground is asked where the plant will really stand.
            const Vec3 stored = Korvane::GameTerrain::HalfVec3(Vec3(wanted.x, 0.0f, wanted.y)).Value();
            const Vec2 place(stored.x, stored.z);
            if (taken[taken.IndexNear(place)] > 0.0f ||
                dice(Dice::Survival) >= Suitability(scatter, land, place, seed)) {
                continue;
            }
            const float scale = Lerp(scatter.scale.x, scatter.scale.y, dice(Dice::Scale));
            table.placings.push_back(
                {land.OnGround(place) - Axis::up * rooting,
                 land.RotationAt(place, 360.0f * dice(Dice::Heading), scatter.isTilted), scale,
                 PrototypeOf(table, Pick(isGrass ? scatter.grass : scatter.plants, dice(Dice::Kind)))});
            Stamp(flora.shade, place, crownRadius * scale, scatter.shade);
            // Grass leaves `taken` alone: it keeps out of clearings and away from trunks, but
            // blocks nothing itself.
            if (!isGrass) {
                Stamp(taken, place, trunkRoom, 1.0f);
            }
        }
    }
}

}  // namespace

Flora Grow(const Recipe& recipe, const Land& land) {
    Flora flora{.shade = Field(land.size, mapSpacing)};
    Field taken = flora.shade;
    const auto clear = [&](const Placement& placement) {
        const Vec3 position = PoseOf(placement, land).position;
        Stamp(taken, {position.x, position.z}, placement.clearing, 1.0f);
    };
    std::ranges::for_each(recipe.spots, clear);
    std::ranges::for_each(recipe.props, clear);
    // Each scatter gets its own seed by its place in the list: a recipe seed of 2 gives 129, 130
    // and so on, and 64 scatters fit before the seeds of 3 begin.
    for (int seed = recipe.seed * 64; const Scatter& scatter : recipe.scatter) {
        Sow(scatter, land, ++seed, taken, flora);
    }
    flora.shade = flora.shade.Blurred(2.0f);
    return flora;
}

}  // namespace Bake::Levels
