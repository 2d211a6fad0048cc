/*
 * Maps content paths to files on disk, and gives the bytes, listings and digests by which jobs
 * read them and ledger entries are checked.
 */
#include "bake/core/inputs.h"

namespace Bake {

namespace fs = std::filesystem;
using namespace Engine;

std::string Digest(ByteView bytes) {
    // The size keeps even an empty file's digest from being empty, which is left to mean a missing
    // file.
    return fmt::format("{:x}-{:x}", bytes.size(), std::hash<std::string_view>()(AsText(bytes)));
}

std::vector<std::string> ListFiles(const fs::path& folder) {
    std::vector<std::string> paths;
    std::error_code absent;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, absent)) {
        if (entry.is_regular_file() && !entry.path().filename().string().starts_with('.')) {
            paths.push_back(entry.path().lexically_relative(folder).generic_string());
        }
    }
    // Directory order is unspecified, and an unsorted list could change a folder's digest without
    // cause.
    std::ranges::sort(paths);
    return paths;
}

void Inputs::AddFolder(const fs::path& folder) {
    for (const std::string& path : ListFiles(folder)) {
        // Add keeps the first file given for a path.
        Add(path, folder / path);
    }
}

std::optional<Bytes> Inputs::Read(std::string_view path) const {
    const auto found = files.find(path);
    return found == files.end() ? std::nullopt : std::optional(Files::Read(found->second));
}

std::vector<std::string> Inputs::List(std::string_view prefix) const {
    std::vector<std::string> paths;
    // The map is ordered, so paths with a common prefix lie side by side.
    for (auto file = files.lower_bound(prefix); file != files.end() && file->first.starts_with(prefix); ++file) {
        paths.push_back(file->first);
    }
    return paths;
}

std::string Inputs::DigestOf(std::string_view path) const {
    if (path.ends_with('/')) {
        // Covers the names only: editing a listed file leaves this digest as it was.
        return Digest(AsBytes(fmt::to_string(fmt::join(List(path), "\n"))));
    }
    const std::optional<Bytes> bytes = Read(path);
    return bytes ? Digest(*bytes) : std::string();
}

}  // namespace Bake
