// A model recipe: "<name>.model.json" becomes "<name>.glb". It is a tree of parts, in metres and degrees.
#pragma once

#include "bake/model/shapes.h"

namespace Bake {

/// What a part hands down to those in it, unless they say otherwise.
struct Style {
    static void Describe(Type<Style>& type);

    std::optional<Color> color;
    std::optional<std::string> material;  ///< Each name makes one sub-mesh.
    std::optional<float> smooth;          ///< Edges that bend less than this are soft: 0 is faceted. Default 50.
    std::optional<float> mottle;          ///< How much the shade differs from face to face.
    std::optional<bool> shaded;           ///< False keeps it out of the occlusion: for lamps and leaves.
    /// One bone, or a chain: each point then follows the two between which it lies.
    std::optional<std::vector<std::string>> bones;
};

/// Scales and shifts the points of a part by where they lie on an axis. It adds no points.
struct Warp {
    static void Describe(Type<Warp>& type);

    Along along = Along::Y;
    Keyframes<Vec3> scale{{{0.0f, Vec3(1.0f)}}};
    Keyframes<Vec3> shift;
};

/// Pushes points about by noise.
struct Roughness {
    static void Describe(Type<Roughness>& type);

    Vec3 amount{0.1f};
    float size = 1.0f;  ///< Of its bumps.
};

/// Blends colours over a part by where its points lie: on an axis or, if `radial`, away from it.
struct Tint {
    static void Describe(Type<Tint>& type);

    Along along = Along::Y;
    bool radial = false;
    Gradient colors;             ///< A colour's alpha says how much it covers.
    std::optional<Curve> alpha;  ///< Sets the points' own alpha, which shaders can take for sway or fading.
    float ragged = 0.0f;         ///< Noise moves the borders by up to this distance.
};

/// Copies of a part. Each has its own roughness and mottle.
struct Repetition {
    static void Describe(Type<Repetition>& type);
    void Check();

    int count = 1;
    Vec3 step;     ///< From one to the next.
    Vec3 turn;     ///< From one to the next, about the parent's origin.
    Vec3 grow;     ///< What the last has gained in scale: -0.5 makes it half the size of the first.
    Vec3 scatter;  ///< This and the next are the most by which one strays at random.
    Vec3 tilt;
    float vary = 0.0f;  ///< The same for its scale.
};

struct Part : Style {
    static void Describe(Type<Part>& type);
    void Check();

    // At most one shape, and any number of parts.
    std::optional<Box> box;
    std::optional<Extrusion> extrude;
    std::optional<Lathe> lathe;
    std::optional<Tube> tube;
    std::optional<Sphere> sphere;
    std::optional<Grid> grid;
    std::optional<std::vector<Vec3>> panel;
    float bevel = 0.0f;  ///< Of a box or an extrusion.
    bool twoSided = false;
    Rect uv{Vec2(0.0f), Vec2(1.0f)};  ///< Where the shape's own 0..1 (or one metre) falls in the texture.
    std::vector<Part> parts;

    // Then, in this order:
    std::vector<Warp> warps;
    std::optional<Roughness> rough;
    std::vector<Tint> tints;
    Vec3 scale{1.0f};
    Vec3 rotation;
    Vec3 position;
    Repetition repeat;
    std::vector<Vec3> at{Vec3()};  ///< All of that is set down at each of these.
    std::optional<Along> mirror;   ///< Adds the mirror image.

    int seed = 0;
};

struct Bone {
    static void Describe(Type<Bone>& type);

    std::string name;
    std::string parent;  ///< An earlier bone, or none.
    Vec3 position;       ///< In the model.
};

/// Darkens the colours where little of the sky can be seen.
struct Occlusion {
    static void Describe(Type<Occlusion>& type);

    float strength = 0.6f;
    float reach = 1.0f;           ///< Anything farther away casts no shade.
    std::optional<float> ground;  ///< The height of a ground that shades it too.
};

struct ModelRecipe : Part {
    static void Describe(Type<ModelRecipe>& type);

    std::vector<std::string> materials;  ///< The order of the sub-meshes; any others follow in the order of first use.
    std::vector<Bone> skeleton;
    std::optional<Occlusion> occlusion;
};

}  // namespace Bake
