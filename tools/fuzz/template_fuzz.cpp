// Content templates: extension, nesting, overrides, parameters, references and event bindings, then a clone.
#include "engine/scene/loop.h"
#include "engine/scene/prelude.h"
#include "engine/scene/registry.h"
#include "fuzz_target.h"

namespace {

using namespace Engine;

struct Lamp : Component {
    static void Describe(Type<Lamp>& type) {
        type.Field("brightness", &Lamp::brightness)
            .Field("partner", &Lamp::partner)
            .Field("chain", &Lamp::chain)
            .Field("onSwitch", &Lamp::onSwitch)
            .Method("Dim", &Lamp::Dim)
            .Method("Follow", &Lamp::Follow);
    }

    void Dim(float amount) { brightness -= amount; }
    void Follow(Ref<Lamp> other) { partner = other; }

    float brightness = 1.0f;
    Ref<Lamp> partner;
    std::vector<Ref<Object>> chain;
    EventList<float> onSwitch;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* count, char*** arguments) {
    const std::string_view sample = R"({"params": {"light": 2}, "Lamp": {"brightness": "$light", "partner": "Tail",
        "chain": [".", "#Bulb", "/"], "onSwitch": ["Tail:Lamp.Dim", {"call": "Tail:Lamp.Follow", "with": "."}]},
        "children": [{"name": "Tail", "Lamp": {}, "children": [{"name": "Bulb", "active": false}]},
        {"name": "Copy", "extends": "part", "with": {"light": 1}}],
        "override": {"Tail/Bulb": {"position": [0, 1, 0]}}})";

    Fuzz::PlantSeed(*count, *arguments, AsBytes(sample));

    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const Run run;
    RegisterType<Lamp>();
    Content::AddFile("part.json", R"({"params": {"light": 0}, "Lamp": {"brightness": "$light"}})");
    Content::AddFile("fuzz.json", std::string(Fuzz::AsText(data, size)));
    return Fuzz::Expect([] {
        const Object& source = LoadTemplate("fuzz");
        Object& clone = Instantiate(source);
        for (Lamp* lamp : clone.GetAllInChildren<Lamp>(Search::WithInactive)) {
            lamp->onSwitch.Raise(0.5f);
        }
        Loop::RunFrame(1.0 / 60.0);
    });
}
