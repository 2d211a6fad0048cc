/*
 * Builds the pieces of a model from its recipe, a tree of parts. Place makes the copies of a part
 * and sets them in its parent's space; Shape builds one copy and calls Place for the parts inside
 * it; Paint gives faces their coordinates, color and bones. Styles are handed down the tree, while
 * poses, warps and tints work on the pieces that come back up. Chance comes from seeds passed down
 * with the parts.
 */
#include "bake/model/assembly.h"

#include "bake/core/noise.h"
#include "bake/model/model.h"
#include "engine/math/random.h"

namespace Bake {
namespace {

using Pieces = std::vector<Piece>;

template <class Action>
void ForCorners(Pieces& pieces, Action action) {
    for (Piece& piece : pieces) {
        for (Face& face : piece.faces) {
            std::ranges::for_each(face.corners, action);
        }
    }
}

// Takes `more` by value, so that a list can be appended to itself, as Place does for a mirror
// image.
void Append(Pieces& pieces, Pieces more, const Mat4& matrix = Mat4()) {
    for (Piece& piece : more) {
        Transform(piece.faces, matrix);
        pieces.push_back(std::move(piece));
    }
}

Style Inherit(const Style& own, const Style& outer) {
    // What counts is whether a value is given, so a `shaded` of false still overrides the outer
    // style.
    const auto pick = [&](auto field) { return own.*field ? own.*field : outer.*field; };
    return {pick(&Style::color),  pick(&Style::material), pick(&Style::smooth),
            pick(&Style::mottle), pick(&Style::shaded),   pick(&Style::bones)};
}

std::vector<Face> ShapeOf(const Part& part) {
    return part.box       ? Build(*part.box, part.bevel)
           : part.extrude ? Build(*part.extrude, part.bevel)
           : part.lathe   ? Build(*part.lathe)
           : part.tube    ? Build(*part.tube)
           : part.sphere  ? Build(*part.sphere)
           : part.grid    ? Build(*part.grid)
           : part.panel   ? BuildPanel(*part.panel)
                          : std::vector<Face>();
}

/// A face without coordinates of its own takes them, in metres, from the axis that it faces most.
void Map(Face& face, const Rect& area) {
    const Vec3 facing = glm::abs(face.AreaNormal());
    const Int2 axes = facing.y >= std::max(facing.x, facing.z) ? Int2(0, 2) : Int2(facing.x > facing.z ? 2 : 0, 1);
    for (Corner& corner : face.corners) {
        const Vec2 own = face.isMapped ? corner.uv : Vec2(corner.position[axes.x], corner.position[axes.y]);
        corner.uv = area.min + own * area.size;
    }
}

void Apply(const Warp& warp, Corner& corner) {
    const float place = corner.position[static_cast<int>(warp.along)];
    corner.position = corner.position * warp.scale.Evaluate(place) + warp.shift.Evaluate(place);
}

void Apply(const Roughness& rough, int seed, Corner& corner) {
    const Vec3 point = corner.position / rough.size + 0.37f;
    // Within one copy the shift depends on the position alone, so corners that coincide move
    // together and no seam opens.
    corner.position += rough.amount * Vec3(Noise(point, seed), Noise(point, seed + 1), Noise(point, seed + 2));
}

void Apply(const Tint& tint, int seed, Corner& corner) {
    Vec3 across = corner.position;
    const float along = std::exchange(across[static_cast<int>(tint.along)], 0.0f);
    const float stray = tint.ragged > 0.0f ? tint.ragged * Noise(corner.position * 0.7f / tint.ragged, seed) : 0.0f;
    const float place = (tint.radial ? glm::length(across) : along) + stray;
    const Color paint = tint.colors.keys.empty() ? Color::Clear() : tint.colors.Evaluate(place);
    corner.color = {Lerp(Vec3(corner.color), paint.Rgb(), paint.a),
                    tint.alpha ? tint.alpha->Evaluate(place) : corner.color.a};
}

Mat4 PoseOfCopy(const Part& part, int copy, RandomStream& random) {
    const Repetition& repeat = part.repeat;
    // Each copy draws equally many numbers even where an amount is 0, so changing one amount
    // leaves the other strays as they were.
    const auto stray = [&] { return random.Range(-1.0f, 1.0f); };
    const Vec3 shift = repeat.scatter * Vec3{stray(), stray(), stray()};
    const Vec3 tilt = repeat.tilt * Vec3{stray(), stray(), stray()};
    const auto number = static_cast<float>(copy);
    // The last copy reaches the full growth: 5 copies at a `grow` of 0.5 get 1, 1.125, 1.25, 1.375
    // and 1.5. Without the max, a single copy would divide by 0.
    const Vec3 growth = 1.0f + repeat.grow * number / std::max(static_cast<float>(repeat.count) - 1.0f, 1.0f);
    // Step and turn are outermost, so they carry `position` around too: with a quarter turn about
    // y and no step, 4 copies of a part set off to the side form a ring.
    return Compose(repeat.step * number, FromEuler(repeat.turn * number)) *
           Compose(part.position + shift, FromEuler(part.rotation + tilt),
                   part.scale * growth * (1.0f + repeat.vary * stray()));
}

class Assembler {
public:
    explicit Assembler(std::span<const Bone> skeleton) : skeleton(skeleton) {}

