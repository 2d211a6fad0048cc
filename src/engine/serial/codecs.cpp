/*
 * Converts the basic engine types to and from JSON. CompiledCodec::Read picks a Decode overload by
 * the type of the value, and the types made of several numbers mostly go on to ReadParts.
 * CompiledCodec::Write chooses the form at compile time, with WriteParts for the types that have
 * lettered members. Decoders that accept objects start from the parts the value already has, so
 * members that are not given keep their old numbers.
 */
#include "engine/serial/codecs.h"

#include <algorithm>

namespace Engine::Detail {
namespace {

/// Reads `[1, 2, 3]`, or an object with one member for each of `letters`, into `parts`.
template <class Part>
void ReadParts(const Json& json, std::span<Part> parts, std::string_view letters, Reader& reader) {
    // Parts without a member stay as the caller filled them: {"y": 5} read over (1, 2, 3) gives
    // (1, 5, 3).
    if (json.IsObject()) {
        for (const auto& [key, member] : json.AsObject()) {
            // A key that is no single known letter gives npos, and "z" gives 2 for a vector of two
            // parts. Both fail the one comparison with the size below.
            const size_t index = key.size() == 1 ? letters.find(key) : std::string_view::npos;
            if (index < parts.size()) {
                ReadValue(member, parts[index], reader);
            } else if (reader.IsStrict()) {
                throw DataError("unknown field \"{}\"", key);
            }
        }
        return;
    }
    // A list has no names to tell which part is absent, so its length must match exactly, in
    // either mode of the reader.
    if (json.AsArray().size() != parts.size()) {
        throw DataError("expected {} numbers but found {}", parts.size(), json.AsArray().size());
    }
    for (size_t index = 0; index < parts.size(); ++index) {
        ReadValue(json.AsArray()[index], parts[index], reader);
    }
}

template <class Vector>
Json WriteParts(const Vector& vector, std::string_view letters = "xyzw") {
    Json::Members members;
    for (int index = 0; index < vector.length(); ++index) {
        members.emplace_back(letters.substr(index, 1), vector[index]);
    }
    return members;
}

bool HasItems(const Json& json, size_t count) {
    return json.IsArray() && json.AsArray().size() == count;
}

void Decode(const Json& json, bool& value, Reader&) {
    value = json.AsBool();
}

template <std::floating_point Real>
void Decode(const Json& json, Real& value, Reader&) {
    value = static_cast<Real>(json.AsNumber());
}

void Decode(const Json& json, std::string& value, Reader&) {
    value = json.AsString();
}

void Decode(const Json& json, Json& value, Reader&) {
    value = json;
}

template <glm::length_t N, class Part>
void Decode(const Json& json, glm::vec<N, Part>& value, Reader& reader) {
    std::array<Part, N> parts;
    for (int index = 0; index < N; ++index) {
        parts[index] = value[index];
    }
    // One number stands for all parts, so 2 gives (2, 2, 2).
    if (json.IsNumber()) {
        ReadValue(json, parts[0], reader);
        parts.fill(parts[0]);
    } else {
        ReadParts<Part>(json, parts, "xyzw", reader);
    }
    for (int index = 0; index < N; ++index) {
        value[index] = parts[index];
    }
}

void Decode(const Json& json, Quat& value, Reader& reader) {
    // Only a list of three is taken as Euler degrees. A list of four or an object holds the
    // components themselves, and an object without "w" keeps the old w.
    if (HasItems(json, 3)) {
        Vec3 degrees;
        Decode(json, degrees, reader);
        value = FromEuler(degrees);
        return;
    }
    std::array parts{value.x, value.y, value.z, value.w};
    ReadParts<float>(json, parts, "xyzw", reader);
    // The parts are in the order x, y, z, w, but the constructor takes w first.
    value = Quat(parts[3], parts[0], parts[1], parts[2]);
}

void Decode(const Json& json, Color& value, Reader& reader) {
    if (json.IsString()) {
        const std::optional<Color> color = ParseColor(json.AsString());
        if (!color) {
            throw DataError("\"{}\" is not a colour of the form #rrggbb or #rrggbbaa", json.AsString());
        }
        value = *color;
        return;
    }
    // A list of three makes the colour opaque, whatever its alpha was. An object without "a" keeps
    // the alpha instead. The span is cut to match, so that ReadParts expects three numbers here
    // and four otherwise.
    const bool isOpaque = HasItems(json, 3);
    std::array parts{value.r, value.g, value.b, isOpaque ? 1.0f : value.a};
    ReadParts(json, std::span(parts).first(isOpaque ? 3 : 4), "rgba", reader);
    value = {parts[0], parts[1], parts[2], parts[3]};
}

void Decode(const Json& json, Color32& value, Reader& reader) {
    // Going through Color gives both types the same accepted forms, and the current value is
    // converted first so that channels left out survive.
    Color color = ToColor(value);
    Decode(json, color, reader);
    value = ToColor32(color);
}

void Decode(const Json& json, Bounds& value, Reader& reader) {
    // The description is built once, on the first call, and shared by later ones.
    static const auto type = [] {
        Type<Bounds> bounds;
        bounds.Field("center", &Bounds::center).Field("extents", &Bounds::extents);
        return bounds;
    }();
    type.Read(json, &value, reader);
}

void Decode(const Json& json, Rect& value, Reader& reader) {
    std::array parts{value.min.x, value.min.y, value.size.x, value.size.y};
    ReadParts<float>(json, parts, "xywh", reader);
    value = {{parts[0], parts[1]}, {parts[2], parts[3]}};
}

}  // namespace

template <class T>
void CompiledCodec<T>::Read(const Json& json, T& value, Reader& reader) {
    Decode(json, value, reader);
}

template <class T>
Json CompiledCodec<T>::Write(const T& value) {
    if constexpr (std::is_same_v<T, Quat>) {
        return WriteParts(Vec4(value.x, value.y, value.z, value.w));
    } else if constexpr (std::is_same_v<T, Color>) {
        return WriteParts(value.Rgba(), "rgba");
    } else if constexpr (std::is_same_v<T, Color32>) {
        return WriteParts(ToColor(value).Rgba(), "rgba");
    } else if constexpr (std::is_same_v<T, Bounds>) {
        return Json::Members{{"center", WriteParts(value.center)}, {"extents", WriteParts(value.extents)}};
    } else if constexpr (std::is_same_v<T, Rect>) {
        // The corner and the size are joined into one vector, which gives the same x, y, w, h
        // order that Decode reads.
        return WriteParts(Vec4(value.min, value.size), "xywh");
    } else if constexpr (std::is_constructible_v<Json, T>) {
        return value;
    } else {
        return WriteParts(value);
    }
}

// The template bodies are visible only in this source, so a type that codecs.h gives to
// CompiledCodec needs a line here, or its users fail to link.
template struct CompiledCodec<bool>;
template struct CompiledCodec<float>;
template struct CompiledCodec<double>;
template struct CompiledCodec<std::string>;
template struct CompiledCodec<Json>;
template struct CompiledCodec<Vec2>;
template struct CompiledCodec<Vec3>;
template struct CompiledCodec<Vec4>;
template struct CompiledCodec<Int2>;
template struct CompiledCodec<Int3>;
template struct CompiledCodec<Int4>;
template struct CompiledCodec<Quat>;
template struct CompiledCodec<Color>;
template struct CompiledCodec<Color32>;
template struct CompiledCodec<Bounds>;
template struct CompiledCodec<Rect>;

// A list joins the bits of its items: names with the values 1 and 4 give 5, and an empty list
// gives 0. A number is taken as it is, without a look at the names.
long long ReadEnum(const Json& json, std::span<const std::string_view> names) {
    if (json.IsArray()) {
        long long bits = 0;
        for (const Json& item : json.AsArray()) {
            bits |= ReadEnum(item, names);
        }
        return bits;
    }
    if (!json.IsString()) {
        return json.AsInteger();
    }
    const auto found = std::ranges::find(names, json.AsString());
    // The table may hold empty entries, which are not names. An empty text could match one, so
    // that is refused too, and the message leaves them out.
    if (found == names.end() || found->empty()) {
        std::vector<std::string_view> known(names.begin(), names.end());
        std::erase(known, "");
        throw DataError("\"{}\" is not one of {}", json.AsString(), fmt::join(known, ", "));
    }
    // The table starts at firstNamedValue, so the entry at index 2 has the value firstNamedValue +
    // 2.
    return found - names.begin() + firstNamedValue;
}

std::string IndexStep(size_t index) {
    return fmt::format("[{}]", index);
}

}  // namespace Engine::Detail
