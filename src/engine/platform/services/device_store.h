// The device's key-value store: one typed file in the data folder, read on first use.
#pragma once

#include <string>
#include <string_view>

namespace Engine::DeviceStore {

/// A key has one value of one type; reading it as another type gives `fallback`.
int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0.0f);
std::string GetString(std::string_view key, std::string_view fallback = {});

/// Visible at once, and permanent after `Flush`.
void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);

bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();

/// Writes the file if anything changed. Throws `Error` if it cannot; the entries then stay in memory.
/// The store also flushes itself when the application closes.
void Flush();

}  // namespace Engine::DeviceStore
