// Fills in the templates of content/trucks/rig/ from a truck's measures.
#include <algorithm>

#include "bake/core/job.h"
#include "bake/truck/recipe.h"

namespace Bake {
namespace {

using namespace Trucks;
using Members = Json::Members;

constexpr float gravity = 9.81f;

Json List(const Vec3& vector) {
    return Json::Array{vector.x, vector.y, vector.z};
}

// A node that extends a rig template and hands it its parameters. The position is relative to the
// parent node: an axle's is its hub, while its corners add only their sideways offset.
Json Instance(std::string name, std::string_view part, const Vec3& position, Members with) {
    return Members{{"name", std::move(name)},
                   {"extends", fmt::format("trucks/rig/{}", part)},
                   {"with", std::move(with)},
                   {"position", List(position)}};
}

// Derives the whole rig from its own copy of the measures. Build makes the truck's node and hangs
// one subtree for each axle under "Wheels"; the axle's corners and shaft are its children, so they
// need no place along the truck of their own.
class RigBuilder {
public:
    RigBuilder(Recipe recipe, std::string folder) : recipe(std::move(recipe)), folder(std::move(folder)) {}

    Json Build() const {
        // Later steps rely on this: LoadOn divides by the spread of the axles, HullOnly starts
        // from the first box, and BuildAxle divides by the sag.
        if (recipe.axles.size() < 2 || recipe.hull.empty() || recipe.suspension.sag <= 0.0f) {
            throw DataError("a truck needs two axles, a hull and springs that sag");
        }
        // The box down to the ground gives the bounds and the inertia; the hull alone gives the
        // damage bounds.
        const Bounds bounds = HullBounds();
        const Bounds hull = HullOnly();
        Json truck = Members{{"extends", recipe.base}};
        truck["with"] = Members{
            {"mass", recipe.mass},
            {"centerOfMass", List(recipe.centerOfMass)},
            {"inertia", List(Inertia(bounds.Size()))},
            {"bounds", Members{{"center", List(bounds.center)}, {"extents", List(bounds.extents)}}},
            {"damageBounds", Members{{"center", List(hull.center)}, {"extents", List(hull.extents)}}},
            {"body", Model("body")},
            {"headLamps", Model("lamps_head")},
            {"markerLamps", Model("lamps_marker")},
            {"stopLamps", Model("lamps_stop")},
            {"reverseLamps", Model("lamps_reverse")},
            {"beam", List({0.0f, recipe.headLamp.y, recipe.headLamp.z})},
            {"headLampRight", List(recipe.headLamp)},
            {"headLampLeft", List({-recipe.headLamp.x, recipe.headLamp.y, recipe.headLamp.z})},
        };
        for (size_t index = 0; index < recipe.hull.size(); ++index) {
            const Bounds box = Bounds::FromMinMax(recipe.hull[index].min, recipe.hull[index].max);
            // Keys in one object must differ, so the first box is "BoxCollider", the second
            // "BoxCollider#2" and so on.
            truck[index == 0 ? "BoxCollider" : fmt::format("BoxCollider#{}", index + 1)] =
                Members{{"center", List(box.center)}, {"size", List(box.Size())}, {"material", "trucks/rig/steel"}};
        }
        for (size_t index = 0; index < recipe.axles.size(); ++index) {
            truck["override"]["Wheels"]["children"].Push(BuildAxle(index));
            if (recipe.axles[index].drive != "None") {
                // This path must match the names that BuildAxle and BuildShaft give. An axle with
                // drive "None" gets no shaft node, so it must not be listed either.
                truck["TruckShafts"]["shaftBones"].Push(fmt::format("Wheels/{}/Shaft/Bone", AxleName(index)));
            }
        }
        return truck;
    }

private:
    static std::string AxleName(size_t index) { return fmt::format("Axle{}", index + 1); }
    std::string Model(std::string_view name) const { return fmt::format("{}/{}.glb", folder, name); }

    /// Around the hull and down to the ground.
    Bounds HullBounds() const {
        // Begins as a single point on the ground, which pulls the box down to y = 0. It takes the
        // z of the centre of mass so that a hull away from the origin isn't stretched back to it.
        Bounds bounds{Vec3(0.0f, 0.0f, recipe.centerOfMass.z), Vec3()};
        for (const Box& box : recipe.hull) {
            bounds.Encapsulate(Bounds::FromMinMax(box.min, box.max));
        }
        return bounds;
    }

    /// Around the hull alone: what water must reach before it floods the engine, and what a hit must come near.
    Bounds HullOnly() const {
        // Begins with a real box, since an empty one at the origin would draw the ground in.
        Bounds bounds = Bounds::FromMinMax(recipe.hull.front().min, recipe.hull.front().max);
        for (const Box& box : recipe.hull) {
            bounds.Encapsulate(Bounds::FromMinMax(box.min, box.max));
        }
        return bounds;
    }

    /// That of a solid box, a little lower than the truck, whose weight lies mostly in its frame.
    Vec3 Inertia(const Vec3& size) const {
        // A solid box has m / 12 times the sum of the squares of the two sides across each axis.
        // Only the height is reduced: 2 x 2 x 6 m at 6000 kg has squares 4, 2.4 and 36, and so
        // 19200, 20000 and 3200 about x, y and z.
        const Vec3 squares = size * size * Vec3(1.0f, 0.6f, 1.0f);
        return Vec3(squares.y + squares.z, squares.x + squares.z, squares.x + squares.y) * recipe.mass / 12.0f;
    }

