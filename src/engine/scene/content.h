// Read access to the files that ship with the game. Paths are relative, with forward slashes.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/files.h"
#include "engine/serial/json.h"

namespace Engine::Content {

/// Adds a folder to look in; later folders hide earlier ones.
void AddFolder(std::filesystem::path folder);
/// Adds a file that exists only in memory and hides all folders.
void AddFile(std::string path, std::string bytes);

/// Calls `observer` with each path that is read or looked for, in place of any earlier observer.
void Observe(std::function<void(std::string_view)> observer);

bool Exists(std::string_view path);
/// These throw a `DataError` that names the file.
Bytes Read(std::string_view path);
std::string ReadText(std::string_view path);

/// Reads "<path>.json" and replaces each text "$file.key" by the member `key` of "constants/<file>.json".
Json ReadJson(std::string_view path);

/// The paths of all files in and below `folder`, sorted.
std::vector<std::string> List(std::string_view folder);

}  // namespace Engine::Content
