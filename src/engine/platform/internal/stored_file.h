// The small files in which the services keep their state.
#pragma once

#include <filesystem>
#include <functional>

#include "engine/core/files.h"
#include "engine/serial/codecs.h"

namespace Engine::Platform {

/// Hands the text of `file`, if it exists, to `parse`. If that throws `DataError` the file is copied aside and the
/// result is false. Throws if the file can be neither read nor copied, so that the caller does not overwrite it.
bool ReadStoredText(const std::filesystem::path& file, const std::function<void(std::string_view)>& parse);

/// A missing or damaged file gives a new `T`.
template <class T>
T ReadStored(const std::filesystem::path& file) {
    T value;
    return ReadStoredText(file, [&](std::string_view text) { ReadSaved(text, value); }) ? value : T();
}

template <class T>
void WriteStored(const std::filesystem::path& file, const T& value) {
    Files::WriteSafely(file, AsBytes(WriteSaved(value)));
}

/// The random identifier that `file` keeps, made on first use.
std::string StoredIdentifier(const std::filesystem::path& file);

/// Runs `action`, whose failure costs the player nothing, and logs an `Error` from it as a warning.
bool TryOrWarn(const std::function<void()>& action);

}  // namespace Engine::Platform
