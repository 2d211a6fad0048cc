// Whole-file reading, and writing that a crash cannot tear.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

inline ByteView AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline std::string_view AsText(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// Everything here throws an `Error` that names the file and the reason.
namespace Files {

constexpr size_t maxFileSize = size_t{256} << 20;

Bytes Read(const std::filesystem::path& file);
std::string ReadText(const std::filesystem::path& file);

/// Writes a temporary file, flushes it to the disk and renames it: at any moment `file` is the old or the new one.
void WriteSafely(const std::filesystem::path& file, ByteView bytes);

/// Keeps damaged `bytes` beside `file` as "<name>.damaged", "<name>.damaged-2" and so on, and returns where.
/// Bytes that are already kept are not kept twice.
std::filesystem::path KeepDamaged(const std::filesystem::path& file, ByteView bytes);

/// `folder / name`, for a name that cannot lead out of the folder: not empty, absolute, or with a ".." in its path.
std::filesystem::path Inside(const std::filesystem::path& folder, std::string_view name);

}  // namespace Files

}  // namespace Engine
