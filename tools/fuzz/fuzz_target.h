// What the fuzzers share: damaged input may end in a `DataError` and in nothing else, and an empty corpus gets one
// valid input to start from, so that the fuzzer need not find the format's header by chance.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/error.h"
#include "engine/core/files.h"

namespace Fuzz {

/// Writes `samples` into the corpus folder among the fuzzer's arguments, if that folder is empty.
inline void PlantSeeds(int count, char** arguments, const std::vector<Engine::Bytes>& samples) {
    for (int index = 1; index < count; ++index) {
        const std::filesystem::path folder = arguments[index];
        std::error_code absent;
        if (arguments[index][0] != '-' && std::filesystem::is_directory(folder, absent) &&
            std::filesystem::is_empty(folder, absent)) {
            for (size_t number = 0; number < samples.size(); ++number) {
                Engine::Files::WriteSafely(folder / (number == 0 ? "seed" : "seed-" + std::to_string(number)),
                                           samples[number]);
            }
            return;
        }
    }
}

inline void PlantSeed(int count, char** arguments, Engine::ByteView sample) {
    PlantSeeds(count, arguments, {Engine::Bytes(sample.begin(), sample.end())});
}

/// Runs `decode`. Any exception but a `DataError` escapes, and the fuzzer reports it as a crash.
template <class Decode>
int Expect(Decode&& decode) {
    try {
        decode();
    } catch (const Engine::DataError&) {
    }
    return 0;
}

/// A new empty folder for the files of one fuzzer, made on first use and removed when the fuzzer ends.
inline const std::filesystem::path& ScratchFolder() {
    struct Folder {
        Folder() {
            std::string name = (std::filesystem::temp_directory_path() / "korvane-fuzz-XXXXXX").string();
            if (!mkdtemp(name.data())) {
                std::abort();
            }
            path = name;
        }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }

        std::filesystem::path path;
    };
    static const Folder folder;
    return folder.path;
}

/// Removes what an input left in the scratch folder.
inline void ClearScratchFolder() {
    for (const auto& entry : std::filesystem::directory_iterator(ScratchFolder())) {
        std::filesystem::remove_all(entry.path());
    }
}

inline std::string_view AsText(const std::uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace Fuzz
