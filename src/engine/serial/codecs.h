// The JSON forms of the basic types, and the calls that read and write whole values.
//
//   enumeration   a name in content, a number when saved; in content a list of names gives their bits together
//   vector        [x, y, z] or one number for all in content; {"x":..,"y":..,"z":..} when saved
//   quaternion    [x, y, z] Euler degrees in content; {"x":..,"y":..,"z":..,"w":..} when saved
//   colour        "#rrggbb", "#rrggbbaa", [r, g, b] or [r, g, b, a] in content; {"r":..} when saved
//   bounds        {"center":.., "extents":..};  rectangle: [x, y, width, height]
#pragma once

#include <array>
#include <map>
#include <optional>

#include "engine/core/names.h"
#include "engine/math/keyframes.h"
#include "engine/math/shapes.h"
#include "engine/serial/type.h"

namespace Engine {

namespace Detail {

/// Declares a codec whose two functions are in codecs.cpp.
template <class T>
struct CompiledCodec {
    static void Read(const Json& json, T& value, Reader& reader);
    static Json Write(const T& value);
};

template <class T, class... Candidates>
concept OneOf = (std::is_same_v<T, Candidates> || ...);

long long ReadEnum(const Json& json, std::span<const std::string_view> names);
std::string IndexStep(size_t index);

}  // namespace Detail

template <Detail::OneOf<bool, float, double, std::string, Json, Vec2, Vec3, Vec4, Int2, Int3, Int4, Quat, Color,
                        Color32, Bounds, Rect>
              T>
struct Codec<T> : Detail::CompiledCodec<T> {};

template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
struct Codec<T> {
    static void Read(const Json& json, T& value, Reader&) {
        if (!std::in_range<T>(json.AsInteger())) {
            throw DataError("{} is out of range", json.AsInteger());
        }
        value = static_cast<T>(json.AsInteger());
    }
    static Json Write(T value) { return value; }
};

template <class T>
    requires std::is_enum_v<T>
struct Codec<T> {
    static void Read(const Json& json, T& value, Reader&) {
        value = static_cast<T>(Detail::ReadEnum(json, Detail::EnumeratorNames<T>()));
    }
    static Json Write(T value) { return static_cast<long long>(value); }
};

namespace Detail {

/// For containers whose items are set by index.
template <class List>
struct ListCodec {
    using Item = typename List::value_type;

    static void Read(const Json& json, List& list, Reader& reader) {
        const Json::Array& items = json.AsArray();
        Resize(list, items.size());
        if (list.size() != items.size() && reader.IsStrict()) {
            throw DataError("expected {} items but found {}", list.size(), items.size());
        }
        for (size_t index = 0; index < std::min(list.size(), items.size()); ++index) {
            reader.Within(IndexStep(index), items[index], [&] {
                if constexpr (std::is_same_v<Item, bool>) {
                    list[index] = items[index].AsBool();
                } else {
                    ReadValue(items[index], list[index], reader);
                }
            });
        }
    }

    static Json Write(const List& list) {
        Json::Array items;
        for (const Item& item : list) {
            items.push_back(WriteValue(item));
        }
        return items;
    }

    static void Copy(const List& from, List& to, const Remap& remap) {
        if constexpr (std::is_arithmetic_v<Item>) {
            to = from;
        } else {
            Resize(to, from.size());
            for (size_t index = 0; index < from.size(); ++index) {
                CopyValue(from[index], to[index], remap);
            }
        }
    }

    static void Resize(List& list, size_t size) {
        if constexpr (requires { list.clear(); }) {
            list.clear();
            list.resize(size);
        }
    }
};

}  // namespace Detail

template <class T>
struct Codec<std::vector<T>> : Detail::ListCodec<std::vector<T>> {};

template <class T, size_t Size>
struct Codec<std::array<T, Size>> : Detail::ListCodec<std::array<T, Size>> {};

template <class T>
struct Codec<std::optional<T>> {
    static void Read(const Json& json, std::optional<T>& value, Reader& reader) {
        value.reset();
        if (!json.IsNull()) {
            ReadValue(json, value.emplace(), reader);
        }
    }
    static Json Write(const std::optional<T>& value) { return value ? WriteValue(*value) : Json(); }
    static void Copy(const std::optional<T>& from, std::optional<T>& to, const Remap& remap) {
        to.reset();
        if (from) {
            CopyValue(*from, to.emplace(), remap);
        }
    }
};

template <class T, class Less>
struct Codec<std::map<std::string, T, Less>> {
    using Map = std::map<std::string, T, Less>;

    static void Read(const Json& json, Map& map, Reader& reader) {
        map.clear();
        for (const Json::Member& member : json.AsObject()) {
            reader.Within(member.first, member.second, [&] { ReadValue(member.second, map[member.first], reader); });
        }
    }
    static Json Write(const Map& map) {
        Json::Members members;
        for (const auto& [key, value] : map) {
            members.emplace_back(key, WriteValue(value));
        }
        return members;
    }
    static void Copy(const Map& from, Map& to, const Remap& remap) {
        to.clear();
        for (const auto& [key, value] : from) {
            CopyValue(value, to[key], remap);
        }
    }
};

template <class T>
struct Codec<Keyframes<T>> {
    static void Read(const Json& json, Keyframes<T>& curve, Reader& reader) {
        curve.keys.clear();
        if (!json.IsArray() || (!json.AsArray().empty() && !json.AsArray().front().IsArray())) {
            ReadValue(json, curve.keys.emplace_back().value, reader);
            return;
        }
        for (const Json& pair : json.AsArray()) {
            if (pair.AsArray().size() != 2) {
                throw DataError("a key is [time, value]");
            }
            const auto time = static_cast<float>(pair.AsArray()[0].AsNumber());
            if (!curve.keys.empty() && time < curve.keys.back().time) {
                throw DataError("the keys are not in order of time");
            }
            curve.keys.push_back({time});
            ReadValue(pair.AsArray()[1], curve.keys.back().value, reader);
        }
    }
};

/// Reads content strictly. Throws `DataError` with the file and the path of the fault.
template <class T>
void ReadContent(const Json& json, T& value) {
    Reader reader(Reader::Mode::Content);
    reader.Within("", json, [&] { ReadValue(json, value, reader); });
}

/// Reads saved text over `value`: missing members keep what they have. Throws `DataError` for damaged text.
template <class T>
void ReadSaved(std::string_view text, T& value) {
    const Json json = Json::Parse(text);
    Reader reader(Reader::Mode::Saved);
    reader.Within("", json, [&] { Codec<T>::Read(json, value, reader); });
}

/// Compact text with the fields in the order of their description, those of bases first.
template <class T>
std::string WriteSaved(const T& value) {
    return WriteValue(value).Dump();
}

}  // namespace Engine
