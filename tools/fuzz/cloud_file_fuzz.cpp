// The file that stands for the cloud's saved game on the desktop. A damaged one is kept aside and reads as no
// snapshot; every version of one that reads has data that decodes.
#include "engine/core/log.h"
#include "engine/platform/internal/cloud_file.h"
#include "fuzz_target.h"

namespace {

using namespace Engine;

constexpr std::string_view snapshotName = "Korvane";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* count, char*** arguments) {
    Log::SetSink([](Log::Level, std::string_view) {});
    {
        Platform::CloudFile cloud(Fuzz::ScratchFolder(), std::string(snapshotName));
        cloud.Commit("desk", 0, AsBytes(R"({"floats":[],"ints":[],"bools":[],"strings":[]})"));
        cloud.Commit("laptop", 0, AsBytes("{}"));
    }
    Fuzz::PlantSeed(*count, *arguments, Files::Read(Fuzz::ScratchFolder() / "Korvane.snapshot"));
    Fuzz::ClearScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    Fuzz::ClearScratchFolder();
    Files::WriteSafely(Fuzz::ScratchFolder() / "Korvane.snapshot", {data, size});
    const Platform::CloudFile cloud(Fuzz::ScratchFolder(), std::string(snapshotName));
    if (cloud.Revision() == 0 && !cloud.Unmerged().empty()) {
        __builtin_trap();
    }
    if (cloud.Revision() != 0) {
        cloud.Stored().Data();
        for (const Platform::CloudFile::Version& version : cloud.Unmerged()) {
            version.Data();
        }
    }
    return 0;
}
