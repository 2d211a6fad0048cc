// Keys in memory, and the JSON form in which progress, snapshots and level files are stored:
//
//     {"floats":[{"key":"Zoom","value":1.5}],"ints":[],"bools":[],"strings":[]}
#pragma once

#include <map>

#include "framework/services/save/save_keys.h"

namespace Vek::Services {

/// Each type has keys of its own, so one key may hold a value of every type.
class JsonSaveKeys final : public ISaveKeys {
public:
    static void Describe(Engine::Type<JsonSaveKeys>& type);

    /// Throws `DataError` for a text that is damaged or lists a key twice.
    static JsonSaveKeys Parse(std::string_view text);
    std::string ToJson() const;

    bool IsEmpty() const override;
    void DeleteAll() override;
    void DeleteKey(std::string_view key) override;
    bool HasKey(std::string_view key) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    bool GetBool(std::string_view key, bool defaultValue = false) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;
    void SetFloat(std::string_view key, float value) override;
    void SetInt(std::string_view key, int value) override;
    void SetBool(std::string_view key, bool value) override;
    void SetString(std::string_view key, std::string value) override;

    /// A map that is stored as a list of pairs.
    template <class Value>
    struct Entries : std::map<std::string, Value, std::less<>> {};

private:
    Entries<float> floats;
    Entries<int> ints;
    Entries<bool> bools;
    Entries<std::string> strings;
};

}  // namespace Vek::Services
