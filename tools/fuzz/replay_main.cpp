// Runs a fuzzer's inputs once each, without the fuzzing engine: the seed that it plants in an empty folder, and the
// files that are named. The tests run every fuzzer so, which keeps the fuzzers building and their seeds sound, and
// a crash that a fuzzer found can be replayed under a debugger this way.
#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/core/files.h"

extern "C" int LLVMFuzzerInitialize(int* count, char*** arguments);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size);

int main(int count, char** arguments) {
    namespace fs = std::filesystem;
    if (count < 2) {
        std::fprintf(stderr, "usage: %s FOLDER-OR-FILE...\n", arguments[0]);
        return 2;
    }
    LLVMFuzzerInitialize(&count, &arguments);
    int inputs = 0;
    for (int index = 1; index < count; ++index) {
        std::vector<fs::path> files{arguments[index]};
        if (fs::is_directory(files.front())) {
            files.assign(fs::directory_iterator(files.front()), fs::directory_iterator());
        }
        for (const fs::path& file : files) {
            const Engine::Bytes bytes = Engine::Files::Read(file);
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
            ++inputs;
        }
    }
    std::printf("%d inputs ran\n", inputs);
    return inputs > 0 ? 0 : 1;
}
