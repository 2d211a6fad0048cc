// Content templates: extension, nesting, overrides, parameters, references and event bindings, then a clone.
#include "engine/core/sample_records.h"
#include "engine/scene/loop.h"
#include "engine/scene/registry.h"
#include "fuzz_target.h"

extern "C" int LLVMFuzzerInitialize(int* count, char*** arguments) {
    Fuzz::PlantSeed(*count, *arguments, Engine::AsBytes(Samples::lampTemplate));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    using namespace Engine;
    // Declared first and outside the lambda, so it outlives the clone and the frame below.
    const Run run;
    RegisterType<Samples::Lamp>();
    // The part is added before anything is loaded, so that input text naming it can find it. The
    // input itself becomes fuzz.json and is loaded as "fuzz", without the extension.
    Content::AddFile("part.json", std::string(Samples::lampPart));
    Content::AddFile("fuzz.json", std::string(Fuzz::AsText(data, size)));
    return Fuzz::Expect([] {
        Object& clone = Instantiate(LoadTemplate("fuzz"));
        for (Samples::Lamp* lamp : clone.GetAllInChildren<Samples::Lamp>(Search::WithInactive)) {
            // Raising the event by hand runs whatever the input bound to it, on inactive lamps
            // too.
            lamp->onSwitch.Raise(0.5f);
        }
        Loop::RunFrame(1.0 / 60.0);
    });
}
