// Typed values by key: how all persistent state is read and written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/serial/codecs.h"

namespace Vek::Services {

/// Logs that the text stored under `key` cannot be read, and keeps a copy of it in the data folder.
void ReportDamagedObject(std::string_view key, std::string_view text, std::string_view reason);

class ISaveKeys {
public:
    virtual ~ISaveKeys() = default;

    virtual bool IsEmpty() const = 0;
    virtual void DeleteAll() = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual bool HasKey(std::string_view key) const = 0;

    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual bool GetBool(std::string_view key, bool defaultValue = false) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = "") const = 0;

    /// A new `T` with its described fields filled from the stored JSON. Nothing for a missing or empty text, and
    /// for a damaged one, which is reported and kept.
    template <class T>
    std::optional<T> GetObject(std::string_view key) const {
        const std::string text = GetString(key);
        std::optional<T> value;
        try {
            if (!text.empty()) {
                Engine::ReadSaved(text, value.emplace());
            }
        } catch (const Engine::DataError& error) {
            ReportDamagedObject(key, text, error.what());
            value.reset();
        }
        return value;
    }

    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetBool(std::string_view key, bool value) = 0;
    virtual void SetString(std::string_view key, std::string value) = 0;

    /// Stores the JSON of the described fields as a string.
    template <class T>
    void SetObject(std::string_view key, const T& value) {
        SetString(key, Engine::WriteSaved(value));
    }
    /// No object is stored as the empty text.
    template <class T>
    void SetObject(std::string_view key, const std::optional<T>& value) {
        SetString(key, value ? Engine::WriteSaved(*value) : "");
    }
};

}  // namespace Vek::Services
