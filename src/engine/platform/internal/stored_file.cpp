/*
 * Reads small state files through a parsing callback, so that damage to one costs its content but
 * not the run. `DataError` alone means damage; other exceptions pass through, which keeps
 * `StoredIdentifier` from writing over a file that it could not read.
 */
#include "engine/platform/internal/stored_file.h"

#include <random>

#include "engine/core/log.h"

namespace Engine::Platform {
namespace {

namespace fs = std::filesystem;

struct Identifier {
    static void Describe(Type<Identifier>& type) { type.Field("id", &Identifier::id); }

    std::string id;
};

}  // namespace

bool ReadStoredText(const fs::path& file, const std::function<void(std::string_view)>& parse) {
    std::error_code reportedByRead;
    // A query that fails for lack of permission gives another type than `not_found`, so the file
    // does not pass for a missing one.
    if (fs::status(file, reportedByRead).type() == fs::file_type::not_found) {
        return false;
    }
    const Bytes bytes = Files::Read(file);
    try {
        parse(AsText(bytes));
        return true;
    } catch (const DataError& damage) {
        const fs::path copy = Files::KeepDamaged(file, bytes);
        Log::Error("{} is damaged and was kept as {}: {}", file.string(), copy.filename().string(), damage.what());
        return false;
    }
}

std::string StoredIdentifier(const fs::path& file) {
    auto stored = ReadStored<Identifier>(file);
    if (stored.id.empty()) {
        std::random_device random;
        // Each draw is padded to eight digits, 0x2a becoming 0000002a, so the identifier has 32.
        stored.id = fmt::format("{:08x}{:08x}{:08x}{:08x}", random(), random(), random(), random());
        WriteStored(file, stored);
    }
    return stored.id;
}

bool TryOrWarn(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const Error& error) {
        Log::Warning("{}", error.what());
        return false;
    }
}

}  // namespace Engine::Platform
