// The device store's file. A damaged one is kept aside whole before it is written over; either way the store is
// written with a new entry, and reads again with it.
#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/platform/platform.h"
#include "engine/platform/services/device_store.h"
#include "fuzz_target.h"

namespace {

using namespace Engine;

const std::filesystem::path& StoreFile() {
    static const std::filesystem::path file = Fuzz::ScratchFolder() / "device-store.json";
    return file;
}

void Check(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* count, char*** arguments) {
    Log::SetSink([](Log::Level, std::string_view) {});
    Platform::Open({.dataFolder = Fuzz::ScratchFolder()});
    DeviceStore::SetInt("Verion", 3);
    DeviceStore::SetFloat("Volume", 0.5f);
    DeviceStore::SetString("CloudData", R"({"floats":[],"ints":[{"key":"Coins","value":40}],"bools":[],"strings":[]})");
    DeviceStore::Flush();
    Detail::EndRun();
    Fuzz::PlantSeed(*count, *arguments, Files::Read(StoreFile()));
    Fuzz::ClearScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const ByteView bytes(data, size);
    Fuzz::ClearScratchFolder();
    Files::WriteSafely(StoreFile(), bytes);
    Platform::Open({.dataFolder = Fuzz::ScratchFolder()});
    DeviceStore::HasKey("fuzz");  // Reads the file.
    const std::filesystem::path damaged = StoreFile().string() + ".damaged";
    const bool isKept = std::filesystem::exists(damaged);
    DeviceStore::SetInt("fuzz", 7);
    DeviceStore::Flush();  // A file that could be read, or kept aside, may be written over.
    if (isKept) {
        Check(std::ranges::equal(Files::Read(damaged), bytes));
    }
    Detail::EndRun();
    Platform::Open({.dataFolder = Fuzz::ScratchFolder()});
    Check(DeviceStore::GetInt("fuzz") == 7);
    Detail::EndRun();
    return 0;
}
