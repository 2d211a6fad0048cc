/*
 * Binds the keys of a level's JSON to the members they fill, and refuses values that the shaping
 * of the land cannot work with. Each Describe lists the fields of one struct, and Base brings in
 * those of the struct it derives from. WaterColors and Recipe also register a Check through
 * AfterRead, because their rules concern values that must have been read first. A new field needs
 * its entry here as well as its member in the header.
 */
#include "bake/level/recipe.h"

#include <set>

#include "bake/core/checks.h"

namespace Bake::Levels {
namespace {

// Takes any struct with a `name`. Roads and spots are referred to by name: a placement names its
// road, and the routes for driving tests keep both in maps, where equal names would collide.
template <class Named>
void RequireNames(const std::vector<Named>& items, std::string_view what) {
    std::set<std::string> names;
    for (const Named& item : items) {
        // `second` tells whether the name was new, so the later of two equal names fails. An empty
        // name fails before it reaches the set.
        Require(!item.name.empty() && names.insert(item.name).second,
                fmt::format("each {} needs a name of its own, unlike \"{}\"", what, item.name));
    }
}

}  // namespace

void Hills::Describe(Type<Hills>& type) {
    type.Field("height", &Hills::height).Field("size", &Hills::size).Field("bumps", &Hills::bumps);
    type.Field("tilt", &Hills::tilt).Field("rim", &Hills::rim);
}

void Form::Describe(Type<Form>& type) {
    type.Base<Area>().Field("raise", &Form::raise).Field("edge", &Form::edge);
    type.Field("flatten", &Form::flatten).Field("slope", &Form::slope);
}

void WaterColors::Describe(Type<WaterColors>& type) {
    // These members come from the material that WaterColors extends, which is why the struct
    // declares none itself.
    type.Field("diffuse", &WaterColors::diffuse).Field("foam", &WaterColors::foam);
    type.Field("refraction", &WaterColors::refraction).Field("scatter", &WaterColors::scatter);
    type.Field("reflected", &WaterColors::reflected).Field("substance", &WaterColors::substance);
    type.Field("tintBias", &WaterColors::tintBias).Field("tintDepth", &WaterColors::tintDepth);
    type.Field("opacityBias", &WaterColors::opacityBias).Field("opacityDepth", &WaterColors::opacityDepth);
    // The check belongs to this type and so goes with the entries of `waters`; Recipe::Check does
    // not loop over them.
    type.AfterRead(&WaterColors::Check);
}

void WaterColors::Check() {
    Require(tintDepth > 0.0f && opacityDepth > 0.0f, R"("tintDepth" and "opacityDepth" must be above 0)");
}

void Pond::Describe(Type<Pond>& type) {
    type.Base<Area>().Field("depth", &Pond::depth).Field("level", &Pond::level);
    type.Field("murk", &Pond::murk).Field("water", &Pond::water);
}

void River::Describe(Type<River>& type) {
    type.Field("path", &River::path).Field("width", &River::width).Field("depth", &River::depth);
    type.Field("speed", &River::speed).Field("murk", &River::murk).Field("water", &River::water);
}

void Yard::Describe(Type<Yard>& type) {
    type.Base<Area>().Field("surface", &Yard::surface);
}

void Road::Describe(Type<Road>& type) {
    type.Field("name", &Road::name).Field("path", &Road::path).Field("surface", &Road::surface);
    type.Field("width", &Road::width).Field("grade", &Road::grade).Field("softness", &Road::softness);
    type.Field("puddles", &Road::puddles).Field("fordDepth", &Road::fordDepth).Field("isGraded", &Road::isGraded);
}

void Mud::Describe(Type<Mud>& type) {
    type.Base<Area>().Field("softness", &Mud::softness).Field("sink", &Mud::sink).Field("depth", &Mud::depth);
}

void Placement::Describe(Type<Placement>& type) {
    // Spot takes this list over through Base, so a key added here serves both `props` and `spots`.
    type.Field("at", &Placement::at).Field("road", &Placement::road).Field("along", &Placement::along);
    type.Field("aside", &Placement::aside).Field("heading", &Placement::heading).Field("lift", &Placement::lift);
    type.Field("height", &Placement::height).Field("isTilted", &Placement::isTilted);
    type.Field("clearing", &Placement::clearing);
    type.Field("object", &Placement::object);
}

void Spot::Describe(Type<Spot>& type) {
    type.Base<Placement>().Field("name", &Spot::name);
}

void Scatter::Describe(Type<Scatter>& type) {
    type.Field("plants", &Scatter::plants).Field("grass", &Scatter::grass).Field("within", &Scatter::within);
    type.Field("except", &Scatter::except).Field("spacing", &Scatter::spacing).Field("cover", &Scatter::cover);
    type.Field("patch", &Scatter::patch).Field("scale", &Scatter::scale).Field("fromRoads", &Scatter::fromRoads);
    type.Field("fromWater", &Scatter::fromWater).Field("maxSlope", &Scatter::maxSlope);
    type.Field("maxSoftness", &Scatter::maxSoftness).Field("isTilted", &Scatter::isTilted);
    type.Field("shade", &Scatter::shade);
}

void Ground::Describe(Type<Ground>& type) {
    type.Field("grass", &Ground::grass).Field("dirt", &Ground::dirt).Field("asphalt", &Ground::asphalt);
    type.Field("lush", &Ground::lush).Field("dry", &Ground::dry).Field("rock", &Ground::rock);
    type.Field("forest", &Ground::forest).Field("softness", &Ground::softness);
    type.Field("mapOpen", &Ground::mapOpen).Field("mapBare", &Ground::mapBare);
}

void Recipe::Describe(Type<Recipe>& type) {
    type.Field("size", &Recipe::size).Field("seed", &Recipe::seed).Field("ground", &Recipe::ground);
    type.Field("waters", &Recipe::waters).Field("hills", &Recipe::hills).Field("forms", &Recipe::forms);
    type.Field("ponds", &Recipe::ponds).Field("rivers", &Recipe::rivers).Field("yards", &Recipe::yards);
    type.Field("roads", &Recipe::roads).Field("mud", &Recipe::mud).Field("spots", &Recipe::spots);
    type.Field("props", &Recipe::props).Field("scatter", &Recipe::scatter).Field("scene", &Recipe::scene);
    type.AfterRead(&Recipe::Check);
}

void Recipe::Check() {
    for (const float side : {size.x, size.y}) {
        RequireRange("size", side, 32.0f, 2048.0f);
        // The land is divided into whole blocks, each fitted by its four corners. A side of 256 is
        // 16 blocks and passes; 250 leaves 10 over and fails. Multiples of 16 in this range are
        // exact in a float, so the comparison with 0 needs no tolerance.
        Require(std::fmod(side, 16.0f) == 0.0f, R"("size" must be whole blocks of 16 m)");
    }
    // Land multiplies the seed by 32 and adds small offsets; the largest becomes 3199968, well
    // within an int.
    RequireRange("seed", seed, 0, 99999);
    // RaiseHills uses this as the scale of its noise, so it has to stay clear of 0.
    RequireRange("hills.size", hills.size, 4.0f, 4000.0f);
    RequireNames(roads, "road");
    RequireNames(spots, "spot");
    for (const Form& form : forms) {
        // RaiseForm fades a form out between 0 and this distance, so the two ends must not
        // coincide.
        RequireRange("edge", form.edge, 1.0f, 1000.0f);
    }
    for (const River& river : rivers) {
        RequireRange("width", river.width, 2.0f, 200.0f);
        RequireRange("speed", river.speed, 0.0f, 1.0f);
    }
    for (const Road& road : roads) {
        RequireRange("width", road.width, 2.0f, 40.0f);
        RequireRange("grade", road.grade, 0.01f, 1.0f);
    }
    for (const Scatter& layer : scatter) {
        RequireRange("spacing", layer.spacing, 0.5f, 500.0f);
        RequireRange("patch", layer.patch, 1.0f, 2000.0f);
        // Unequal means exactly one is empty. Both filled gives false != false and both empty
        // gives true != true, so either case fails.
        Require(layer.plants.empty() != layer.grass.empty(), R"(a scatter has either "plants" or "grass")");
    }
}

}  // namespace Bake::Levels
