// Saved JSON and content JSON, read into a record that has a field of each common kind.
#include <map>
#include <optional>

#include "engine/serial/codecs.h"
#include "fuzz_target.h"

namespace {

using namespace Engine;

enum class Surface { Tarmac, Gravel, Mud };

struct Wheel {
    static void Describe(Type<Wheel>& type) { type.Field("radius", &Wheel::radius).Field("load", &Wheel::load); }

    float radius = 0.5f;
    std::optional<double> load;
};

struct Record {
    static void Describe(Type<Record>& type) {
        type.Field("name", &Record::name)
            .Field("count", &Record::count)
            .Field("surface", &Record::surface)
            .Field("place", &Record::place)
            .Field("turn", &Record::turn)
            .Field("tint", &Record::tint)
            .Field("area", &Record::area)
            .Field("box", &Record::box)
            .Field("wheels", &Record::wheels)
            .Field("corners", &Record::corners)
            .Field("prices", &Record::prices)
            .Field("target", &Record::target)
            .Field("flags", &Record::flags)
            .Field("raw", &Record::raw);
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
    std::array<Int2, 2> corners;
    std::map<std::string, int> prices;
    std::optional<Vec2> target;
    std::vector<bool> flags;
    Json raw;
};

/// Curves are read from content, never saved.
struct ContentRecord : Record {
    static void Describe(Type<ContentRecord>& type) { type.Base<Record>().Field("grip", &ContentRecord::grip); }

    Keyframes<float> grip;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* count, char*** arguments) {
    const std::string sample = R"({"name":"lorry","count":3,"surface":"Mud","place":[1,2,3],"turn":[0,90,0],
        "tint":"#ff8000","area":[0,0,2,1],"box":{"center":[0,1,0],"extents":1},"wheels":[{"radius":0.6,
        "load":2}],"grip":[[0,1],[5,0.5]],"corners":[[0,0],{"x":1,"y":2}],"prices":{"log":4},"target":null,
        "flags":[true,false],"raw":{"a":[1.5e300,"NaN"]}})";
    Fuzz::PlantSeed(*count, *arguments, AsBytes(sample));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string_view text = Fuzz::AsText(data, size);
    return Fuzz::Expect([&] {
        Record saved;
        try {
            ReadSaved(text, saved);
            Record again;
            ReadSaved(WriteSaved(saved), again);  // What was read can be written and read back.
        } catch (const DataError&) {
        }
        ContentRecord content;
        ReadContent(Json::ParseContent(text, "fuzz.json"), content);
    });
}
