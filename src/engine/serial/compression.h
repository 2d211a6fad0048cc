// GZip and Base64. Decoding throws `DataError` for damaged or oversized input.
#pragma once

#include <string>

#include "engine/core/files.h"

namespace Engine {

Bytes GZip(ByteView bytes);
Bytes GUnzip(ByteView compressed, size_t maxSize = size_t{128} << 20);

std::string ToBase64(ByteView bytes);
/// White space is skipped.
Bytes FromBase64(std::string_view text);

}  // namespace Engine
