// The type of a content field that names a text.
#pragma once

#include <string>
#include <string_view>

#include "engine/serial/type.h"

namespace Vek {

/// A string that the content check looks up in the localisation table. Empty means no text.
struct TextId : std::string {
    using std::string::string;
    TextId(std::string id) : std::string(std::move(id)) {}
};

/// From now on, reading content that names a text which the table lacks is a `DataError`. For the content check:
/// the game itself shows such an id as it stands.
void RequireKnownTextIds();

}  // namespace Vek

template <>
struct Engine::Codec<Vek::TextId> {
    static void Read(const Json& json, Vek::TextId& id, Reader& reader);
    static Json Write(const Vek::TextId& id) { return std::string_view(id); }
};

template <>
struct fmt::formatter<Vek::TextId> : fmt::formatter<std::string_view> {};
