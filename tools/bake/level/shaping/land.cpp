/*
 * Builds the terrain of a level as grids of one size and spacing, which a row of passes shapes in
 * turn. Heights start from noise and forms; then waters are dug, yards and roads laid, mud soaked
 * in, and at last the heights are settled on the datum. Later passes read what earlier ones left,
 * such as the distances to road and water, so their order is part of the result. The finished Land
 * also tells how an object stands at a place and how deep the water is there.
 */
#include "bake/level/shaping/land.h"

namespace Bake::Levels {
namespace {

constexpr float meanHeight = 20.0f;

void RaiseHills(Land& land, const Hills& hills, int seed) {
    land.height.Each([&](Int2 index, Vec2 place) {
        // Bending the plane turns round knolls into spurs and winding vales.
        const Vec2 bend(Clouds(place, hills.size, seed + 1, 1), Clouds(place, hills.size, seed + 2, 1));
        // The bend shifts where the noise is read, not the land itself: with `size` at 90, a bend
        // of 1 reads it 22.5 m away.
        const float roll = Clouds(place + bend * hills.size * 0.25f, hills.size, seed);
        land.height[index] = meanHeight + glm::dot(hills.tilt, place) + hills.height * roll +
                             hills.bumps * Clouds(place, 7.0f, seed + 3, 2);
    });
}

void RaiseForm(Land& land, const Form& form) {
    // Read before the loop, which changes the height at the centre too; the plane must not move
    // while it is being applied.
    const float middle = land.height.At(form.Center());
    land.height.Each([&](Int2 index, Vec2 place) {
        // The edges are given in reverse, so the weight is 1 at the area and 0 at `edge`. With an
        // edge of 20 and a raise of 6, a place 10 m outside has weight 0.5 and rises 3 m.
        const float weight = SmoothStep(form.edge, 0.0f, form.DistanceTo(place, form.edge));
        const float plane = middle + glm::dot(form.slope, place - form.Center());
        land.height[index] = Lerp(land.height[index], plane, form.flatten * weight) + form.raise * weight;
    });
}

void RaiseRim(Land& land, float rim, int seed) {
    const float width = 14.0f + 2.0f * rim;
    land.height.Each([&](Int2 index, Vec2 place) {
        // How far the place lies inside the border band along each axis, and 0 short of it. On a
        // 256 m side with a rim of 10 the band is 34 m wide and starts 94 m from the centre.
        const Vec2 into = glm::max(glm::abs(place) - (land.size * 0.5f - width), 0.0f);
        if (into != Vec2()) {
            land.height[index] +=
                rim * SmoothStep(0.0f, width, glm::length(into)) * (1.0f + 0.55f * Clouds(place, 42.0f, seed));
        }
    });
}

/// The lesser of two heights, with the crease between them rounded over `blend` metres.
float SoftMin(float first, float second, float blend) {
    // Equal heights sink by a quarter of `blend`: 10 and 10 with a blend of 4 give 9. Once they
    // differ by `blend` or more this is the plain minimum. `blend` must be above 0.
    return std::min(first, second) - Square(std::max(blend - std::abs(first - second), 0.0f)) / (4.0f * blend);
}

/// Land that is too high slopes down to the water, and land that is too low gets a dyke.
float BankHeight(float ground, float surface, float shore) {
    constexpr float beach = 0.18f;
    constexpr float dykeHeight = 0.4f;
    constexpr float dykeWidth = 4.0f;
    const float behindDyke = std::max(shore - dykeWidth, 0.0f);
    const float highest = surface + beach * shore + 0.014f * Square(shore);
    const float lowest = surface + std::min(beach * shore, dykeHeight) - 0.02f * Square(behindDyke);
    // At the waterline both limits equal the surface, so the bank starts there whatever the ground
    // was. At 10 m from it the ground may stand up to about 3.2 m above the surface.
    const float bank = std::max(SoftMin(ground, highest, 0.01f + 0.25f * shore), lowest);
    // Gives the ground back entirely by `farAway`, where DigWaters stops changing it, so no step
    // is left.
    return Lerp(bank, ground, SmoothStep(0.6f * farAway, farAway, shore));
}

void DigWaters(Land& land, int seed) {
    land.height.Each([&](Int2 index, Vec2 place) {
        float& shore = land.toWater[index];
        float depth = 0.0f;
        for (const WaterBody& water : land.waters) {
            const WaterSample sample = water.sample(place, farAway);
            // Where waters overlap, the nearest shore and the greatest depth win. `shore` is
            // negative inside the water.
            shore = std::min(shore, sample.shore);
            depth = std::max(depth, sample.depth);
        }
        if (shore < farAway) {
            const float surface = land.waterSurface.At(place);
            const float patches = Clouds(place, 11.0f, seed);
            land.height[index] = shore < 0.0f ? surface - depth * (1.0f + 0.15f * patches)
                                              : BankHeight(land.height[index], surface, shore);
            land.dirt[index] = std::max(land.dirt[index], SmoothStep(2.6f, -0.2f, shore - 1.8f * patches));
            land.softness[index] = Lerp(land.softness[index], 0.36f + 0.15f * patches, SmoothStep(5.0f, 0.0f, shore));
        }
    });
}

void SoakMud(Land& land, const Mud& mud, int seed) {
    constexpr float reach = 6.0f;
    land.height.Each([&](Int2 index, Vec2 place) {
        const float distance = mud.DistanceTo(place, reach);
        if (distance >= reach) {
            return;
        }
        const float patches = Clouds(place, 6.0f, seed);
        const float core = SmoothStep(2.0f, -4.0f, distance);
        const float onLand = SmoothStep(waterOverlap, 3.0f * waterOverlap, land.toWater[index]);
        // At the border of the mud half the sink applies, so 0.3 gives 0.15 m before the patches.
        // `onLand` fades it out towards water, which keeps the shore at its level.
        land.height[index] -= mud.sink * SmoothStep(reach, -reach, distance) * (1.0f + 0.3f * patches) * onLand;
        land.dirt[index] = std::max(land.dirt[index], SmoothStep(3.0f, -2.0f, distance + 2.0f * patches));
        land.softness[index] = Lerp(land.softness[index], Clamp01(mud.softness * (1.0f + 0.12f * patches)), core);
        land.bogDepth[index] = Lerp(land.bogDepth[index], mud.depth, core);
        // Mud undoes the grading of a road it covers, so that SettleHeights does not iron its
        // shape flat.
        land.graded[index] *= 1.0f - core;
    });
}

/// Rounds the creases that cuttings and embankments leave where they meet the land and each other.
void WeatherEarthworks(Land& land, const Field& before) {
    Field moved = land.height;
    // A change of 0.25 m or more counts in full; the blur then carries it over to the untouched
    // land on the other side of the crease.
    moved.Each([&](Int2 index, Vec2) { moved[index] = Clamp01(4.0f * std::abs(land.height[index] - before[index])); });
    moved = moved.Blurred(3.0f);
    const Field soft = land.height.Blurred(3.0f);
    moved.Each([&](Int2 index, Vec2) {
        // Nothing is rounded within 0.5 m of a road or water, so carriageways and shores keep the
        // heights they were given.
        const float free = SmoothStep(0.5f, 3.0f, std::min(land.toRoad[index], land.toWater[index]));
        land.height[index] = Lerp(land.height[index], soft[index], 2.0f * moved[index] * free);
    });
}

void BareSlopes(Land& land, int seed) {
    land.height.Each([&](Int2 index, Vec2 place) {
        const float steepness = glm::length(land.height.SlopeAt(place, 1.5f)) + 0.14f * Clouds(place, 9.0f, seed);
        land.rock[index] = SmoothStep(0.58f, 0.9f, steepness);
        land.dirt[index] = std::max(land.dirt[index], land.rock[index]);
        // Bare rock cannot be soft, even where mud was soaked in before.
        land.softness[index] *= 1.0f - land.rock[index];
    });
}

/// Meadows are not all alike: some places are softer, and some are worn thin.
void SowMeadows(Land& land, const Ground& ground, int seed) {
    land.height.Each([&](Int2 index, Vec2 place) {
        // Sets softness and dirt outright instead of blending, so this has to run before waters,
        // roads and mud add theirs.
        land.softness[index] = ground.softness * (1.0f + 0.5f * Clouds(place, 30.0f, seed, 2));
        land.dirt[index] = 0.42f * SmoothStep(0.25f, 0.75f, Clouds(place, 17.0f, seed + 1));
    });
}

}  // namespace

Land::Land(const Recipe& recipe) : size(recipe.size), height(size, blockSide / cellsPerBlock) {
    // Copies of one grid, so the passes can use the same index in all of them.
    dirt = softness = rock = graded = height;
    toRoad = toAsphalt = toWater = Field(size, height.Spacing(), farAway);
    bogDepth = Field(size, height.Spacing(), Mud{}.depth);
    // Leaves 32 seeds to each recipe seed, so that neighbouring ones share no noise: 3 starts at
    // 96 and 4 at 128, while the offsets added below end at 13.
    const int seed = recipe.seed * 32;

    RaiseHills(*this, recipe.hills, seed);
    for (const Form& form : recipe.forms) {
        RaiseForm(*this, form);
    }
    SowMeadows(*this, recipe.ground, seed + 4);

    // The rim comes after the water has found its level, so that rivers come in through gorges and not over the top.
    waters = PlanWaters(recipe, height);
    waterSurface = WaterSurface(waters, size);
    RaiseRim(*this, recipe.hills.rim, seed + 6);
    DigWaters(*this, seed + 7);

    // Taken after the waters are dug, so that only yards and roads count as earthworks.
    const Field untouched = height;
    for (const Yard& yard : recipe.yards) {
        LayYard(*this, yard);
    }
    for (const Road& road : recipe.roads) {
        LayRoad(*this, road, seed + 8);
    }
    WeatherEarthworks(*this, untouched);
    for (const Mud& mud : recipe.mud) {
        SoakMud(*this, mud, seed + 12);
    }
    BareSlopes(*this, seed + 13);
    // Comes last because it fits the datum to the finished heights and rounds them to steps from
    // it.
    SettleHeights(*this);
}

Quat Land::RotationAt(Vec2 place, float heading, bool isTilted) const {
    const Vec2 slope = isTilted ? height.SlopeAt(place) : Vec2();
    // The vector is the ground's normal. The heading turns the object about its own upright axis
    // first, and the lean follows.
    return FromToRotation(Axis::up, Vec3(-slope.x, 1.0f, -slope.y)) * AngleAxis(heading, Axis::up);
}

float Land::WaterDepthAt(Vec2 place) const {
    // The surface can be read away from water too, so the distance test keeps dry hollows from
    // counting as flooded.
    return toWater.At(place) < waterOverlap ? std::max(waterSurface.At(place) - height.At(place), 0.0f) : 0.0f;
}

}  // namespace Bake::Levels
