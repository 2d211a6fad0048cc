// Saved JSON and content JSON, read into a record that has a field of each common kind.
#include "engine/core/sample_records.h"
#include "fuzz_target.h"

extern "C" int LLVMFuzzerInitialize(int* count, char*** arguments) {
    Fuzz::PlantSeed(*count, *arguments, Engine::AsBytes(Samples::manifest));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    using namespace Engine;
    const std::string_view text = Fuzz::AsText(data, size);
    return Fuzz::Expect([&] {
        Samples::Manifest saved;
        try {
            ReadSaved(text, saved);
            Samples::Manifest again;
            ReadSaved(WriteSaved(saved), again);  // What was read can be written and read back.
        } catch (const DataError&) {
        }
        Samples::ContentManifest content;
        ReadContent(Json::ParseContent(text, "fuzz.json"), content);
    });
}
