/*
 * Tells the reader which fields a recipe can have for each shape, style and part, and rejects
 * values that later steps could not work with. Each description pairs the names used in recipes
 * with the members they fill. Where there is a check, it is registered to run after reading,
 * because some rules compare several fields. Descriptions build on each other: a part includes a
 * style, and a whole model includes a part. Boxes have a reader of their own, as they can be
 * written in two ways.
 */
#include "bake/model/recipe.h"

#include "bake/core/checks.h"

void Engine::Codec<Bake::Box>::Read(const Json& json, Bake::Box& box, Reader& reader) {
    // The first element decides the form. [[0, 2], [0, 1], [-1, 1]] gives the ends along each
    // axis, so the centre is (1, 0.5, 0). [2, 4, 6] is a size around the origin, with extents of
    // 1, 2 and 3. The test for an empty array must come before `front`.
    if (json.IsArray() && !json.AsArray().empty() && json.AsArray().front().IsArray()) {
        std::array<Vec2, 3> ends;
        ReadValue(json, ends, reader);
        box.bounds = Bounds::FromMinMax({ends[0].x, ends[1].x, ends[2].x}, {ends[0].y, ends[1].y, ends[2].y});
    } else {
        Vec3 size;
        ReadValue(json, size, reader);
        box.bounds = {Vec3(), size * 0.5f};
    }
    // Ends in the wrong order or a negative size would give negative extents. With this, [3, 1]
    // means the same as [1, 3].
    box.bounds.extents = glm::abs(box.bounds.extents);
}

