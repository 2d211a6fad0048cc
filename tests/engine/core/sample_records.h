// Records with a field of each common kind, and sound samples of them, for the tests and fuzzers of the readers.
#pragma once

#include <map>
#include <optional>

#include "engine/scene/prelude.h"

namespace Samples {

using namespace Engine;

enum class Surface { Tarmac, Gravel, Mud };

struct Wheel {
    // These names are the JSON keys. Content with a key that no field has is refused, so a renamed
    // field needs the samples changed with it.
    static void Describe(Type<Wheel>& type) { type.Field("radius", &Wheel::radius).Field("load", &Wheel::load); }

    float radius = 0.5f;
    std::optional<double> load;
};

/// Everything in it can be saved.
struct Manifest {
    static void Describe(Type<Manifest>& type) {
        type.Field("name", &Manifest::name)
            .Field("count", &Manifest::count)
            .Field("surface", &Manifest::surface)
            .Field("place", &Manifest::place)
            .Field("turn", &Manifest::turn)
            .Field("tint", &Manifest::tint)
            .Field("area", &Manifest::area)
            .Field("box", &Manifest::box)
            .Field("wheels", &Manifest::wheels)
            .Field("corners", &Manifest::corners)
            .Field("prices", &Manifest::prices)
            .Field("target", &Manifest::target)
            .Field("flags", &Manifest::flags)
            .Field("raw", &Manifest::raw);
    }

    std::string name;
    std::int16_t count = 0;
    Surface surface = Surface::Tarmac;
    Vec3 place;
    Quat turn;
    Color tint;
    Rect area;
    Bounds box;
    std::vector<Wheel> wheels;
    // The sample writes one corner as a list and the other as an object with x and y, so both
    // forms are read.
    std::array<Int2, 2> corners;
    std::map<std::string, int> prices;
    std::optional<Vec2> target;
    // A `std::vector<bool>` packs its bits and cannot hand out a `bool&` to an element, so a
    // reader cannot fill it as it fills other vectors.
    std::vector<bool> flags;
    // Takes JSON of any shape. The sample puts a number in it that is too large for a float.
    Json raw;
};

/// Curves come from content and are never saved.
struct ContentManifest : Manifest {
    static void Describe(Type<ContentManifest>& type) { type.Base<Manifest>().Field("grip", &ContentManifest::grip); }

    Keyframes<float> grip;
};

// One text serves both records: reading it as a saved `Manifest` skips "grip", which only
// `ContentManifest` has.
constexpr std::string_view manifest = R"({"name": "lorry", "count": 3, "surface": "Mud", "place": [1, 2, 3],
    "turn": [0, 90, 0], "tint": "#ff8000", "area": [0, 0, 2, 1], "box": {"center": [0, 1, 0], "extents": 1},
    "wheels": [{"radius": 0.6, "load": 2}], "corners": [[0, 0], {"x": 1, "y": 2}], "prices": {"log": 4},
    "target": null, "flags": [true, false], "raw": {"a": [1.5e300, "NaN"]}, "grip": [[0, 1], [5, 0.5]]})";

/// A component with references and an event list that content binds.
struct Lamp : Component {
    static void Describe(Type<Lamp>& type) {
        // Fields and methods are registered alike by name, because content refers to both:
        // "Tail:Lamp.Dim" in the template finds `Dim` through this list.
        type.Field("brightness", &Lamp::brightness)
            .Field("partner", &Lamp::partner)
            .Field("chain", &Lamp::chain)
            .Field("onSwitch", &Lamp::onSwitch)
            .Method("Dim", &Lamp::Dim)
            .Method("Follow", &Lamp::Follow);
    }

    // There is no lower limit: from the default of 1, an amount of 0.5 leaves 0.5, and an amount
    // of 2 leaves -1.
    void Dim(float amount) { brightness -= amount; }
    void Follow(Ref<Lamp> other) { partner = other; }

    float brightness = 1.0f;
    Ref<Lamp> partner;
    std::vector<Ref<Object>> chain;
    EventList<float> onSwitch;
};

/// Needs `lampPart` as "part.json".
constexpr std::string_view lampTemplate = R"({"params": {"light": 2}, "Lamp": {"brightness": "$light",
    "partner": "Tail", "chain": [".", "#Bulb", "/"],
    "onSwitch": ["Tail:Lamp.Dim", {"call": "Tail:Lamp.Follow", "with": "."}, {"call": "#Bulb:Lamp.Dim", "with": 1}]},
    "children": [{"name": "Tail", "Lamp": {}, "children": [{"name": "Bulb", "active": false, "Lamp": {}}]},
        {"name": "Copy", "extends": "part", "with": {"light": 1}}],
    "override": {"Tail/Bulb": {"position": [0, 1, 0]}}})";

// The 0 is only the default for "light". The template's "Copy" passes 1, so its lamp gets a
// brightness of 1.
constexpr std::string_view lampPart = R"({"params": {"light": 0}, "Lamp": {"brightness": "$light"}})";

}  // namespace Samples
