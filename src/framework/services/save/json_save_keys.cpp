/*
 * Holds typed keys in four maps and turns them to and from JSON. `Parse` and `ToJson` hand the
 * object to the engine, which works from the fields named in `Describe`, and the codec here gives
 * each map its form as a list of pairs.
 */
#include "framework/services/save/json_save_keys.h"

using Vek::Services::JsonSaveKeys;

// A map with b = 2 and a = 1 is written as [{"key":"a","value":1},{"key":"b","value":2}]: the map
// is sorted, so the same contents give the same order however they were set.
template <class Value>
struct Engine::Codec<JsonSaveKeys::Entries<Value>> {
    struct Pair {
        static void Describe(Type<Pair>& type) { type.Field("key", &Pair::key).Field("value", &Pair::value); }

        std::string key;
        Value value{};
    };

    static void Read(const Json& json, JsonSaveKeys::Entries<Value>& entries, Reader& reader) {
        std::vector<Pair> pairs;
        ReadValue(json, pairs, reader);
        entries.clear();
        for (Pair& pair : pairs) {
            // `emplace` keeps the first value and reports false for a repeat, so a list with "a"
            // twice is refused and neither value is dropped unnoticed.
            if (!entries.emplace(pair.key, std::move(pair.value)).second) {
                throw DataError("the key \"{}\" occurs twice", pair.key);
            }
        }
    }

    static Json Write(const JsonSaveKeys::Entries<Value>& entries) {
        Json::Array pairs;
        for (const auto& [key, value] : entries) {
            pairs.push_back(WriteValue(Pair{key, value}));
        }
        return pairs;
    }
};

namespace Vek::Services {
namespace {

template <class Value>
Value ValueOr(const JsonSaveKeys::Entries<Value>& entries, std::string_view key, Value defaultValue) {
    const auto found = entries.find(key);
    return found == entries.end() ? defaultValue : found->second;
}

}  // namespace

void JsonSaveKeys::Describe(Engine::Type<JsonSaveKeys>& type) {
    // These names are part of the stored text, so renaming one cuts off the saves already written.
    type.Field("floats", &JsonSaveKeys::floats)
        .Field("ints", &JsonSaveKeys::ints)
        .Field("bools", &JsonSaveKeys::bools)
        .Field("strings", &JsonSaveKeys::strings);
}

JsonSaveKeys JsonSaveKeys::Parse(std::string_view text) {
    JsonSaveKeys keys;
    Engine::ReadSaved(text, keys);
    return keys;
}

std::string JsonSaveKeys::ToJson() const {
    return Engine::WriteSaved(*this);
}

bool JsonSaveKeys::IsEmpty() const {
    // A key set to 0, false or an empty string still counts as content.
    return floats.empty() && ints.empty() && bools.empty() && strings.empty();
}

void JsonSaveKeys::DeleteAll() {
    *this = {};
}

void JsonSaveKeys::DeleteKey(std::string_view key) {
    // Before C++23 `map::erase` cannot look up a `string_view`, hence the copy.
    const std::string name(key);
    floats.erase(name);
    ints.erase(name);
    bools.erase(name);
    strings.erase(name);
}

bool JsonSaveKeys::HasKey(std::string_view key) const {
    return floats.contains(key) || ints.contains(key) || bools.contains(key) || strings.contains(key);
}

float JsonSaveKeys::GetFloat(std::string_view key, float defaultValue) const {
    return ValueOr(floats, key, defaultValue);
}

int JsonSaveKeys::GetInt(std::string_view key, int defaultValue) const {
    return ValueOr(ints, key, defaultValue);
}

bool JsonSaveKeys::GetBool(std::string_view key, bool defaultValue) const {
    return ValueOr(bools, key, defaultValue);
}

std::string JsonSaveKeys::GetString(std::string_view key, std::string_view defaultValue) const {
    // The default is copied into a string so that both arguments give `ValueOr` the same `Value`.
    return ValueOr(strings, key, std::string(defaultValue));
}

void JsonSaveKeys::SetFloat(std::string_view key, float value) {
    floats[std::string(key)] = value;
}

void JsonSaveKeys::SetInt(std::string_view key, int value) {
    ints[std::string(key)] = value;
}

void JsonSaveKeys::SetBool(std::string_view key, bool value) {
    bools[std::string(key)] = value;
}

void JsonSaveKeys::SetString(std::string_view key, std::string value) {
    strings[std::string(key)] = std::move(value);
}

}  // namespace Vek::Services