namespace Bake {

void Extrusion::Describe(Type<Extrusion>& type) {
    using T = Extrusion;
    type.Field("axis", &T::axis).Field("outline", &T::outline).Field("span", &T::span);
    type.Field("outset", &T::outset).Field("thickness", &T::thickness).Field("wall", &T::wall).AfterRead(&T::Check);
}

void Extrusion::Check() {
    // A line that has a thickness can do with two points, but an outline without one has to
    // enclose an area.
    Require(outline.size() >= (thickness > 0.0f ? 2 : 3), "the outline has too few points");
}

void Lathe::Describe(Type<Lathe>& type) {
    type.Field("axis", &Lathe::axis).Field("profile", &Lathe::profile).Field("sides", &Lathe::sides);
    type.Field("arc", &Lathe::arc).Field("star", &Lathe::star).AfterRead(&Lathe::Check);
}

void Lathe::Check() {
    Require(profile.size() >= 2, "the profile has too few points");
    RequireRange("sides", sides, 1, 256);
}

void Tube::Describe(Type<Tube>& type) {
    type.Field("path", &Tube::path).Field("radius", &Tube::radius).Field("sides", &Tube::sides);
    type.Field("rounding", &Tube::rounding).Field("caps", &Tube::caps).AfterRead(&Tube::Check);
}

void Tube::Check() {
    // A stretch between two equal points would have no direction. Only neighbours are compared, so
    // a path may come back to an earlier point: a, b, a passes, but a, a, b does not.
    Require(path.size() >= 2 && std::ranges::adjacent_find(path) == path.end(),
            "a path needs two points or more, each different from the one before");
    // Fewer than three sides would enclose nothing.
    RequireRange("sides", sides, 3, 256);
}

void Sphere::Describe(Type<Sphere>& type) {
    type.Field("radius", &Sphere::radius).Field("detail", &Sphere::detail).AfterRead(&Sphere::Check);
}

void Sphere::Check() {
    RequireRange("detail", detail, 1, 64);
}

void Grid::Describe(Type<Grid>& type) {
    type.Field("size", &Grid::size).Field("cells", &Grid::cells).AfterRead(&Grid::Check);
}

void Grid::Check() {
    // Both directions are reported under the one name that the recipe uses. At the limits a grid
    // has 512 * 512 = 262144 cells.
    RequireRange("cells", cells.x, 1, 512);
    RequireRange("cells", cells.y, 1, 512);
}

void Style::Describe(Type<Style>& type) {
    type.Field("color", &Style::color).Field("material", &Style::material).Field("smooth", &Style::smooth);
    type.Field("mottle", &Style::mottle).Field("shaded", &Style::shaded).Field("bones", &Style::bones);
}

void Warp::Describe(Type<Warp>& type) {
    type.Field("along", &Warp::along).Field("scale", &Warp::scale).Field("shift", &Warp::shift);
}

void Roughness::Describe(Type<Roughness>& type) {
    type.Field("amount", &Roughness::amount).Field("size", &Roughness::size);
}

void Tint::Describe(Type<Tint>& type) {
    type.Field("along", &Tint::along).Field("radial", &Tint::radial).Field("colors", &Tint::colors);
    type.Field("alpha", &Tint::alpha).Field("ragged", &Tint::ragged);
}

void Repetition::Describe(Type<Repetition>& type) {
    using T = Repetition;
    type.Field("count", &T::count).Field("step", &T::step).Field("turn", &T::turn).Field("grow", &T::grow);
    type.Field("scatter", &T::scatter).Field("tilt", &T::tilt).Field("vary", &T::vary).AfterRead(&T::Check);
}

void Repetition::Check() {
    // A count of 0 is allowed. The limit is for a single repetition; what nested parts add up to
    // is not looked at here.
    RequireRange("count", count, 0, 10000);
}

void Part::Describe(Type<Part>& type) {
    type.Base<Style>().Field("box", &Part::box).Field("extrude", &Part::extrude).Field("lathe", &Part::lathe);
    type.Field("tube", &Part::tube).Field("sphere", &Part::sphere).Field("grid", &Part::grid);
    type.Field("panel", &Part::panel).Field("bevel", &Part::bevel).Field("twoSided", &Part::twoSided);
    type.Field("uv", &Part::uv).Field("parts", &Part::parts).Field("warps", &Part::warps);
    type.Field("rough", &Part::rough).Field("tints", &Part::tints).Field("scale", &Part::scale);
    type.Field("rotation", &Part::rotation).Field("position", &Part::position).Field("repeat", &Part::repeat);
    type.Field("at", &Part::at).Field("mirror", &Part::mirror).Field("seed", &Part::seed).AfterRead(&Part::Check);
}

void Part::Check() {
    // None at all is fine too, for a part that just holds other parts.
    Require(CountGiven(box, extrude, lathe, tube, sphere, grid, panel) <= 1, "a part can have only one shape");
    // Any bevel other than exactly 0 needs one of these shapes, so a negative one is refused on a
    // sphere as well.
    Require(bevel == 0.0f || box || extrude, "only a box or an extrusion can have a bevel");
    Require(!panel || panel->size() >= 3, "a panel needs three corners or more");
    // Applies only where roughness is given, and refuses negative sizes along with 0.
    Require(!rough || rough->size > 0.0f, "the size of the roughness must be above 0");
}

// The parent is not checked here, since a bone cannot see the rest of the skeleton. A wrong name
// shows up when `BoneIndex` looks for it.
void Bone::Describe(Type<Bone>& type) {
    type.Field("name", &Bone::name).Field("parent", &Bone::parent).Field("position", &Bone::position);
}

// The ground is optional, and without it only the shaded pieces themselves cast shade.
void Occlusion::Describe(Type<Occlusion>& type) {
    type.Field("strength", &Occlusion::strength).Field("reach", &Occlusion::reach).Field("ground", &Occlusion::ground);
}

// The recipe is itself the outermost part, so a simple model can put its shape at the top. The
// order of `materials` becomes the order of the groups in `BuildModel`.
void ModelRecipe::Describe(Type<ModelRecipe>& type) {
    type.Base<Part>().Field("materials", &ModelRecipe::materials).Field("skeleton", &ModelRecipe::skeleton);
    type.Field("occlusion", &ModelRecipe::occlusion);
}

}  // namespace Bake