    /// The kilograms on an axle when the frame stands level, which makes the loads linear along the truck.
    float LoadOn(const Axle& axle) const {
        const auto count = static_cast<float>(recipe.axles.size());
        float middle = 0.0f;
        for (const Axle& each : recipe.axles) {
            middle += each.z / count;
        }
        float spread = 0.0f;
        for (const Axle& each : recipe.axles) {
            spread += Square(each.z - middle);
        }
        // The shares add up to 1 and balance about the centre of mass. With axles at 2 and -2 and
        // the centre at 0.5, the middle is 0 and the spread 8: the front carries 0.5 + 2 * 0.5 / 8
        // = 0.625, the rear 0.375.
        const float share = 1.0f / count + (axle.z - middle) * (recipe.centerOfMass.z - middle) / spread;
        // Written as a negation so that NaN fails too, which is what axles all at one z give: 0 /
        // 0. Otherwise it catches a centre of mass so far to one end that an axle would be lifted.
        if (!(share > 0.0f)) {
            throw DataError("the axle at z = {} would carry nothing", axle.z);
        }
        return recipe.mass * share;
    }

    Json BuildAxle(size_t index) const {
        const Axle& axle = recipe.axles[index];
        const Suspension& suspension = recipe.suspension;
        // One spring rate for the whole axle, at which its load compresses it by the sag: 2000 kg
        // at 0.12 m needs 163500 N/m.
        const float spring = LoadOn(axle) * gravity / suspension.sag;
        // Critical damping is twice the root of stiffness times mass; for that axle a share of 0.3
        // gives about 10850.
        const float damper = 2.0f * suspension.damping * std::sqrt(spring * LoadOn(axle));
        // Turns the rates for lift into those for tilt. The lever counts twice, once for how far a
        // spring moves and once for its torque: a track of 2 m and a spread of 0.7 give 0.7 m,
        // squared 0.49.
        const float leverSquared = Square(suspension.springSpread * axle.track / 2.0f);
        // One tyre radius up, so that the wheels touch the ground at y = 0 at rest.
        const Vec3 hub(0.0f, recipe.tyre.radius, axle.z);

        // The inertia is that of a thin rod as long as the track: 200 kg over 2 m gives about
        // 66.7. The "unloaded" place is one sag below the hub, so a spring measured from there
        // pushes with just the axle's load when the hub is at rest.
        Json node = Instance(
            AxleName(index), "axle", hub,
            {{"mass", axle.mass},
             {"inertia", axle.mass * Square(axle.track) / 12.0f},
             {"size", List({axle.track * 0.6f, recipe.tyre.radius * 0.3f, recipe.tyre.radius * 0.3f})},
             {"model", Model("axle")},
             {"travel", suspension.travel},
             {"flex", suspension.flex},
             {"unloaded", List({0.0f, -suspension.sag, 0.0f})},
             {"lift", Members{{"positionSpring", spring}, {"positionDamper", damper}}},
             {"tilt", Members{{"positionSpring", spring * leverSquared}, {"positionDamper", damper * leverSquared}}}});
        node["children"].Push(BuildCorner(axle, false));
        node["children"].Push(BuildCorner(axle, true));
        if (axle.drive != "None") {
            node["children"].Push(BuildShaft(hub));
        }
        return node;
    }

    Json BuildCorner(const Axle& axle, bool isRight) const {
        const Tyre& tyre = recipe.tyre;
        // Half the track to either side: a track of 2 m puts the wheels at x = -1 and 1.
        return Instance(isRight ? "Right" : "Left", "corner", Axis::right * axle.track * (isRight ? 0.5f : -0.5f),
                        {{"radius", tyre.radius},
                         {"width", axle.wheelWidth.value_or(tyre.width)},
                         {"mass", tyre.mass},
                         {"inertiaScale", tyre.inertiaScale},
                         {"grip", tyre.grip},
                         {"softForceScale", tyre.softForceScale},
                         {"substanceFriction", tyre.substanceFriction},
                         {"isRight", isRight},
                         {"steering", axle.steering},
                         {"drive", axle.drive},
                         {"handbrake", axle.handbrake},
                         {"model", Model(axle.wheel + (isRight ? "_right" : "_left"))}});
    }

    /// It rides on its axle, and reaches to the next driven one towards the transfer case, or to the case itself.
    Json BuildShaft(const Vec3& hub) const {
        Vec3 source = recipe.transferCase;
        for (const Axle& other : recipe.axles) {
            // The product is positive only if the other axle lies strictly between this hub and
            // the source so far, so an axle never picks itself. Each match moves the source
            // closer, which finds the nearest in any order. With the case at z = 1 and driven
            // axles at 3, -1 and -2.5, the last reaches to -1 and the other two to the case.
            if (other.drive != "None" && (other.z - hub.z) * (source.z - other.z) > 0.0f) {
                source = {0.0f, hub.y, other.z};
            }
        }
        // It sits at the axle's own origin with its up axis turned towards the source, and its
        // third size is the distance between the two. Both places are in the truck's space, where
        // a level axle has the same directions.
        return Instance(
            "Shaft", "shaft", Vec3(),
            {{"aim", List(ToEuler(FromToRotation(Axis::up, source - hub)))},
             {"size", List({recipe.tyre.radius * 1.8f, recipe.tyre.radius * 1.8f, glm::distance(source, hub)})}});
    }

    Recipe recipe;
    std::string folder;
};

}  // namespace

void BakeTruck(Job& job) {
    // The models are named beside the recipe: "trucks/a/rig" looks for "trucks/a/body.glb".
    const std::string folder = job.Name().substr(0, job.Name().rfind('/'));
    // Build runs before the write, so measures that it rejects throw before WriteJson is called.
    job.WriteJson(job.Name(), RigBuilder(job.RecipeAs<Recipe>(), folder).Build());
}

}  // namespace Bake