    /// `seed` differs for each part and each copy, and does not depend on what comes before it in the recipe.
    Pieces Place(const Part& part, const Style& outer, std::uint32_t seed) {
        RandomStream random(seed + part.seed);
        Pieces pieces;
        for (const Vec3& place : part.at) {
            for (int copy = 0; copy < part.repeat.count; ++copy) {
                const Mat4 pose = Compose(place, Quat()) * PoseOfCopy(part, copy, random);
                Append(pieces, Shape(part, Inherit(part, outer), static_cast<int>(random.Next() >> 8)), pose);
            }
        }
        if (part.mirror) {
            Vec3 flip(1.0f);
            flip[static_cast<int>(*part.mirror)] = -1.0f;
            // Comes after the copies are placed, so the mirror plane goes through the parent's
            // origin and not through that of a copy.
            Append(pieces, pieces, Compose(Vec3(), Quat(), flip));
        }
        return pieces;
    }

private:
    /// One copy, in its own space.
    Pieces Shape(const Part& part, const Style& style, int seed) {
        Pieces pieces;
        if (std::vector<Face> faces = ShapeOf(part); !faces.empty()) {
            pieces.push_back(Paint(std::move(faces), part.uv, style, seed));
            if (part.twoSided) {
                // Doubles only this part's own shape, as the inner parts are not added yet. The
                // reversed corners make the second set face the other way.
                for (Face& face : pieces.emplace_back(pieces.front()).faces) {
                    std::ranges::reverse(face.corners);
                }
            }
        }
        for (std::uint32_t innerSeed = seed; const Part& inner : part.parts) {
            Append(pieces, Place(inner, style, innerSeed += 7919));
        }
        // Covers the inner parts too, in the space of this copy before it is posed. The order
        // matters: roughness reads the position that the warps have left, and the tints read the
        // one after both.
        ForCorners(pieces, [&](Corner& corner) {
            for (const Warp& warp : part.warps) {
                Apply(warp, corner);
            }
            if (part.rough) {
                Apply(*part.rough, seed, corner);
            }
            for (const Tint& tint : part.tints) {
                Apply(tint, seed, corner);
            }
        });
        return pieces;
    }

    Piece Paint(std::vector<Face> faces, const Rect& uv, const Style& style, int seed) {
        RandomStream random(seed);
        for (Face& face : faces) {
            Map(face, uv);
            // One shade for a whole face: a mottle of 0.1 gives 0.9 to 1.1 times the color, and
            // alpha is left alone.
            const float shade = 1.0f + style.mottle.value_or(0.0f) * random.Range(-1.0f, 1.0f);
            for (Corner& corner : face.corners) {
                corner.color = style.color.value_or(Color::White()).Rgba() * Vec4(Vec3(shade), 1.0f);
            }
        }
        Piece piece{std::move(faces), style.material.value_or(""), style.smooth.value_or(50.0f),
                    style.shaded.value_or(true)};
        for (const std::string& name : style.bones.value_or(std::vector<std::string>())) {
            piece.bones.push_back(BoneIndex(skeleton, name));
        }
        return piece;
    }

    // Only a view of the recipe's bones, so the recipe must outlive the Assembler.
    std::span<const Bone> skeleton;
};

}  // namespace

// The recipe is itself the outermost part. It starts from an empty style and a seed of 0, so the
// result varies only with what the recipe says.
std::vector<Piece> Assemble(const ModelRecipe& recipe) {
    return Assembler(recipe.skeleton).Place(recipe, {}, 0);
}

}  // namespace Bake
