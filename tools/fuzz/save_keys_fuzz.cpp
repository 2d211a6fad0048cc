// The saved keys: the progress store and its copy on the device, the body of the cloud's snapshot with the copy
// inside it, and the level's file. What reads is written and read back to the same keys.
#include "engine/core/log.h"
#include "framework/services/save/json_save_keys.h"
#include "fuzz_target.h"

namespace {

using Vek::Services::JsonSaveKeys;

constexpr std::string_view cacheKey = "CloudData";

void ReadTwice(std::string_view text) {
    const JsonSaveKeys keys = JsonSaveKeys::Parse(text);
    const std::string written = keys.ToJson();
    if (JsonSaveKeys::Parse(written).ToJson() != written) {
        __builtin_trap();
    }
    if (const std::string copy = keys.GetString(cacheKey); !copy.empty()) {
        Fuzz::Expect([&] { ReadTwice(copy); });
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* count, char*** arguments) {
    Engine::Log::SetSink([](Engine::Log::Level, std::string_view) {});
    JsonSaveKeys progress;
    progress.SetFloat("MainCameraScale", 1.5f);
    progress.SetInt("Coins", -40);
    progress.SetBool("TutorialStarted", true);
    progress.SetString("last_challenge", "Bridge");
    JsonSaveKeys body;
    body.SetString(std::string(cacheKey), progress.ToJson());
    Fuzz::PlantSeed(*count, *arguments, Engine::AsBytes(body.ToJson()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    return Fuzz::Expect([&] { ReadTwice(Fuzz::AsText(data, size)); });
}
