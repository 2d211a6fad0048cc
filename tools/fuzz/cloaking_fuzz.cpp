// The map's fog in a level's saved file: Base64 of a GZip stream. The input is taken both as the saved text and as
// the unzipped stream, so that the fuzzer reaches the grid without having to make GZip by chance.
#include "engine/serial/compression.h"
#include "frontend/map/cloaking_data.h"
#include "fuzz_target.h"

using Korvane::Gui::CloakingData;

namespace {

void Decode(const std::string& text) {
    const std::optional<CloakingData> cloaking = CloakingData::Decode(text);
    if (!cloaking) {
        return;
    }
    const Engine::Int2 size = cloaking->Size();
    const std::optional<CloakingData> again = CloakingData::Decode(cloaking->Encode());
    if (size.x <= 0 || size.y <= 0 || cloaking->Data().size() != static_cast<size_t>(size.x) * size.y || !again ||
        again->Data() != cloaking->Data() || again->Size() != size) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* count, char*** arguments) {
    const Engine::Bytes stream = Engine::GUnzip(Engine::FromBase64(CloakingData({3, 2}).Encode()));
    Fuzz::PlantSeed(*count, *arguments, stream);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    return Fuzz::Expect([&] {
        Decode(std::string(Fuzz::AsText(data, size)));
        Decode(Engine::ToBase64(Engine::GZip({data, size})));
    });
}
